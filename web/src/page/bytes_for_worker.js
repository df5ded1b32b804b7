// Where the worker may read no Blob, the page reads them for it. WebKit lets
// no worker of a page opened from disk read a Blob, not even one the worker
// made, while the page's own thread reads them all: there each request goes
// out with the bytes of its Blobs (transferred, never copied), and a picture
// that only the browser decodes (WebP) goes out decoded into pixels, as the
// worker could decode it from no Blob either. (Pixels, not an ImageBitmap:
// one handed to the worker there comes out blank once the page has drawn a
// large preview.)

import { pixelsOf } from '../shared/decode_picture.js';
import { RequestType } from '../shared/protocol.js';
import { WEBP_HEAD_BYTES, isWebP, webpOverCap } from '../shared/webp_head.js';

// Read a piece at a time, the page given way between them: WebKit copies
// what it reads on the page's thread, and a Blob read whole holds it up
// (some 100 ms for 48 MiB from disk, 350 ms from memory). One piece after
// another, never at once: pieces read at once (as the worker's read_whole.js
// reads) come back with wrong bytes here in WebKit once the page has read a
// larger file.
const PIECE_BYTES = 2 << 20;

const giveWay = () => new Promise((resolve) => setTimeout(resolve, 0));

// Resolves to the bytes of `blob`; throws an AbortError between pieces once
// stale() says they are no longer wanted. One file is read at a time: a
// read made stale ends at its next piece, before the next read starts.
let lastRead = Promise.resolve();

async function readInPieces(blob, stale) {
  const bytes = new Uint8Array(blob.size);
  for (let at = 0; at < blob.size; at += PIECE_BYTES) {
    if (at > 0) await giveWay();
    if (stale()) throw new DOMException('No longer wanted.', 'AbortError');
    const piece = new Uint8Array(await blob.slice(at, at + PIECE_BYTES).arrayBuffer());
    // A file cut short since it was chosen.
    if (piece.length !== Math.min(PIECE_BYTES, blob.size - at)) {
      throw new DOMException('The file changed while it was read.', 'NotReadableError');
    }
    bytes.set(piece, at);
  }
  return bytes;
}

function readWhole(blob, stale) {
  const read = lastRead.then(() => readInPieces(blob, stale));
  lastRead = read.catch(() => {});
  return read;
}

// Decoded by an image element: there createImageBitmap of a Blob gives a
// blank picture once the page has drawn a few previews.
async function decodeHere(blob) {
  const url = URL.createObjectURL(blob);
  try {
    const image = new Image();
    image.src = url;
    await image.decode();
    return pixelsOf(image, image.naturalWidth, image.naturalHeight);
  } finally {
    URL.revokeObjectURL(url);
  }
}

// A file to convert, as the worker takes it: { name, size } and its bytes,
// or for a picture that only the browser decodes its `picture` ({ rgba,
// width, height }), or why it is not one; one over `maxPixels` (the picture
// library's cap; null where not known) is not decoded.
async function fileForWorker(file, transfer, stale, maxPixels) {
  const bytes = await readWhole(file, stale);
  const { name, size } = file;
  if (!isWebP(bytes)) {
    transfer.push(bytes.buffer);
    return { name, size, bytes };
  }
  const tooLarge = webpOverCap(bytes.subarray(0, WEBP_HEAD_BYTES), maxPixels);
  if (tooLarge) return { name, size, tooLarge };
  try {
    const picture = await decodeHere(file);
    transfer.push(picture.rgba.buffer);
    return { name, size, picture };
  } catch (error) {
    if (error instanceof RangeError) throw error;
    return { name, size, undecodable: String(error) };
  }
}

/**
 * The worker request `message` with every Blob in it replaced by its bytes
 * (a File to convert as fileForWorker makes it, held to `maxPicturePixels`,
 * the worker's cap); resolves to { message,
 * transfer }, transfer listing what the message hands over. Once stale()
 * returns true (the request cancelled), the reading stops with an AbortError.
 */
export async function withBytesForWorker(message, stale = () => false, maxPicturePixels = null) {
  const transfer = [];
  const own = async (blob) => {
    const bytes = await readWhole(blob, stale);
    transfer.push(bytes.buffer);
    return bytes;
  };
  switch (message.type) {
    case RequestType.CONVERT:
      // A folder has no bytes: the converter refuses it by its name.
      if (message.folder) return { message: { ...message, file: { name: message.file.name, size: 0 } }, transfer };
      return { message: { ...message, file: await fileForWorker(message.file, transfer, stale, maxPicturePixels) }, transfer };
    case RequestType.PREVIEW:
    case RequestType.HEADER: {
      if (!(message.source instanceof Blob)) break;
      const source = await own(message.source);
      // A picture's bitmap with its colours kept, for the preview's source.
      const original = message.original instanceof Blob ? await own(message.original) : message.original;
      return { message: { ...message, source, original }, transfer };
    }
    case RequestType.ZIP: {
      const entries = [];
      // One at a time: the zip holds them all in the end anyway.
      for (const { name, blob } of message.entries) entries.push({ name, bytes: await own(blob) });
      return { message: { ...message, entries }, transfer };
    }
    default:
  }
  return { message, transfer };
}
