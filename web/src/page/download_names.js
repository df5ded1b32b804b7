// The names the page saves files under, one at a time or in one zip: a name
// a Linux file may have is made one that every system can write. "\" or ":"
// would be a path or worse on Windows, as would a trailing dot or space, so
// such characters become "_", as a browser's download does; a name Windows
// keeps for a device (CON, NUL, COM1...) takes "_" after it; and a name past
// MAX_NAME_BYTES is shortened before its extension, since a download that
// its browser writes under a longer temporary name would fail.
// Names inside one zip must differ, also to a file system that ignores case
// or that holds a name's composed and decomposed forms as one (art.png and
// art.bmp both give art.h, Art.bmp gives Art.h).

/** The most UTF-8 bytes a saved name takes. */
export const MAX_NAME_BYTES = 240;

const NOT_IN_A_NAME = /[\\/:*?"<>|\x00-\x1f\x7f]/g;
const DEVICE = /^(con|prn|aux|nul|conin\$|conout\$|com[0-9¹²³]|lpt[0-9¹²³]) *$/i;
// An extension longer than this is taken as part of the name.
const LONGEST_EXTENSION = 16;

const utf8Bytes = (text) => new TextEncoder().encode(text).length;

// { stem, extension } with the extension from the last "." on (a name of
// only an extension, ".h", has an empty stem).
function split(name) {
  const dot = name.lastIndexOf('.');
  if (dot === -1 || name.length - dot > LONGEST_EXTENSION) return { stem: name, extension: '' };
  return { stem: name.slice(0, dot), extension: name.slice(dot) };
}

// `stem` cut, a whole character at a time, until stem + tail fits.
function fitted(stem, tail) {
  const room = MAX_NAME_BYTES - utf8Bytes(tail);
  const characters = [...stem];
  while (characters.length > 0 && utf8Bytes(characters.join('')) > room) characters.pop();
  return characters.join('') + tail;
}

/** `given` as the page saves it: safe on every system and at most MAX_NAME_BYTES long. */
export function safeFileName(given) {
  let name = given.replace(NOT_IN_A_NAME, '_').replace(/[. ]$/, '_');
  if (name === '') name = '_';
  const firstDot = name.indexOf('.');
  const device = firstDot === -1 ? name : name.slice(0, firstDot);
  if (DEVICE.test(device)) name = `${device}_${name.slice(device.length)}`;
  const { stem, extension } = split(name);
  return fitted(stem, extension);
}

const sameNameKey = (name) => name.normalize('NFC').toLowerCase();

/**
 * The names in order, each made safe (see safeFileName), a repeated one
 * given " (2)", " (3)"... before its extension.
 */
export function distinctNames(names) {
  const taken = new Set();
  return names.map((given) => {
    const name = safeFileName(given);
    const { stem, extension } = split(name);
    let candidate = name;
    for (let n = 2; taken.has(sameNameKey(candidate)); ++n) {
      candidate = fitted(stem, `${stem === '' ? '' : ' '}(${n})${extension}`);
    }
    taken.add(sameNameKey(candidate));
    return candidate;
  });
}
