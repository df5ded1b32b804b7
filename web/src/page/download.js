// Files the page hands to the user, as blob: URLs that it revokes when done.

/** Points the link `anchor` at `blob`, saved as `name`; revokes what it pointed at before. */
export function offerDownload(anchor, blob, name) {
  withdrawDownload(anchor);
  anchor.href = URL.createObjectURL(blob);
  anchor.download = name;
}

/** Takes the link's file away. */
export function withdrawDownload(anchor) {
  if (anchor.href.startsWith('blob:')) URL.revokeObjectURL(anchor.href);
  anchor.removeAttribute('href');
}

/** Saves `blob` as `name` at once, as a click on such a link would. */
export function saveNow(blob, name) {
  const anchor = document.createElement('a');
  offerDownload(anchor, blob, name);
  document.body.append(anchor);
  anchor.click();
  anchor.remove();
  // The download has taken what it needs well before then.
  setTimeout(() => URL.revokeObjectURL(anchor.href), 60_000);
}
