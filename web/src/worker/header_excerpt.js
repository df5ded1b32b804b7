// How much of a header goes into the page: all of it up to about 1 MiB;
// past that only its first lines, since laying out megabytes of text would
// hold the page up for seconds. Copy and Download always give it whole.

/** Headers up to this many bytes are shown whole. */
export const WHOLE_UP_TO = 1 << 20;
/** A longer header shows its first lines within this many bytes. */
export const FIRST_LINES_WITHIN = 64 << 10;

const LF = 0x0a;

function countLines(bytes) {
  let lines = 0;
  for (let i = bytes.indexOf(LF); i !== -1; i = bytes.indexOf(LF, i + 1)) ++lines;
  return bytes.length > 0 && bytes[bytes.length - 1] !== LF ? lines + 1 : lines;
}

/**
 * The part of `bytes` to show: { shown (a Uint8Array), whole, shownLines }.
 * A cut falls after a line end; a first line longer than the budget is cut
 * inside it.
 */
export function headerExcerpt(bytes) {
  if (bytes.length <= WHOLE_UP_TO) return { shown: bytes, whole: true, shownLines: countLines(bytes) };
  const lastLineEnd = bytes.lastIndexOf(LF, FIRST_LINES_WITHIN - 1);
  const shown = bytes.subarray(0, lastLineEnd === -1 ? FIRST_LINES_WITHIN : lastLineEnd + 1);
  return { shown, whole: false, shownLines: countLines(shown) };
}
