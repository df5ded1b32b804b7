// The module's pictures against the native programs, byte for byte: for each
// test picture and each choice of colours, background and bits, the bitmap
// that preparePicture gives is the one norvane-prep writes, and the header
// the module converts it to is the one norvane writes from norvane-prep's
// bitmap; a picture refused is refused in norvane-prep's words.
//
//   NORVANE_WEB_BUILD  the web build (default build/web)
//   NORVANE_EXE        the native norvane (default build/default/norvane)
//   NORVANE_PREP       the native norvane-prep (default: beside NORVANE_EXE)

import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { mkdir, mkdtemp, readFile, readdir, rm, writeFile } from 'node:fs/promises';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { after, before, test } from 'node:test';
import { fileURLToPath } from 'node:url';
import { crc32, deflateSync } from 'node:zlib';

import { decodePng } from './png.mjs';

const root = resolve(fileURLToPath(import.meta.url), '../../..');
const webBuild = process.env.NORVANE_WEB_BUILD ?? join(root, 'build/web');
const nativeExe = process.env.NORVANE_EXE ?? join(root, 'build/default/norvane');
const nativePrep = process.env.NORVANE_PREP ?? join(dirname(nativeExe), 'norvane-prep');

const loadModule = createRequire(import.meta.url)(join(webBuild, 'norvane_module.js'));

// The colour modes as norvane-prep's usage lists them, in its order: the
// module must offer the same.
let MODES;
// Pictures with transparent pixels, also laid over a second background.
const TRANSPARENT = new Set(['grey_alpha.png', 'rgba.png', 'animation.gif', 'rgba32.bmp']);

/** { status, stdout (bytes), stderr (text) } of a program run in `folder`. */
function run(command, args, folder) {
  return new Promise((done, fail) => {
    execFile(command, args, { cwd: folder, encoding: 'buffer' }, (error, stdout, stderr) => {
      if (error && typeof error.code !== 'number') return fail(error);
      done({ status: error ? error.code : 0, stdout, stderr: stderr.toString() });
    });
  });
}

/** Runs `job(i)` for every index below `count`, six at a time. */
async function inLanes(count, job) {
  let next = 0;
  const lane = async () => {
    for (let i = next++; i < count; i = next++) await job(i);
  };
  await Promise.all(Array.from({ length: 6 }, lane));
}

const optionsText = ({ colours, background, bits }) => `--colours ${colours} --background ${background} --bits ${bits}`;
const latin1 = (bytes) => new TextDecoder('latin1').decode(bytes);

let module;
let work;
const pictures = [];

before(async () => {
  module = await loadModule();
  const usage = (await run(nativePrep, ['--help'], root)).stdout.toString();
  const listed = usage.slice(usage.indexOf('Colour modes:\n')).split('\n').slice(1);
  const end = listed.findIndex((line) => !line.startsWith('  '));
  MODES = listed.slice(0, end).map((line) => line.trim().split(' ')[0]);
  work = await mkdtemp(join(tmpdir(), 'norvane-pictures-'));
  const testdata = join(root, 'picture/testdata');
  const names = (await readdir(testdata)).filter((name) => /\.(png|jpg|gif|bmp)$/.test(name)).sort();
  for (const name of names) pictures.push({ name, bytes: new Uint8Array(await readFile(join(testdata, name))) });
  pictures.push({ name: 'sunset.png', bytes: new Uint8Array(await readFile(join(root, 'examples/sunset.png'))) });
});
after(async () => {
  await rm(work, { recursive: true, force: true });
});

test('every picture and every choice gives norvane-prep\'s bitmap and norvane\'s header', async () => {
  const cases = [];
  for (const picture of pictures) {
    const backgrounds = TRANSPARENT.has(picture.name) ? ['#000000', '#FFFFFF'] : ['#000000'];
    for (const colours of MODES) {
      for (const background of backgrounds) {
        for (const bits of [24, 4]) cases.push({ picture, choices: { colours, background, bits } });
      }
    }
  }
  const native = new Array(cases.length);
  await inLanes(cases.length, async (i) => {
    const { picture, choices } = cases[i];
    const folder = join(work, 'cases', String(i));
    // The picture in a folder of its own: rgba32.bmp's bitmap has its name.
    await mkdir(join(folder, 'in'), { recursive: true });
    await writeFile(join(folder, 'in', picture.name), picture.bytes);
    const bitmapName = module.pictureBitmapName(picture.name);
    const prep = await run(nativePrep, [...optionsText(choices).split(' '), `in/${picture.name}`, '-o', bitmapName],
      folder);
    assert.equal(prep.status, 0, `${picture.name} ${optionsText(choices)}: ${prep.stderr}`);
    const converter = await run(nativeExe, [bitmapName], folder);
    const headerName = module.outputNames(bitmapName).fileName;
    native[i] = {
      bitmap: new Uint8Array(await readFile(join(folder, bitmapName))),
      message: converter.stdout.toString(),
      header: latin1(await readFile(join(folder, headerName))),
      warnings: prep.stderr,
    };
  });

  for (const [i, { picture, choices }] of cases.entries()) {
    const label = `${picture.name} ${optionsText(choices)}`;
    const prepared = module.preparePicture(picture.bytes, choices);
    assert.equal(prepared.ok, true, `${label}: ${prepared.message}`);
    assert.deepEqual(prepared.bitmap, native[i].bitmap, label);
    assert.equal(prepared.bits, choices.bits, label);
    // The warnings as norvane-prep words them, after its name and the file's.
    assert.equal(prepared.warnings.map((w) => `norvane-prep: warning: in/${picture.name}: ${w}\n`).join(''),
      native[i].warnings, label);
    // Named as the page names it: the picture's own name.
    const converted = module.convert(picture.name, prepared.bitmap);
    assert.equal(converted.message, native[i].message, label);
    assert.equal(latin1(converted.header), native[i].header, label);
  }
  console.log(`page against norvane-prep + norvane: ${cases.length} pictures and choices, each the same bytes`);
});

test('the pixels a browser decodes go the library\'s way from there', () => {
  // As the page makes a WebP's bitmap: from RGBA pixels, here those of a
  // PNG, the bitmap that the PNG itself gives.
  const png = pictures.find(({ name }) => name === 'rgba.png').bytes;
  const { width, height, rgba } = decodePng(png);
  let count = 0;
  for (const colours of MODES) {
    for (const bits of [24, 4]) {
      const choices = { colours, background: '#336699', bits };
      const made = module.preparePixels(rgba.slice(), width, height, choices);
      assert.equal(made.ok, true, made.message);
      assert.deepEqual(made.bitmap, module.preparePicture(png, choices).bitmap, optionsText(choices));
      ++count;
    }
  }
  assert.equal(count, 2 * MODES.length);
  // Over the size cap, refused from the size alone, in the words of a file.
  const side = 8193;
  const huge = module.preparePixels(new Uint8Array(0), side, side, {});
  assert.deepEqual([huge.ok, huge.kind], [false, 'too-large']);
  assert.match(huge.message, /^8193 by 8193 pixels, over the size cap of 67108864 pixels/);
  assert.throws(() => module.preparePixels(new Uint8Array(12), 2, 2), TypeError);
});

test('a picture refused is refused in norvane-prep\'s words', async () => {
  const png = pictures.find(({ name }) => name === 'rgb.png').bytes;
  // The PNG with an IHDR of `side` by `side` pixels, its CRC made anew.
  const sized = (side) => {
    const bytes = png.slice();
    const view = new DataView(bytes.buffer);
    view.setUint32(16, side);
    view.setUint32(20, side);
    view.setUint32(29, crc32(bytes.subarray(12, 29)));
    return bytes;
  };
  const refused = [
    ['notes.png', new TextEncoder().encode('not a picture at all'), 'not-a-picture'],
    ['cut.png', png.slice(0, png.length - 30), 'truncated'],
    ['art.webp', new TextEncoder().encode('RIFF\x10\0\0\0WEBPVP8 \x04\0\0\0\0\0\0\0'), 'unsupported-format'],
    ['wide.png', sized(9000), 'too-large'],
    // A size the decoder's own probe refuses in other words.
    ['huge.png', sized(70000), 'too-large'],
  ];
  for (const [name, bytes, kind] of refused) {
    const folder = join(work, 'refused', name);
    await mkdir(folder, { recursive: true });
    await writeFile(join(folder, name), bytes);
    const prep = await run(nativePrep, [name, '-o', 'out.bmp'], folder);
    assert.equal(prep.status, 1, name);
    const result = module.preparePicture(bytes, {});
    assert.deepEqual([result.ok, result.kind, result.bitmap], [false, kind, null], name);
    assert.equal(`norvane-prep: ${name}: ${result.message}\n`, prep.stderr, name);
  }
});

test('a size and a filter give norvane-prep\'s bitmap and norvane\'s header', async () => {
  const sunset = pictures.find(({ name }) => name === 'sunset.png');
  const folder = join(work, 'sizes');
  await mkdir(folder, { recursive: true });
  await writeFile(join(folder, 'sunset.png'), sunset.bytes);
  const sizes = [['24x', 'box', 24, 16], ['x8', 'nearest', 12, 8], ['100x7', 'box', 100, 7], ['5x50', 'nearest', 5, 50]];
  for (const [size, filter, width, height] of sizes) {
    const choices = { colours: 'floyd-steinberg', size, filter };
    const prepared = module.preparePicture(sunset.bytes, choices);
    assert.equal(prepared.ok, true, prepared.message);
    assert.deepEqual([prepared.width, prepared.height], [width, height], size);
    const prep = await run(nativePrep, ['--colours', 'floyd-steinberg', '--size', size, '--filter', filter,
      'sunset.png', '-o', 'sunset.bmp'], folder);
    assert.equal(prep.status, 0, prep.stderr);
    assert.deepEqual(prepared.bitmap, new Uint8Array(await readFile(join(folder, 'sunset.bmp'))), size);
    const converter = await run(nativeExe, ['sunset.bmp'], folder);
    const converted = module.convert('sunset.png', prepared.bitmap);
    assert.equal(converted.message, converter.stdout.toString(), size);
    assert.equal(latin1(converted.header), latin1(await readFile(join(folder, 'sunset.h'))), size);
  }
  // Over the cap, as norvane-prep refuses it.
  const huge = module.preparePicture(sunset.bytes, { size: '9000x9000' });
  assert.deepEqual([huge.ok, huge.kind], [false, 'too-large']);
  const prep = await run(nativePrep, ['--size', '9000x9000', 'sunset.png', '-o', 'sunset.bmp'], folder);
  assert.equal(`norvane-prep: sunset.png: ${huge.message}\n`, prep.stderr);
});

/** A PNG chunk: its length, `type`, `data` and CRC. */
function pngChunk(type, data) {
  const chunk = new Uint8Array(12 + data.length);
  const view = new DataView(chunk.buffer);
  view.setUint32(0, data.length);
  chunk.set(new TextEncoder().encode(type), 4);
  chunk.set(data, 8);
  view.setUint32(8 + data.length, crc32(chunk.subarray(4, 8 + data.length)));
  return chunk;
}

test('a picture stored turned comes upright unless keepOrientation, as from norvane-prep', async () => {
  // 4 by 2 RGB pixels, no two alike, stored with Exif orientation 6.
  const header = new Uint8Array(13);
  new DataView(header.buffer).setUint32(0, 4);
  new DataView(header.buffer).setUint32(4, 2);
  header.set([8, 2, 0, 0, 0], 8);
  const rows = [];
  for (let y = 0; y < 2; ++y) {
    rows.push(0);
    for (let x = 0; x < 4; ++x) rows.push(60 * x, 120 * y, 200);
  }
  const exif = [0x4D, 0x4D, 0, 42, 0, 0, 0, 8, 0, 1, 0x01, 0x12, 0, 3, 0, 0, 0, 1, 0, 6, 0, 0, 0, 0, 0, 0];
  const parts = [Uint8Array.from([0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A]), pngChunk('IHDR', header),
    pngChunk('eXIf', Uint8Array.from(exif)), pngChunk('IDAT', deflateSync(Uint8Array.from(rows))),
    pngChunk('IEND', new Uint8Array(0))];
  const png = new Uint8Array(parts.reduce((n, part) => n + part.length, 0));
  parts.reduce((at, part) => (png.set(part, at), at + part.length), 0);
  const folder = join(work, 'turned');
  await mkdir(folder, { recursive: true });
  await writeFile(join(folder, 'turned.png'), png);
  const made = [];
  for (const keepOrientation of [false, true]) {
    const prepared = module.preparePicture(png, { keepOrientation });
    assert.equal(prepared.ok, true, prepared.message);
    assert.deepEqual([prepared.width, prepared.height], keepOrientation ? [4, 2] : [2, 4]);
    const flags = keepOrientation ? ['--keep-orientation'] : [];
    const prep = await run(nativePrep, [...flags, 'turned.png', '-o', 'turned.bmp'], folder);
    assert.equal(prep.status, 0, prep.stderr);
    assert.deepEqual(prepared.bitmap, new Uint8Array(await readFile(join(folder, 'turned.bmp'))), String(flags));
    made.push(prepared.bitmap);
  }
  assert.notDeepEqual(made[0], made[1]);
});

test('choices norvane-prep would refuse are refused before the library runs', () => {
  const png = pictures[0].bytes;
  for (const choices of [{ colours: 'none' }, { colours: 'Keep' }, { background: '336699' }, { background: '#336699 ' },
    { background: 'red' }, { bits: 8 }, { bits: '24' }, { keepOrientation: 'yes' }, { keepOrientation: 1 }, { size: '0x24' }, { size: 32 },
    { size: '32' }, { filter: 'bilinear' }, { filter: 'Box' }]) {
    assert.throws(() => module.preparePicture(png, choices), TypeError, JSON.stringify(choices));
  }
  assert.ok(MODES.length > 0);
  assert.deepEqual(module.colourModeNames(), MODES);
});
