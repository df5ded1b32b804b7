// What the page and its worker say to each other: the worker converts, makes
// bitmaps of pictures, draws previews and zips, one request at a time.
//
// First the worker posts { type: BLOB_READING, readsBlobs, maxPicturePixels }:
// whether it can read a Blob, and the picture library's size cap (null when
// the module would not load). Where it cannot read a Blob, the page sends bytes in place of every Blob
// below (see the page's bytes_for_worker.js): a file to convert as { name,
// size } with its `bytes`, or for a WebP picture its `picture` as
// decodePicture gives it, or `undecodable` (why not), or `tooLarge` ({ width,
// height } over the picture library's cap); a source as a Uint8Array; a zip
// entry's `bytes` in place of its `blob`.
//
// Requests ({ id, type, ... }):
//   CONVERT  { file, folder, lineEnd, colours, background, bits, size,
//            filter, keepOrientation }  a folder
//            (a dropped one) gets the converter's refusal; a bitmap goes to
//            the converter as it is; a PNG, JPEG or GIF picture is made into
//            a bitmap first by the picture library, exactly as norvane-prep
//            makes it with --colours, --background, --bits, --size,
//            --filter and --keep-orientation of those
//            values; a WebP picture, which the library does not read, too,
//            from the pixels the browser's decoder gives
//   ZIP      { entries: [{ name, blob }] }
//   PREVIEW  { name, source, original, filePalette }  the bitmap `source`
//            (a File or Blob) beside what its header lists, as norvane-view
//            --compare draws it, in the file's own colours when filePalette
//            (4 bits); given a picture's `original` bitmap, with that as the
//            source
//   HEADER   { name, source, highNibbleFirst }  the picture the header
//            `source` (a File, or text as a string) lists
//
// Replies: { id, type: PROGRESS, phase, fraction } (fraction null when not
// known), then { id, type: DONE, result } or { id, type: FAILED, reason,
// detail } with a Reason (TOO_LARGE with the picture's width and height and
// the cap as maxPicturePixels).
// A conversion's result is
//   { message, ok, fileName, macroName, outOfMemory, largestBuffer,
//     header: { blob, size, excerpt, whole, shownLines, partLine } or null,
//     bitmap: { name, blob, original, samples, width, height, bits,
//               warnings, decodedBy, formatsRead } for a picture }
// where excerpt holds the bytes of the header to show (see header_excerpt.js)
// and largestBuffer the most bytes a pixel array may take here; original is
// the picture's bitmap with its colours kept (null where the bitmap is that),
// samples the middle of the picture in each colour mode (see the worker's
// mode_samples.js). A picture's
// warnings are the library's, after the file's name; decodedBy a DecodedBy;
// formatsRead names the formats the library reads. A picture the library refuses gives { message, ok: false,
// fileName, macroName, header: null, bitmap: null } with the library's words
// after the file's name, as norvane-prep words them.
// A preview's result is
//   { ok, message, warnings, width, height, sourceWidth, bitCount, pixels }
// with the preview library's refusal in message, or its warnings and the
// picture's pixels (transferred): an indexed form or RGBA bytes, as the
// worker's preview_image.js makes them.
// Headers and bitmaps come back as Blobs, which the page offers for download
// as they are: it never holds their bytes.

/** A request's `type`. */
export const RequestType = Object.freeze({
  CONVERT: 'convert',
  ZIP: 'zip',
  PREVIEW: 'preview',
  HEADER: 'header',
});

/** A reply's `type`; CANCELLED is the page's own, for a request it dropped. */
export const ReplyType = Object.freeze({
  BLOB_READING: 'blob-reading',
  PROGRESS: 'progress',
  DONE: 'done',
  FAILED: 'failed',
  CANCELLED: 'cancelled',
});

/** A progress reply's `phase`; WAITING is the page's own, before the worker starts. */
export const Phase = Object.freeze({
  WAITING: 'waiting',
  READING: 'reading',
  DECODING: 'decoding',
  PREPARING: 'preparing',
  CONVERTING: 'converting',
  DRAWING: 'drawing',
  ZIPPING: 'zipping',
});

/**
 * A failed reply's `reason`. Where it is the kind of a module's failure
 * (NO_MEMORY, TOO_LARGE), it has that kind's name.
 */
export const Reason = Object.freeze({
  NO_MEMORY: 'no-memory',
  // The file went or changed since it was chosen.
  UNREADABLE: 'unreadable',
  // The browser could not decode a picture that only it decodes.
  UNDECODABLE: 'undecodable',
  // A picture that only the browser decodes, over the picture library's cap.
  TOO_LARGE: 'too-large',
  FAILED: 'failed',
});

/** Who decoded a picture: the picture library, or the browser for a format the library does not read. */
export const DecodedBy = Object.freeze({
  LIBRARY: 'library',
  BROWSER: 'browser',
});

/** The Reason for `error`, thrown while reading a file or in the module. */
export function reasonFor(error) {
  // A module that could not grow its memory aborts with a RuntimeError.
  if (error instanceof RangeError || error instanceof WebAssembly.RuntimeError) return Reason.NO_MEMORY;
  if (error?.name === 'NotReadableError' || error?.name === 'NotFoundError') return Reason.UNREADABLE;
  return Reason.FAILED;
}
