// The page's worker: converts, makes bitmaps of pictures, draws previews and
// zips away from the page, one request at a time, so that the page stays
// responsive and at most one large file is in memory here. Headers and
// bitmaps go back as Blobs, which the page offers for download as they are:
// it never holds their bytes.
//
// What it is asked and what it answers: shared/protocol.js.

import {
  convertBytes, convertFile, convertFolder, discardModule, formatsRead, largestBuffer, maxPicturePixels, outputNames,
  pictureBitmapName, pictureFormat, preparePicture, preparePixels, prepareModule, previewBitmap, previewHeader,
} from './converter.js';
import { modeSamples } from './mode_samples.js';
import { previewForPage } from './preview_image.js';
import { readWhole } from './read_whole.js';
import { zipFiles } from './zip.js';
import { decodePicture } from '../shared/decode_picture.js';
import { headerExcerpt } from '../shared/header_excerpt.js';
import { DecodedBy, Phase, Reason, ReplyType, RequestType, reasonFor } from '../shared/protocol.js';
import { WEBP_HEAD_BYTES, isWebP, webpOverCap } from '../shared/webp_head.js';

const READ_WHOLE_UP_TO = 64 << 20;

const progress = (id, phase, fraction = null) => postMessage({ id, type: ReplyType.PROGRESS, phase, fraction });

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
  postMessage({ id, type: ReplyType.DONE, result }, transfer);
}

// The picture in `source` (its bytes, or for a format the library does not
// read the File, or null when the page decoded it) made into a bitmap by the
// picture library, then converted.
async function convertPicture(id, { file, lineEnd, colours, background, bits, size, filter, keepOrientation },
  source, decodedBy) {
  const choices = { colours, background, bits, size, filter, keepOrientation };
  // The picture as decoded, over the background and at the size asked: what
  // the preview shows beside the header's picture. Kept colours at 24 bits
  // are that already.
  const asDecoded = colours === 'keep' && bits === 24 ? null
    : { colours: 'keep', background, bits: 24, size, filter, keepOrientation };
  let prepared;
  let original = null;
  if (decodedBy === DecodedBy.BROWSER) {
    progress(id, Phase.DECODING);
    let picture;
    try {
      if (file.undecodable) throw new Error(file.undecodable);
      picture = file.picture ?? await decodePicture(source);
    } catch (error) {
      if (error instanceof RangeError) throw error;
      postMessage({ id, type: ReplyType.FAILED, reason: Reason.UNDECODABLE, detail: String(error) });
      return;
    }
    progress(id, Phase.PREPARING);
    if (asDecoded) original = await preparePixels(picture.rgba, picture.width, picture.height, asDecoded);
    prepared = await preparePixels(picture.rgba, picture.width, picture.height, choices);
  } else {
    progress(id, Phase.PREPARING);
    if (asDecoded) original = await preparePicture(source, asDecoded);
    prepared = await preparePicture(source, choices);
  }
  source = null;
  if (!prepared.ok) {
    if (prepared.kind === Reason.NO_MEMORY) {
      // As when the module's memory would not grow: the next request starts with a new module.
      discardModule();
      postMessage({ id, type: ReplyType.FAILED, reason: Reason.NO_MEMORY, detail: prepared.message });
      return;
    }
    const { fileName, macroName } = await outputNames(file.name);
    postMessage({
      id, type: ReplyType.DONE,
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
  progress(id, Phase.CONVERTING);
  // Named as the picture is, so that art.png gives art.h and ART.
  await postConversion(id, await convertBytes(file.name, bytes, lineEnd), bitmap);
}

// Which way a file whose first bytes are `head` goes: LIBRARY for a picture
// the picture library reads (but a BMP, which the converter takes as it is),
// BROWSER for one only the browser decodes, else null.
async function pictureRoute(head) {
  const format = await pictureFormat(head);
  if (format !== '' && format !== 'BMP') return DecodedBy.LIBRARY;
  return isWebP(head) ? DecodedBy.BROWSER : null;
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
  postMessage({ id, type: ReplyType.DONE, result }, transfer);
}

async function handle(request) {
  const { id, type } = request;
  if (type === RequestType.PREVIEW || type === RequestType.HEADER) {
    progress(id, Phase.DRAWING);
    const { name, source, original } = request;
    if (type === RequestType.HEADER) {
      await postPreview(id, await previewHeader(name, source, request.highNibbleFirst));
      return;
    }
    const preview = await previewBitmap(name, source, request.filePalette);
    if (original && preview.ok) withSource(preview, await previewBitmap(name, original, false));
    await postPreview(id, preview);
    return;
  }
  if (type === RequestType.ZIP) {
    progress(id, Phase.ZIPPING, 0);
    const zip = zipFiles(request.entries, (fraction) => progress(id, Phase.ZIPPING, fraction));
    postMessage({ id, type: ReplyType.DONE, result: { zip } });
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
        id, type: ReplyType.FAILED, reason: Reason.TOO_LARGE, detail: 'too many pixels', ...file.tooLarge,
        maxPicturePixels: await maxPicturePixels(),
      });
      return;
    }
    if (!file.bytes) {
      await convertPicture(id, request, null, DecodedBy.BROWSER);
      return;
    }
    const route = await pictureRoute(file.bytes.subarray(0, WEBP_HEAD_BYTES));
    if (route !== null) {
      await convertPicture(id, request, file.bytes, route);
      return;
    }
    progress(id, Phase.CONVERTING);
    await postConversion(id, await convertBytes(file.name, file.bytes, lineEnd));
    return;
  }
  progress(id, Phase.READING);
  // A file of up to 64 MiB is read whole at once, the quickest way; a larger
  // one in place, so that it is never in memory twice.
  const bytes = file.size <= READ_WHOLE_UP_TO ? await readWhole(file) : null;
  const head = bytes ?? new Uint8Array(new FileReaderSync().readAsArrayBuffer(file.slice(0, WEBP_HEAD_BYTES)));
  const route = await pictureRoute(head.subarray(0, WEBP_HEAD_BYTES));
  if (route === DecodedBy.BROWSER) {
    // Told before the browser tries, at the picture library's cap: its
    // decoder would take the memory of 4 bytes a pixel, or fail saying only
    // that it failed. (The library checks the pictures it reads itself.)
    const cap = await maxPicturePixels();
    const size = webpOverCap(head.subarray(0, WEBP_HEAD_BYTES), cap);
    if (size) {
      postMessage({
        id, type: ReplyType.FAILED, reason: Reason.TOO_LARGE, detail: `${size.width} x ${size.height}`, ...size,
        maxPicturePixels: cap,
      });
      return;
    }
  }
  if (route !== null) {
    await convertPicture(id, request, route === DecodedBy.LIBRARY ? bytes ?? file : file, route);
    return;
  }
  progress(id, Phase.CONVERTING);
  await postConversion(id, await (bytes ? convertBytes(file.name, bytes, lineEnd) : convertFile(file, lineEnd)));
}

// Loaded while the user still chooses a file.
prepareModule();
Promise.all([
  new Blob([new Uint8Array(1)]).arrayBuffer().then(() => true, () => false),
  maxPicturePixels().catch(() => null),
]).then(([readsBlobs, cap]) => postMessage({ type: ReplyType.BLOB_READING, readsBlobs, maxPicturePixels: cap }));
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
      postMessage({ id: request.id, type: ReplyType.FAILED, reason: reasonFor(error), detail: String(error) });
    }
  });
};
