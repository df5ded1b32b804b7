// The page's worker: converts, makes bitmaps of pictures, draws previews and
// zips away from the page, one request at a time, so that the page stays
// responsive and at most one large file is in memory here. Headers and
// bitmaps go back as Blobs, which the page offers for download as they are:
// it never holds their bytes.
//
// First it posts { type: 'blob-reading', readsBlobs, maxPicturePixels }:
// whether it can read a Blob here, and the picture library's size cap (null
// when the module would not load). Where it cannot, the page sends bytes in place of every Blob
// below (see the page's bytes_for_worker.js): a file to convert as { name,
// size } with its `bytes`, or for a WebP picture its `picture` as
// decodePicture gives it, or `undecodable` (why not); a source as a
// Uint8Array; a zip entry's `bytes` in place of its `blob`.
//
// Requests ({ id, type, ... }):
//   convert  { file, folder, lineEnd, colours, background, bits }  a folder
//            (a dropped one) gets the converter's refusal; a bitmap goes to
//            the converter as it is; a PNG, JPEG or GIF picture is made into
//            a bitmap first by the picture library, exactly as norvane-prep
//            makes it with --colours, --background and --bits of those
//            values; a WebP picture, which the library does not read, too,
//            from the pixels the browser's decoder gives
//   zip      { entries: [{ name, blob }] }
//   preview  { name, source, original, filePalette }  the bitmap `source`
//            (a File or Blob) beside what its header lists, as norvane-view
//            --compare draws it, in the file's own colours when filePalette
//            (4 bits); given the picture's `original` bitmap, with that as
//            the source
//   header   { name, source, highNibbleFirst }  the picture the header
//            `source` (a File, or text as a string) lists
// Replies: { id, type: 'progress', phase, fraction } (fraction null when not
// known), then { id, type: 'done', result } or { id, type: 'failed', reason,
// detail } where reason is 'out-of-memory', 'unreadable' (the file went or
// changed), 'undecodable', 'too-large' (a WebP picture of more pixels than
// the picture library's cap, with its width and height and the cap as
// maxPicturePixels) or 'failed'. A conversion's result is
//   { message, ok, fileName, macroName, outOfMemory, largestBuffer,
//     header: { blob, size, excerpt, whole, shownLines, partLine } or null,
//     bitmap: { name, blob, original, samples, width, height, bits,
//               warnings, decodedBy, formatsRead } for a picture }
// where excerpt holds the bytes of the header to show (see header_excerpt.js)
// and largestBuffer the most bytes a pixel array may take here; original
// is the picture's bitmap with its colours kept (null where the bitmap is
// that), samples the middle of the picture in each colour mode (see
// mode_samples.js). A picture's
// warnings are the library's, after the file's name; decodedBy is 'library',
// or 'browser' for a format the library does not read; formatsRead names
// those it reads. A picture the library
// refuses gives { message, ok: false, fileName, macroName, header: null,
// bitmap: null } with the library's words after the file's name, as
// norvane-prep words them.
// A preview's result is
//   { ok, message, warnings, width, height, sourceWidth, bitCount, pixels }
// with the preview library's refusal in message, or its warnings and the
// picture's pixels (transferred): an indexed form or RGBA bytes, as
// preview_image.js makes them.

import {
  convertBytes, convertFile, convertFolder, discardModule, formatsRead, largestBuffer, maxPicturePixels, outputNames,
  pictureBitmapName, pictureFormat, preparePicture, preparePixels, prepareModule, previewBitmap, previewHeader,
} from './converter.js';
import { decodePicture } from './decode_picture.js';
import { headerExcerpt } from './header_excerpt.js';
import { modeSamples } from './mode_samples.js';
import { KIND_BYTES, SIZE_BYTES, pictureKind, pictureSize } from './picture_kind.js';
import { previewForPage } from './preview_image.js';
import { readWhole } from './read_whole.js';
import { zipFiles } from './zip.js';

const READ_WHOLE_UP_TO = 64 << 20;

const progress = (id, phase, fraction = null) => postMessage({ id, type: 'progress', phase, fraction });

async function postConversion(id, { header, ...outcome }, bitmap) {
  const result = {
    ...outcome, largestBuffer: await largestBuffer(), header: null, bitmap,
  };
  const transfer = bitmap ? bitmap.samples.map((sample) => sample.rgba.buffer) : [];
  if (header) {
    const { shown, whole, shownLines, partLine } = headerExcerpt(header);
    // A copy: a view would carry its whole buffer along.
    const excerpt = shown.slice();
    transfer.push(excerpt.buffer);
    result.header = { blob: new Blob([header], { type: 'text/x-c' }), size: header.length, excerpt, whole, shownLines, partLine };
  }
  postMessage({ id, type: 'done', result }, transfer);
}

// The picture in `source` (its bytes, or for a format the library does not
// read the File, or null when the page decoded it) made into a bitmap by the
// picture library, then converted.
async function convertPicture(id, { file, lineEnd, colours, background, bits }, source, decodedBy) {
  const choices = { colours, background, bits };
  // The picture as decoded, over the background: what the preview shows
  // beside the header's picture. Kept colours at 24 bits are that already.
  const asDecoded = colours === 'keep' && bits === 24 ? null : { colours: 'keep', background, bits: 24 };
  let prepared;
  let original = null;
  if (decodedBy === 'browser') {
    progress(id, 'decoding');
    let picture;
    try {
      if (file.undecodable) throw new Error(file.undecodable);
      picture = file.picture ?? await decodePicture(source);
    } catch (error) {
      if (error instanceof RangeError) throw error;
      postMessage({ id, type: 'failed', reason: 'undecodable', detail: String(error) });
      return;
    }
    progress(id, 'preparing');
    if (asDecoded) original = await preparePixels(picture.rgba, picture.width, picture.height, asDecoded);
    prepared = await preparePixels(picture.rgba, picture.width, picture.height, choices);
  } else {
    progress(id, 'preparing');
    if (asDecoded) original = await preparePicture(source, asDecoded);
    prepared = await preparePicture(source, choices);
  }
  source = null;
  if (!prepared.ok) {
    if (prepared.kind === 'no-memory') throw new RangeError(prepared.message);
    const { fileName, macroName } = await outputNames(file.name);
    postMessage({
      id, type: 'done',
      result: {
        message: `${file.name}: ${prepared.message}`, ok: false, outOfMemory: false, fileName, macroName,
        largestBuffer: await largestBuffer(), header: null, bitmap: null,
      },
    });
    return;
  }
  const { bitmap: bytes, width, height } = prepared;
  // Before the converter owns the bitmap's bytes.
  const samples = await modeSamples(original?.ok ? original.bitmap : bytes, choices);
  const bitmap = {
    samples,
    name: await pictureBitmapName(file.name),
    // A Blob of its own bytes, made before the converter owns them.
    blob: new Blob([bytes], { type: 'image/bmp' }),
    original: original?.ok ? new Blob([original.bitmap], { type: 'image/bmp' }) : null,
    width, height, bits: prepared.bits, decodedBy, formatsRead: await formatsRead(),
    warnings: prepared.warnings.map((warning) => `${file.name}: ${warning}`),
  };
  progress(id, 'converting');
  // Named as the picture is, so that art.png gives art.h and ART.
  await postConversion(id, await convertBytes(file.name, bytes, lineEnd), bitmap);
}

// Which way a file whose first bytes are `head` goes: 'library' for a
// picture the picture library reads (but a BMP, which the converter takes as
// it is), 'browser' for one only the browser decodes, else null.
async function pictureRoute(head) {
  const format = await pictureFormat(head);
  if (format !== '' && format !== 'BMP') return 'library';
  return pictureKind(head) === 'webp' ? 'browser' : null;
}

// Puts the source columns of `other` (a preview of the same size) in
// place of `preview`'s: the picture as decoded, beside what the header
// made of it lists.
function withSource(preview, other) {
  const { width, height, sourceWidth } = preview;
  if (!other.ok || other.width !== width || other.height !== height || other.sourceWidth !== sourceWidth) return;
  for (let row = 0; row < height; ++row) {
    const at = row * width * 4;
    preview.rgba.set(other.rgba.subarray(at, at + sourceWidth * 4), at);
  }
  preview.original = true;
}

async function postPreview(id, preview) {
  const [result, transfer] = previewForPage(preview);
  postMessage({ id, type: 'done', result }, transfer);
}

async function handle(request) {
  const { id, type } = request;
  if (type === 'preview' || type === 'header') {
    progress(id, 'drawing');
    const { name, source, original } = request;
    if (type === 'header') {
      await postPreview(id, await previewHeader(name, source, request.highNibbleFirst));
      return;
    }
    const preview = await previewBitmap(name, source, request.filePalette);
    if (original && preview.ok) withSource(preview, await previewBitmap(name, original, false));
    await postPreview(id, preview);
    return;
  }
  if (type === 'zip') {
    progress(id, 'zipping', 0);
    const zip = zipFiles(request.entries, (fraction) => progress(id, 'zipping', fraction));
    postMessage({ id, type: 'done', result: { zip } });
    return;
  }
  const { file, lineEnd } = request;
  if (request.folder) {
    await postConversion(id, await convertFolder(file.name, lineEnd));
    return;
  }
  if (!(file instanceof Blob)) {
    // Read by the page, and a WebP picture decoded there.
    if (file.tooLarge) {
      postMessage({
        id, type: 'failed', reason: 'too-large', detail: 'too many pixels', ...file.tooLarge,
        maxPicturePixels: await maxPicturePixels(),
      });
      return;
    }
    if (!file.bytes) {
      await convertPicture(id, request, null, 'browser');
      return;
    }
    const route = await pictureRoute(file.bytes.subarray(0, KIND_BYTES));
    if (route !== null) {
      await convertPicture(id, request, file.bytes, route);
      return;
    }
    progress(id, 'converting');
    await postConversion(id, await convertBytes(file.name, file.bytes, lineEnd));
    return;
  }
  progress(id, 'reading');
  // A file of up to 64 MiB is read whole at once, the quickest way; a larger
  // one in place, so that it is never in memory twice.
  const bytes = file.size <= READ_WHOLE_UP_TO ? await readWhole(file) : null;
  const head = bytes ?? new Uint8Array(new FileReaderSync().readAsArrayBuffer(file.slice(0, SIZE_BYTES)));
  const route = await pictureRoute(head.subarray(0, KIND_BYTES));
  if (route === 'browser') {
    // Told before the browser tries, at the picture library's cap: its
    // decoder would take the memory of 4 bytes a pixel, or fail saying only
    // that it failed. (The library checks the pictures it reads itself.)
    const size = pictureSize(head.subarray(0, SIZE_BYTES));
    const cap = await maxPicturePixels();
    if (size && size.width * size.height > cap) {
      postMessage({
        id, type: 'failed', reason: 'too-large', detail: `${size.width} x ${size.height}`, ...size, maxPicturePixels: cap,
      });
      return;
    }
  }
  if (route !== null) {
    await convertPicture(id, request, route === 'library' ? bytes ?? file : file, route);
    return;
  }
  progress(id, 'converting');
  await postConversion(id, await (bytes ? convertBytes(file.name, bytes, lineEnd) : convertFile(file, lineEnd)));
}

function reasonFor(error) {
  if (error instanceof RangeError || error instanceof WebAssembly.RuntimeError) return 'out-of-memory';
  if (error?.name === 'NotReadableError' || error?.name === 'NotFoundError') return 'unreadable';
  return 'failed';
}

// Loaded while the user still chooses a file.
prepareModule();
Promise.all([
  new Blob([new Uint8Array(1)]).arrayBuffer().then(() => true, () => false),
  maxPicturePixels().catch(() => null),
]).then(([readsBlobs, cap]) => postMessage({ type: 'blob-reading', readsBlobs, maxPicturePixels: cap }));
let queue = Promise.resolve();

onmessage = ({ data: request }) => {
  queue = queue.then(async () => {
    try {
      await handle(request);
    } catch (error) {
      // Whatever failed part way (memory that would not grow, a module that
      // aborted, a file the browser could not read), the next request starts
      // with a new module.
      discardModule();
      postMessage({ id: request.id, type: 'failed', reason: reasonFor(error), detail: String(error) });
    }
  });
};
