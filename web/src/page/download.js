// Files the page hands to the user, as blob: URLs that it revokes when done.

/** Points the link `anchor` at `bytes`, saved as `name`; revokes what it pointed at before. */
export function offerDownload(anchor, bytes, name, type) {
  withdrawDownload(anchor);
  anchor.href = URL.createObjectURL(new Blob([bytes], { type }));
  anchor.download = name;
}

/** Takes the link's file away. */
export function withdrawDownload(anchor) {
  if (anchor.href.startsWith('blob:')) URL.revokeObjectURL(anchor.href);
  anchor.removeAttribute('href');
}

/** Saves `bytes` as `name` at once, as a click on such a link would. */
export function saveNow(bytes, name, type) {
  const anchor = document.createElement('a');
  offerDownload(anchor, bytes, name, type);
  document.body.append(anchor);
  anchor.click();
  anchor.remove();
  // The download has taken its copy once the click's task is over.
  setTimeout(() => URL.revokeObjectURL(anchor.href), 60_000);
}
