// Copying a header to the clipboard, with its line ends as they are.

/** Puts `text` on the clipboard; resolves to true when it got there. */
export async function copyText(text) {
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
