// A preview on the page: the picture the worker drew, zoomed 1× to 16× with
// every pixel a sharp square block, or the preview library's refusal as
// text. The picture stays as the worker sent it, a byte a pixel indexing its
// colours or RGBA bytes (see the worker's preview_image.js); the canvas
// is only as large as the part in view and is drawn from it again as the
// frame scrolls or the zoom changes, so that even a picture of many millions
// of pixels costs the page a few milliseconds at a time (a canvas as large
// as the picture would take the page a long task to show).

import { showText } from './names_shown.js';

/** Zoom limits; a zoom of FIT fits the picture to its place. */
export const FIT = 0;
export const MIN_ZOOM = 1;
export const MAX_ZOOM = 16;
// Fit makes a picture at most this high, and as wide as its place.
const FIT_HEIGHT = 360;
// Between the source and what the header lists, in CSS pixels.
const GAP = 12;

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

// Draws on `context` a canvas's `width` × `height` device pixels, each the
// pixel of `picture` at the columns and rows that column(x) and row(y) give
// (a column of -1 stays as the background).
function drawSampled(context, picture, width, height, column, row, ratio) {
  if (width <= 0 || height <= 0) return;
  scratch ??= document.createElement('canvas');
  scratch.width = width;
  scratch.height = height;
  const scratchContext = scratch.getContext('2d');
  const part = scratchContext.createImageData(width, height);
  const out = new Uint32Array(part.data.buffer);
  const { indices, colours, rgba, width: pictureWidth } = picture;
  const words = rgba && new Uint32Array(rgba.buffer, rgba.byteOffset, rgba.length >> 2);
  const columns = Int32Array.from({ length: width }, (_, x) => column(x));
  const [red, green, blue] = context.fillStyle.match(/[0-9a-f]{2}/gi)?.map((hex) => parseInt(hex, 16)) ?? [0, 0, 0];
  const background = new Uint32Array(new Uint8Array([red, green, blue, 255]).buffer)[0];
  for (let y = 0, at = 0; y < height; ++y) {
    const from = row(y) * pictureWidth;
    for (let x = 0; x < width; ++x, ++at) {
      const c = columns[x];
      out[at] = c < 0 ? background : words ? words[from + c] : colours[indices[from + c]];
    }
  }
  scratchContext.putImageData(part, 0, 0);
  context.setTransform(1, 0, 0, 1, 0, 0);
  context.drawImage(scratch, 0, 0);
  context.setTransform(ratio, 0, 0, ratio, 0, 0);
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
  const labels = part('.preview-labels');
  const [leftLabel, rightLabel] = labels.children;
  let image = null; // the picture shown, as the worker sent it
  let split = 0; // its source's columns, left of the gap
  let background = null; // the frame's colour, for the gap

  const gap = () => (split > 0 && split < image.width ? GAP : 0);
  // The zoom as a factor: Fit's whole number where the picture fits at one,
  // else the fraction that fits it.
  function factor() {
    const chosen = Number(zoom.value);
    if (chosen !== FIT || !image) return chosen;
    const room = (element.clientWidth || 600) - 2 - gap();
    const fits = Math.min(room / image.width, FIT_HEIGHT / image.height);
    return fits >= 1 ? Math.min(MAX_ZOOM, Math.floor(fits)) : fits;
  }
  // The content's width at `f`: both halves and the gap.
  const contentWidth = (f) => Math.ceil(image.width * f) + gap();

  // Draws the part of the picture in view: at a whole zoom each pixel a
  // zoom-by-zoom block, at Fit's fraction the nearest pixel.
  // What the page lays out is read before anything is written, so that a
  // drawing costs one layout of the page at most: with a hundred results,
  // each forced layout is a long one.
  function drawInView() {
    if (!image || frame.hidden) return;
    const f = factor();
    const whole = contentWidth(f);
    const width = Math.min(whole, frame.clientWidth);
    const height = Math.min(Math.ceil(image.height * f), frame.clientHeight);
    const left = frame.scrollLeft;
    const top = frame.scrollTop;
    background ??= getComputedStyle(frame).backgroundColor;
    const ratio = window.devicePixelRatio || 1;
    canvas.style.width = `${width}px`;
    canvas.style.height = `${height}px`;
    canvas.width = Math.round(width * ratio);
    canvas.height = Math.round(height * ratio);
    const splitAt = split * f; // where the gap starts, in the content
    context.setTransform(ratio, 0, 0, ratio, 0, 0);
    context.imageSmoothingEnabled = false;
    context.fillStyle = background;
    context.fillRect(0, 0, width, height);
    canvas.dataset.gapAt = gap() ? String(Math.round(splitAt - left)) : '';
    canvas.dataset.gap = String(gap());
    if (f < 1) {
      drawSampled(context, image, canvas.width, canvas.height, (cx) => {
        const x = left + cx / ratio;
        if (x < splitAt) return Math.floor(x / f);
        if (x < splitAt + gap()) return -1;
        return Math.min(image.width - 1, split + Math.floor((x - splitAt - gap()) / f));
      }, (cy) => Math.min(image.height - 1, Math.floor((top + cy / ratio) / f)), ratio);
    } else {
      // Each half: the image's columns [from, to) placed at `at` in the content.
      const halves = gap() ? [[0, split, 0], [split, image.width, splitAt + gap()]] : [[0, image.width, 0]];
      const y = Math.floor(top / f);
      const rows = Math.min(image.height - y, Math.ceil((top - y * f + height) / f));
      for (const [from, to, at] of halves) {
        const first = Math.max(from, from + Math.floor((left - at) / f));
        const last = Math.min(to, from + Math.ceil((left + width - at) / f));
        if (last > first && rows > 0) {
          drawPart(context, image, first, y, last - first, rows, at + (first - from) * f - left, y * f - top, f);
        }
      }
    }
    // The labels over their halves, kept apart by a rough measure of the
    // left one's text (measuring it would cost a layout).
    if (!labels.hidden) {
      const leftEnd = leftLabel.textContent.length * 8 + 8;
      rightLabel.style.left = `${Math.max(leftEnd, Math.min(width - rightLabel.textContent.length * 8, splitAt + gap() - left))}px`;
    }
  }

  function applyZoom() {
    const f = factor();
    part('.zoom-value').value = Number(zoom.value) === FIT ? `Fit (${f >= 1 ? `${f}×` : `${Math.round(f * 100)}%`})` : `${f}×`;
    if (!image) return;
    space.style.width = `${contentWidth(f)}px`;
    space.style.height = `${Math.ceil(image.height * f)}px`;
    drawInView();
  }

  // Zooms to `value` keeping the content under (x, y) of the frame in place.
  function zoomAbout(value, x, y) {
    if (!image) return;
    const before = factor();
    const at = [(frame.scrollLeft + x) / contentWidth(before), (frame.scrollTop + y) / (image.height * before)];
    zoom.value = String(Math.max(FIT, Math.min(MAX_ZOOM, value)));
    applyZoom();
    const after = factor();
    frame.scrollLeft = at[0] * contentWidth(after) - x;
    frame.scrollTop = at[1] * image.height * after - y;
    drawInView();
  }
  // The next whole zoom up or down from the present factor.
  const stepped = (up) => {
    const f = factor();
    return up ? Math.max(MIN_ZOOM, Math.floor(f) + 1) : (f <= MIN_ZOOM ? FIT : Math.ceil(f) - 1);
  };

  zoom.addEventListener('input', applyZoom);
  frame.addEventListener('scroll', drawInView, { passive: true });
  // Fit follows the place's width; after the frame, so that the new size
  // is not laid out inside the observer's own loop.
  let refit = 0;
  new ResizeObserver(() => {
    if (Number(zoom.value) !== FIT) {
      drawInView();
      return;
    }
    cancelAnimationFrame(refit);
    refit = requestAnimationFrame(applyZoom);
  }).observe(element);
  palette.addEventListener('change', () => onPaletteChange());
  // A pinch (Ctrl and the wheel, as the browser hands it over), or the wheel
  // once the frame has the focus, zooms about the pointer; a drag pans.
  frame.addEventListener('wheel', (event) => {
    if (!image || !(event.ctrlKey || event.metaKey || document.activeElement === frame)) return;
    event.preventDefault();
    const box = frame.getBoundingClientRect();
    zoomAbout(stepped(event.deltaY < 0), event.clientX - box.left, event.clientY - box.top);
  }, { passive: false });
  frame.addEventListener('keydown', (event) => {
    const up = event.key === '+' || event.key === '=';
    if (!up && event.key !== '-') return;
    event.preventDefault();
    zoomAbout(stepped(up), frame.clientWidth / 2, frame.clientHeight / 2);
  });
  let dragging = null;
  frame.addEventListener('pointerdown', (event) => {
    if (event.button !== 0 || !image) return;
    dragging = { x: event.clientX, y: event.clientY, left: frame.scrollLeft, top: frame.scrollTop };
    // A pointer the browser does not know (one a script made) is not captured.
    try {
      frame.setPointerCapture(event.pointerId);
    } catch {
      // The drag goes on while the pointer stays over the frame.
    }
    frame.classList.add('panning');
  });
  frame.addEventListener('pointermove', (event) => {
    if (!dragging) return;
    frame.scrollLeft = dragging.left - (event.clientX - dragging.x);
    frame.scrollTop = dragging.top - (event.clientY - dragging.y);
  });
  const dragEnds = () => {
    dragging = null;
    frame.classList.remove('panning');
  };
  frame.addEventListener('pointerup', dragEnds);
  frame.addEventListener('pointercancel', dragEnds);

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
    showPicture(picture, label, caption, halves = null) {
      container.hidden = false;
      const fresh = !image || image.width !== picture.width || image.height !== picture.height;
      forget();
      image = picture;
      hold(bytesOf(picture));
      split = halves ? halves.split : 0;
      background = null;
      labels.hidden = !halves || gap() === 0;
      if (halves) [leftLabel.textContent, rightLabel.textContent] = [halves.left, halves.right];
      canvas.setAttribute('aria-label', label);
      frame.setAttribute('aria-label', `Preview of ${label}`);
      showText(part('.preview-caption'), caption, names);
      // A new picture is first seen whole.
      if (fresh) zoom.value = String(FIT);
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
      labels.hidden = true;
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
      labels.hidden = true;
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
export function describePreview({ width, height, sourceWidth }, { sourceName, headerName, filePalette = false, decoded = false }) {
  const listed = `what ${headerName} lists, ${width - sourceWidth} × ${height} pixels`;
  if (sourceWidth === 0) return { label: listed, caption: `The picture: ${listed}.` };
  const colours = filePalette ? "the file's own colour table" : 'the colour-code palette';
  const as = decoded ? 'as decoded' : 'as stored';
  return {
    label: `${sourceName} ${as}, ${sourceWidth} × ${height} pixels, beside ${listed}`,
    caption: `Left: ${sourceName} ${as}, ${sourceWidth} × ${height} pixels. Right: ${listed}, in ${colours}.`,
  };
}
