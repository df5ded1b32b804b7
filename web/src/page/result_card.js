// One file's result on the page: a compact row of its thumbnail, names,
// size, Copy and Download; the converter's message, the preview library's
// warnings and preview, and the header text (whole, or its first lines)
// behind "Show header".

import { copyText } from './copy_text.js';
import { safeFileName } from './download_names.js';
import { offerDownload, saveNow, withdrawDownload } from './download.js';
import { describePreview, createPreviewView } from './preview_view.js';
import { formatLimit, formatSize } from './sizes.js';
import { showText } from './names_shown.js';
import { showWarnings } from './warnings_list.js';
import { DecodedBy, Phase, Reason } from '../shared/protocol.js';
import { clearThumbnail, drawThumbnail } from './thumbnail.js';
import { buildLines } from './build_lines.js';

// The colour modes' short names, by norvane-prep's names for them.
const MODE_NAMES = {
  keep: 'Keep', nearest: 'Nearest', 'floyd-steinberg': 'Floyd–Steinberg', atkinson: 'Atkinson', ordered: 'Ordered',
};

const PHASES = {
  [Phase.WAITING]: 'Waiting…',
  [Phase.READING]: 'Reading the file…',
  [Phase.DECODING]: 'Decoding the picture…',
  [Phase.PREPARING]: 'Making the bitmap…',
  [Phase.CONVERTING]: 'Converting…',
  [Phase.DRAWING]: 'Drawing the preview…',
};

const FAILURES = {
  [Reason.NO_MEMORY]: (size) =>
    `The browser ran out of memory with this file (${formatSize(size)}). The page goes on working; ` +
    'the norvane program converts files of any size.',
  [Reason.UNREADABLE]: () => 'The file could not be read: it may have been moved or changed since it was chosen.',
  [Reason.UNDECODABLE]: () => 'The browser could not decode this picture.',
  [Reason.TOO_LARGE]: (size, { width, height, maxPicturePixels: most }) =>
    `This picture is ${width} × ${height} pixels, too large for the page to decode: it takes pictures of up to ` +
    `${most.toLocaleString('en')} pixels (${Math.sqrt(most)} × ${Math.sqrt(most)}).`,
  [Reason.FAILED]: () => 'The conversion failed in the browser.',
};

const PREVIEW_FAILURES = {
  [Reason.NO_MEMORY]: 'The browser ran out of memory drawing this preview; norvane-view draws it. The page goes on working.',
  [Reason.UNREADABLE]: 'The file could not be read again for its preview: it may have been moved or changed since it was chosen.',
  [Reason.FAILED]: 'The preview failed in the browser.',
};

// Copy takes headers up to this size: the browser writes the clipboard on
// the page's own thread, some 7 to 15 ms a MiB, and nothing pastes a larger one
// usefully. Download takes any.
export const COPY_UP_TO = 2 << 20;

let cards = 0;

/**
 * A new card for the file `source` (a File), made from the page's result
 * template, its preview from the preview template; onPaletteChange() is
 * called when the user picks other colours for the preview, onModeChange(mode)
 * when the user picks a colour mode for this picture alone.
 */
export function createResultCard(template, source, previewTemplate, onPaletteChange, onModeChange = () => {}) {
  const element = template.content.firstElementChild.cloneNode(true);
  const part = (selector) => element.querySelector(selector);
  const id = `result-${++cards}`;
  const text = part('.header-text');
  text.id = `${id}-text`;
  part('.header-label').htmlFor = text.id;
  part('.source-name').textContent = source.name;
  const preview = createPreviewView(part('.preview'), previewTemplate, source.name, onPaletteChange);
  let header = null;
  let names = [source.name];
  // The picture library's warnings, shown with the preview's.
  let pictureWarnings = [];
  // The bitmap made of a picture, or null for a bitmap.
  let pictureBitmap = null;

  // A real button, so that Space saves as Enter and a click do.
  part('.download').addEventListener('click', () => {
    if (header) saveNow(header.blob, safeFileName(header.name));
  });

  const modes = part('.mode-choices');
  modes.addEventListener('change', (event) => onModeChange(event.target.value));
  part('.build-lines').addEventListener('click', async (event) => {
    if (!event.target.classList.contains('copy-line')) return;
    const line = event.target.previousElementSibling.textContent;
    const copied = await copyText(new Blob([line], { type: 'text/plain' }));
    part('.line-status').textContent = copied ? 'Copied.' : 'The browser did not let the page copy.';
  });

  // The five modes, each its sample of the picture, `chosen` checked.
  function showModes(samples, chosen) {
    const fieldset = part('.modes');
    fieldset.hidden = samples.length === 0;
    if (fieldset.hidden) return;
    if (modes.childElementCount !== samples.length) {
      modes.replaceChildren(...samples.map(({ mode }) => {
        const label = document.createElement('label');
        label.className = 'mode';
        const input = document.createElement('input');
        input.type = 'radio';
        input.name = `${id}-mode`;
        input.value = mode;
        const sample = document.createElement('canvas');
        sample.className = 'mode-sample';
        sample.setAttribute('aria-hidden', 'true');
        const name = document.createElement('span');
        name.textContent = MODE_NAMES[mode] ?? mode;
        label.append(input, sample, name);
        return label;
      }));
    }
    samples.forEach(({ mode, width, height, rgba }, i) => {
      const label = modes.children[i];
      const input = label.querySelector('input');
      input.value = mode;
      input.checked = mode === chosen;
      input.setAttribute('aria-label', `${MODE_NAMES[mode] ?? mode} for ${source.name}`);
      const sample = label.querySelector('canvas');
      sample.width = width;
      sample.height = height;
      sample.getContext('2d').putImageData(new ImageData(new Uint8ClampedArray(rgba.buffer, rgba.byteOffset, rgba.length), width, height), 0, 0);
    });
  }

  part('.copy').addEventListener('click', async () => {
    if (!header) return;
    const status = part('.copy-status');
    const copying = header;
    status.textContent = 'Copying…';
    const copied = await copyText(copying.blob);
    // Cleared or converted again meanwhile: the status went with it.
    if (header !== copying) return;
    status.textContent = copied ? 'Copied.' : 'The browser did not let the page copy.';
  });

  // Takes the result off the card; `keepPreview` leaves the last picture
  // (and its thumbnail) in place until a new one replaces it, so that a
  // rerun keeps the card's size.
  function clear({ keepPreview = false } = {}) {
    header = null;
    pictureWarnings = [];
    withdrawDownload(part('.bitmap-download'));
    for (const selector of ['.header-view', '.picture-bitmap', '.progress', '.actions', '.modes', '.build-lines']) {
      part(selector).hidden = true;
    }
    part('.line-status').textContent = '';
    for (const selector of ['.file-name', '.macro-name', '.header-size', '.message', '.note', '.copy-status', '.saved-name']) {
      part(selector).textContent = '';
    }
    part('.message').className = 'message';
    part('.names').hidden = true;
    element.classList.remove('rerunning');
    text.value = '';
    // The warnings go with the preview: they come again with the new one.
    if (!keepPreview) {
      showWarnings(part('.warnings'), []);
      preview.clear();
      clearThumbnail(part('.thumbnail'));
    }
  }

  return {
    element,

    /** Shows work under way: `phase` as the worker names it, `fraction` done (null when not known). */
    showWorking(phase, fraction = null) {
      // A card with a result keeps it, dimmed under the progress, until the
      // new one replaces it; a new card has nothing to keep.
      if (phase === Phase.WAITING && !element.classList.contains('rerunning')) {
        if (part('.message').textContent) {
          element.classList.add('rerunning');
        } else {
          clear();
        }
      }
      part('.progress').hidden = false;
      const bar = part('progress');
      if (fraction === null) {
        bar.removeAttribute('value');
      } else {
        bar.value = fraction;
      }
      part('.phase').textContent = PHASES[phase] ?? '';
      bar.setAttribute('aria-label', `${PHASES[phase] ?? 'Working'} ${source.name}`);
    },

    /**
     * Shows the worker's conversion result, made with `used` ({ lineEnd,
     * colours, background, bits }, as readSettings gives them).
     */
    showResult(result, used = null) {
      clear({ keepPreview: result.ok });
      names = [source.name, result.fileName];
      if (result.bitmap) names.push(result.bitmap.name);
      preview.setNames(source.name, names.slice(1));
      part('.names').hidden = false;
      part('.file-name').textContent = result.fileName;
      part('.macro-name').textContent = result.macroName;
      const message = part('.message');
      showText(message, result.message, names);
      message.classList.add(result.ok ? 'done' : 'refused');
      if (result.outOfMemory) {
        part('.note').textContent =
          `The page's memory is too little for this bitmap (${formatSize(source.size)}): its pixels must take ` +
          `under ${formatLimit(result.largestBuffer + 1)} here. The norvane program converts it.`;
      }
      pictureBitmap = result.bitmap;
      if (result.bitmap) {
        const { name, blob, width, height, bits, decodedBy, warnings, formatsRead } = result.bitmap;
        const link = part('.bitmap-download');
        offerDownload(link, blob, safeFileName(name));
        showText(link, `${name} (${width} × ${height}, ${bits} bits)`, names);
        part('.picture-bitmap').hidden = false;
        pictureWarnings = warnings;
        if (!result.ok) showWarnings(part('.warnings'), pictureWarnings, names);
        if (decodedBy === DecodedBy.BROWSER) {
          part('.note').textContent =
            `Decoded by the browser: the picture library, and so norvane-prep, reads ${formatsRead} only. ` +
            'The bitmap is made from the pixels the browser gives, with the chosen colours.';
        }
      }
      if (result.bitmap && used) {
        showModes(result.bitmap.samples ?? [], used.colours);
        if (result.ok) {
          const lines = buildLines({ name: source.name, bitmapName: result.bitmap.name, ...used });
          part('.line-command').textContent = lines.command;
          part('.line-cmake').textContent = lines.cmake;
          part('.line-make').textContent = lines.make;
          part('.build-lines').hidden = false;
        }
      }
      if (!result.ok) return;

      // The Blob alone is kept: the excerpt's bytes go once they are text.
      const { excerpt, ...kept } = result.header;
      header = { ...kept, name: result.fileName };
      const download = part('.download');
      const savedName = safeFileName(result.fileName);
      part('.header-size').textContent = formatSize(header.size);
      part('.actions').hidden = false;
      // Said, so that a shortened or changed name is no surprise.
      part('.saved-name').textContent = savedName === result.fileName ? '' : `Saves as ${savedName}`;
      download.setAttribute('aria-label', `Download ${result.fileName}`);
      const copy = part('.copy');
      copy.setAttribute('aria-label', `Copy ${result.fileName}`);
      copy.disabled = header.size > COPY_UP_TO;
      if (copy.disabled) {
        part('.copy-status').textContent = `Copy takes headers up to ${formatLimit(COPY_UP_TO)}; Download gives this one whole.`;
      }
      performance.mark(`norvane:download-ready:${source.name}`);
      showText(part('.header-label'), `Header text of ${result.fileName}`, names);
      text.value = new TextDecoder().decode(excerpt);
      const cut = part('.cut-note');
      cut.hidden = header.whole;
      if (!header.whole) {
        const hidden = header.size - excerpt.length;
        cut.textContent =
          `Showing the first ${header.shownLines} ${header.shownLines === 1 ? 'line' : 'lines'}` +
          `${header.partLine ? ' and part of the next' : ''} (${formatSize(excerpt.length)}) ` +
          `of ${formatSize(header.size)}: ${formatSize(hidden)} are hidden. Copy and Download give the whole header.`;
      }
      part('.header-view').hidden = false;
    },

    /** Says the preview is being drawn. */
    showPreviewWorking() {
      preview.showWorking();
    },

    /**
     * Shows the worker's preview `result`, of the bitmap `sourceName` beside
     * what the header `headerName` lists, with the library's warnings.
     */
    showPreview(result, sourceName, headerName) {
      showWarnings(part('.warnings'), [...pictureWarnings, ...result.warnings], names);
      preview.offerPalette(result.bitCount === 4);
      if (!result.ok) {
        clearThumbnail(part('.thumbnail'));
        preview.showRefusal(result.message);
        return;
      }
      // The thumbnail is of what the header lists: the preview's right part.
      drawThumbnail(part('.thumbnail'), result.pixels, result.sourceWidth);
      const filePalette = preview.filePalette();
      const decoded = Boolean(pictureBitmap);
      const { label, caption } = describePreview(result, { sourceName, headerName, filePalette, decoded });
      preview.showPicture(result.pixels, label, caption,
        { split: result.sourceWidth, left: decoded ? 'Original' : 'As stored', right: 'Header' });
    },

    /** Shows why the preview could not be drawn: a reason as the worker names it. */
    showPreviewFailure(reason) {
      clearThumbnail(part('.thumbnail'));
      showWarnings(part('.warnings'), pictureWarnings, names);
      preview.showRefusal(PREVIEW_FAILURES[reason] ?? PREVIEW_FAILURES[Reason.FAILED]);
    },

    /** True when the preview is to be drawn in the file's own colour table. */
    filePalette() {
      return preview.filePalette();
    },

    /**
     * Shows why the page could not finish: a reason as the worker names it,
     * with the rest of its `reply`; returns the text shown.
     */
    showFailure(reason, reply = {}) {
      clear();
      const said = (FAILURES[reason] ?? FAILURES[Reason.FAILED])(source.size, reply);
      part('.note').textContent = said;
      return said;
    },

    /** Releases the card's downloads; the caller takes it off the page. */
    dispose() {
      clear();
    },

    /** { name, blob } of the header when the conversion succeeded, else null. */
    header() {
      return header ? { name: header.name, blob: header.blob } : null;
    },
  };
}
