// The WebAssembly module against the native builds, byte for byte: the same
// message and the same header for every file, with LF as norvane writes and
// CR LF as norvane.exe writes.
//
//   NORVANE_WEB_BUILD      the web build (default build/web)
//   NORVANE_EXE            the native norvane (default build/default/norvane)
//   NORVANE_WINDOWS_BUILD  a Windows build with norvane.exe and wine-run, for CR LF

import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { mkdtemp, readFile, rm, writeFile, mkdir } from 'node:fs/promises';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { after, before, describe, test } from 'node:test';
import { fileURLToPath } from 'node:url';

import { BF_OFF_BITS, BF_SIZE, BI_BIT_COUNT, BI_HEIGHT, BI_SIZE, BI_SIZE_IMAGE, BI_WIDTH, bitmapCases, put16, put32 } from './bitmaps.mjs';

const root = resolve(fileURLToPath(import.meta.url), '../../..');
const webBuild = process.env.NORVANE_WEB_BUILD ?? join(root, 'build/web');
const nativeExe = process.env.NORVANE_EXE ?? join(root, 'build/default/norvane');
const windowsBuild = process.env.NORVANE_WINDOWS_BUILD;

const loadModule = createRequire(import.meta.url)(join(webBuild, 'norvane_module.js'));

/** What a program run left: its message, its status and the header it wrote (or null). */
function runProgram(command, args, folder, headerName) {
  return new Promise((done, fail) => {
    execFile(command, args, { cwd: folder, encoding: 'utf8' }, async (error, stdout) => {
      if (error && typeof error.code !== 'number') return fail(error);
      let header = null;
      try {
        header = new Uint8Array(await readFile(join(folder, headerName)));
      } catch {}
      done({ message: stdout, status: error ? error.code : 0, header });
    });
  });
}

/** Runs `program(folder)` on each case in a folder of its own, a few at a time. */
async function runAll(cases, work, label, program) {
  const outcomes = new Array(cases.length);
  let next = 0;
  const lane = async () => {
    for (let i = next++; i < cases.length; i = next++) {
      const folder = join(work, label, String(i));
      await mkdir(folder, { recursive: true });
      await writeFile(join(folder, cases[i].name), cases[i].bytes);
      outcomes[i] = await program(folder, cases[i]);
    }
  };
  await Promise.all(Array.from({ length: 6 }, lane));
  return outcomes;
}

const crlf = (bytes) => Uint8Array.from(Array.from(bytes).flatMap((b) => (b === 0x0a ? [0x0d, 0x0a] : [b])));
const asText = (bytes) => (bytes === null ? null : new TextDecoder('latin1').decode(bytes));

let module;
let work;
const cases = bitmapCases();

before(async () => {
  module = await loadModule();
  work = await mkdtemp(join(tmpdir(), 'norvane-module-'));
});
after(async () => {
  await rm(work, { recursive: true, force: true });
});

describe('the module gives the native bytes', () => {
  let native;
  before(async () => {
    native = await runAll(cases, work, 'native', (folder, { name }) =>
      runProgram(nativeExe, [name], folder, module.outputNames(name).fileName),
    );
  });

  test('with LF, for every case of the table', () => {
    for (const [i, { name, bytes }] of cases.entries()) {
      const result = module.convert(name, bytes.slice(), 'lf');
      assert.equal(result.message, native[i].message, name);
      assert.equal(result.ok, native[i].status === 0, name);
      assert.equal(asText(result.header), asText(native[i].header), name);
    }
  });

  test('with CR LF, a CR before each line end of the LF header', () => {
    for (const [i, { name, bytes }] of cases.entries()) {
      const result = module.convert(name, bytes.slice(), 'crlf');
      assert.equal(result.message, native[i].message, name);
      assert.equal(asText(result.header), native[i].header && asText(crlf(native[i].header)), name);
    }
  });

  test('names derived as the converter derives them', () => {
    const expected = {
      'my.ship.v2.bmp': ['my.h', 'MY'],
      '2fast.bmp': ['2fast.h', '2FAST'],
      'Ünïcødé_ß.bmp': ['Ünïcødé_ß.h', 'ÜNïCøDé_ß'],
      no_extension: ['no_extension.h', 'NO_EXTENSION'],
      '.bmp': ['.h', ''],
      'same.h': ['same.h', 'SAME'],
    };
    for (const [name, [fileName, macroName]] of Object.entries(expected)) {
      const result = module.convert(name, cases.find((c) => c.name === name).bytes.slice());
      assert.deepEqual([result.fileName, result.macroName, result.ok], [fileName, macroName, true], name);
      assert.deepEqual(module.outputNames(name), { fileName, macroName });
    }
  });
});

describe('norvane.exe under Wine', { skip: !windowsBuild && 'no NORVANE_WINDOWS_BUILD' }, () => {
  test('gives the bytes the module gives with CR LF', async () => {
    const exe = join(windowsBuild ?? '', 'norvane.exe');
    const windows = await runAll(cases, work, 'windows', (folder, { name }) =>
      runProgram(join(windowsBuild, 'wine-run'), [exe, name], folder, module.outputNames(name).fileName),
    );
    for (const [i, { name, bytes }] of cases.entries()) {
      const result = module.convert(name, bytes.slice(), 'crlf');
      assert.equal(result.message, windows[i].message, name);
      assert.equal(asText(result.header), asText(windows[i].header), name);
    }
  });
});

test('the golden headers', async () => {
  for (const stem of ['ship24', 'font4']) {
    const bitmap = new Uint8Array(await readFile(join(root, 'examples', `${stem}.bmp`)));
    const golden = await readFile(join(root, 'tests/golden', `${stem}.h`));
    const result = module.convert(`${stem}.bmp`, bitmap);
    assert.deepEqual([result.message, result.fileName, result.macroName], ['Done.', `${stem}.h`, stem.toUpperCase()]);
    assert.equal(asText(result.header), asText(golden));
    // Whatever storage the file system gave it.
    assert.ok(result.header instanceof Uint8Array);
    assert.equal(asText(module.convert(`${stem}.bmp`, bitmap, 'crlf').header), asText(crlf(golden)));
  }
});

test('a pixel array larger than the module can use is refused, and the module goes on', () => {
  // 4 GiB less a byte, the largest file a BMP's sizes can describe, and a
  // pixel array one byte past the largest buffer the module can fill. The
  // arrays are never written beyond their headers, so the system gives them
  // no memory.
  const width = 16384;
  for (const size of [2 ** 32 - 1, 54 + module.largestBuffer + 1]) {
    const huge = new Uint8Array(size);
    huge.set([0x42, 0x4d]);
    put32(huge, BF_SIZE, size);
    put32(huge, BF_OFF_BITS, 54);
    put32(huge, BI_SIZE, 40);
    put32(huge, BI_WIDTH, width);
    put32(huge, BI_HEIGHT, Math.floor((size - 54) / (width * 3)));
    put16(huge, BI_BIT_COUNT, 24);
    put32(huge, BI_SIZE_IMAGE, size - 54);
    const result = module.convert('huge.bmp', huge);
    assert.deepEqual([result.message, result.ok, result.outOfMemory, result.header],
      [module.noMemoryMessage, false, true, null], String(size));
  }
  assert.equal(module.noMemoryMessage, 'Not enough memory to read BMP data!');
  assert.equal(module.convert('ship.bmp', cases[1].bytes.slice()).message, 'Done.');
});

test('calls that are not for the converter are refused before it runs', () => {
  const bytes = cases[0].bytes;
  for (const name of ['', '.', '..', 'a/b.bmp', 'nul\0.bmp', 42]) {
    assert.throws(() => module.convert(name, bytes.slice()), TypeError, String(name));
  }
  assert.throws(() => module.convert('a.bmp', bytes.slice(), 'cr'), TypeError);
  assert.throws(() => module.convert('a.bmp', Array.from(bytes)), TypeError);
});
