// How much of a header goes into the page: all of it up to 32 KiB and 1024
// lines; past either, only its first lines. Filling and laying out a text
// box costs some 2 ms a KiB in WebKit (a 922 KB header held it 0.8 to 1.8 s),
// and no engine may be held over 100 ms. Copy and Download always give it
// whole.

/** Headers up to this many bytes and WHOLE_LINES_UP_TO lines are shown whole. */
export const WHOLE_UP_TO = 32 << 10;
export const WHOLE_LINES_UP_TO = 1024;
/** A longer header shows its first lines within this many bytes and FIRST_LINES_UP_TO lines. */
export const FIRST_LINES_WITHIN = 32 << 10;
export const FIRST_LINES_UP_TO = 512;

const LF = 0x0a;
const SPACE = 0x20;

// Line ends in bytes[0, end), stopping once past `most`.
function lineEndsWithin(bytes, end, most = Infinity) {
  let lines = 0;
  for (let i = bytes.indexOf(LF); i !== -1 && i < end && lines <= most; i = bytes.indexOf(LF, i + 1)) ++lines;
  return lines;
}

/**
 * The part of `bytes` to show: { shown (a Uint8Array), whole, shownLines,
 * partLine }, where shownLines counts the whole lines shown and partLine
 * says that the start of the next one follows them. A cut falls after a
 * line end; where the budget ends before the first row's line does, it falls
 * after the last constant within the budget ("0xHH, "), so that some show.
 */
export function headerExcerpt(bytes) {
  const lines = lineEndsWithin(bytes, bytes.length, WHOLE_LINES_UP_TO);
  const unended = bytes.length > 0 && bytes[bytes.length - 1] !== LF ? 1 : 0;
  if (bytes.length <= WHOLE_UP_TO && lines + unended <= WHOLE_LINES_UP_TO) {
    return { shown: bytes, whole: true, shownLines: lines + unended, partLine: false };
  }
  // The end of the last line within both budgets.
  let end = 0;
  let shownLines = 0;
  for (let i = bytes.indexOf(LF); i !== -1 && i < FIRST_LINES_WITHIN && shownLines < FIRST_LINES_UP_TO;
    i = bytes.indexOf(LF, i + 1)) {
    end = i + 1;
    ++shownLines;
  }
  if (shownLines >= 2) return { shown: bytes.subarray(0, end), whole: false, shownLines, partLine: false };
  // The next line's constants up to the last whole one within the budget;
  // with no first line within it, the budget's worth.
  const lastSpace = bytes.lastIndexOf(SPACE, FIRST_LINES_WITHIN - 1);
  const cut = lastSpace >= end ? lastSpace + 1 : end || FIRST_LINES_WITHIN;
  return { shown: bytes.subarray(0, cut), whole: false, shownLines, partLine: cut > end };
}
