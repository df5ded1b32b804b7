// Headers in: a header's text pasted or typed, or a header file chosen,
// drawn by the preview library in the worker, with its error (and line
// number) as the library words it, its warnings and the nibble order chosen.

import { createPreviewView, describePreview } from './preview_view.js';
import { showWarnings } from './warnings_list.js';

/** Pasted text takes this name in the library's errors and warnings. */
export const PASTED_NAME = 'pasted.h';
// Typing waits this long after the last key before the text is drawn.
const TYPING_PAUSE_MS = 250;

const FAILURES = {
  'out-of-memory': 'The browser ran out of memory drawing this header; norvane-view draws it. The page goes on working.',
  unreadable: 'The file could not be read: it may have been moved or changed since it was chosen.',
  failed: 'The drawing failed in the browser.',
};

/** Wires the page's Header in section to the worker's `request`. */
export function takeHeaders({ section, previewTemplate, request }) {
  const part = (selector) => section.querySelector(selector);
  const paste = part('#header-paste');
  const fileInput = part('#header-file');
  const result = part('#header-result');
  const message = result.querySelector('.message');
  const preview = createPreviewView(result.querySelector('.preview'), previewTemplate);
  let input = null; // { name, source }: what is drawn
  let drawing = 0;
  let typing = 0;

  const highNibbleFirst = () => part('input[name=nibbles]:checked').value === 'high';

  async function draw() {
    const current = ++drawing;
    if (!input) {
      result.hidden = true;
      return;
    }
    const { name, source } = input;
    result.hidden = false;
    result.querySelector('.source-name').textContent = source instanceof Blob ? name : `Pasted text (${name})`;
    preview.showWorking();
    const reply = await request({ type: 'header', name, source, highNibbleFirst: highNibbleFirst() });
    if (current !== drawing) {
      reply.result?.image?.close();
      return;
    }
    message.className = 'message';
    message.textContent = '';
    showWarnings(result.querySelector('.warnings'), reply.type === 'done' ? reply.result.warnings : []);
    if (reply.type !== 'done') {
      console.warn(`${name}: ${reply.detail}`);
      preview.clear();
      message.textContent = FAILURES[reply.reason] ?? FAILURES.failed;
    } else if (!reply.result.ok) {
      preview.clear();
      message.classList.add('refused');
      message.textContent = reply.result.message;
    } else {
      const { label, caption } = describePreview(reply.result, { headerName: name });
      preview.showPicture(reply.result.image, label, caption);
    }
    performance.mark(`norvane:header-shown:${name}`);
  }

  paste.addEventListener('input', () => {
    clearTimeout(typing);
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
