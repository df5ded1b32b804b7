// The page's own pieces that need no browser: the bitmap it makes of a
// picture, the colours it dithers to, how much header text it shows, the
// zip's names and which files it takes for pictures.

import assert from 'node:assert/strict';
import { createRequire } from 'node:module';
import { join, resolve } from 'node:path';
import { before, test } from 'node:test';
import { fileURLToPath } from 'node:url';

import { FIRST_LINES_WITHIN, WHOLE_UP_TO, headerExcerpt } from '../src/worker/header_excerpt.js';
import { formatLimit, formatSize } from '../src/page/sizes.js';
import { distinctNames } from '../src/page/zip_names.js';
import { bitmapFromRgba } from '../src/worker/bmp24.js';
import { pictureKind } from '../src/worker/picture_kind.js';
import { ditherToColourCodes } from '../src/worker/reduce.js';

const root = resolve(fileURLToPath(import.meta.url), '../../..');
const webBuild = process.env.NORVANE_WEB_BUILD ?? join(root, 'build/web');
let module;
let colourCodePalette;
let toBitmap;
before(async () => {
  module = await createRequire(import.meta.url)(join(webBuild, 'norvane_module.js'))();
  colourCodePalette = module.colourCodePalette();
  toBitmap = (rgba, width, height) => bitmapFromRgba(rgba, width, height, module.bitmapHeaderBytes);
});

const text = (bytes) => new TextDecoder().decode(bytes);

test('a picture becomes a bitmap that the converter reads as the picture', () => {
  // Three pixels wide, so that each row has three bytes of padding; the
  // colours are the 16 colour codes' own, each converted to its code.
  const width = 3;
  const height = 2;
  const codes = [1, 2, 3, 12, 13, 14];
  const rgba = new Uint8Array(codes.flatMap((code) => [...colourCodePalette[code], 255]));
  const bytes = toBitmap(rgba, width, height);
  const view = new DataView(bytes.buffer);
  assert.equal(bytes.length, 54 + 12 * height);
  assert.deepEqual(
    [view.getUint32(2, true), view.getUint32(10, true), view.getUint32(14, true), view.getInt32(18, true),
      view.getInt32(22, true), view.getUint16(28, true), view.getUint32(30, true), view.getUint32(34, true)],
    [bytes.length, 54, 40, width, height, 24, 0, 24],
  );
  // The top row is stored last, blue first.
  assert.deepEqual([...bytes.subarray(54 + 12, 54 + 15)], [...colourCodePalette[1]].reverse());
  const result = module.convert('art.png', bytes);
  assert.equal(result.message, 'Done.');
  // The odd last pixel of each row is left out, as the converter does.
  assert.equal(text(result.header), '#define ART { \\\n0x21, \\\n0xDC, \\\n}\n');
});

test('each of the 16 colours converts to its own code', () => {
  const rgba = new Uint8Array(colourCodePalette.flatMap((rgb) => [...rgb, 255]));
  const result = module.convert('codes.bmp', toBitmap(rgba, 16, 1));
  assert.equal(text(result.header), '#define CODES { \\\n0x10, 0x32, 0x54, 0x76, 0x98, 0xBA, 0xDC, 0xFE, \\\n}\n');
});

test('the colours the page dithers to are the colours its previews draw in', () => {
  // Each colour-code colour, dithered, converted and drawn from its header,
  // comes back as it went in: the page's palette is the preview library's.
  const rgba = new Uint8Array(colourCodePalette.flatMap((rgb) => [...rgb, 255]));
  const dithered = ditherToColourCodes(rgba.slice(), 16, 1, colourCodePalette, () => {});
  assert.deepEqual([...dithered], [...rgba]);
  const converted = module.convert('codes.png', toBitmap(dithered, 16, 1));
  const drawn = module.previewHeader('codes.h', converted.header.slice());
  assert.equal(drawn.ok, true, drawn.message);
  assert.deepEqual([drawn.width, drawn.height], [16, 1]);
  assert.deepEqual([...drawn.rgba], [...rgba]);
});

test('a header is shown whole up to 1 MiB, past that its first lines', () => {
  const header = (lines, length) => new TextEncoder().encode(Array.from({ length: lines }, () => 'x'.repeat(length - 1) + '\n').join(''));
  const small = header(1024, 1024);
  assert.equal(small.length, WHOLE_UP_TO);
  const whole = headerExcerpt(small);
  assert.equal(whole.shown, small);
  assert.deepEqual([whole.whole, whole.shownLines], [true, 1024]);

  const cut = headerExcerpt(header(1025, 1024));
  assert.deepEqual([cut.whole, cut.shownLines, cut.shown.length], [false, 64, 64 * 1024]);

  // Lines that do not fill the budget evenly: the cut is after the last whole line.
  const uneven = header(2000, 1000);
  const unevenCut = headerExcerpt(uneven);
  assert.equal(unevenCut.shown.length, Math.floor(FIRST_LINES_WITHIN / 1000) * 1000);
  assert.equal(unevenCut.shown.at(-1), 0x0a);

  // One line longer than the budget is cut inside it.
  const oneLine = header(1, 2 * WHOLE_UP_TO);
  assert.deepEqual([headerExcerpt(oneLine).shown.length, headerExcerpt(oneLine).shownLines], [FIRST_LINES_WITHIN, 1]);
});

test('sizes as people read them', () => {
  assert.deepEqual([0, 1, 1023, 1024, 61440, 12 << 20, 2 ** 32 - 1].map(formatSize),
    ['0 bytes', '1 byte', '1023 bytes', '1.0 KiB', '60.0 KiB', '12.0 MiB', '4.0 GiB']);
  assert.deepEqual([2 ** 31, 1536].map(formatLimit), ['2 GiB', '1.5 KiB']);
});

test('names in one zip differ', () => {
  assert.deepEqual(distinctNames(['art.h', 'ship.h', 'art.h', 'art.h', '.h', '.h', 'art (2).h']),
    ['art.h', 'ship.h', 'art (2).h', 'art (3).h', '.h', '.h (2)', 'art (2) (2).h']);
  assert.deepEqual(distinctNames(['Art.h', 'art.h', 'ART (2).h', '..\\up.h', 'a:b "c".h', 'schiff ü.h']),
    ['Art.h', 'art (2).h', 'ART (2) (2).h', '.._up.h', 'a_b _c_.h', 'schiff ü.h']);
});

test('pictures are told by their first bytes, whatever their name', () => {
  const bytes = (...parts) => new Uint8Array(parts.flatMap((p) => (typeof p === 'string' ? [...p].map((c) => c.charCodeAt(0)) : p)));
  const cases = [
    [bytes([0x89], 'PNG\r\n\x1a\n', [0, 0, 0, 13]), 'png'],
    [bytes([0xff, 0xd8, 0xff, 0xe0]), 'jpeg'],
    [bytes('GIF89a'), 'gif'],
    [bytes('GIF87a'), 'gif'],
    [bytes('RIFF', [0, 0, 0, 0], 'WEBPVP8 '), 'webp'],
    [bytes('RIFF', [0, 0, 0, 0], 'WAVEfmt '), null],
    [bytes('BM'), null],
    [bytes([0x89], 'PNG'), null],
    [bytes(), null],
  ];
  for (const [head, kind] of cases) assert.equal(pictureKind(head), kind, String(head));
});
