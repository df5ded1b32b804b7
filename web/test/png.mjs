// Reads the pixels of an 8-bit RGB or RGBA PNG, as norvane-view writes them
// and as a canvas gives them, with Node's own inflate.

import { inflateSync } from 'node:zlib';

const SIGNATURE = [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a];

// A row's filter undone in place, from the row above (`above`, zeros for the first).
function unfilter(kind, row, above, channels) {
  for (let i = 0; i < row.length; ++i) {
    const left = i >= channels ? row[i - channels] : 0;
    const up = above[i];
    const upLeft = i >= channels ? above[i - channels] : 0;
    let predicted = 0;
    if (kind === 1) predicted = left;
    else if (kind === 2) predicted = up;
    else if (kind === 3) predicted = (left + up) >> 1;
    else if (kind === 4) {
      const p = left + up - upLeft;
      const [a, b, c] = [Math.abs(p - left), Math.abs(p - up), Math.abs(p - upLeft)];
      predicted = a <= b && a <= c ? left : b <= c ? up : upLeft;
    } else if (kind !== 0) throw new Error(`PNG filter ${kind}`);
    row[i] = (row[i] + predicted) & 0xff;
  }
}

/**
 * { width, height, rgb, rgba } of the PNG `bytes`: red, green and blue of
 * each pixel, top row first, and with alpha too (255 for an RGB PNG).
 */
export function decodePng(bytes) {
  if (!SIGNATURE.every((b, i) => bytes[i] === b)) throw new Error('not a PNG');
  const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
  let width = 0;
  let height = 0;
  let channels = 0;
  const data = [];
  for (let at = 8; at < bytes.length; ) {
    const length = view.getUint32(at);
    const kind = String.fromCharCode(...bytes.subarray(at + 4, at + 8));
    const body = bytes.subarray(at + 8, at + 8 + length);
    if (kind === 'IHDR') {
      width = view.getUint32(at + 8);
      height = view.getUint32(at + 12);
      const [depth, colour, , , interlace] = body.subarray(8, 13);
      channels = { 2: 3, 6: 4 }[colour];
      if (depth !== 8 || !channels || interlace !== 0) throw new Error('not an 8-bit RGB or RGBA PNG');
    } else if (kind === 'IDAT') {
      data.push(body);
    }
    at += 12 + length;
  }
  const raw = inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const rgb = new Uint8Array(width * height * 3);
  const rgba = new Uint8Array(width * height * 4).fill(255);
  let above = new Uint8Array(stride);
  for (let y = 0; y < height; ++y) {
    const row = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    unfilter(raw[y * (stride + 1)], row, above, channels);
    for (let x = 0; x < width; ++x) {
      rgb.set(row.subarray(x * channels, x * channels + 3), (y * width + x) * 3);
      rgba.set(row.subarray(x * channels, x * channels + channels), (y * width + x) * 4);
    }
    above = row;
  }
  return { width, height, rgb, rgba };
}

/** The red, green and blue bytes of RGBA pixels. */
export function rgbOf(rgba) {
  const rgb = new Uint8Array((rgba.length / 4) * 3);
  for (let i = 0, o = 0; i < rgba.length; i += 4, o += 3) rgb.set(rgba.subarray(i, i + 3), o);
  return rgb;
}
