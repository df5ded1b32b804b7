// One zip of many headers, by fflate, made a piece at a time: no header is
// ever in memory whole, and the progress can be told as it goes.

import { Zip, ZipDeflate } from 'fflate';

const PIECE = 4 << 20;

/**
 * The zip (a Blob) holding each { name, blob } or { name, bytes } entry, the
 * names already distinct; onProgress(fraction) after each piece, by bytes read.
 */
export function zipFiles(entries, onProgress) {
  const sizeOf = ({ blob, bytes }) => (bytes ? bytes.length : blob.size);
  const total = entries.reduce((sum, entry) => sum + sizeOf(entry), 0);
  const reader = entries.some(({ bytes }) => !bytes) ? new FileReaderSync() : null;
  const out = [];
  let failure = null;
  const zip = new Zip((error, chunk) => {
    if (error) failure = error;
    else out.push(chunk);
  });
  let done = 0;
  for (const entry of entries) {
    const { name, blob, bytes } = entry;
    const size = sizeOf(entry);
    const file = new ZipDeflate(name, { level: 6 });
    zip.add(file);
    if (size === 0) file.push(new Uint8Array(0), true);
    for (let at = 0; at < size; at += PIECE) {
      const end = Math.min(at + PIECE, size);
      const piece = bytes ? bytes.subarray(at, end) : new Uint8Array(reader.readAsArrayBuffer(blob.slice(at, end)));
      file.push(piece, end === size);
      done += end - at;
      onProgress(total === 0 ? 1 : done / total);
    }
    if (failure) throw failure;
  }
  zip.end();
  if (failure) throw failure;
  return new Blob(out, { type: 'application/zip' });
}
