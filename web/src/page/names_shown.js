// File names shown inside the page's sentences. A name may hold characters
// that turn the direction of text (a leading U+202E makes "gnp.bmp" read
// "pmb.png"); in a <bdi> of its own it turns only itself, never the words
// around it. The text itself stays as it was, character for character.

/** Sets `element`'s text to `text`, each occurrence of one of `names` in it isolated. */
export function showText(element, text, names) {
  // The longest first, so that a name inside another is not taken for it.
  const found = names.filter((name) => name !== '').sort((a, b) => b.length - a.length);
  if (found.length === 0) {
    element.textContent = text;
    return;
  }
  const escaped = found.map((name) => name.replace(/[.*+?^${}()|[\]\\]/g, '\\$&'));
  const pieces = text.split(new RegExp(`(${escaped.join('|')})`));
  element.replaceChildren(...pieces.map((piece, i) =>
    (i % 2 === 1 ? Object.assign(document.createElement('bdi'), { textContent: piece }) : piece)));
}
