// One zip of many headers, by fflate.

import { zipSync } from 'fflate';

/** The zip holding each { name, bytes } entry, the names already distinct. */
export function zipFiles(entries) {
  const files = {};
  for (const { name, bytes } of entries) files[name] = bytes;
  return zipSync(files, { level: 6 });
}
