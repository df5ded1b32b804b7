// A PNG's own values, whatever the browser: WebKit applies a PNG's gamma (its
// gAMA chunk) even when a decode is asked for no colour conversion, which
// would move an exact palette colour off its code. So the chunks that ask
// for colour management go before the browser decodes the picture.

const COLOUR_CHUNKS = new Set(['gAMA', 'cHRM', 'sRGB', 'iCCP', 'cICP', 'mDCV', 'cLLI']);
const SIGNATURE = [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a];

/**
 * `bytes` without the PNG chunks that ask for colour management; `bytes`
 * itself when it is no PNG, has none, or its chunks run past its end.
 */
export function pngOwnValues(bytes) {
  if (bytes.length < SIGNATURE.length || SIGNATURE.some((b, i) => bytes[i] !== b)) return bytes;
  const kept = [bytes.subarray(0, SIGNATURE.length)];
  let dropped = false;
  let at = SIGNATURE.length;
  while (at < bytes.length) {
    if (bytes.length - at < 12) return bytes;
    const length = ((bytes[at] << 24) | (bytes[at + 1] << 16) | (bytes[at + 2] << 8) | bytes[at + 3]) >>> 0;
    // A chunk: its length, type, data and CRC.
    if (length > bytes.length - at - 12) return bytes;
    const end = at + 12 + length;
    const type = String.fromCharCode(...bytes.subarray(at + 4, at + 8));
    if (COLOUR_CHUNKS.has(type)) {
      dropped = true;
    } else {
      kept.push(bytes.subarray(at, end));
    }
    at = end;
    if (type === 'IEND') break;
  }
  if (!dropped) return bytes;
  const out = new Uint8Array(kept.reduce((sum, part) => sum + part.length, 0));
  let to = 0;
  for (const part of kept) {
    out.set(part, to);
    to += part.length;
  }
  return out;
}
