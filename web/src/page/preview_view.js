// A preview on the page: the picture the worker drew, zoomed 1× to 16× with
// every pixel a sharp square block, or the preview library's refusal as
// text. The picture stays as the worker sent it, a byte a pixel indexing its
// colours or RGBA bytes (see the worker's preview_image.js); the canvas
// is only as large as the part in view and is drawn from it again as the
// frame scrolls or the zoom changes, so that even a picture of many millions
// of pixels costs the page a few milliseconds at a time (a canvas as large
// as the picture would take the page a long task to show).

import { showText } from './names_shown.js';

/** Zoom limits. */
export const MIN_ZOOM = 1;
export const MAX_ZOOM = 16;
// A new picture is first shown as large as fits this high, within the zoom limits.
const FIRST_HEIGHT = 320;

let views = 0;

// Bytes of the pictures that all the page's previews hold, kept on the
// document for the tests (data-preview-bytes): a result costs its pixels
// once, and what Clear takes off the page it gives back.
let heldBytes = 0;
function hold(bytes) {
  heldBytes += bytes;
  document.documentElement.dataset.previewBytes = String(heldBytes);
}

const bytesOf = ({ indices, colours, rgba }) => (rgba ? rgba.byteLength : indices.byteLength + colours.byteLength);

/**
 * Gives back the memory of a preview's pixels (as the worker sends them) at
 * once, rather than when the page next collects its garbage: their buffers
 * are handed to a message that is never read (a buffer that came from the
 * worker is the browser's as well as the script's, and only handing it on
 * lets the browser's hold go).
 */
export function releasePixels({ indices, colours, rgba }) {
  const { port1, port2 } = new MessageChannel();
  port1.postMessage(null, rgba ? [rgba.buffer] : [indices.buffer, colours.buffer]);
  port1.close();
  port2.close();
}

// A canvas, shared by the views, holding the part in view of a picture at 1×.
let scratch = null;

// Draws columns × rows pixels of `picture` (as the worker sends them) from
// (x, y) on `context` at (left, top), each a factor-by-factor block.
function drawPart(context, picture, x, y, columns, rows, left, top, factor) {
  scratch ??= document.createElement('canvas');
  scratch.width = columns;
  scratch.height = rows;
  const scratchContext = scratch.getContext('2d');
  const part = scratchContext.createImageData(columns, rows);
  const out = new Uint32Array(part.data.buffer);
  const { indices, colours, rgba, width } = picture;
  const words = rgba && new Uint32Array(rgba.buffer, rgba.byteOffset, rgba.length >> 2);
  for (let row = 0, at = 0; row < rows; ++row, at += columns) {
    const from = (y + row) * width + x;
    if (words) {
      out.set(words.subarray(from, from + columns), at);
    } else {
      for (let column = 0; column < columns; ++column) out[at + column] = colours[indices[from + column]];
    }
  }
  scratchContext.putImageData(part, 0, 0);
  context.drawImage(scratch, 0, 0, columns, rows, left, top, columns * factor, rows * factor);
}

/**
 * A preview made from `template` (the page's preview template) inside
 * `container`, its controls named for the file `name`; onPaletteChange() is
 * called when the user picks other colours.
 */
export function createPreviewView(container, template, name, onPaletteChange = () => {}) {
  const element = template.content.firstElementChild.cloneNode(true);
  container.append(element);
  const part = (selector) => element.querySelector(selector);
  const id = `preview-${++views}`;
  const canvas = part('.preview-canvas');
  const frame = part('.preview-frame');
  const space = part('.preview-space');
  const zoom = part('.zoom');
  const palette = part('.palette');
  for (const [control, label, name] of [[zoom, '.zoom-label', 'zoom'], [palette, '.palette-label', 'palette']]) {
    control.id = `${id}-${name}`;
    part(label).htmlFor = control.id;
  }
  const controls = part('.preview-controls');
  let names = [name];
  function nameControls() {
    zoom.setAttribute('aria-label', `Zoom of ${names[0]}`);
    palette.setAttribute('aria-label', `Palette of ${names[0]}`);
  }
  nameControls();
  const context = canvas.getContext('2d', { alpha: false });
  let image = null; // the picture shown, as the worker sent it

  // Draws the part of the picture in view, each pixel a zoom-by-zoom block.
  function drawInView() {
    if (!image || frame.hidden) return;
    const factor = Number(zoom.value);
    const width = Math.min(image.width * factor, frame.clientWidth);
    const height = Math.min(image.height * factor, frame.clientHeight);
    const ratio = window.devicePixelRatio || 1;
    canvas.style.width = `${width}px`;
    canvas.style.height = `${height}px`;
    canvas.width = Math.round(width * ratio);
    canvas.height = Math.round(height * ratio);
    const left = frame.scrollLeft;
    const top = frame.scrollTop;
    const x = Math.floor(left / factor);
    const y = Math.floor(top / factor);
    const columns = Math.min(image.width - x, Math.ceil((left - x * factor + width) / factor));
    const rows = Math.min(image.height - y, Math.ceil((top - y * factor + height) / factor));
    context.setTransform(ratio, 0, 0, ratio, 0, 0);
    context.imageSmoothingEnabled = false;
    if (columns > 0 && rows > 0) {
      drawPart(context, image, x, y, columns, rows, x * factor - left, y * factor - top, factor);
    }
  }

  function applyZoom() {
    const factor = Number(zoom.value);
    part('.zoom-value').value = `${factor}×`;
    if (!image) return;
    space.style.width = `${image.width * factor}px`;
    space.style.height = `${image.height * factor}px`;
    drawInView();
  }
  zoom.addEventListener('input', applyZoom);
  frame.addEventListener('scroll', drawInView, { passive: true });
  new ResizeObserver(drawInView).observe(frame);
  palette.addEventListener('change', () => onPaletteChange());

  function forget() {
    if (!image) return;
    hold(-bytesOf(image));
    releasePixels(image);
    image = null;
  }

  // Busy while drawing, so that assistive technology waits for the picture.
  function showMessage(text, busy = false) {
    container.hidden = false;
    container.setAttribute('aria-busy', String(busy));
    showText(part('.preview-message'), text, names);
  }

  return {
    element,

    /** Says the preview is being drawn; the last picture stays until the new one comes. */
    showWorking() {
      // Over a picture shown, no line of text that would move what follows.
      if (image && !frame.hidden) {
        container.setAttribute('aria-busy', 'true');
        return;
      }
      showMessage('Drawing the preview…', true);
    },

    /** Names the controls and isolates in texts the file `name` and any of `others`. */
    setNames(name, others = []) {
      names = [name, ...others];
      nameControls();
    },

    /**
     * Shows `picture` (its pixels as the worker sends them, which the view
     * takes over), described by `label` to whoever cannot see it and by
     * `caption` to all.
     */
    showPicture(picture, label, caption) {
      container.hidden = false;
      const fresh = !image || image.width !== picture.width || image.height !== picture.height;
      forget();
      image = picture;
      hold(bytesOf(picture));
      canvas.setAttribute('aria-label', label);
      frame.setAttribute('aria-label', `Preview of ${label}`);
      showText(part('.preview-caption'), caption, names);
      if (fresh) {
        const fits = Math.floor(Math.min((element.clientWidth || 600) / image.width, FIRST_HEIGHT / image.height));
        zoom.value = String(Math.min(MAX_ZOOM, Math.max(MIN_ZOOM, fits)));
      }
      frame.hidden = false;
      controls.hidden = false;
      showMessage('');
      applyZoom();
    },

    /** Shows why there is no picture: the preview library's refusal, or the page's. */
    showRefusal(text) {
      forget();
      // No picture, nothing to zoom.
      frame.hidden = true;
      controls.hidden = true;
      part('.preview-caption').textContent = '';
      showMessage(text);
    },

    /** Takes the preview off the page, its choices kept. */
    clear() {
      forget();
      container.hidden = true;
      container.setAttribute('aria-busy', 'false');
      frame.hidden = true;
      controls.hidden = true;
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
