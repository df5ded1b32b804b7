// The page's worker: converts, decodes, dithers, draws previews and zips
// away from the page, one request at a time, so that the page stays
// responsive and at most one large file is in memory here. Headers and bitmaps go back as Blobs, which
// the page offers for download as they are: it never holds their bytes.
//
// First it posts { type: 'blob-reading', readsBlobs }: whether it can read a
// Blob here. Where it cannot, the page sends bytes in place of every Blob
// below (see the page's bytes_for_worker.js): a file to convert as { name,
// size } with its `bytes`, or its picture decoded as `image` (an
// ImageBitmap), or `undecodable` (why not); a source as a Uint8Array; a zip
// entry's `bytes` in place of its `blob`.
//
// Requests ({ id, type, ... }):
//   convert  { file, lineEnd, reduction, background }  a bitmap goes to the
//            converter as it is; a PNG, JPEG, GIF or WebP picture is made
//            into a 24-bit bitmap first, reduced as asked ('none' or
//            'floyd-steinberg'), transparency over background ('#rrggbb')
//   zip      { entries: [{ name, blob }] }
//   preview  { name, source, filePalette }  the bitmap `source` (a File or
//            Blob) beside what its header lists, as norvane-view --compare
//            draws it, in the file's own colours when filePalette (4 bits)
//   header   { name, source, highNibbleFirst }  the picture the header
//            `source` (a File, or text as a string) lists
// Replies: { id, type: 'progress', phase, fraction } (fraction null when not
// known), then { id, type: 'done', result } or { id, type: 'failed', reason,
// detail } where reason is 'out-of-memory', 'unreadable' (the file went or
// changed), 'undecodable' or 'failed'. A conversion's result is
//   { message, ok, fileName, macroName, outOfMemory, largestBuffer,
//     header: { blob, size, excerpt, whole, shownLines } or null,
//     bitmap: { name, blob, width, height } for a picture }
// where excerpt holds the bytes of the header to show (see header_excerpt.js)
// and largestBuffer the most bytes a pixel array may take here.
// A preview's result is
//   { ok, message, warnings, width, height, sourceWidth, bitCount, image }
// with the preview library's refusal in message, or its warnings and the
// picture as an ImageBitmap (transferred).

import { bitmapFromRgba } from './bmp24.js';
import {
  bitmapHeaderBytes, colourCodePalette, convertBytes, convertFile, discardModule, largestBuffer, pictureBitmapName,
  prepareModule, previewBitmap, previewHeader,
} from './converter.js';
import { decodePicture } from './decode_picture.js';
import { headerExcerpt } from './header_excerpt.js';
import { KIND_BYTES, pictureKind } from './picture_kind.js';
import { previewForPage } from './preview_image.js';
import { readWhole } from './read_whole.js';
import { ditherToColourCodes } from './reduce.js';
import { zipFiles } from './zip.js';

const READ_WHOLE_UP_TO = 64 << 20;

const progress = (id, phase, fraction = null) => postMessage({ id, type: 'progress', phase, fraction });

async function postConversion(id, { header, ...outcome }, bitmap) {
  const result = {
    ...outcome, largestBuffer: await largestBuffer(), header: null, bitmap,
  };
  const transfer = [];
  if (header) {
    const { shown, whole, shownLines } = headerExcerpt(header);
    // A copy: a view would carry its whole buffer along.
    const excerpt = shown.slice();
    transfer.push(excerpt.buffer);
    result.header = { blob: new Blob([header], { type: 'text/x-c' }), size: header.length, excerpt, whole, shownLines };
  }
  postMessage({ id, type: 'done', result }, transfer);
}

async function convertPicture(id, { file, lineEnd, reduction, background }) {
  progress(id, 'decoding');
  let picture;
  try {
    if (file.undecodable) throw new Error(file.undecodable);
    picture = await decodePicture(file.image ?? file, background);
  } catch (error) {
    if (error instanceof RangeError) throw error;
    postMessage({ id, type: 'failed', reason: 'undecodable', detail: String(error) });
    return;
  }
  let { rgba } = picture;
  if (reduction === 'floyd-steinberg') {
    progress(id, 'dithering', 0);
    rgba = ditherToColourCodes(rgba, picture.width, picture.height, await colourCodePalette(),
      (fraction) => progress(id, 'dithering', fraction));
  }
  const { width, height } = picture;
  const bytes = bitmapFromRgba(rgba, width, height, await bitmapHeaderBytes());
  rgba = picture = null;
  progress(id, 'converting');
  // Named as the picture is, so that art.png gives art.h and ART.
  const outcome = await convertBytes(file.name, bytes, lineEnd);
  await postConversion(id, outcome, { name: await pictureBitmapName(file.name), blob: new Blob([bytes], { type: 'image/bmp' }), width, height });
}

async function postPreview(id, preview) {
  const result = await previewForPage(preview);
  postMessage({ id, type: 'done', result }, result.image ? [result.image] : []);
}

async function handle(request) {
  const { id, type } = request;
  if (type === 'preview' || type === 'header') {
    progress(id, 'drawing');
    const { name, source } = request;
    await postPreview(id, await (type === 'preview' ? previewBitmap(name, source, request.filePalette)
      : previewHeader(name, source, request.highNibbleFirst)));
    return;
  }
  if (type === 'zip') {
    progress(id, 'zipping');
    const reader = new FileReaderSync();
    const entries = request.entries.map(({ name, blob, bytes }) => ({
      name, bytes: bytes ?? new Uint8Array(reader.readAsArrayBuffer(blob)),
    }));
    const zip = new Blob([zipFiles(entries)], { type: 'application/zip' });
    postMessage({ id, type: 'done', result: { zip } });
    return;
  }
  const { file, lineEnd } = request;
  if (!(file instanceof Blob)) {
    // Read, and a picture decoded, by the page.
    if (!file.bytes) {
      await convertPicture(id, request);
      return;
    }
    progress(id, 'converting');
    await postConversion(id, await convertBytes(file.name, file.bytes, lineEnd));
    return;
  }
  progress(id, 'reading');
  // A file of up to 64 MiB is read whole at once, the quickest way; a larger
  // one in place, so that it is never in memory twice.
  let bytes = file.size <= READ_WHOLE_UP_TO ? await readWhole(file) : null;
  const head = bytes ?? new Uint8Array(new FileReaderSync().readAsArrayBuffer(file.slice(0, KIND_BYTES)));
  if (pictureKind(head.subarray(0, KIND_BYTES)) !== null) {
    // The browser's decoder reads the picture for itself.
    bytes = null;
    await convertPicture(id, request);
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
new Blob([new Uint8Array(1)]).arrayBuffer().then(() => true, () => false)
  .then((readsBlobs) => postMessage({ type: 'blob-reading', readsBlobs }));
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
