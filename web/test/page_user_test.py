"""What a user of norvane.html meets beyond the bytes: stale work cancelled,
results announced and shown where the user acted, refusals that say why,
names that neither overflow their card nor turn the text around them, and
the names the page saves under.

    NORVANE_WEB_BUILD, NORVANE_EXE as for page_test.py
"""

import io
import os
import struct
import sys
import unittest
import zipfile
import zlib

from selenium.webdriver.common.by import By

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import browser  # noqa: E402
from page_test import ROOT, PageTest, bmp, bmp_headers, native_header  # noqa: E402

SHIP = os.path.join(ROOT, 'examples', 'ship24.bmp')


def grey_png(width, height):
    """A valid 1-bit greyscale PNG, all black, of any size: small on disk."""
    def chunk(kind, data):
        return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data))
    row = b'\0' * (1 + (width + 7) // 8)
    packer = zlib.compressobj(9)
    data = b''.join(packer.compress(row) for _ in range(height)) + packer.flush()
    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', width, height, 1, 0, 0, 0, 0)) +
            chunk(b'IDAT', data) + chunk(b'IEND', b''))


def webp_header(width, height):
    """The first 30 bytes of an extended WebP picture of any size: what the
    page reads its size from."""
    chunk = struct.pack('<I', 0) + (width - 1).to_bytes(3, 'little') + (height - 1).to_bytes(3, 'little')
    return b'RIFF' + struct.pack('<I', 4 + 8 + len(chunk)) + b'WEBP' + b'VP8X' + struct.pack('<I', len(chunk)) + chunk


# Every phase each card shows, with its time: { name, phase, at }, a
# result's as 'done'. norvaneWhen(name, phase) resolves, in the task that
# shows it, once the card of `name` has shown `phase`.
PHASE_LOG = '''
  if (window.norvanePhases) return;
  const log = window.norvanePhases = [];
  const shown = new Map();
  const waiting = [];
  const note = () => {
    const at = performance.now();
    for (const card of document.querySelectorAll('.result')) {
      const name = card.querySelector('.source-name').textContent;
      const phase = card.querySelector('.progress').hidden ? 'done' : card.querySelector('.phase').textContent;
      if (shown.get(card) === phase) continue;
      shown.set(card, phase);
      log.push({ name, phase, at });
    }
    for (const w of waiting.splice(0)) {
      if (log.some((e) => e.name === w.name && e.phase === w.phase)) w.resolve(); else waiting.push(w);
    }
  };
  new MutationObserver(note).observe(document.getElementById('result-list'),
    { subtree: true, childList: true, characterData: true, attributes: true, attributeFilter: ['hidden'] });
  window.norvaneWhen = (name, phase) => new Promise((resolve) => {
    waiting.push({ name, phase, resolve });
    note();
  });'''


# Each piece of a chosen file that the page's own thread asks for: { name, at }.
PIECE_LOG = '''
  if (window.norvanePieces) return;
  const pieces = window.norvanePieces = [];
  const slice = Blob.prototype.slice;
  Blob.prototype.slice = function (...args) {
    if (this instanceof File) pieces.push({ name: this.name, at: performance.now() });
    return slice.apply(this, args);
  };'''


class UserTest(PageTest):
    def marks(self, prefix):
        return self.driver.execute_script(
            "return performance.getEntriesByType('mark').filter((m) => m.name.startsWith(arguments[0])).length", prefix)

    def big_bitmap(self, name, mib):
        width = 4096
        height = (mib << 20) // (width * 3)
        size = 54 + width * 3 * height
        path = self.path(name, bmp_headers(size, width, height, 24))
        os.truncate(path, size)
        return path

    def narrow(self):
        self.engine.set_viewport(360, 800)

    def test_clear_and_new_settings_cancel_stale_work(self):
        # Five line-end changes at once with a large file: only the last is
        # converted; the conversion each change made stale never ends.
        card, = self.choose(self.big_bitmap('large.bmp', 96))
        before = self.marks('norvane:download-ready:large.bmp')
        self.driver.execute_script('''
            for (const value of ['crlf', 'lf', 'crlf', 'lf', 'crlf']) {
              const radio = document.querySelector(`input[name=line-end][value=${value}]`);
              radio.checked = true;
              radio.dispatchEvent(new Event('change', { bubbles: true }));
            }''')
        self.wait_for_results(1)
        self.wait_for_previews()
        self.assertEqual(self.marks('norvane:download-ready:large.bmp'), before + 1)
        self.assertEqual(self.marks('norvane:cancelled-running:convert:large.bmp'), 4)
        self.assertIn('\\\n', self.read(card)['text'])

        # Cleared while it converts: the large file never comes back, and the
        # next file is converted at once, by a new worker.
        self.driver.find_element(By.ID, 'file-input').send_keys(self.big_bitmap('second.bmp', 96))
        self.driver.execute_script("document.getElementById('clear-all').click()")
        start = self.driver.execute_script('return performance.now()')
        ship, = self.choose(SHIP)
        took = self.driver.execute_script('return performance.now()') - start
        print('a small file after a cleared 96 MiB one: %.0f ms' % took, file=sys.stderr)
        self.assertEqual(self.marks('norvane:download-ready:second.bmp'), 0)
        self.assertEqual(self.marks('norvane:cancelled-running:convert:second.bmp'), 1)
        self.assertEqual(len(self.driver.find_elements(By.CSS_SELECTOR, '.result')), 1)
        # Its bytes are its own (with CR LF, as set above), whatever was
        # still being read when Clear came.
        with open(SHIP, 'rb') as f:
            expected = native_header(os.path.join(self.work.name, 'native-ship'), 'ship24.bmp', f.read(), 'crlf')
        self.assertEqual(self.download(ship.find_element(By.CSS_SELECTOR, '.download'), 'ship24.h'), expected)

    def phases(self, name):
        """The phases the card of `name` showed, in order: [(phase, ms)]."""
        return [(e['phase'], e['at']) for e in self.driver.execute_script('return window.norvanePhases')
                if e['name'] == name]

    def first(self, name, phase, after=0):
        return next(at for seen, at in self.phases(name) if seen == phase and at >= after)

    def act_when(self, name, phase, action):
        """Clears the page (action 'clear') or changes the line end
        ('line-end') in the task in which the card of `name` first shows
        `phase`; acted(name) is the time it did."""
        self.driver.execute_script('''
            const [name, phase, action] = arguments;
            norvaneWhen(name, phase).then(() => {
              if (action === 'clear') {
                document.getElementById('clear-all').click();
              } else {
                const radio = document.querySelector('input[name=line-end]:not(:checked)');
                radio.checked = true;
                radio.dispatchEvent(new Event('change', { bubbles: true }));
              }
              (window.norvaneActed ??= {})[name] = performance.now();
            });''', name, phase, action)

    def acted(self, name):
        return browser.wait_until(self.driver, 'return window.norvaneActed?.[arguments[0]]', 60, name)

    def test_cancelled_work_gives_way_to_the_next_at_once(self):
        # A stale read stops at its next piece, and a stale conversion ends
        # with its worker: the next file's result comes within half the time
        # that read or conversion takes whole, whether Clear or a new setting
        # made the work stale. (The page reads files only where its worker
        # cannot, in WebKit.)
        self.driver.execute_script(PHASE_LOG)
        self.driver.execute_script(PIECE_LOG)
        self.choose(self.big_bitmap('whole.bmp', 96))
        reading, converting = self.first('whole.bmp', 'Reading the file…'), self.first('whole.bmp', 'Converting…')
        read, conversion = converting - reading, self.first('whole.bmp', 'done', converting) - converting
        self.wait_for_previews()
        steps = [('Converting…', 'clear', conversion), ('Converting…', 'line-end', conversion)]
        if self.engine.name == 'webkit':
            steps.insert(0, ('Reading the file…', 'clear', read))

        def next_file_took(after):
            start = self.first('ship24.bmp', 'Waiting…', after)
            return self.first('ship24.bmp', 'done', start) - start

        # Cleared first with nothing stale: the time it takes to give back
        # the memory of the large conversion is not measured below.
        self.driver.execute_script("document.getElementById('clear-all').click()")
        self.choose(SHIP)
        alone = next_file_took(0)
        took = []
        for n, (phase, action, whole) in enumerate(steps):
            name = 'stale%d.bmp' % n
            self.act_when(name, phase, action)
            self.driver.find_element(By.ID, 'file-input').send_keys(self.big_bitmap(name, 96))
            acted = self.acted(name)
            if action == 'clear':
                self.choose(SHIP)
            else:
                # The small file, chosen first, is converted again first.
                browser.wait_until(self.driver, '''
                    return window.norvanePhases.some((e) => e.name === 'ship24.bmp' && e.phase === 'done' &&
                                                            e.at >= arguments[0]);''', 60, acted)
            pieces = self.driver.execute_script(
                'return norvanePieces.filter((p) => p.name === arguments[0] && p.at >= arguments[1]).length', name, acted)
            took.append((phase, action, next_file_took(acted), whole, pieces))
        seen = ['%s at %s: %.0f ms, of %.0f' % (action, phase, ms, whole) +
                (', %d pieces read after' % pieces if phase == 'Reading the file…' else '')
                for phase, action, ms, whole, pieces in took]
        print('the next file after a stale 96 MiB one (%s), after none %.0f ms; %s' % (
            self.engine.name, alone, '; '.join(seen)), file=sys.stderr)
        for phase, action, ms, whole, pieces in took:
            if phase == 'Reading the file…':
                # At most the piece under way when it went stale.
                self.assertLessEqual(pieces, 1, 'pieces read after Clear')
            self.assertLess(ms, whole / 2, (action, phase))
        self.driver.execute_script("document.getElementById('clear-all').click()")

    def test_each_result_is_announced_and_shown_where_the_user_acted(self):
        self.narrow()
        eight_bit = bytearray(bmp(4, 2, 4))
        eight_bit[28] = 8
        files = [SHIP, self.path('notes.txt', b'not a bitmap'), self.path('one.bmp', bmp(1, 1, 24)),
                 self.path('huge.png', grey_png(30000, 30000)), self.path('huge.webp', webp_header(30000, 30000))]
        cards = self.choose(*files)
        self.wait_for_previews()
        log = [p.get_property('textContent') for p in self.driver.find_elements(By.CSS_SELECTOR, '#announcements p')]
        # The picture library's refusal of a picture over its cap, read from
        # the file's header, and the page's of a WebP picture over the same
        # cap, before the browser decodes it: each with the size and the cap.
        cap = 'huge.png: 30000 by 30000 pixels, over the size cap of 67108864 pixels (8192 by 8192)'
        limit = 'This picture is 30000 × 30000 pixels, too large for the page to decode: it takes pictures of up to ' \
                '67,108,864 pixels (8192 × 8192).'
        self.assertEqual(sorted(log), sorted(['ship24.bmp: Done.', 'notes.txt: Not an BMP file!', 'one.bmp: Done.',
                                              cap, 'huge.webp: ' + limit]))
        self.assertEqual(self.driver.find_element(By.ID, 'announcements').get_attribute('role'), 'log')
        # Beside the file input, in view: how it went, and the way to the results.
        status = self.driver.find_element(By.ID, 'intake-status')
        self.assertEqual(status.text, '5 results below: 2 headers, 2 refused, 1 failed. Go to the results')
        top, bottom = self.driver.execute_script(
            'const r = arguments[0].getBoundingClientRect(); return [r.top, r.bottom];', status)
        self.assertTrue(0 <= top and bottom <= 800, (top, bottom))
        # The failed card says why and shows no empty names; the refused one
        # keeps its names.
        # (The text as it stands: a card out of view is not laid out, and
        # Firefox's driver gives such a card no rendered text.)
        self.assertEqual(cards[4].find_element(By.CSS_SELECTOR, '.note').get_property('textContent'), limit)
        self.assertFalse(cards[4].find_element(By.CSS_SELECTOR, '.names').is_displayed())
        self.assertTrue(cards[1].find_element(By.CSS_SELECTOR, '.names').is_displayed())
        self.assertEqual(cards[3].find_element(By.CSS_SELECTOR, '.message').get_property('textContent'), cap)
        # A picture that lists no pixels: the library's refusal, no zoom.
        self.assertFalse(cards[2].find_element(By.CSS_SELECTOR, '.zoom').is_displayed())
        self.assertEqual(cards[2].find_element(By.CSS_SELECTOR, '.preview-message').get_property('textContent'),
                         'one.bmp: empty picture: the rows hold no pixels')
        # Each zoom slider is named for its file.
        self.assertEqual(cards[0].find_element(By.CSS_SELECTOR, '.zoom').get_attribute('aria-label'), 'Zoom of ship24.bmp')

    def test_a_very_wide_row_shows_some_constants(self):
        row = 400000 * 3
        card, = self.choose(self.path('wide.bmp', bmp_headers(54 + row, 400000, 1, 24) + bytes(row)))
        self.assertTrue(self.read(card)['text'].startswith('#define WIDE { \\\n0x00, 0x00, '))
        self.assertTrue(card.find_element(By.CSS_SELECTOR, '.cut-note').get_property('textContent').startswith(
            'Showing the first 1 line and part of the next ('))

    def test_names_wrap_keep_their_direction_and_save_safely(self):
        self.narrow()
        long_name = 'player_walk_cycle_frames_01_to_16_v2.bmp'
        turned = '\u202egnp.bmp'
        stem = 'n' * 250
        with open(SHIP, 'rb') as f:
            ship = f.read()
        folder = os.path.join(self.work.name, 'names')
        os.makedirs(folder)
        paths = []
        for name in (long_name, turned, stem + '.bmp', 'con.bmp', 'x.bmp'):
            with open(os.path.join(folder, name), 'wb') as f:
                f.write(ship)
            paths.append(os.path.join(folder, name))
        cards = self.choose(*paths)
        self.wait_for_previews()
        # Nothing sticks out of its card (the picture scrolls in its frame).
        over = self.driver.execute_script('''
            return [...document.querySelectorAll('.result')].flatMap((card) => {
              const right = card.getBoundingClientRect().right;
              return [...card.querySelectorAll('*')].filter((e) => e.getClientRects().length > 0
                && !e.closest('.preview-space')
                && e.getBoundingClientRect().right > right + 0.5).map((e) => e.outerHTML.slice(0, 80));
            });''')
        self.assertEqual(over, [])
        # The turned name turns only itself, wherever it is shown.
        isolated = self.driver.execute_script('''
            const card = arguments[0];
            const style = (e) => getComputedStyle(e).unicodeBidi;
            const bdi = (e) => [...e.querySelectorAll('bdi')].map((b) => b.textContent);
            return [style(card.querySelector('.source-name')), style(card.querySelector('.file-name')),
                    bdi(card.querySelector('.header-label')), bdi(card.querySelector('.preview-caption')),
                    bdi(document.querySelector('#announcements p:nth-child(2)'))];''', cards[1])
        self.assertEqual(isolated, ['isolate', 'isolate', ['\u202egnp.h'], [turned, '\u202egnp.h'], [turned]])

        # Single downloads take the zip's rules: shortened, and no device name.
        self.engine.reset()
        def link(card, selector='.download'):
            found = card.find_element(By.CSS_SELECTOR, selector)
            self.driver.execute_script('arguments[0].scrollIntoView()', found)
            return found

        short = 'n' * 238 + '.h'
        self.assertEqual(cards[2].find_element(By.CSS_SELECTOR, '.saved-name').get_property('textContent'),
                         'Saves as ' + short)
        self.assertTrue(self.download(link(cards[3]), 'con_.h').startswith(
            b'#define CON {'))
        self.assertTrue(self.download(link(cards[2]), short).startswith(
            b'#define ' + b'N' * 250 + b' {'))
        archive = self.download(link(self.driver, '#download-all'), 'norvane-headers.zip')
        with zipfile.ZipFile(io.BytesIO(archive)) as z:
            self.assertEqual(z.namelist(), ['player_walk_cycle_frames_01_to_16_v2.h', '\u202egnp.h', short, 'con_.h',
                                            'x.h'])


# Only these tests, not the ones of the class they build on.
def load_tests(loader, tests, pattern):
    return loader.loadTestsFromNames(
        ['%s.UserTest.%s' % (__name__, name) for name in loader.getTestCaseNames(UserTest)
         if name in UserTest.__dict__])


if __name__ == '__main__':
    unittest.main()
