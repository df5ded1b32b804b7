// The preview library's warnings beside a result, each as the library words
// it, save that where it names norvane-view's option it names the page's own
// control.

import { showText } from './names_shown.js';

const VIEW_OPTION = "--palette file draws the file's own";
const PAGE_CONTROL = 'choose "The file\'s own colour table" under Palette to see the file\'s own';

/** `warning` as the page words it. */
export function pageWording(warning) {
  return warning.replace(VIEW_OPTION, PAGE_CONTROL);
}

/** Fills the list `list` with `warnings` (texts), `names` in them isolated; hidden when there are none. */
export function showWarnings(list, warnings, names = []) {
  list.replaceChildren(...warnings.map((warning) => {
    const item = document.createElement('li');
    showText(item, pageWording(warning), names);
    return item;
  }));
  list.hidden = warnings.length === 0;
}
