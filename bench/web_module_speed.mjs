// Times the WebAssembly module's conversion of one 4096 x 4096 24-bit bitmap
// of random pixels under Node: module.convert(), the call the page's worker
// makes, from the bitmap's bytes to the header's. Given two builds of the
// module (say one with SIMD128 and one configured with NORVANE_SCALAR=ON) it
// times them in turn and prints both medians and their ratio; the last lines
// are NAME=VALUE pairs for scripts.
//
//   node bench/web_module_speed.mjs MODULE_JS [OTHER_MODULE_JS] [RUNS]
//
// MODULE_JS is a build's norvane_module.js (build/web/norvane_module.js);
// RUNS defaults to 7, after one warm-up each.
import { createRequire } from 'node:module';
import { resolve } from 'node:path';
import { performance } from 'node:perf_hooks';

const SIDE = 4096;
const args = process.argv.slice(2);
const runs = args.length > 0 && /^\d+$/.test(args[args.length - 1]) ? Number(args.pop()) : 7;
if (args.length < 1 || args.length > 2) {
  console.error('usage: node bench/web_module_speed.mjs MODULE_JS [OTHER_MODULE_JS] [RUNS]');
  process.exit(2);
}

function randomBitmap24(side) {
  const stride = Math.floor((side * 24 + 31) / 32) * 4;
  const bytes = new Uint8Array(54 + stride * side);
  const view = new DataView(bytes.buffer);
  bytes[0] = 0x42;
  bytes[1] = 0x4d;
  view.setUint32(2, bytes.length, true);
  view.setUint32(10, 54, true);
  view.setUint32(14, 40, true);
  view.setInt32(18, side, true);
  view.setInt32(22, side, true);
  view.setUint16(26, 1, true);
  view.setUint16(28, 24, true);
  view.setUint32(34, stride * side, true);
  let state = 0x2545f491;
  for (let i = 54; i < bytes.length; i++) {
    state ^= state << 13;
    state ^= state >>> 17;
    state ^= state << 5;
    bytes[i] = state & 0xff;
  }
  return bytes;
}

const require = createRequire(import.meta.url);
const modules = args.map((path) => ({ path, module: require(resolve(path))(), times: [] }));
const bitmap = randomBitmap24(SIDE);

function convertOnce(entry) {
  const start = performance.now();
  const result = entry.module.convert('big24.bmp', bitmap.slice());
  const seconds = (performance.now() - start) / 1000;
  if (!result.ok) throw new Error(`${entry.path}: ${result.message}`);
  return { seconds, header: result.header };
}

const headers = modules.map((entry) => Buffer.from(convertOnce(entry).header));
if (headers.length === 2 && !headers[0].equals(headers[1])) {
  console.error('the two modules give different headers');
  process.exit(1);
}
for (let i = 0; i < runs; i++) {
  for (const entry of modules) entry.times.push(convertOnce(entry).seconds);
}
const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const mid = sorted.length >> 1;
  return sorted.length % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
};
console.log(`medians of ${runs} conversions of a ${SIDE} x ${SIDE} 24-bit bitmap each`);
modules.forEach((entry, i) => console.log(`module_${i}_seconds=${median(entry.times).toFixed(4)}  (${entry.path})`));
if (modules.length === 2) {
  console.log(`ratio_0_to_1=${(median(modules[0].times) / median(modules[1].times)).toFixed(4)}`);
}
