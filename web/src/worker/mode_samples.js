// A picture's samples in each colour mode: a small piece of it, at its full
// resolution so that a dither looks as it will, made into a bitmap in each
// mode as norvane-prep makes it and drawn as its header lists it, for the
// user to choose a mode by looking.

import { colourModeNames, preparePixels, previewBitmap } from './converter.js';

/** A sample is at most this many pixels a side. */
export const SAMPLE_SIZE = 48;

const word = (bytes, at) => bytes[at] | (bytes[at + 1] << 8) | (bytes[at + 2] << 16) | (bytes[at + 3] * 2 ** 24);

/**
 * { rgba, width, height } of the middle of the bottom-up 24-bit bitmap
 * `bitmap` (as the picture library writes one), at most `size` pixels a
 * side; its left and top on multiples of 8, so that an ordered dither's
 * pattern falls as in the whole picture. Null when it is not such a bitmap.
 */
export function middleOf(bitmap, size = SAMPLE_SIZE) {
  if (bitmap.length < 54 || bitmap[0] !== 0x42 || bitmap[1] !== 0x4d) return null;
  const offset = word(bitmap, 10);
  const width = word(bitmap, 18);
  const height = word(bitmap, 22);
  const bits = bitmap[28] | (bitmap[29] << 8);
  if (bits !== 24 || width === 0 || height === 0 || height > 2 ** 31) return null;
  const stride = Math.ceil((width * 3) / 4) * 4;
  if (offset + stride * height > bitmap.length) return null;
  const columns = Math.min(size, width);
  const rows = Math.min(size, height);
  const left = Math.floor((width - columns) / 16) * 8;
  const top = Math.floor((height - rows) / 16) * 8;
  const rgba = new Uint8Array(columns * rows * 4);
  for (let y = 0; y < rows; ++y) {
    const from = offset + (height - 1 - (top + y)) * stride + left * 3;
    for (let x = 0; x < columns; ++x) {
      const at = (y * columns + x) * 4;
      rgba[at] = bitmap[from + x * 3 + 2];
      rgba[at + 1] = bitmap[from + x * 3 + 1];
      rgba[at + 2] = bitmap[from + x * 3];
      rgba[at + 3] = 255;
    }
  }
  return { rgba, width: columns, height: rows };
}

/**
 * [{ mode, width, height, rgba }] for each colour mode: the middle of the
 * picture `original` (its 24-bit bitmap with colours kept, over the
 * background) made with { background, bits } in that mode, as its header
 * lists it; [] when it cannot be sampled.
 */
export async function modeSamples(original, { background, bits }) {
  const middle = middleOf(original);
  if (!middle) return [];
  const samples = [];
  for (const mode of await colourModeNames()) {
    const made = await preparePixels(middle.rgba, middle.width, middle.height, { colours: mode, background, bits });
    if (!made.ok) return [];
    const drawn = await previewBitmap(`${mode}.bmp`, made.bitmap, false);
    if (!drawn.ok) return [];
    // The header's half, right of the source.
    const { width, height, sourceWidth } = drawn;
    const listed = width - sourceWidth;
    const rgba = new Uint8Array(listed * height * 4);
    for (let y = 0; y < height; ++y) {
      rgba.set(drawn.rgba.subarray((y * width + sourceWidth) * 4, (y * width + width) * 4), y * listed * 4);
    }
    samples.push({ mode, width: listed, height, rgba });
  }
  return samples;
}
