// A preview's pixels made into an ImageBitmap here, so that the page only
// hands it to its canvas: a picture of millions of pixels costs the page no
// work of its own.

/** The preview as the page shows it: its RGBA bytes made into `image` (null when not drawn). */
export async function previewForPage({ rgba, ...preview }) {
  if (!rgba) return { ...preview, image: null };
  const pixels = new ImageData(new Uint8ClampedArray(rgba.buffer, rgba.byteOffset, rgba.length), preview.width, preview.height);
  const image = await createImageBitmap(pixels, { premultiplyAlpha: 'none', colorSpaceConversion: 'none' });
  return { ...preview, image };
}
