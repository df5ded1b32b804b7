// What the page tells of its work: beside the file input, where the user
// chose the files, how far the work has got; and in a log that assistive
// technology reads out, each result as it comes, named by its file.

import { showText } from './names_shown.js';

// The log keeps this many of the latest results.
const KEPT = 20;

const counted = (n, one, many = `${one}s`) => `${n} ${n === 1 ? one : many}`;

/**
 * Adds "NAME: MESSAGE" to the log `log`, which reads it out; a message that
 * begins with the name already (the picture library's, as norvane-prep
 * words it) is not named twice.
 */
export function announce(log, name, message) {
  const line = document.createElement('p');
  showText(line, message.startsWith(`${name}: `) ? message : `${name}: ${message}`, [name]);
  log.append(line);
  while (log.childElementCount > KEPT) log.firstElementChild.remove();
}

/**
 * Shows in `element` (a status beside the file input, with a link to the
 * results) how many of `entries` are done, and how they came out.
 */
export function showIntakeStatus(element, entries) {
  const text = element.querySelector('.intake-text');
  element.hidden = entries.length === 0;
  const busy = entries.filter((entry) => entry.busy).length;
  if (busy > 0) {
    text.textContent = `Converting… ${entries.length - busy} of ${counted(entries.length, 'file')} done.`;
    return;
  }
  const of = (outcome) => entries.filter((entry) => entry.outcome === outcome).length;
  const parts = [counted(of('done'), 'header')];
  if (of('refused') > 0) parts.push(`${of('refused')} refused`);
  if (of('failed') > 0) parts.push(`${of('failed')} failed`);
  text.textContent = `${counted(entries.length, 'result')} below: ${parts.join(', ')}.`;
}
