// Headers in: a header's text pasted or typed, or a header file chosen,
// drawn by the preview library in the worker, with its error (and line
// number) as the library words it, its warnings and the nibble order chosen.

import { showText } from './names_shown.js';
import { createPreviewView, describePreview, releasePixels } from './preview_view.js';
import { showWarnings } from './warnings_list.js';
import { FIRST_LINES_UP_TO, FIRST_LINES_WITHIN, WHOLE_LINES_UP_TO, WHOLE_UP_TO } from '../shared/header_excerpt.js';
import { Reason, ReplyType, RequestType } from '../shared/protocol.js';

/** Pasted text takes this name in the library's errors and warnings. */
export const PASTED_NAME = 'pasted.h';
// Typing waits this long after the last key before the text is drawn.
const TYPING_PAUSE_MS = 250;

const FAILURES = {
  [Reason.NO_MEMORY]: 'The browser ran out of memory drawing this header; norvane-view draws it. The page goes on working.',
  [Reason.UNREADABLE]: 'The file could not be read: it may have been moved or changed since it was chosen.',
  [Reason.FAILED]: 'The drawing failed in the browser.',
};

// Where `text`'s first lines end, or -1 when it is short enough to be laid
// out whole (as a header's text is shown).
function firstLinesEnd(text) {
  let lines = 0;
  let end = 0;
  for (let i = text.indexOf('\n'); i !== -1; i = text.indexOf('\n', i + 1)) {
    if (++lines > WHOLE_LINES_UP_TO) break;
    if (i < FIRST_LINES_WITHIN && lines <= FIRST_LINES_UP_TO) end = i + 1;
  }
  // A character takes at least a byte.
  if (lines <= WHOLE_LINES_UP_TO && text.length <= WHOLE_UP_TO && new Blob([text]).size <= WHOLE_UP_TO) return -1;
  return end > 0 ? end : Math.min(text.length, FIRST_LINES_WITHIN);
}

/** Wires the page's Header in section to the worker's `request`. */
export function takeHeaders({ section, previewTemplate, request }) {
  const part = (selector) => section.querySelector(selector);
  const paste = part('#header-paste');
  const fileInput = part('#header-file');
  const pasteNote = part('#header-paste-note');
  const result = part('#header-result');
  const message = result.querySelector('.message');
  const preview = createPreviewView(result.querySelector('.preview'), previewTemplate, PASTED_NAME);
  let input = null; // { name, source }: what is drawn
  let drawing = null; // the AbortController of the drawing under way
  let typing = 0;

  const highNibbleFirst = () => part('input[name=nibbles]:checked').value === 'high';

  async function draw() {
    // A new drawing makes the one before it stale.
    drawing?.abort();
    drawing = new AbortController();
    const { signal } = drawing;
    if (!input) {
      result.hidden = true;
      return;
    }
    const { name, source } = input;
    result.hidden = false;
    preview.setNames(name);
    showText(result.querySelector('.source-name'), source instanceof Blob ? name : `Pasted text (${name})`, [name]);
    preview.showWorking();
    const reply = await request({ type: RequestType.HEADER, name, source, highNibbleFirst: highNibbleFirst() }, { signal });
    if (reply.type === ReplyType.CANCELLED) return;
    if (signal.aborted) {
      if (reply.result?.pixels) releasePixels(reply.result.pixels);
      return;
    }
    message.className = 'message';
    message.textContent = '';
    showWarnings(result.querySelector('.warnings'), reply.type === ReplyType.DONE ? reply.result.warnings : [], [name]);
    if (reply.type !== ReplyType.DONE) {
      console.warn(`${name}: ${reply.detail}`);
      preview.clear();
      message.textContent = FAILURES[reply.reason] ?? FAILURES[Reason.FAILED];
    } else if (!reply.result.ok) {
      preview.clear();
      message.classList.add('refused');
      showText(message, reply.result.message, [name]);
    } else {
      const { label, caption } = describePreview(reply.result, { headerName: name });
      preview.showPicture(reply.result.pixels, label, caption);
    }
    performance.mark(`norvane:header-shown:${name}`);
  }

  // A paste too large to lay out in the box is drawn whole; the box shows its
  // first lines.
  paste.addEventListener('paste', (event) => {
    const text = event.clipboardData?.getData('text/plain') ?? '';
    const end = firstLinesEnd(text);
    if (end === -1) return;
    event.preventDefault();
    clearTimeout(typing);
    paste.value = text.slice(0, end);
    pasteNote.textContent = 'The box shows the first lines of the pasted text; all of it is drawn. ' +
      'What you type in the box is drawn in its place.';
    pasteNote.hidden = false;
    input = { name: PASTED_NAME, source: text };
    // Sent to the worker in a task of its own, after the box is drawn.
    typing = setTimeout(draw, 0);
  });
  paste.addEventListener('input', () => {
    clearTimeout(typing);
    pasteNote.hidden = true;
    typing = setTimeout(() => {
      input = paste.value === '' ? null : { name: PASTED_NAME, source: paste.value };
      draw();
    }, TYPING_PAUSE_MS);
  });
  fileInput.addEventListener('change', () => {
    const [file] = fileInput.files;
    // Cleared, so that choosing the same file again draws it again.
    fileInput.value = '';
    if (!file) return;
    clearTimeout(typing);
    input = { name: file.name, source: file };
    draw();
  });
  section.addEventListener('change', (event) => {
    if (event.target.name === 'nibbles') draw();
  });
}
