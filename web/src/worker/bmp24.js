// A 24-bit bitmap with the 40-byte information header, the form the
// converter reads: rows bottom first, blue green red, each row padded to four
// bytes, every size field filled in.

/**
 * The BMP file holding `width` x `height` pixels given as RGBA, alpha
 * ignored; `headerBytes` is the module's size of the two headers together.
 */
export function bitmapFromRgba(rgba, width, height, headerBytes) {
  const HEADERS = headerBytes;
  const stride = Math.ceil((width * 3) / 4) * 4;
  const imageSize = stride * height;
  const bytes = new Uint8Array(HEADERS + imageSize);
  const view = new DataView(bytes.buffer);
  bytes[0] = 0x42; // "BM"
  bytes[1] = 0x4d;
  view.setUint32(2, bytes.length, true);
  view.setUint32(10, HEADERS, true);
  view.setUint32(14, 40, true);
  view.setInt32(18, width, true);
  view.setInt32(22, height, true);
  view.setUint16(26, 1, true); // planes
  view.setUint16(28, 24, true);
  view.setUint32(34, imageSize, true);
  view.setInt32(38, 2835, true); // 72 dots per inch, in dots per metre
  view.setInt32(42, 2835, true);
  for (let y = 0; y < height; ++y) {
    let out = HEADERS + (height - 1 - y) * stride;
    let from = y * width * 4;
    for (let x = 0; x < width; ++x, from += 4, out += 3) {
      bytes[out] = rgba[from + 2];
      bytes[out + 1] = rgba[from + 1];
      bytes[out + 2] = rgba[from];
    }
  }
  return bytes;
}
