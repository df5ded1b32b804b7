// Which way a dropped file goes, judged by its first bytes, not its name: a
// bitmap goes to the converter as it is; a PNG, JPEG or GIF picture is made
// into a bitmap by the picture library first, and a WebP picture too, from
// the pixels the browser's decoder gives; anything else goes to the
// converter, which says why it refuses.

/** Bytes of the file's start that pictureKind needs. */
export const KIND_BYTES = 12;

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
