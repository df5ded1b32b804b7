// Bitmaps for the tests and the page's benchmarks, built byte by byte:
// consistent ones of every shape the converter takes, and one broken in each
// way it refuses. The scripts' one BMP writer: Python's tests and benchmarks
// run it as
//
//   node bitmaps.mjs WIDTH HEIGHT BITS [SIZE]
//
// which writes makeBmp's bitmap to standard output or, given SIZE, only the
// headers of one claiming SIZE bytes.

import { writeSync } from 'node:fs';
import { fileURLToPath } from 'node:url';

/** Bytes between the starts of two stored rows. */
export function strideOf(width, bits) {
  return Math.floor((Math.abs(width) * bits + 31) / 32) * 4;
}

export function put16(bytes, offset, value) {
  new DataView(bytes.buffer, bytes.byteOffset).setUint16(offset, value, true);
}

export function put32(bytes, offset, value) {
  new DataView(bytes.buffer, bytes.byteOffset).setUint32(offset, value >>> 0, true);
}

// Offsets of the header fields the tests change.
export const BF_SIZE = 2;
export const BF_OFF_BITS = 10;
export const BI_SIZE = 14;
export const BI_WIDTH = 18;
export const BI_HEIGHT = 22;
export const BI_BIT_COUNT = 28;
export const BI_SIZE_IMAGE = 34;

/**
 * A consistent BMP: 54 bytes of headers, `paletteEntries` colour table
 * entries, then the pixel array, filled with bytes that differ from place to
 * place (padding too) so that a byte taken from the wrong place shows.
 */
export function makeBmp({ width, height, bits, paletteEntries = 0, seed = 1 }) {
  const offBits = 54 + 4 * paletteEntries;
  const imageSize = strideOf(width, bits) * Math.abs(height);
  const bytes = new Uint8Array(offBits + imageSize);
  writeHeaders(bytes, { size: bytes.length, width, height, bits, paletteEntries });
  let state = seed;
  for (let i = 54; i < bytes.length; ++i) {
    state = (Math.imul(state, 1103515245) + 12345) >>> 0;
    bytes[i] = state >>> 24;
  }
  return bytes;
}

/**
 * Fills in the 54 bytes of headers at the start of `bytes` for a file of
 * `size` bytes whose pixel array follows `paletteEntries` colour table entries.
 */
function writeHeaders(bytes, { size, width, height, bits, paletteEntries = 0 }) {
  const offBits = 54 + 4 * paletteEntries;
  bytes[0] = 0x42;
  bytes[1] = 0x4d;
  put32(bytes, BF_SIZE, size);
  put32(bytes, BF_OFF_BITS, offBits);
  put32(bytes, BI_SIZE, 40);
  put32(bytes, BI_WIDTH, width);
  put32(bytes, BI_HEIGHT, height);
  put16(bytes, 26, 1);
  put16(bytes, BI_BIT_COUNT, bits);
  put32(bytes, BI_SIZE_IMAGE, size - offBits);
  put32(bytes, 46, paletteEntries);
}

/** The headers alone of a bitmap claiming `size` bytes, its pixel array directly after them. */
export function bmpHeaders({ size, width, height, bits }) {
  const bytes = new Uint8Array(54);
  writeHeaders(bytes, { size, width, height, bits });
  return bytes;
}

/** A copy of `bytes` changed by `change(copy)`. */
function altered(bytes, change) {
  const copy = bytes.slice();
  change(copy);
  return copy;
}

const ascii = (text) => new TextEncoder().encode(text);

/**
 * The table: { name, bytes } for every shape and every refusal. Each name is
 * the file's name, which also sets the header's and the macro's.
 */
export function bitmapCases() {
  const cases = [];
  const add = (name, bytes) => cases.push({ name, bytes });

  for (const width of [1, 2, 3, 7, 8, 9, 33]) {
    add(`four_${width}x3.bmp`, makeBmp({ width, height: 3, bits: 4, paletteEntries: 16, seed: width }));
    add(`rgb_${width}x3.bmp`, makeBmp({ width, height: 3, bits: 24, seed: 100 + width }));
  }
  add('four_top_down.bmp', makeBmp({ width: 5, height: -4, bits: 4, seed: 7 }));
  add('rgb_top_down.bmp', makeBmp({ width: 5, height: -4, bits: 24, seed: 8 }));
  add('four_empty.bmp', makeBmp({ width: 6, height: 0, bits: 4 }));
  add('rgb_empty.bmp', makeBmp({ width: 0, height: 0, bits: 24 }));
  // A pixel array of more than 4 MiB takes the large-buffer allocation.
  add('rgb_large.bmp', makeBmp({ width: 1300, height: 1100, bits: 24, seed: 9 }));

  // Names as the converter derives them: cut at the first ".", letters a to
  // z made capitals and nothing else changed.
  const small = makeBmp({ width: 4, height: 2, bits: 24, seed: 3 });
  for (const name of ['my.ship.v2.bmp', '2fast.bmp', 'my-ship.bmp', 'Ünïcødé_ß.bmp', 'no_extension', '.bmp', 'same.h']) {
    add(name, small);
  }

  // Every refusal of a file's content, in the reader's order.
  const good = makeBmp({ width: 4, height: 2, bits: 4, seed: 5 });
  add('empty_file.bmp', new Uint8Array(0));
  add('one_byte.bmp', ascii('B'));
  add('png_named_bmp.bmp', altered(good, (b) => b.set([0x89, 0x50], 0)));
  add('short_headers.bmp', good.slice(0, 40));
  add('core_header.bmp', altered(good, (b) => put32(b, BI_SIZE, 12)));
  add('v5_header.bmp', altered(good, (b) => put32(b, BI_SIZE, 124)));
  add('file_size_short.bmp', altered(good, (b) => put32(b, BF_SIZE, b.length - 1)));
  add('file_size_long.bmp', altered(good, (b) => put32(b, BF_SIZE, b.length + 1)));
  add('image_size.bmp', altered(good, (b) => put32(b, BI_SIZE_IMAGE, 4)));
  add('offset_past_end.bmp', altered(good, (b) => put32(b, BF_OFF_BITS, b.length + 1)));
  add('rows_past_pixels.bmp', altered(good, (b) => put32(b, BI_HEIGHT, 3)));
  add('negative_width.bmp', altered(good, (b) => put32(b, BI_WIDTH, -4)));
  add('zero_width_rows.bmp', altered(good, (b) => put32(b, BI_WIDTH, 0)));
  for (const bits of [1, 8, 16, 32]) add(`bits_${bits}.bmp`, altered(good, (b) => put16(b, BI_BIT_COUNT, bits)));
  return cases;
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const [width, height, bits, size] = process.argv.slice(2).map(Number);
  const bytes = size === undefined ? makeBmp({ width, height, bits }) : bmpHeaders({ size, width, height, bits });
  for (let at = 0; at < bytes.length;) at += writeSync(1, bytes, at);
}
