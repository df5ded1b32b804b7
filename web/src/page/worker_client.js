// The page's side of the worker. The worker runs from a blob: URL made of
// script text held in the page: a page opened from disk may not start a
// worker from a second file.
//
// Requests wait here and go to the worker one at a time, so that one made
// stale (by Clear, or by a change of settings) is dropped before it starts;
// the one the worker is on when it goes stale ends with the worker itself,
// since its work (a conversion in the module) cannot be stopped part way.

/**
 * Starts the worker; returns { request, restart }. request(message,
 * { onProgress, signal }) resolves to the worker's last reply for that
 * message ({ type: 'done', result } or { type: 'failed', reason, detail }),
 * or to { type: 'cancelled' } once `signal` (an AbortSignal) aborts.
 * restart() starts a new worker, giving back all the memory of the old one;
 * the request it was on goes to the new one.
 */
export function startWorker(source) {
  const url = URL.createObjectURL(new Blob([source], { type: 'text/javascript' }));
  const queue = []; // { message, resolve, onProgress, signal, onAbort }, oldest first
  let running = null; // the entry the worker is on
  let nextId = 1;
  let worker;

  function settle(entry, reply) {
    entry.signal?.removeEventListener('abort', entry.onAbort);
    entry.resolve(reply);
  }

  function next() {
    if (running || queue.length === 0) return;
    running = queue.shift();
    worker.postMessage(running.message);
  }

  function start() {
    worker = new Worker(url);
    worker.onmessage = ({ data }) => {
      if (!running || data.id !== running.message.id) return;
      if (data.type === 'progress') {
        running.onProgress?.(data);
        return;
      }
      const done = running;
      running = null;
      settle(done, data);
      next();
    };
    // A worker that dies (its memory exhausted) takes the request it was on
    // with it; the ones queued behind go to a new worker.
    worker.onerror = (event) => {
      event.preventDefault();
      worker.terminate();
      const lost = running;
      running = null;
      start();
      if (lost) settle(lost, { type: 'failed', reason: 'out-of-memory', detail: event.message });
      next();
    };
  }
  start();

  function restart() {
    worker.terminate();
    start();
    if (running) worker.postMessage(running.message);
  }

  function cancel(entry) {
    const waiting = queue.indexOf(entry);
    if (waiting !== -1) {
      queue.splice(waiting, 1);
    } else if (running === entry) {
      running = null;
      worker.terminate();
      start();
    } else {
      return;
    }
    settle(entry, { type: 'cancelled' });
    next();
  }

  function request(message, { onProgress, signal } = {}) {
    return new Promise((resolve) => {
      if (signal?.aborted) {
        resolve({ type: 'cancelled' });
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
