// The page's side of the worker. The worker runs from a blob: URL made of
// script text held in the page: a page opened from disk may not start a
// worker from a second file.
//
// The worker first says whether it can read a Blob. Where it can, requests
// go to it at once, with their Blobs, and queue there. Where it cannot (see
// bytes_for_worker.js), they queue here and each goes out with its bytes
// once the one before is answered, so that the page holds the bytes of one
// request at a time, as the worker would.

import { withBytesForWorker } from './bytes_for_worker.js';

function reasonFor(error) {
  if (error instanceof RangeError) return 'out-of-memory';
  if (error?.name === 'NotReadableError' || error?.name === 'NotFoundError') return 'unreadable';
  return 'failed';
}

/**
 * Starts the worker; returns request(message, onProgress), which resolves to
 * the worker's last reply for that message ({ type: 'done', result } or
 * { type: 'failed', reason, detail }).
 */
export function startWorker(source) {
  const url = URL.createObjectURL(new Blob([source], { type: 'text/javascript' }));
  const waiting = new Map(); // id -> { message, resolve, onProgress }, sent, oldest first
  let nextId = 1;
  let worker;
  let readsBlobs;
  const blobReading = new Promise((resolve) => {
    readsBlobs = resolve;
  });

  function start() {
    worker = new Worker(url);
    worker.onmessage = ({ data }) => {
      if (data.type === 'blob-reading') {
        readsBlobs(data.readsBlobs);
        return;
      }
      const entry = waiting.get(data.id);
      if (!entry) return;
      if (data.type === 'progress') {
        entry.onProgress?.(data);
        return;
      }
      waiting.delete(data.id);
      entry.resolve(data);
    };
    // A worker that dies (its memory exhausted) takes the request it was on
    // with it; the ones queued behind go to a new worker.
    worker.onerror = (event) => {
      event.preventDefault();
      worker.terminate();
      const [lost, ...rest] = waiting.values();
      start();
      if (lost) {
        waiting.delete(lost.message.id);
        lost.resolve({ type: 'failed', reason: 'out-of-memory', detail: event.message });
      }
      for (const entry of rest) worker.postMessage(entry.message);
    };
  }
  start();

  function send(message, onProgress, transfer = []) {
    return new Promise((resolve) => {
      waiting.set(message.id, { message, resolve, onProgress });
      worker.postMessage(message, transfer);
    });
  }

  let turn = Promise.resolve();
  async function sendWithBytes(message, onProgress) {
    if (message.type === 'convert') onProgress?.({ phase: 'reading', fraction: null });
    let prepared;
    try {
      prepared = await withBytesForWorker(message);
    } catch (error) {
      return { type: 'failed', reason: reasonFor(error), detail: String(error) };
    }
    return send(prepared.message, onProgress, prepared.transfer);
  }

  return async function request(message, onProgress) {
    const sent = { ...message, id: nextId++ };
    if (await blobReading) return send(sent, onProgress);
    const reply = turn.then(() => sendWithBytes(sent, onProgress));
    turn = reply;
    return reply;
  };
}
