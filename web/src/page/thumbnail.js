// A result's thumbnail: what its header lists, fitted into a small canvas by
// taking the nearest pixel, so a picture of millions of pixels costs only
// the thumbnail's few thousand.

/**
 * Draws on `canvas` the part of `picture` (a preview as the worker sends it)
 * right of its first `fromColumn` columns, fitted whole and centred.
 */
export function drawThumbnail(canvas, picture, fromColumn = 0) {
  const { width: size } = canvas;
  const { indices, colours, rgba, width, height } = picture;
  const columns = width - fromColumn;
  if (columns <= 0 || height <= 0) {
    clearThumbnail(canvas);
    return;
  }
  const scale = Math.min(size / columns, size / height);
  const shownWidth = Math.max(1, Math.round(columns * scale));
  const shownHeight = Math.max(1, Math.round(height * scale));
  const context = canvas.getContext('2d');
  const part = context.createImageData(shownWidth, shownHeight);
  const out = new Uint32Array(part.data.buffer);
  const words = rgba && new Uint32Array(rgba.buffer, rgba.byteOffset, rgba.length >> 2);
  for (let y = 0; y < shownHeight; ++y) {
    const row = Math.min(height - 1, Math.floor(y / scale)) * width + fromColumn;
    for (let x = 0; x < shownWidth; ++x) {
      const at = row + Math.min(columns - 1, Math.floor(x / scale));
      out[y * shownWidth + x] = words ? words[at] : colours[indices[at]];
    }
  }
  context.clearRect(0, 0, size, canvas.height);
  context.putImageData(part, Math.floor((size - shownWidth) / 2), Math.floor((canvas.height - shownHeight) / 2));
}

/** Leaves `canvas` blank. */
export function clearThumbnail(canvas) {
  canvas.getContext('2d').clearRect(0, 0, canvas.width, canvas.height);
}
