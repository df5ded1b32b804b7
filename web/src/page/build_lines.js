// How to make a picture's header outside the page with the same bytes: the
// norvane-prep and norvane commands, the CMake rule's line and the Make
// variable, each written for its own syntax (a "#" starts a comment in all
// three unless quoted or escaped).

const shellQuoted = (word) => (/^[A-Za-z0-9_.,+@%/:=-]+$/.test(word) ? word : `'${word.replaceAll("'", "'\\''")}'`);
// norvane.exe's command is for cmd, where single quotes quote nothing and an
// "&" outside double quotes starts another command; a '""' stays quoted there
// and is one '"' to the program.
const cmdQuoted = (word) => (/^[A-Za-z0-9_.,+@/:=-]+$/.test(word) ? word : `"${word.replaceAll('"', '""')}"`);
const cmakeQuoted = (word) => (/^[A-Za-z0-9_.+/-]+$/.test(word) ? word : `"${word.replace(/["\\$]/g, '\\$&')}"`);

/**
 * { command, cmake, make } for the picture `name` made into the bitmap
 * `bitmapName` with { colours, background, bits, size, filter,
 * keepOrientation } and converted with `lineEnd` ('lf' by norvane on Linux,
 * 'crlf' by norvane.exe). A size ('' for the picture's own) brings its
 * filter; the defaults are left out.
 */
export function buildLines({ name, bitmapName, colours, background, bits, size = '', filter = 'box',
  keepOrientation = false, lineEnd }) {
  const exe = lineEnd === 'crlf' ? '.exe' : '';
  const flags = ['--colours', colours, '--background', background, '--bits', String(bits)];
  let keywords = '';
  if (size) {
    flags.push('--size', size, '--filter', filter);
    keywords += ` SIZE ${size} FILTER ${filter}`;
  }
  if (keepOrientation) {
    flags.push('--keep-orientation');
    keywords += ' KEEP_ORIENTATION';
  }
  // norvane-prep would take a picture named "-x.png" for an option; norvane
  // has none, and a "./" there would change the header's name.
  const picture = name.startsWith('-') ? `./${name}` : name;
  const quoted = lineEnd === 'crlf' ? cmdQuoted : shellQuoted;
  const command = [`norvane-prep${exe}`, ...flags, picture, '-o', bitmapName].map(quoted).join(' ') +
    ` && ${[`norvane${exe}`, bitmapName].map(quoted).join(' ')}`;
  const cmake = `norvane_add_header(TARGET COLOURS ${colours} BITS ${bits} BACKGROUND "${background}"${keywords} ` +
    `${cmakeQuoted(name)})`;
  const make = `NORVANE_PREP_FLAGS = ${flags.join(' ').replace('#', '\\#')}`;
  return { command, cmake, make };
}
