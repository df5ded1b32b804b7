// Copying a header to the clipboard, with its line ends as they are.

/**
 * Puts the text of `blob` on the clipboard; resolves to true when it got
 * there. Handed over as a Blob, it is read and decoded by the browser away
 * from the page, which a large header would otherwise hold up.
 */
export async function copyText(blob) {
  if (typeof ClipboardItem !== 'undefined' && navigator.clipboard?.write) {
    try {
      // Typed as the key says, without a copy of the bytes.
      await navigator.clipboard.write([new ClipboardItem({ 'text/plain': new Blob([blob], { type: 'text/plain' }) })]);
      return true;
    } catch {
      // Taken the other ways below.
    }
  }
  const text = await blob.text();
  try {
    await navigator.clipboard.writeText(text);
    return true;
  } catch {
    // Where the page may not write the clipboard directly, the older way: a
    // copy command whose data the page sets (through a selection, a text
    // field would make CR LF into LF).
    const supply = (event) => {
      event.clipboardData.setData('text/plain', text);
      event.preventDefault();
    };
    document.addEventListener('copy', supply);
    try {
      return document.execCommand('copy');
    } finally {
      document.removeEventListener('copy', supply);
    }
  }
}
