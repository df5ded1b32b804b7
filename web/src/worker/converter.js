// The WebAssembly module, loaded once and loaded afresh after it failed: a
// module that ran out of memory part way may be left in any state.

let loading = null;

function module() {
  // NorvaneModule is the factory that the module's script, placed before
  // this one in the worker, defines. It may throw as well as reject.
  loading ??= Promise.resolve().then(() => globalThis.NorvaneModule());
  return loading;
}

/** Starts loading the module, so that it is ready by the time a file comes. */
export function prepareModule() {
  // A module that fails to load fails the conversion that waits for it.
  module().catch(() => {});
}

/** Forgets the module and starts a new one, for the next conversion. */
export function discardModule() {
  loading = null;
  prepareModule();
}

/** The converter's result for a bitmap File, read in place as the converter asks for its bytes. */
export async function convertFile(file, lineEnd) {
  return (await module()).convertFile(file, lineEnd);
}

/** The converter's result for a folder called `name`: its refusal, as for any folder. */
export async function convertFolder(name, lineEnd) {
  return (await module()).convertFolder(name, lineEnd);
}

/** The converter's result for the bitmap `bytes`, named `name`. */
export async function convertBytes(name, bytes, lineEnd) {
  return (await module()).convert(name, bytes, lineEnd);
}

/** The most bytes a pixel array may take in the module. */
export async function largestBuffer() {
  return (await module()).largestBuffer;
}

/** { fileName, macroName } the converter derives from the bare name `name`. */
export async function outputNames(name) {
  return (await module()).outputNames(name);
}

/** The most pixels a picture may have: the picture library's size cap. */
export async function maxPicturePixels() {
  return (await module()).maxPicturePixels;
}

/** The formats the picture library reads, as a text: "PNG, JPEG, GIF and BMP". */
export async function formatsRead() {
  return (await module()).formatsRead;
}

/** The format the picture library reads ('PNG', 'JPEG', 'GIF', 'BMP') that `head` announces, or ''. */
export async function pictureFormat(head) {
  return (await module()).pictureFormat(head);
}

/** The picture library's bitmap of the picture `source` (bytes, or a File or Blob), as norvane-prep makes it. */
export async function preparePicture(source, choices) {
  return (await module()).preparePicture(source, choices);
}

/** The picture library's bitmap of RGBA pixels the browser decoded. */
export async function preparePixels(rgba, width, height, choices) {
  return (await module()).preparePixels(rgba, width, height, choices);
}

/** The name of the bitmap made from the picture file `name`. */
export async function pictureBitmapName(name) {
  return (await module()).pictureBitmapName(name);
}

/** The preview library's drawing of the bitmap `source` (a File or Blob) called `name`, beside its source. */
export async function previewBitmap(name, source, filePalette) {
  return (await module()).previewBitmap(name, source, { filePalette });
}

/** The preview library's drawing of the header `text` (a string, or a File or Blob) called `name`. */
export async function previewHeader(name, text, highNibbleFirst) {
  return (await module()).previewHeader(name, text, { highNibbleFirst });
}

/** The picture library's colour modes, as norvane-prep's --colours names them. */
export async function colourModeNames() {
  return (await module()).colourModeNames();
}
