// Debian's Firefox, headless, driven over WebDriver BiDi by puppeteer-core,
// for the page's Python tests: one JSON request a line on stdin, one JSON
// reply a line on stdout ({ value } or { error }). Elements travel as
// { element: n }, the page keeps the element itself. firefox_driver.py is the
// other end.
//
//   node firefox_bridge.mjs FIREFOX DOWNLOAD_FOLDER PROXY_PORT

import { createInterface } from 'node:readline';

import puppeteer from 'puppeteer-core';

const [firefox, downloads, proxyPort] = process.argv.slice(2);

const browser = await puppeteer.launch({
  browser: 'firefox',
  executablePath: firefox,
  headless: true,
  // Whatever the tests do, the browser's own window stays out of the way.
  args: ['--width=1000', '--height=1200'],
  // Without it, a release build ignores the settings server named below.
  env: { ...process.env, MOZ_REMOTE_SETTINGS_DEVTOOLS: '1' },
  extraPrefsFirefox: {
    // Downloads go to one folder, under the names the page gives, unasked.
    'browser.download.folderList': 2,
    'browser.download.dir': downloads,
    'browser.download.useDownloadDir': true,
    'browser.download.always_ask_before_handling_new_types': false,
    'browser.download.start_downloads_in_tmp_dir': false,
    // Every request for the network goes to the tests' recording proxy, the
    // local ones too, and no name is looked up ahead.
    'network.proxy.type': 1,
    'network.proxy.http': '127.0.0.1',
    'network.proxy.http_port': Number(proxyPort),
    'network.proxy.ssl': '127.0.0.1',
    'network.proxy.ssl_port': Number(proxyPort),
    'network.proxy.allow_hijacking_localhost': true,
    'network.proxy.no_proxies_on': '',
    'network.dns.disablePrefetch': true,
    'network.prefetch-next': false,
    // No settings fetched for the browser's own use.
    'services.settings.server': 'data:,#no-remote-settings',
    // The page's Copy and the tests' pasting use the clipboard without asking.
    'dom.events.testing.asyncClipboard': true,
  },
});
const [page] = await browser.pages();
await page.setViewport({ width: 1000, height: 1200 });

const elements = [];
const toPage = (value) => (value && typeof value === 'object' && 'element' in value ? elements[value.element] : value);
const fromPage = (handle) => ({ element: elements.push(handle) - 1 });

// A function body in WebDriver's terms: its arguments in `arguments`, and an
// asynchronous one calls the last of them with its result. Made here, so that
// the page's own policy, which forbids making code from text, never sees it.
const syncScript = (body) => new Function(body);
const asyncScript = (body) => new Function(`const args = [...arguments];
  return new Promise((resolve) => { (function () { ${body} }).apply(this, [...args, resolve]); });`);

const operations = {
  async get({ url }) {
    elements.length = 0;
    await page.goto(url);
  },
  async script({ body, args, isAsync }) {
    return page.evaluate((isAsync ? asyncScript : syncScript)(body), ...args.map(toPage));
  },
  async find({ selector, within }) {
    const handles = await (within ? toPage(within) : page).$$(selector);
    return handles.map(fromPage);
  },
  async click({ element }) {
    await toPage(element).click();
  },
  async setFiles({ element, paths }) {
    await toPage(element).uploadFile(...paths);
  },
  async select({ element, value }) {
    await toPage(element).select(value);
  },
  async focus({ element }) {
    await toPage(element).focus();
  },
  // Keys as puppeteer names them, pressed in turn with `modifiers` held.
  async keys({ keys, modifiers }) {
    for (const modifier of modifiers) await page.keyboard.down(modifier);
    for (const key of keys) await page.keyboard.press(key);
    for (const modifier of [...modifiers].reverse()) await page.keyboard.up(modifier);
  },
  async type({ text }) {
    await page.keyboard.type(text);
  },
  async elementScreenshot({ element }) {
    return toPage(element).screenshot({ encoding: 'base64' });
  },
  async screenshot({ path }) {
    await page.screenshot({ path, fullPage: false });
  },
  async viewport({ width, height }) {
    await page.setViewport({ width, height });
  },
  async quit() {
    await browser.close();
    process.exit(0);
  },
};

const write = (reply) => process.stdout.write(`${JSON.stringify(reply)}\n`);
// One request at a time, in order: the tests wait for each reply.
let queue = Promise.resolve();
for await (const line of createInterface({ input: process.stdin })) {
  const { op, ...args } = JSON.parse(line);
  queue = queue.then(async () => {
    try {
      write({ value: (await operations[op](args)) ?? null });
    } catch (error) {
      write({ error: String(error?.message ?? error) });
    }
  });
}
await queue;
await browser.close();
