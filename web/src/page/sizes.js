// Sizes as people read them.

/** "820 bytes", "12.0 KiB", "3.5 MiB", "4.0 GiB". */
export function formatSize(bytes) {
  if (bytes < 1024) return `${bytes} ${bytes === 1 ? 'byte' : 'bytes'}`;
  const units = ['KiB', 'MiB', 'GiB', 'TiB'];
  let value = bytes / 1024;
  let unit = 0;
  while (value >= 1024 && unit < units.length - 1) {
    value /= 1024;
    ++unit;
  }
  return `${value.toFixed(1)} ${units[unit]}`;
}

/** A size as formatSize gives it, without ".0" when whole: "2 GiB", "1.5 KiB". */
export function formatLimit(bytes) {
  return formatSize(bytes).replace(/\.0 /, ' ');
}
