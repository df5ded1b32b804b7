// The page's own pieces that need no browser: the colours its pictures keep,
// how much header text it shows, the zip's names and which files it takes
// for pictures.

import assert from 'node:assert/strict';
import { createRequire } from 'node:module';
import { join, resolve } from 'node:path';
import { before, test } from 'node:test';
import { fileURLToPath } from 'node:url';

import { FIRST_LINES_WITHIN, WHOLE_UP_TO, headerExcerpt } from '../src/worker/header_excerpt.js';
import { formatLimit, formatSize } from '../src/page/sizes.js';
import { distinctNames } from '../src/page/zip_names.js';
import { pictureKind } from '../src/worker/picture_kind.js';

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
  // The page sends PNG, JPEG and GIF to the picture library, which reads
  // just those (and BMP, which goes to the converter as it is).
  const formats = { png: 'PNG', jpeg: 'JPEG', gif: 'GIF' };
  for (const [head, kind] of cases) {
    const expected = formats[kind] ?? (head[0] === 0x42 && head[1] === 0x4d ? 'BMP' : '');
    assert.equal(module.pictureFormat(head), expected, String(head));
  }
});
