// Which way a dropped file goes, judged by its first bytes, not its name: a
// bitmap goes to the converter as it is; a PNG, JPEG or GIF picture is made
// into a bitmap by the picture library first, and a WebP picture too, from
// the pixels the browser's decoder gives; anything else goes to the
// converter, which says why it refuses.

/** Bytes of the file's start that pictureKind needs. */
export const KIND_BYTES = 12;
/** Bytes of the file's start that pictureSize needs. */
export const SIZE_BYTES = 30;

const startsWith = (head, bytes, at = 0) => bytes.every((b, i) => head[at + i] === b);
const ascii = (text) => Array.from(text, (c) => c.charCodeAt(0));

/** 'png', 'jpeg', 'gif' or 'webp' for a picture the page takes, else null. */
export function pictureKind(head) {
  if (startsWith(head, [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a])) return 'png';
  if (startsWith(head, [0xff, 0xd8, 0xff])) return 'jpeg';
  if (startsWith(head, ascii('GIF87a')) || startsWith(head, ascii('GIF89a'))) return 'gif';
  if (startsWith(head, ascii('RIFF')) && startsWith(head, ascii('WEBP'), 8)) return 'webp';
  return null;
}

/**
 * { width, height } of a PNG, GIF or WebP picture, from the first
 * SIZE_BYTES of it, or null where they are not there (a JPEG holds them
 * further in).
 */
export function pictureSize(head) {
  const view = new DataView(head.buffer, head.byteOffset, head.byteLength);
  const kind = pictureKind(head);
  if (head.length < SIZE_BYTES) return null;
  if (kind === 'png') return { width: view.getUint32(16), height: view.getUint32(20) };
  if (kind === 'gif') return { width: view.getUint16(6, true), height: view.getUint16(8, true) };
  if (kind !== 'webp') return null;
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
