// One file's result on the page: its names, the converter's message, the
// preview library's warnings and preview, the header text (whole, or its
// first lines), Copy and Download.

import { copyText } from './copy_text.js';
import { safeFileName } from './download_names.js';
import { offerDownload, withdrawDownload } from './download.js';
import { describePreview, createPreviewView } from './preview_view.js';
import { formatLimit, formatSize } from './sizes.js';
import { showText } from './names_shown.js';
import { showWarnings } from './warnings_list.js';
import { DecodedBy, Phase, Reason } from '../shared/protocol.js';

const PHASES = {
  [Phase.WAITING]: 'Waiting…',
  [Phase.READING]: 'Reading the file…',
  [Phase.DECODING]: 'Decoding the picture…',
  [Phase.PREPARING]: 'Making the bitmap…',
  [Phase.CONVERTING]: 'Converting…',
  [Phase.DRAWING]: 'Drawing the preview…',
};

const FAILURES = {
  [Reason.OUT_OF_MEMORY]: (size) =>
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
  [Reason.OUT_OF_MEMORY]: 'The browser ran out of memory drawing this preview; norvane-view draws it. The page goes on working.',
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
 * called when the user picks other colours for the preview.
 */
export function createResultCard(template, source, previewTemplate, onPaletteChange) {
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

  function clear() {
    header = null;
    pictureWarnings = [];
    withdrawDownload(part('.download'));
    withdrawDownload(part('.bitmap-download'));
    for (const selector of ['.header-view', '.picture-bitmap', '.progress']) part(selector).hidden = true;
    for (const selector of ['.file-name', '.macro-name', '.message', '.note', '.copy-status', '.saved-name']) part(selector).textContent = '';
    part('.message').className = 'message';
    part('.names').hidden = true;
    text.value = '';
    showWarnings(part('.warnings'), []);
    preview.clear();
  }

  return {
    element,

    /** Shows work under way: `phase` as the worker names it, `fraction` done (null when not known). */
    showWorking(phase, fraction = null) {
      if (phase === Phase.WAITING) clear();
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

    /** Shows the worker's conversion result. */
    showResult(result) {
      clear();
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
      if (result.bitmap) {
        const { name, blob, width, height, bits, decodedBy, warnings, formatsRead } = result.bitmap;
        const link = part('.bitmap-download');
        offerDownload(link, blob, safeFileName(name));
        showText(link, `${name} (${width} × ${height}, ${bits} bits)`, names);
        part('.picture-bitmap').hidden = false;
        pictureWarnings = warnings;
        showWarnings(part('.warnings'), pictureWarnings, names);
        if (decodedBy === DecodedBy.BROWSER) {
          part('.note').textContent =
            `Decoded by the browser: the picture library, and so norvane-prep, reads ${formatsRead} only. ` +
            'The bitmap is made from the pixels the browser gives, with the chosen colours.';
        }
      }
      if (!result.ok) return;

      // The Blob alone is kept: the excerpt's bytes go once they are text.
      const { excerpt, ...kept } = result.header;
      header = { ...kept, name: result.fileName };
      const download = part('.download');
      const savedName = safeFileName(result.fileName);
      offerDownload(download, header.blob, savedName);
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
        preview.showRefusal(result.message);
        return;
      }
      const filePalette = preview.filePalette();
      const { label, caption } = describePreview(result, { sourceName, headerName, filePalette });
      preview.showPicture(result.pixels, label, caption);
    },

    /** Shows why the preview could not be drawn: a reason as the worker names it. */
    showPreviewFailure(reason) {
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
