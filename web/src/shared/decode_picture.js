// The browser's own decoder, for a picture in a format the picture library
// does not read (WebP): it gives the pixels, and the library does the rest
// from them as from a picture it decoded.

/** { rgba, width, height } of `image` (anything a canvas draws), its alpha kept. */
export function pixelsOf(image, width, height) {
  const canvas = new OffscreenCanvas(width, height);
  const context = canvas.getContext('2d', { willReadFrequently: true });
  context.drawImage(image, 0, 0);
  return { rgba: context.getImageData(0, 0, width, height).data, width, height };
}

/**
 * { rgba, width, height } of the picture in `file` (its first frame), its
 * alpha kept for the library to lay over the background.
 */
export async function decodePicture(file) {
  // The file's own values: colour management (a gamma or a colour profile in
  // the file) would move an exact palette colour off its code.
  const image = await createImageBitmap(file, { colorSpaceConversion: 'none', premultiplyAlpha: 'none' });
  try {
    return pixelsOf(image, image.width, image.height);
  } finally {
    image.close();
  }
}
