// A preview on the page: the picture the worker drew, on a canvas zoomed 1×
// to 16× with every pixel a sharp square block, or the preview library's
// refusal as text. The canvas takes the worker's ImageBitmap as it is, so
// even a picture of many millions of pixels costs the page no work.

/** Zoom limits. */
export const MIN_ZOOM = 1;
export const MAX_ZOOM = 16;
// A new picture is first shown as large as fits this high, within the zoom limits.
const FIRST_HEIGHT = 320;

let views = 0;

/**
 * A preview made from `template` (the page's preview template) inside
 * `container`; onPaletteChange() is called when the user picks other colours.
 */
export function createPreviewView(container, template, onPaletteChange = () => {}) {
  const element = template.content.firstElementChild.cloneNode(true);
  container.append(element);
  const part = (selector) => element.querySelector(selector);
  const id = `preview-${++views}`;
  const canvas = part('.preview-canvas');
  const frame = part('.preview-frame');
  const zoom = part('.zoom');
  const palette = part('.palette');
  for (const [control, label, name] of [[zoom, '.zoom-label', 'zoom'], [palette, '.palette-label', 'palette']]) {
    control.id = `${id}-${name}`;
    part(label).htmlFor = control.id;
  }
  let context = null;
  let size = null; // { width, height } of the picture shown

  function applyZoom() {
    const factor = Number(zoom.value);
    part('.zoom-value').value = `${factor}×`;
    if (!size) return;
    canvas.style.width = `${size.width * factor}px`;
    canvas.style.height = `${size.height * factor}px`;
  }
  zoom.addEventListener('input', applyZoom);
  palette.addEventListener('change', () => onPaletteChange());

  // Busy while drawing, so that assistive technology waits for the picture.
  function showText(text, busy = false) {
    container.hidden = false;
    container.setAttribute('aria-busy', String(busy));
    part('.preview-message').textContent = text;
  }

  return {
    element,

    /** Says the preview is being drawn; the last picture stays until the new one comes. */
    showWorking() {
      showText('Drawing the preview…', true);
    },

    /**
     * Shows `image` (an ImageBitmap, which the canvas takes over), described
     * by `label` to whoever cannot see it and by `caption` to all.
     */
    showPicture(image, label, caption) {
      container.hidden = false;
      const fresh = !size || size.width !== image.width || size.height !== image.height;
      size = { width: image.width, height: image.height };
      canvas.width = image.width;
      canvas.height = image.height;
      context ??= canvas.getContext('bitmaprenderer');
      context.transferFromImageBitmap(image);
      canvas.setAttribute('aria-label', label);
      frame.setAttribute('aria-label', `Preview of ${label}`);
      part('.preview-caption').textContent = caption;
      if (fresh) {
        const fits = Math.floor(Math.min((frame.parentElement.clientWidth || 600) / size.width, FIRST_HEIGHT / size.height));
        zoom.value = String(Math.min(MAX_ZOOM, Math.max(MIN_ZOOM, fits)));
      }
      applyZoom();
      frame.hidden = false;
      showText('');
    },

    /** Shows why there is no picture: the preview library's refusal, or the page's. */
    showRefusal(text) {
      frame.hidden = true;
      part('.preview-caption').textContent = '';
      showText(text);
    },

    /** Takes the preview off the page, its choices kept. */
    clear() {
      container.hidden = true;
      container.setAttribute('aria-busy', 'false');
      frame.hidden = true;
      part('.preview-caption').textContent = '';
      part('.preview-message').textContent = '';
    },

    /** Offers the choice of colours (for a 4-bit bitmap) or not. */
    offerPalette(offered) {
      palette.hidden = !offered;
      part('.palette-label').hidden = !offered;
    },

    /** True when the file's own colour table is chosen over the colour-code palette. */
    filePalette() {
      return !palette.hidden && palette.value === 'file';
    },
  };
}

/**
 * { label, caption } for a preview `result`: of the bitmap `sourceName`
 * beside what the header `headerName` lists, or (no source) of what the
 * header lists alone; `filePalette` when drawn in the file's own colours.
 */
export function describePreview({ width, height, sourceWidth }, { sourceName, headerName, filePalette = false }) {
  const listed = `what ${headerName} lists, ${width - sourceWidth} × ${height} pixels`;
  if (sourceWidth === 0) return { label: listed, caption: `The picture: ${listed}.` };
  const colours = filePalette ? "the file's own colour table" : 'the colour-code palette';
  return {
    label: `${sourceName} as stored, ${sourceWidth} × ${height} pixels, beside ${listed}`,
    caption: `Left: ${sourceName} as stored, ${sourceWidth} × ${height} pixels. Right: ${listed}, in ${colours}.`,
  };
}
