// The page: files in, one result each with its preview, settings that apply
// to all of them, Download all, and headers in.

import workerSource from 'norvane:worker-source';

import { announce, showIntakeStatus } from './announcements.js';
import { distinctNames } from './download_names.js';
import { saveNow } from './download.js';
import { takeFiles } from './file_intake.js';
import { takeHeaders } from './header_in.js';
import { releasePixels } from './preview_view.js';
import { createResultCard } from './result_card.js';
import { readSettings, watchSettings } from './settings.js';
import { startWorker } from './worker_client.js';
import { Phase, ReplyType, RequestType } from '../shared/protocol.js';

const byId = (id) => document.getElementById(id);
const form = byId('settings');
const list = byId('result-list');
const template = byId('result-template');
const previewTemplate = byId('preview-template');
const { request, restart } = startWorker(workerSource);
// Cards made in one go before the page gives way: a hundred at once would
// hold it up.
const CARDS_AT_ONCE = 4;

// { file, folder, card, work and drawing (AbortControllers of its conversion
//   and of a preview drawn again), colours (a colour mode chosen for this
//   file alone, else null: the page's Colours),
//   busy, outcome ('done', 'refused', 'failed' or null),
//   preview: { source, sourceName, headerName } or null }
let entries = [];
let zipping = null; // the AbortController of Download all's zip

const giveWay = () => new Promise((resolve) => setTimeout(resolve, 0));

function updateActions() {
  byId('no-results').hidden = entries.length > 0;
  byId('results-actions').hidden = entries.length === 0;
  byId('download-all').hidden = entries.filter((entry) => entry.card?.header()).length < 2;
  showIntakeStatus(byId('intake-status'), entries);
}

// Work for `entry` that a later conversion of it, or Clear, makes stale.
function freshWork(entry) {
  entry.drawing?.abort();
  entry.work?.abort();
  entry.work = new AbortController();
  return entry.work.signal;
}

// The preview of a converted file: the bitmap (the file itself, or the one
// the page made of a picture) beside what its header lists.
async function drawPreview(entry, signal = entry.work.signal) {
  const { source, original, sourceName, headerName } = entry.preview;
  entry.card.showPreviewWorking();
  const reply = await request({
    type: RequestType.PREVIEW, name: entry.file.name, source, original, filePalette: entry.card.filePalette(),
  }, { signal });
  if (reply.type === ReplyType.CANCELLED) return;
  if (signal.aborted) {
    if (reply.result?.pixels) releasePixels(reply.result.pixels);
    return;
  }
  if (reply.type === ReplyType.DONE) {
    entry.card.showPreview(reply.result, sourceName, headerName);
  } else {
    console.warn(`${entry.file.name}: ${reply.detail}`);
    entry.card.showPreviewFailure(reply.reason);
  }
  performance.mark(`norvane:preview-shown:${entry.file.name}`);
}

// A palette change draws the preview again; the conversion's work stays.
function redrawPreview(entry) {
  entry.drawing?.abort();
  entry.drawing = new AbortController();
  drawPreview(entry, entry.drawing.signal);
}

async function convert(entry) {
  const signal = freshWork(entry);
  entry.preview = null;
  entry.busy = true;
  entry.outcome = null;
  entry.card.showWorking(Phase.WAITING);
  updateActions();
  // The page's settings, but a colour mode chosen for this file alone.
  const used = { ...readSettings(form), ...(entry.colours ? { colours: entry.colours } : {}) };
  const reply = await request({ type: RequestType.CONVERT, file: entry.file, folder: entry.folder, ...used }, {
    signal,
    onProgress: ({ phase, fraction }) => entry.card.showWorking(phase, fraction),
  });
  if (reply.type === ReplyType.CANCELLED) return;
  entry.busy = false;
  if (reply.type === ReplyType.DONE) {
    const { ok, bitmap, fileName, message } = reply.result;
    entry.card.showResult(reply.result, used);
    entry.outcome = ok ? 'done' : 'refused';
    announce(byId('announcements'), entry.file.name, message);
    // A bitmap's result owes nothing to the picture settings.
    entry.picture = Boolean(bitmap) || !ok;
    if (ok) {
      // A picture's preview shows it as decoded beside the header's picture.
      entry.preview = bitmap ? { source: bitmap.blob, original: bitmap.original, sourceName: entry.file.name }
        : { source: entry.file, original: null, sourceName: entry.file.name };
      entry.preview.headerName = fileName;
      drawPreview(entry);
    }
  } else {
    // The browser's own words, for whoever looks at the console.
    console.warn(`${entry.file.name}: ${reply.detail}`);
    entry.outcome = 'failed';
    announce(byId('announcements'), entry.file.name, entry.card.showFailure(reply.reason, reply));
  }
  updateActions();
}

takeFiles({
  input: byId('file-input'),
  dropZone: byId('drop-zone'),
  overlay: byId('drop-overlay'),
  async onFiles(files) {
    performance.mark('norvane:files-in');
    const added = files.map(({ file, folder }) => ({ file, folder, busy: true, outcome: null, preview: null }));
    entries.push(...added);
    for (let at = 0; at < added.length; at += CARDS_AT_ONCE) {
      if (at > 0) await giveWay();
      for (const entry of added.slice(at, at + CARDS_AT_ONCE)) {
        // Cleared while its card waited to be made.
        if (!entries.includes(entry)) return;
        entry.card = createResultCard(template, entry.file, previewTemplate, () => redrawPreview(entry), (mode) => {
          entry.colours = mode;
          convert(entry);
        });
        list.append(entry.card.element);
        convert(entry);
      }
    }
  },
});

// Line ends change every result; the picture settings only those of
// pictures (and of any file whose kind is not yet known), and Colours not
// those of a picture whose mode was chosen on its own card.
watchSettings(form, (changed) => entries
  .filter((entry) => entry.card && (changed === 'line-end' || entry.busy || entry.outcome === 'failed' || entry.picture))
  .filter((entry) => !(changed === 'colours' && entry.colours && !entry.busy))
  .forEach(convert));

byId('clear-all').addEventListener('click', () => {
  zipping?.abort();
  for (const entry of entries) {
    entry.drawing?.abort();
    entry.work?.abort();
    entry.card?.dispose();
    entry.card?.element.remove();
  }
  entries = [];
  // A new worker: the old one's memory (the module's, grown for the largest
  // file) goes with it.
  restart();
  byId('download-all-status').textContent = '';
  updateActions();
  byId('file-input').focus();
});

byId('download-all').addEventListener('click', async () => {
  const headers = entries.map((entry) => entry.card?.header()).filter(Boolean);
  const names = distinctNames(headers.map((header) => header.name));
  const status = byId('download-all-status');
  zipping?.abort();
  zipping = new AbortController();
  const { signal } = zipping;
  status.textContent = 'Making the zip…';
  const reply = await request({
    type: RequestType.ZIP,
    entries: headers.map((header, i) => ({ name: names[i], blob: header.blob })),
  }, {
    signal,
    onProgress: ({ fraction }) => {
      if (fraction !== null) status.textContent = `Making the zip… ${Math.floor(fraction * 100)}%`;
    },
  });
  if (reply.type === ReplyType.CANCELLED) return;
  if (reply.type !== ReplyType.DONE) {
    status.textContent = 'The browser ran out of memory making the zip; Download each header on its own.';
    return;
  }
  saveNow(reply.result.zip, 'norvane-headers.zip');
  status.textContent = `${headers.length} headers in norvane-headers.zip.`;
});

takeHeaders({ section: byId('header-in'), previewTemplate, request });

updateActions();
