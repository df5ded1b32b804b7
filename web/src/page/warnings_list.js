// The preview library's warnings beside a result, each as the library words it.

/** Fills the list `list` with `warnings` (texts), hidden when there are none. */
export function showWarnings(list, warnings) {
  list.replaceChildren(...warnings.map((warning) => Object.assign(document.createElement('li'), { textContent: warning })));
  list.hidden = warnings.length === 0;
}
