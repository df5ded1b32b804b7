// A file read whole into memory, in a few pieces at once: the browser hands
// a file's bytes over piece by piece, and four reads in flight take about
// half the time of one.

const PIECES = 4;

/** The bytes of `file`. */
export async function readWhole(file) {
  const bytes = new Uint8Array(file.size);
  const piece = Math.ceil(file.size / PIECES);
  await Promise.all(
    Array.from({ length: PIECES }, async (_, i) => {
      const start = i * piece;
      if (start < file.size) bytes.set(new Uint8Array(await file.slice(start, start + piece).arrayBuffer()), start);
    }),
  );
  return bytes;
}
