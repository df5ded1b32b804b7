// The page's side of the worker. The worker runs from a blob: URL made of
// script text held in the page: a page opened from disk may not start a
// worker from a second file.

/**
 * Starts the worker; returns request(message, onProgress), which resolves to
 * the worker's last reply for that message ({ type: 'done', result } or
 * { type: 'failed', reason, detail }).
 */
export function startWorker(source) {
  const url = URL.createObjectURL(new Blob([source], { type: 'text/javascript' }));
  const waiting = new Map(); // id -> { message, transfer, resolve, onProgress }, oldest first
  let nextId = 1;
  let worker;

  function start() {
    worker = new Worker(url);
    worker.onmessage = ({ data }) => {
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

  return function request(message, onProgress) {
    return new Promise((resolve) => {
      const sent = { ...message, id: nextId++ };
      waiting.set(sent.id, { message: sent, resolve, onProgress });
      worker.postMessage(sent);
    });
  };
}
