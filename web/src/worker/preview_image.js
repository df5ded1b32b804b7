// A preview's pixels in the form the page keeps them. Most previews hold few
// colours (what a header lists has 16, a 4-bit source 16 more): those go to
// the page as one byte a pixel, an index into their colours, a quarter of
// their RGBA bytes; a preview of more than 256 colours (a 24-bit source of
// many) goes as its RGBA bytes. Either way the page makes RGBA of the part
// in view alone, a few hundred thousand pixels at most, so that a picture of
// millions costs it no long task; and an image of the whole, which some
// engines cannot make of a tall preview, is never needed.

/** Colours an indexed preview may have. */
export const MOST_INDEXED_COLOURS = 256;

/**
 * { indices, colours } of the RGBA bytes `rgba`: a byte a pixel, and each
 * colour's RGBA bytes as one 32-bit word in the platform's order (as a
 * Uint32Array view of RGBA bytes reads them); null past MOST_INDEXED_COLOURS.
 */
export function indexedPixels(rgba) {
  const count = rgba.length >> 2;
  const words = rgba.byteOffset % 4 === 0 ? new Uint32Array(rgba.buffer, rgba.byteOffset, count)
    : new Uint32Array(rgba.slice().buffer);
  const indices = new Uint8Array(count);
  const found = new Map(); // word -> index
  const colours = [];
  let last = 0;
  let lastIndex = -1;
  for (let i = 0; i < count; ++i) {
    const word = words[i];
    // Runs of one colour are the rule: the map only for a change.
    if (word !== last || lastIndex < 0) {
      let index = found.get(word);
      if (index === undefined) {
        if (colours.length === MOST_INDEXED_COLOURS) return null;
        index = colours.length;
        colours.push(word);
        found.set(word, index);
      }
      last = word;
      lastIndex = index;
    }
    indices[i] = lastIndex;
  }
  return { indices, colours: Uint32Array.from(colours) };
}

/**
 * The preview as the page keeps it: `pixels` (null when not drawn), its
 * indexed form ({ width, height, indices, colours }) or, of more colours,
 * its RGBA bytes ({ width, height, rgba }); the second value lists the
 * buffers to transfer.
 */
export function previewForPage({ rgba, ...preview }) {
  if (!rgba) return [{ ...preview, pixels: null }, []];
  const { width, height } = preview;
  const indexed = indexedPixels(rgba);
  if (indexed) {
    return [{ ...preview, pixels: { width, height, ...indexed } }, [indexed.indices.buffer, indexed.colours.buffer]];
  }
  // Its own buffer, on a 4-byte boundary, for the page to read as words.
  const own = rgba.byteOffset === 0 && rgba.byteLength === rgba.buffer.byteLength ? rgba : rgba.slice();
  return [{ ...preview, pixels: { width, height, rgba: own } }, [own.buffer]];
}
