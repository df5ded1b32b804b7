// The page: files in, one result each with its preview, settings that apply
// to all of them, Download all, and headers in.

import workerSource from 'norvane:worker-source';

import { saveNow } from './download.js';
import { takeFiles } from './file_intake.js';
import { takeHeaders } from './header_in.js';
import { createResultCard } from './result_card.js';
import { readSettings, watchSettings } from './settings.js';
import { startWorker } from './worker_client.js';
import { distinctNames } from './download_names.js';

const byId = (id) => document.getElementById(id);
const form = byId('settings');
const list = byId('result-list');
const template = byId('result-template');
const previewTemplate = byId('preview-template');
const request = startWorker(workerSource);

// { file, card, run, drawing, preview: { source, sourceName, headerName } or null }
let entries = [];

function updateActions() {
  byId('no-results').hidden = entries.length > 0;
  byId('results-actions').hidden = entries.length === 0;
  byId('download-all').hidden = entries.filter((entry) => entry.card.header()).length < 2;
}

// The preview of a converted file: the bitmap (the file itself, or the one
// the page made of a picture) beside what its header lists.
async function drawPreview(entry) {
  // A later drawing, or a conversion, makes this one's reply stale.
  const drawing = ++entry.drawing;
  const { source, sourceName, headerName } = entry.preview;
  entry.card.showPreviewWorking();
  const reply = await request({ type: 'preview', name: entry.file.name, source, filePalette: entry.card.filePalette() });
  if (drawing !== entry.drawing || !entries.includes(entry)) {
    reply.result?.image?.close();
    return;
  }
  if (reply.type === 'done') {
    entry.card.showPreview(reply.result, sourceName, headerName);
  } else {
    console.warn(`${entry.file.name}: ${reply.detail}`);
    entry.card.showPreviewFailure(reply.reason);
  }
  performance.mark(`norvane:preview-shown:${entry.file.name}`);
}

async function convert(entry) {
  // A later run (after a settings change) makes this one's reply stale.
  const run = ++entry.run;
  ++entry.drawing;
  entry.preview = null;
  const current = () => run === entry.run && entries.includes(entry);
  entry.card.showWorking('waiting');
  updateActions();
  const reply = await request({ type: 'convert', file: entry.file, ...readSettings(form) }, ({ phase, fraction }) => {
    if (current()) entry.card.showWorking(phase, fraction);
  });
  if (!current()) return;
  if (reply.type === 'done') {
    const { ok, bitmap, fileName } = reply.result;
    entry.card.showResult(reply.result);
    if (ok) {
      entry.preview = bitmap ? { source: bitmap.blob, sourceName: bitmap.name } : { source: entry.file, sourceName: entry.file.name };
      entry.preview.headerName = fileName;
      drawPreview(entry);
    }
  } else {
    // The browser's own words, for whoever looks at the console.
    console.warn(`${entry.file.name}: ${reply.detail}`);
    entry.card.showFailure(reply.reason);
  }
  updateActions();
}

takeFiles({
  input: byId('file-input'),
  dropZone: byId('drop-zone'),
  onFiles(files) {
    performance.mark('norvane:files-in');
    for (const file of files) {
      const entry = { file, run: 0, drawing: 0, preview: null };
      entry.card = createResultCard(template, file, previewTemplate, () => drawPreview(entry));
      entries.push(entry);
      list.append(entry.card.element);
      convert(entry);
    }
  },
});

watchSettings(form, () => entries.forEach(convert));

byId('clear-all').addEventListener('click', () => {
  for (const entry of entries) {
    entry.card.dispose();
    entry.card.element.remove();
  }
  entries = [];
  byId('download-all-status').textContent = '';
  updateActions();
  byId('file-input').focus();
});

byId('download-all').addEventListener('click', async () => {
  const headers = entries.map((entry) => entry.card.header()).filter(Boolean);
  const names = distinctNames(headers.map((header) => header.name));
  const status = byId('download-all-status');
  status.textContent = 'Making the zip…';
  const reply = await request({
    type: 'zip',
    entries: headers.map((header, i) => ({ name: names[i], blob: header.blob })),
  });
  if (reply.type !== 'done') {
    status.textContent = 'The browser ran out of memory making the zip; Download each header on its own.';
    return;
  }
  saveNow(reply.result.zip, 'norvane-headers.zip');
  status.textContent = `${headers.length} headers in norvane-headers.zip.`;
});

takeHeaders({ section: byId('header-in'), previewTemplate, request });

updateActions();
