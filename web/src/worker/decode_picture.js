// The browser's own decoder turns a picture into pixels; transparent parts
// are laid over the chosen background, as the browser composites them.

/**
 * { rgba, width, height } of the picture in `file` (its first frame, or the
 * ImageBitmap the page decoded it to), opaque over `background` ('#rrggbb').
 */
export async function decodePicture(file, background) {
  // The file's own values: colour management (a gamma or a colour profile in
  // the file) would move an exact palette colour off its code.
  const image = file instanceof ImageBitmap ? file : await createImageBitmap(file, { colorSpaceConversion: 'none' });
  try {
    const { width, height } = image;
    const canvas = new OffscreenCanvas(width, height);
    const context = canvas.getContext('2d', { willReadFrequently: true });
    context.fillStyle = background;
    context.fillRect(0, 0, width, height);
    context.drawImage(image, 0, 0);
    return { rgba: context.getImageData(0, 0, width, height).data, width, height };
  } finally {
    image.close();
  }
}
