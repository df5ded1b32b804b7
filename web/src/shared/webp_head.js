// A WebP picture, the one format the page takes that the picture library
// does not read, is told by its first bytes and decoded by the browser; its
// size, in those bytes, is held to the library's cap first, as the library
// holds the pictures it reads. The formats the library reads it tells
// itself, through the module.

/** Bytes of the file's start that webpSize needs. */
export const WEBP_HEAD_BYTES = 30;

const startsWith = (head, bytes, at = 0) => bytes.every((b, i) => head[at + i] === b);
const ascii = (text) => Array.from(text, (c) => c.charCodeAt(0));

/** True when the first bytes `head` announce a WebP picture. */
export function isWebP(head) {
  return startsWith(head, ascii('RIFF')) && startsWith(head, ascii('WEBP'), 8);
}

/**
 * { width, height } of a WebP picture, from the first WEBP_HEAD_BYTES of it,
 * or null where they are not there.
 */
export function webpSize(head) {
  if (!isWebP(head) || head.length < WEBP_HEAD_BYTES) return null;
  const view = new DataView(head.buffer, head.byteOffset, head.byteLength);
  const chunk = String.fromCharCode(...head.subarray(12, 16));
  const u24 = (at) => head[at] | (head[at + 1] << 8) | (head[at + 2] << 16);
  if (chunk === 'VP8X') return { width: u24(24) + 1, height: u24(27) + 1 };
  if (chunk === 'VP8L') {
    const bits = view.getUint32(21, true);
    return { width: (bits & 0x3fff) + 1, height: ((bits >>> 14) & 0x3fff) + 1 };
  }
  if (chunk === 'VP8 ') return { width: view.getUint16(26, true) & 0x3fff, height: view.getUint16(28, true) & 0x3fff };
  return null;
}

/**
 * The { width, height } of the WebP picture that `head` begins when it has
 * more than `maxPixels` (the picture library's cap; null where not known),
 * else null.
 */
export function webpOverCap(head, maxPixels) {
  const size = webpSize(head);
  return size && maxPixels !== null && size.width * size.height > maxPixels ? size : null;
}
