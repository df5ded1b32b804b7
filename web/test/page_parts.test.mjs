// The page's own pieces that need no browser: the colours its pictures keep,
// how much header text it shows, the names it saves under, which files it
// takes for pictures, the form it keeps previews in, the middle of a picture
// it samples and the build lines it shows.

import assert from 'node:assert/strict';
import { readFile, readdir } from 'node:fs/promises';
import { createRequire } from 'node:module';
import { join, resolve } from 'node:path';
import { before, test } from 'node:test';
import { fileURLToPath } from 'node:url';

import { formatLimit, formatSize } from '../src/page/sizes.js';
import { MAX_NAME_BYTES, distinctNames, safeFileName } from '../src/page/download_names.js';
import {
  FIRST_LINES_UP_TO, FIRST_LINES_WITHIN, WHOLE_LINES_UP_TO, WHOLE_UP_TO, headerExcerpt,
} from '../src/shared/header_excerpt.js';
import {
  WEBP_HEAD_BYTES, isWebP, webpOverCap, webpSize,
} from '../src/shared/webp_head.js';
import * as protocol from '../src/shared/protocol.js';
import { MOST_INDEXED_COLOURS, indexedPixels } from '../src/worker/preview_image.js';
import { buildLines } from '../src/page/build_lines.js';
import { middleOf } from '../src/worker/mode_samples.js';
import { execFileSync } from 'node:child_process';

const root = resolve(fileURLToPath(import.meta.url), '../../..');
const webBuild = process.env.NORVANE_WEB_BUILD ?? join(root, 'build/web');
let module;
let colourCodePalette;
before(async () => {
  module = await createRequire(import.meta.url)(join(webBuild, 'norvane_module.js'))();
  colourCodePalette = module.colourCodePalette();
});

const text = (bytes) => new TextDecoder().decode(bytes);

test('the 16 colours come through every choice as they went in, each on its own code', () => {
  // Each colour-code colour, made into a bitmap in each mode and at both bit
  // counts, converted and drawn from its header: the page's pictures and its
  // previews share one palette.
  const rgba = new Uint8Array(colourCodePalette.flatMap((rgb) => [...rgb, 255]));
  for (const colours of module.colourModeNames()) {
    for (const bits of [24, 4]) {
      const made = module.preparePixels(rgba.slice(), 16, 1, { colours, bits });
      const converted = module.convert('codes.png', made.bitmap);
      // A 4-bit bitmap's bytes go through as they are, its left pixel high.
      const bytes = bits === 4 ? '0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF' : '0x10, 0x32, 0x54, 0x76, 0x98, 0xBA, 0xDC, 0xFE';
      assert.equal(text(converted.header), `#define CODES { \\\n${bytes}, \\\n}\n`, `${colours} ${bits}`);
      const drawn = module.previewHeader('codes.h', converted.header.slice(), { highNibbleFirst: bits === 4 });
      assert.equal(drawn.ok, true, drawn.message);
      assert.deepEqual([...drawn.rgba], [...rgba], `${colours} ${bits}`);
    }
  }
});

test('a header is shown whole up to its budgets of bytes and lines, past either its first lines', () => {
  const header = (lines, length) => new TextEncoder().encode(Array.from({ length: lines }, () => 'x'.repeat(length - 1) + '\n').join(''));
  const kibLines = WHOLE_UP_TO / 1024;
  const small = header(kibLines, 1024);
  assert.equal(small.length, WHOLE_UP_TO);
  const whole = headerExcerpt(small);
  assert.equal(whole.shown, small);
  assert.deepEqual([whole.whole, whole.shownLines, whole.partLine], [true, kibLines, false]);
  assert.deepEqual([headerExcerpt(header(WHOLE_LINES_UP_TO, 8)).whole, headerExcerpt(header(WHOLE_LINES_UP_TO + 1, 8)).whole],
    [true, false]);

  const cut = headerExcerpt(header(kibLines + 1, 1024));
  assert.deepEqual([cut.whole, cut.shownLines, cut.shown.length], [false, FIRST_LINES_WITHIN / 1024, FIRST_LINES_WITHIN]);

  // Lines that do not fill the budget evenly: the cut is after the last whole line.
  const uneven = header(2000, 1000);
  const unevenCut = headerExcerpt(uneven);
  assert.equal(unevenCut.shown.length, Math.floor(FIRST_LINES_WITHIN / 1000) * 1000);
  assert.equal(unevenCut.shown.at(-1), 0x0a);

  // A line end just past the budget is not taken: the cut is at the one before.
  const pastBudget = new TextEncoder().encode('x'.repeat(999) + '\n' + 'y'.repeat(FIRST_LINES_WITHIN - 1000) + '\n' +
    'z'.repeat(WHOLE_UP_TO) + '\n');
  assert.equal(pastBudget[FIRST_LINES_WITHIN], 0x0a);
  assert.deepEqual([headerExcerpt(pastBudget).shown.length, headerExcerpt(pastBudget).shownLines], [1000, 1]);


  // One line longer than the budget is cut inside it.
  const oneLine = header(1, 2 * WHOLE_UP_TO);
  assert.deepEqual([headerExcerpt(oneLine).shown.length, headerExcerpt(oneLine).shownLines], [FIRST_LINES_WITHIN, 0]);
});

test('a header of one very wide row shows its opening line and the constants within the budget', () => {
  const white = module.preparePixels(new Uint8Array(4 * 400000).fill(255), 400000, 1, { bits: 24 });
  const result = module.convert('wide.bmp', white.bitmap);
  assert.equal(result.message, 'Done.');
  const { shown, whole, shownLines, partLine } = headerExcerpt(result.header);
  assert.deepEqual([whole, shownLines, partLine], [false, 1, true]);
  const text = new TextDecoder().decode(shown);
  assert.ok(text.startsWith('#define WIDE { \\\n0xFF, 0xFF, '), text.slice(0, 40));
  assert.ok(text.endsWith('0xFF, '), text.slice(-10));
  assert.ok(shown.length <= FIRST_LINES_WITHIN && shown.length > FIRST_LINES_WITHIN - 6);
});

test('a dropped folder gets the converter\'s refusal of it', () => {
  const result = module.convertFolder('snaps', 'lf');
  assert.deepEqual([result.message, result.ok, result.header], ['Cannot open snaps!', false, null]);
});

test('sizes as people read them', () => {
  assert.deepEqual([0, 1, 1023, 1024, 61440, 12 << 20, 2 ** 32 - 1].map(formatSize),
    ['0 bytes', '1 byte', '1023 bytes', '1.0 KiB', '60.0 KiB', '12.0 MiB', '4.0 GiB']);
  assert.deepEqual([2 ** 31, 1536].map(formatLimit), ['2 GiB', '1.5 KiB']);
});

test('names in one zip differ, keeping their extension, whatever their case or Unicode form', () => {
  const nfc = 'schiff \u00fc.h';
  const nfd = 'schiff u\u0308.h';
  const cases = [
    [['art.h', 'ship.h', 'art.h', 'art.h', 'art (2).h'], ['art.h', 'ship.h', 'art (2).h', 'art (3).h', 'art (2) (2).h']],
    [['x.h', 'x.h', '.h', '.h', '.h'], ['x.h', 'x (2).h', '.h', '(2).h', '(3).h']],
    [['Art.h', 'art.h', 'ART (2).h'], ['Art.h', 'art (2).h', 'ART (2) (2).h']],
    [[nfc, nfd, nfd], [nfc, 'schiff u\u0308 (2).h', 'schiff u\u0308 (3).h']],
    [['con.h', 'CON.h', 'nul', 'Com1.h', 'lpt9.tar.h'], ['con_.h', 'CON_ (2).h', 'nul_', 'Com1_.h', 'lpt9_.tar.h']],
  ];
  for (const [given, expected] of cases) assert.deepEqual(distinctNames(given), expected, given.join(', '));
});

test('a saved name is safe on every system and not too long', () => {
  const cases = [
    ['..\\up.h', '.._up.h'],
    ['a:b "c"|d?.h', 'a_b _c__d_.h'],
    ['tab\there.h', 'tab_here.h'],
    ['ends with a dot.', 'ends with a dot_'],
    ['ends with a space ', 'ends with a space_'],
    ['console.h', 'console.h'],
    ['COM10.h', 'COM10.h'],
    ['aux .h', 'aux _.h'],
    ['\u202egnp.h', '\u202egnp.h'],
    ['', '_'],
  ];
  for (const [given, expected] of cases) assert.equal(safeFileName(given), expected, JSON.stringify(given));
  // Windows keeps 0 and the superscript digits for devices too.
  for (const device of ['COM0', 'lpt0', 'COM\u00b9', 'COM\u00b2', 'COM\u00b3', 'LPT\u00b9', 'LPT\u00b2', 'LPT\u00b3']) {
    assert.equal(safeFileName(`${device}.h`), `${device}_.h`, device);
  }

  // 250 to 255 bytes, the longest names a Linux file may have: shortened
  // before the extension, never inside a character.
  const bytes = (name) => new TextEncoder().encode(name).length;
  for (const length of [250, 253]) {
    const long = safeFileName('a'.repeat(length - 2) + '.h');
    assert.deepEqual([bytes(long), long.endsWith('a.h')], [MAX_NAME_BYTES, true]);
  }
  const wide = safeFileName('\u00fc'.repeat(126) + '.h');
  assert.ok(bytes(wide) <= MAX_NAME_BYTES && wide === '\u00fc'.repeat((MAX_NAME_BYTES - 2) / 2) + '.h', wide);
  const numbered = distinctNames(['b'.repeat(250) + '.h', 'b'.repeat(250) + '.h']);
  assert.deepEqual(numbered.map(bytes), [MAX_NAME_BYTES, MAX_NAME_BYTES]);
  assert.ok(numbered[1].endsWith('b (2).h'), numbered[1]);
});

test('pictures are told by their first bytes, whatever their name', () => {
  const bytes = (...parts) => new Uint8Array(parts.flatMap((p) => (typeof p === 'string' ? [...p].map((c) => c.charCodeAt(0)) : p)));
  // The formats the picture library reads it tells itself; the page tells a
  // WebP picture, which only the browser decodes.
  const cases = [
    [bytes([0x89], 'PNG\r\n\x1a\n', [0, 0, 0, 13]), 'PNG', false],
    [bytes([0xff, 0xd8, 0xff, 0xe0]), 'JPEG', false],
    [bytes('GIF89a'), 'GIF', false],
    [bytes('GIF87a'), 'GIF', false],
    [bytes('BM'), 'BMP', false],
    [bytes('RIFF', [0, 0, 0, 0], 'WEBPVP8 '), '', true],
    [bytes('RIFF', [0, 0, 0, 0], 'WAVEfmt '), '', false],
    [bytes('RIFF', [0, 0, 0, 0], 'WEB'), '', false],
    [bytes([0x89], 'PNG'), '', false],
    [bytes(), '', false],
  ];
  for (const [head, format, webp] of cases) {
    assert.deepEqual([module.pictureFormat(head), isWebP(head)], [format, webp], String(head));
  }
});

test('a WebP picture\'s size is read from its first bytes and held to the picture library\'s cap', () => {
  const riff = (chunk, body) => {
    const head = new Uint8Array(WEBP_HEAD_BYTES);
    head.set([...'RIFF'].map((c) => c.charCodeAt(0)));
    head.set([...`WEBP${chunk}`].map((c) => c.charCodeAt(0)), 8);
    head.set(body, 20);
    return head;
  };
  const u24 = (n) => [n & 0xff, (n >> 8) & 0xff, n >> 16];
  const u16 = (n) => [n & 0xff, n >> 8];
  // Lossless: 14 bits each of width - 1 and height - 1 after the 0x2f signature.
  const lossless = (width, height) => {
    const bits = (width - 1) | ((height - 1) << 14);
    return [0x2f, bits & 0xff, (bits >>> 8) & 0xff, (bits >>> 16) & 0xff, bits >>> 24];
  };
  const cases = [
    [riff('VP8X', [0, 0, 0, 0, ...u24(8191), ...u24(8191)]), { width: 8192, height: 8192 }],
    [riff('VP8X', [0, 0, 0, 0, ...u24(2 ** 24 - 1), ...u24(0)]), { width: 2 ** 24, height: 1 }],
    [riff('VP8L', lossless(16384, 3)), { width: 16384, height: 3 }],
    [riff('VP8L', lossless(1, 16384)), { width: 1, height: 16384 }],
    // Lossy: a 3-byte frame tag, the start code, then 14 bits each (the top two scale).
    [riff('VP8 ', [0, 0, 0, 0x9d, 0x01, 0x2a, ...u16(0xc000 | 640), ...u16(0x4000 | 480)]), { width: 640, height: 480 }],
    [riff('ALPH', []), null],
    [riff('VP8X', []).subarray(0, WEBP_HEAD_BYTES - 1), null],
  ];
  for (const [head, size] of cases) assert.deepEqual(webpSize(head), size, String(head));

  // 8192 by 8192 is the cap.
  const cap = module.maxPicturePixels;
  const square = riff('VP8X', [0, 0, 0, 0, ...u24(8191), ...u24(8191)]);
  const over = riff('VP8L', lossless(8193, 8192));
  assert.deepEqual([webpOverCap(square, cap), webpOverCap(over, cap)], [null, { width: 8193, height: 8192 }]);
  // Where the worker could not say the cap, the browser decides.
  assert.equal(webpOverCap(over, null), null);
});

test('every name of the worker\'s protocol that the page and the worker use is one it defines', async () => {
  // A misspelt name would go out as undefined and match nothing.
  const src = join(root, 'web/src');
  const files = (await readdir(src, { recursive: true })).filter((file) => file.endsWith('.js'));
  const used = /\b(RequestType|ReplyType|Phase|Reason|DecodedBy)\.(\w+)/g;
  let uses = 0;
  for (const file of files) {
    for (const [use, table, name] of (await readFile(join(src, file), 'utf8')).matchAll(used)) {
      assert.equal(typeof protocol[table][name], 'string', `${file}: ${use}`);
      ++uses;
    }
  }
  assert.ok(uses > 0);
});

test('the module\'s calls that the page makes are those its documentation names', async () => {
  // A call lost or renamed in the module's parts would fail only in a browser.
  const docs = await readFile(join(root, 'docs/browser-page.md'), 'utf8');
  const section = docs.slice(docs.indexOf('\n## The module\n'), docs.indexOf('\n## Tests and benchmarks\n'));
  const documented = new Set([...section.matchAll(/`(\w+)[`(]/g)].map(([, name]) => name));
  for (const [, name] of section.matchAll(/`(\w+)\(/g)) assert.equal(typeof module[name], 'function', name);
  const callers = [['src/worker/converter.js', /\(await module\(\)\)\.(\w+)/g], ['build_page.mjs', /\bbuilt\.(\w+)/g]];
  for (const [file, call] of callers) {
    for (const [, name] of (await readFile(join(root, 'web', file), 'utf8')).matchAll(call)) {
      assert.notEqual(module[name], undefined, `${file}: ${name}`);
      assert.ok(documented.has(name), `${file} calls ${name}, which docs/browser-page.md does not name`);
    }
  }
});

test('a preview of up to 256 colours is kept a byte a pixel, and gives back its very pixels', () => {
  // Colour 0 is the all-zero word, the first pixel's; `offset` places the
  // pixels off a 4-byte boundary of their buffer.
  const rgbaOf = (c) => [c & 0xff, c >> 8, 0x5a, c === 0 ? 0 : 255];
  for (const [colours, offset] of [[1, 0], [2, 0], [16, 1], [MOST_INDEXED_COLOURS, 0], [MOST_INDEXED_COLOURS + 1, 0]]) {
    const pixels = 4 * colours + 5;
    const buffer = new Uint8Array(offset + 4 * pixels);
    const rgba = buffer.subarray(offset);
    // Two of each colour in turn, then changes back and forth between them.
    for (let i = 0; i < pixels; ++i) {
      rgba.set(rgbaOf(i < 2 * colours ? i >> 1 : i % 7 < 3 ? 0 : (5 * i) % colours), 4 * i);
    }
    const kept = indexedPixels(rgba);
    if (colours > MOST_INDEXED_COLOURS) {
      assert.equal(kept, null);
      continue;
    }
    assert.equal(kept.indices.length, pixels);
    assert.equal(kept.colours.length, colours);
    const back = new Uint8Array(new Uint32Array(Array.from(kept.indices, (index) => kept.colours[index])).buffer);
    assert.deepEqual(back, rgba.slice(), `${colours} colours`);
  }
});

test('the shown command hands the shell the words norvane-prep and norvane take, whatever the name', () => {
  for (const [name, bitmapName, picture = name] of [
    ['art.png', 'art.bmp'],
    ["it's my #1 (v2).png", "it's my #1 (v2).bmp"],
    ['$HOME`x`.gif', '$HOME`x`.bmp'],
    ['a\nb;$(id).png', 'a\nb;$(id).bmp'],
    ['-rf.png', '-rf.bmp', './-rf.png'],
    ['--help.png', '--help.bmp', './--help.png'],
  ]) {
    const { command } = buildLines({ name, bitmapName, colours: 'ordered', background: '#336699', bits: 4, lineEnd: 'lf' });
    const [prep, convert] = command.split(' && ');
    // What the shell makes of each half, each word ended by a NUL, as a name may hold a newline.
    const words = (line) => execFileSync('sh', ['-c', `printf '%s\\0' ${line}`]).toString().split('\0').slice(0, -1);
    assert.deepEqual(words(prep), ['norvane-prep', '--colours', 'ordered', '--background', '#336699', '--bits', '4', picture, '-o', bitmapName]);
    assert.deepEqual(words(convert), ['norvane', bitmapName]);
  }
  const windows = buildLines({ name: 'a.png', bitmapName: 'a.bmp', colours: 'keep', background: '#000000', bits: 24, lineEnd: 'crlf' });
  assert.ok(windows.command.startsWith('norvane-prep.exe ') && windows.command.endsWith('&& norvane.exe a.bmp'), windows.command);
  assert.equal(windows.make, 'NORVANE_PREP_FLAGS = --colours keep --background \\#000000 --bits 24');
  // cmd: an "&" or a "|" in a name stays inside double quotes, never a second command.
  for (const [name, bitmapName, words] of [
    ["it's a&b|c (1).png", "it's a&b|c (1).bmp", `"it's a&b|c (1).png" -o "it's a&b|c (1).bmp" && norvane.exe "it's a&b|c (1).bmp"`],
    ['-x"&y.png', '-x"&y.bmp', `"./-x""&y.png" -o "-x""&y.bmp" && norvane.exe "-x""&y.bmp"`],
  ]) {
    const { command } = buildLines({ name, bitmapName, colours: 'keep', background: '#000000', bits: 24, lineEnd: 'crlf' });
    assert.equal(command, `norvane-prep.exe --colours keep --background "#000000" --bits 24 ${words}`);
  }
  // A size, its filter and the stored orientation reach all three.
  const scaled = buildLines({ name: 'a.png', bitmapName: 'a.bmp', colours: 'keep', background: '#000000', bits: 24,
    size: '32x', filter: 'nearest', keepOrientation: true, lineEnd: 'lf' });
  assert.equal(scaled.command, 'norvane-prep --colours keep --background \'#000000\' --bits 24 --size 32x ' +
    '--filter nearest --keep-orientation a.png -o a.bmp && norvane a.bmp');
  assert.equal(scaled.cmake,
    'norvane_add_header(TARGET COLOURS keep BITS 24 BACKGROUND "#000000" SIZE 32x FILTER nearest KEEP_ORIENTATION a.png)');
  assert.equal(scaled.make,
    'NORVANE_PREP_FLAGS = --colours keep --background \\#000000 --bits 24 --size 32x --filter nearest --keep-orientation');
});

test('a sample is the middle of a bitmap, its corner on multiples of 8, as RGBA', () => {
  // A 20 x 12 bottom-up 24-bit bitmap whose pixel (x, y) is (x, y, 7).
  const width = 20;
  const height = 12;
  const stride = 60;
  const bitmap = new Uint8Array(54 + stride * height);
  bitmap.set([0x42, 0x4d]);
  new DataView(bitmap.buffer).setUint32(10, 54, true);
  new DataView(bitmap.buffer).setInt32(18, width, true);
  new DataView(bitmap.buffer).setInt32(22, height, true);
  bitmap[28] = 24;
  for (let y = 0; y < height; ++y) {
    for (let x = 0; x < width; ++x) bitmap.set([7, y, x], 54 + (height - 1 - y) * stride + 3 * x);
  }
  const { rgba, width: columns, height: rows } = middleOf(bitmap, 8);
  assert.deepEqual([columns, rows], [8, 8]);
  // (20 - 8) / 2 = 6 and (12 - 8) / 2 = 2, down to multiples of 8: 0 and 0.
  assert.deepEqual([...rgba.subarray(0, 4)], [0, 0, 7, 255]);
  assert.deepEqual([...rgba.subarray(4 * (8 * 7 + 7), 4 * (8 * 7 + 8))], [7, 7, 7, 255]);
  const wide = middleOf(bitmap, 4);
  // (20 - 4) / 2 = 8; (12 - 4) / 2 = 4, down to 0.
  assert.deepEqual([...wide.rgba.subarray(0, 4)], [8, 0, 7, 255]);
  assert.equal(middleOf(bitmap.subarray(0, 100)), null);
});
