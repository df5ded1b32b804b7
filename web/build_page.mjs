// Builds norvane.html, a page that needs no other file: its styles, its
// script and the worker's script (the compiled module first, with the wasm
// inside it) are all written into it.
//
//   node build_page.mjs MODULE_JS OUTPUT_HTML

import { readFile, writeFile } from 'node:fs/promises';
import { createRequire } from 'node:module';
import { dirname, join, relative, resolve, sep } from 'node:path';
import { fileURLToPath } from 'node:url';

import { build } from 'esbuild';

const here = dirname(fileURLToPath(import.meta.url));
const [modulePath, outputPath] = process.argv.slice(2);
if (!modulePath || !outputPath) {
  console.error('usage: node build_page.mjs MODULE_JS OUTPUT_HTML');
  process.exit(2);
}

const bundled = {
  bundle: true,
  format: 'iife',
  minify: true,
  target: ['chrome100', 'firefox102', 'safari16'],
  write: false,
  absWorkingDir: here,
  logLevel: 'warning',
};

// The page's modules and the worker's import their own side's and those in
// src/shared/, which import only each other: what both sides use is shared.
const sideOf = (path) => relative(join(here, 'src'), path).split(sep)[0];
const ownSides = {
  name: 'own-sides',
  setup(builder) {
    builder.onResolve({ filter: /^\./ }, ({ path, importer, kind }) => {
      if (kind === 'entry-point') return undefined;
      const from = sideOf(importer);
      const to = sideOf(resolve(dirname(importer), path));
      if (to === from || (to === 'shared' && from !== 'shared')) return undefined;
      const rule = from === 'shared' ? 'a shared module imports only shared ones'
        : 'what the page and the worker both use goes in src/shared/';
      return { errors: [{ text: `${relative(here, importer)} imports ${path}: ${rule}` }] };
    });
  },
};

async function bundle(entry, plugins = []) {
  const result = await build({ ...bundled, entryPoints: [entry], plugins: [ownSides, ...plugins] });
  return result.outputFiles[0].text;
}

// The worker: the module's factory, then the code that uses it.
const workerSource = `${await readFile(modulePath, 'utf8')}\n${await bundle('src/worker/main.js')}`;

// The page's script takes the worker's as a string.
const workerSourcePlugin = {
  name: 'worker-source',
  setup(builder) {
    builder.onResolve({ filter: /^norvane:worker-source$/ }, ({ path }) => ({ path, namespace: 'norvane' }));
    builder.onLoad({ filter: /.*/, namespace: 'norvane' }, () => ({ contents: workerSource, loader: 'text' }));
  },
};
const script = await bundle('src/page/main.js', [workerSourcePlugin]);
const style = await readFile(join(here, 'src/page/style.css'), 'utf8');

// Text inside <script> and <style> ends at the first "</script" or
// "</style", and "<!--" there changes how the rest is read.
for (const [text, forbidden] of [
  [script, /<\/script|<!--/i],
  [style, /<\/style|<!--/i],
]) {
  const found = forbidden.exec(text);
  if (found) throw new Error(`"${found[0]}" would end the inlined text early (at ${found.index})`);
}

// The licences of the libraries built into the page travel with it: the
// sections of THIRD_PARTY_NOTICES whose "Used by" names the page (of esbuild,
// the page holds the few helpers it writes into a bundle; of Emscripten, the
// runtime and libraries it links into the module).
const notices = [];
const rule = `\n${'='.repeat(72)}\n`;
const sections = (await readFile(join(here, '..', 'THIRD_PARTY_NOTICES'), 'utf8')).split(rule).slice(1);
for (const section of sections) {
  const blank = section.indexOf('\n\n');
  const fields = section.slice(0, blank);
  const field = (name) => new RegExp(`^${name}: (.*)$`, 'm').exec(fields)?.[1] ?? '';
  if (!field('Used by').split(', ').includes('norvane.html')) continue;
  notices.push(`${field('Name')} ${field('Version')}\n\n${section.slice(blank + 2).trim()}`);
}
if (notices.length === 0) throw new Error('THIRD_PARTY_NOTICES names no library of norvane.html');
const noticeText = notices.join('\n\n----\n\n');
if (noticeText.includes('-->')) throw new Error('a licence text would end its comment early');

// The Colours choices, from the module's one list of modes, the first the
// default; their label names the --colours flag.
const built = await createRequire(import.meta.url)(resolve(modulePath))();
const escaped = (text) => text.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;').replace(/"/g, '&quot;');
const colourChoices = built.colourModeChoices().map(({ name, title }, i) =>
  `<option value="${escaped(name)}"${i === 0 ? ' selected' : ''}>${escaped(title)}</option>`);

let page = await readFile(join(here, 'src/page/index.html'), 'utf8');
for (const [marker, text] of [
  ['<!--@norvane:colour-choices@-->', colourChoices.join('\n          ')],
  ['/*@norvane:style@*/', style],
  ['/*@norvane:script@*/', script],
]) {
  if (!page.includes(marker)) throw new Error(`index.html lacks ${marker}`);
  // A function, so that "$" in the text is taken as it is.
  page = page.replace(marker, () => text);
}
page += `<!--\nThe page holds these libraries:\n\n${noticeText}\n-->\n`;
await writeFile(outputPath, page);
