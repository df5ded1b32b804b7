// The module's previews against norvane-view: for each input the picture
// `norvane-view -o` writes (with --compare for a bitmap) pixel for pixel, or
// its refusal word for word, and its warnings.
//
//   NORVANE_WEB_BUILD  the web build (default build/web)
//   NORVANE_VIEW       the native norvane-view (default: beside NORVANE_EXE,
//                      itself by default build/default/norvane)

import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { mkdir, mkdtemp, readFile, rm, truncate, writeFile } from 'node:fs/promises';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { after, before, test } from 'node:test';
import { fileURLToPath } from 'node:url';

import { BI_HEIGHT, BI_WIDTH, bitmapCases, makeBmp, put32 } from './bitmaps.mjs';
import { decodePng, rgbOf } from './png.mjs';

const root = resolve(fileURLToPath(import.meta.url), '../../..');
const webBuild = process.env.NORVANE_WEB_BUILD ?? join(root, 'build/web');
const nativeExe = process.env.NORVANE_EXE ?? join(root, 'build/default/norvane');
const viewExe = resolve(process.env.NORVANE_VIEW ?? join(dirname(nativeExe), 'norvane-view'));

const BI_COMPRESSION = 30;
const WARNING = 'norvane-view: warning: ';

let module;
let work;
let runs = 0;
before(async () => {
  module = await createRequire(import.meta.url)(join(webBuild, 'norvane_module.js'))();
  work = await mkdtemp(join(tmpdir(), 'norvane-preview-'));
});
after(async () => {
  await rm(work, { recursive: true, force: true });
});

/** norvane-view's outcome for the file `name` holding `bytes` (or made by `make(path)`), with `args`. */
async function viewOutcome(name, bytes, args, make) {
  const folder = join(work, String(++runs));
  await mkdir(folder);
  if (make) await make(join(folder, name));
  else await writeFile(join(folder, name), bytes);
  const { status, stderr } = await new Promise((done, fail) => {
    execFile(viewExe, [name, '-o', 'out.png', ...args], { cwd: folder, encoding: 'utf8' }, (error, _, stderr) => {
      if (error && typeof error.code !== 'number') return fail(error);
      done({ status: error ? error.code : 0, stderr });
    });
  });
  const lines = stderr.split('\n').filter(Boolean);
  const warnings = lines.filter((line) => line.startsWith(WARNING)).map((line) => line.slice(WARNING.length));
  if (status !== 0) {
    assert.equal(lines.length, 1, stderr);
    return { ok: false, message: lines[0].replace(/^norvane-view: /, ''), warnings };
  }
  const { width, height, rgb } = decodePng(new Uint8Array(await readFile(join(folder, 'out.png'))));
  return { ok: true, message: '', warnings, width, height, rgb };
}

/** The module's preview in the same terms; checks the sizes it gives with the pixels. */
function moduleOutcome(preview, sourceWidth) {
  const { ok, message, warnings, width, height, rgba } = preview;
  if (!ok) {
    assert.equal(rgba, null);
    return { ok, message, warnings };
  }
  assert.equal(rgba.length, 4 * width * height);
  assert.ok(rgba.every((byte, i) => i % 4 !== 3 || byte === 255), 'every pixel opaque');
  assert.equal(preview.sourceWidth, sourceWidth);
  return { ok, message, warnings, width, height, rgb: rgbOf(rgba) };
}

function assertSame(got, expected, label) {
  const { rgb: gotRgb, ...gotRest } = got;
  const { rgb: expectedRgb, ...expectedRest } = expected;
  assert.deepEqual(gotRest, expectedRest, label);
  // Compared as bytes: a difference shows where it is, not as two dumps.
  if (expectedRgb) assert.equal(Buffer.compare(Buffer.from(gotRgb), Buffer.from(expectedRgb)), 0, `${label}: pixels differ`);
}

const stride = (width, bits) => Math.floor((width * bits + 31) / 32) * 4;

test("a bitmap's preview is norvane-view's --compare picture, or its refusal", async () => {
  const compressed = makeBmp({ width: 6, height: 3, bits: 4, paletteEntries: 16, seed: 21 });
  put32(compressed, BI_COMPRESSION, 2);
  const cases = [
    // A header's name would make norvane-view read the file as a header.
    ...bitmapCases().filter(({ name }) => !/\.h$/i.test(name)),
    { name: 'rle.bmp', bytes: compressed },
    { name: 'ship24.bmp', bytes: new Uint8Array(await readFile(join(root, 'examples/ship24.bmp'))) },
    { name: 'font4.bmp', bytes: new Uint8Array(await readFile(join(root, 'examples/font4.bmp'))) },
  ];
  const runsOf = cases.flatMap(({ name, bytes }) => {
    const four = bytes.length >= 30 && bytes[28] === 4;
    return [{ name, bytes, filePalette: false }, ...(four ? [{ name, bytes, filePalette: true }] : [])];
  });
  const expected = await Promise.all(runsOf.map(({ name, bytes, filePalette }) =>
    viewOutcome(name, bytes, ['--compare', ...(filePalette ? ['--palette', 'file'] : [])])));
  for (const [i, { name, bytes, filePalette }] of runsOf.entries()) {
    const width = bytes.length >= 26 ? Math.abs(new DataView(bytes.buffer).getInt32(BI_WIDTH, true)) : 0;
    const preview = module.previewBitmap(name, bytes, { filePalette });
    assertSame(moduleOutcome(preview, width), expected[i], `${name}${filePalette ? ' in its own colours' : ''}`);
    if (preview.ok) assert.equal(preview.bitCount, bytes[28], name);
  }
  // The cases that say the most, spelled out.
  const outcome = (name, options) => {
    const { ok, message, warnings } = module.previewBitmap(name, cases.find((c) => c.name === name).bytes, options);
    return { ok, message, warnings };
  };
  assert.deepEqual(outcome('ship24.bmp'), { ok: true, message: '', warnings: [] });
  assert.deepEqual(outcome('rgb_empty.bmp'), { ok: false, message: 'rgb_empty.bmp: empty picture: there are no rows', warnings: [] });
  assert.deepEqual(module.previewBitmap('my-ship.bmp', makeBmp({ width: 3, height: 2, bits: 24 })).warnings, [
    'my-ship.bmp: odd width (3 pixels): the header lists 2 pixels a row and leaves out the last column',
    'my-ship.bmp: the macro name "MY-SHIP" is not a C identifier (ASCII letters, digits and underscores, not starting with a digit)',
  ]);
});

test('a bitmap too large to draw gets the size cap from its headers alone', async () => {
  // 2^27 + 16384 pixels, drawn twice side by side: past the 2^28 cap. Only
  // the headers are written, the rest is zeros.
  const width = 16384;
  const height = 8193;
  const bytes = makeBmp({ width, height: 1, bits: 4, paletteEntries: 16 }).subarray(0, 54 + 64);
  const whole = new Uint8Array(54 + 64 + stride(width, 4) * height);
  whole.set(bytes);
  put32(whole, 2, whole.length);
  put32(whole, BI_HEIGHT, height);
  put32(whole, 34, stride(width, 4) * height);
  const expected = await viewOutcome('tall.bmp', null, ['--compare'], async (path) => {
    await writeFile(path, whole.subarray(0, 54 + 64));
    await truncate(path, whole.length);
  });
  assert.equal(expected.message, 'tall.bmp: picture too large: 32768 by 8193 pixels at scale 1 is more than 2^28 pixels');
  assertSame(moduleOutcome(module.previewBitmap('tall.bmp', whole)), expected, 'tall.bmp');
});

test("a header's picture is norvane-view's, with either nibble order", async () => {
  const headers = [];
  for (const { name, bytes } of bitmapCases().filter(({ name }) => /^(four|rgb)_(\d+x3|top_down)\.bmp$|^my-ship/.test(name))) {
    const { fileName, header } = module.convert(name, bytes.slice());
    headers.push({ name: fileName, text: header.slice() });
  }
  const crlf = module.convert('crlf_ship.bmp', new Uint8Array(await readFile(join(root, 'examples/ship24.bmp'))), 'crlf');
  headers.push({ name: 'crlf_ship.h', text: crlf.header.slice() });
  const runsOf = headers.flatMap((header) => [false, true].map((highNibbleFirst) => ({ ...header, highNibbleFirst })));
  const expected = await Promise.all(runsOf.map(({ name, text, highNibbleFirst }) =>
    viewOutcome(name, text, ['--nibbles', highNibbleFirst ? 'high' : 'low'])));
  for (const [i, { name, text, highNibbleFirst }] of runsOf.entries()) {
    assertSame(moduleOutcome(module.previewHeader(name, text, { highNibbleFirst }), 0), expected[i],
      `${name} ${highNibbleFirst ? 'high' : 'low'} nibble first`);
  }
  // The same text as a string gives the same picture.
  const fromString = module.previewHeader('crlf_ship.h', new TextDecoder().decode(crlf.header));
  assertSame(moduleOutcome(fromString, 0), expected[runsOf.findIndex((r) => r.name === 'crlf_ship.h')], 'as a string');
  assert.deepEqual(module.previewHeader('my-ship.h', headers.find((h) => h.name === 'my-ship.h').text).warnings,
    ['my-ship.h: the macro name "MY-SHIP" is not a C identifier (ASCII letters, digits and underscores, not starting with a digit)']);
});

test('a header not in the converter\'s format gets the library\'s error, with its line number', async () => {
  const row = '0x12, 0x34, \\\n';
  const cases = {
    'empty.h': ['', 'empty.h:1: expected the opening line "#define NAME { \\"'],
    'prose.h': ['hello\n', 'prose.h:1: expected the opening line "#define NAME { \\"'],
    'stray.h': [`#define X { \\\n${row}${row}0x56\n}\n`, 'stray.h:4: expected a row line of "0xHH, " constants ending in a backslash, or the closing line "}"'],
    'ragged.h': [`#define X { \\\n${row}0x56, \\\n}\n`, null],
    'unclosed.h': [`#define X { \\\n${row}`, null],
    'no_end.h': [`#define X { \\\n${row}}`, null],
    'more.h': [`#define X { \\\n${row}}\nint x;\n`, null],
    'no_rows.h': ['#define X { \\\n}\n', 'no_rows.h: empty picture: there are no rows'],
  };
  const expected = await Promise.all(Object.entries(cases).map(([name, [text]]) => viewOutcome(name, new TextEncoder().encode(text), [])));
  for (const [i, [name, [text, message]]] of Object.entries(cases).entries()) {
    const got = moduleOutcome(module.previewHeader(name, text), 0);
    assertSame(got, expected[i], name);
    assert.equal(got.ok, false, name);
    if (message) assert.equal(got.message, message);
  }
});
