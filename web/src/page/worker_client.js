// The page's side of the worker. The worker runs from a blob: URL made of
// script text held in the page: a page opened from disk may not start a
// worker from a second file.
//
// Requests wait here and go to the worker one at a time, so that one made
// stale (by Clear, or by a change of settings) is dropped before it starts;
// the one the worker is on when it goes stale ends with the worker itself,
// since its work (a conversion in the module) cannot be stopped part way.
// The worker first says whether it can read a Blob; where it cannot (see
// bytes_for_worker.js), each request goes out with the bytes of its Blobs,
// read here as its turn comes, so that the page holds one request's bytes
// at a time, as the worker would.

import { withBytesForWorker } from './bytes_for_worker.js';
import { Phase, Reason, ReplyType, RequestType, reasonFor } from '../shared/protocol.js';

/**
 * Starts the worker; returns { request, restart }. request(message,
 * { onProgress, signal }) resolves to the worker's last reply for that
 * message ({ type: DONE, result } or { type: FAILED, reason, detail }), or
 * to { type: CANCELLED } once `signal` (an AbortSignal) aborts.
 * restart() starts a new worker, giving back all the memory of the old one;
 * the request it was on goes to the new one.
 */
export function startWorker(source) {
  const url = URL.createObjectURL(new Blob([source], { type: 'text/javascript' }));
  const queue = []; // { message, resolve, onProgress, signal, onAbort }, oldest first
  let running = null; // the entry the worker is on, or whose bytes are read for it
  let sent = null; // what went to the worker for `running`: { message, transfer }
  let nextId = 1;
  let worker;
  let readsBlobs;
  // The worker's first word: { readsBlobs, maxPicturePixels }.
  const blobReading = new Promise((resolve) => {
    readsBlobs = resolve;
  });

  function settle(entry, reply) {
    entry.signal?.removeEventListener('abort', entry.onAbort);
    entry.resolve(reply);
  }

  function finish(entry, reply) {
    if (running !== entry) return;
    running = null;
    sent = null;
    settle(entry, reply);
    next();
  }

  async function post(entry) {
    const { readsBlobs: workerReads, maxPicturePixels } = await blobReading;
    if (workerReads) {
      sent = { message: entry.message, transfer: [] };
    } else {
      if (entry.message.type === RequestType.CONVERT) entry.onProgress?.({ phase: Phase.READING, fraction: null });
      try {
        sent = await withBytesForWorker(entry.message, () => running !== entry, maxPicturePixels);
      } catch (error) {
        finish(entry, { type: ReplyType.FAILED, reason: reasonFor(error), detail: String(error) });
        return;
      }
    }
    // Cancelled while its bytes were read.
    if (running !== entry) return;
    worker.postMessage(sent.message, sent.transfer);
  }

  function next() {
    if (running || queue.length === 0) return;
    running = queue.shift();
    post(running);
  }

  function start() {
    worker = new Worker(url);
    worker.onmessage = ({ data }) => {
      if (data.type === ReplyType.BLOB_READING) {
        readsBlobs(data);
        return;
      }
      if (!running || data.id !== running.message.id) return;
      if (data.type === ReplyType.PROGRESS) {
        running.onProgress?.(data);
        return;
      }
      finish(running, data);
    };
    // A worker that dies (its memory exhausted) takes the request it was on
    // with it; the ones queued behind go to a new worker.
    worker.onerror = (event) => {
      event.preventDefault();
      worker.terminate();
      start();
      if (running) finish(running, { type: ReplyType.FAILED, reason: Reason.NO_MEMORY, detail: event.message });
    };
  }
  start();

  function restart() {
    worker.terminate();
    start();
    // Sent to the old worker, its bytes went with it: read again. (One whose
    // bytes are still being read goes to the new worker when they are.)
    if (running && sent) post(running);
  }

  function cancel(entry) {
    // For the tests and benchmarks: which work ended stale, and where.
    const { type, file, name } = entry.message;
    const mark = (where) => performance.mark(`norvane:cancelled-${where}:${type}:${file?.name ?? name ?? ''}`);
    const waiting = queue.indexOf(entry);
    if (waiting !== -1) {
      queue.splice(waiting, 1);
      mark('waiting');
      settle(entry, { type: ReplyType.CANCELLED });
    } else if (running === entry) {
      mark('running');
      // A new worker first, for the next request to go to.
      if (sent !== null) {
        worker.terminate();
        start();
      }
      finish(entry, { type: ReplyType.CANCELLED });
    }
  }

  function request(message, { onProgress, signal } = {}) {
    return new Promise((resolve) => {
      if (signal?.aborted) {
        resolve({ type: ReplyType.CANCELLED });
        return;
      }
      const entry = { message: { ...message, id: nextId++ }, resolve, onProgress, signal };
      entry.onAbort = () => cancel(entry);
      signal?.addEventListener('abort', entry.onAbort);
      queue.push(entry);
      next();
    });
  }

  return { request, restart };
}
