// Error-diffusion dithering to the 16 colour-code colours, by image-q.

import { distance, image, utils } from 'image-q';

/**
 * The RGBA pixels dithered with Floyd–Steinberg to `colours` (the module's
 * colour-code palette, [red, green, blue] each); reports progress from 0 to 1.
 */
export function ditherToColourCodes(rgba, width, height, colours, onProgress) {
  const palette = new utils.Palette();
  for (const [r, g, b] of colours) palette.add(utils.Point.createByRGBA(r, g, b, 255));
  const quantizer = new image.ErrorDiffusionArray(
    new distance.EuclideanBT709NoAlpha(),
    image.ErrorDiffusionArrayKernel.FloydSteinberg,
  );
  const points = utils.PointContainer.fromUint8Array(rgba, width, height);
  let result = null;
  // The library's steps run here one after another: this is a worker, so
  // there is no page to give way to.
  for (const step of quantizer.quantize(points, palette)) {
    if (step.pointContainer) result = step.pointContainer;
    onProgress(step.progress / 100);
  }
  return result.toUint8Array();
}
