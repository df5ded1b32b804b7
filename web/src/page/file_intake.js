// Files come in through the file button or by dropping them on the page.

/**
 * Calls onFiles(array of { file, folder }) for each choice or drop, where
 * folder says that the File stands for a dropped folder; `overlay` covers
 * the window while files are dragged over it.
 */
export function takeFiles({ input, dropZone, overlay, onFiles }) {
  input.addEventListener('change', () => {
    const files = [...input.files];
    // Cleared, so that choosing the same file again converts it again.
    input.value = '';
    // In a task of its own: handing over many files is a long one already.
    if (files.length > 0) setTimeout(() => onFiles(files.map((file) => ({ file, folder: false }))), 0);
  });
  let depth = 0;
  const carriesFiles = (event) => event.dataTransfer?.types.includes('Files');
  document.addEventListener('dragenter', (event) => {
    if (!carriesFiles(event)) return;
    ++depth;
    dropZone.classList.add('dragging');
    overlay.hidden = false;
  });
  const dragEnds = () => {
    depth = 0;
    dropZone.classList.remove('dragging');
    overlay.hidden = true;
  };
  document.addEventListener('dragleave', () => {
    if (depth > 0 && --depth === 0) dragEnds();
  });
  document.addEventListener('dragover', (event) => {
    if (carriesFiles(event)) event.preventDefault();
  });
  document.addEventListener('drop', (event) => {
    if (!carriesFiles(event)) return;
    event.preventDefault();
    dragEnds();
    // A folder comes as a File that cannot be read; only its entry tells.
    const entries = [...event.dataTransfer.items].filter((item) => item.kind === 'file')
      .map((item) => item.webkitGetAsEntry?.() ?? null);
    const files = [...event.dataTransfer.files].map((file, i) => ({ file, folder: entries[i]?.isDirectory === true }));
    if (files.length > 0) onFiles(files);
  });
}
