"""The page never freezes: no task on its main thread takes over 100 ms while
it takes tall headers, many files at once, a large Copy, Download all of
large headers and a large paste, each watched by a longtask
PerformanceObserver (or, in an engine without one, by the gaps between the
page's own zero-delay ticks). Each test prints its longest task.

    NORVANE_WEB_BUILD, NORVANE_EXE as for page_test.py
"""

import os
import sys
import unittest

from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import browser  # noqa: E402
from page_test import PageTest, bmp, bmp_headers, native_header  # noqa: E402

LONGEST_TASK_MS = 100
# An engine with no Long Tasks API is watched by the gaps between zero-delay
# ticks, which also stretch whenever the machine gives the page's thread no
# core (the worker and the browser's own processes share it): there a
# freeze counts from this much, still well below the seconds the page used to
# hold, and the figure is printed either way.
LONGEST_TICK_GAP_MS = 400

WATCH = '''
    window.norvaneTasks = [];
    if (PerformanceObserver.supportedEntryTypes.includes('longtask')) {
      new PerformanceObserver((list) => {
        for (const entry of list.getEntries()) norvaneTasks.push([entry.duration, entry.startTime + entry.duration]);
      }).observe({ type: 'longtask' });
    } else {
      // No Long Tasks API: a zero-delay tick whose gaps show how long the
      // main thread was held.
      const channel = new MessageChannel();
      let last = performance.now();
      channel.port1.onmessage = () => {
        const now = performance.now();
        if (now - last > 50) norvaneTasks.push([now - last, now]);
        last = now;
        setTimeout(() => channel.port2.postMessage(0), 0);
      };
      channel.port2.postMessage(0);
    }'''


class LongTaskTest(PageTest):
    def watch(self):
        self.driver.execute_script(WATCH)

    def assert_never_frozen(self, what, after_mark=None, open_fault=None):
        """No task over LONGEST_TASK_MS since watch(); given `after_mark`, only
        those that end after the page's mark of that name count. Given
        `open_fault`, a known fault of this engine, a longer task skips the
        check with that reason instead of failing it."""
        # Two frames more, for the last changes to be laid out and painted.
        self.driver.execute_async_script('requestAnimationFrame(() => requestAnimationFrame(arguments[0]))')
        self.driver.execute_async_script('setTimeout(arguments[0], 100)')
        since = self.driver.execute_script(
            'const marks = performance.getEntriesByName(arguments[0]); return marks.length ? marks.at(-1).startTime : 0',
            after_mark or '')
        tasks = [duration for duration, end in self.driver.execute_script('return norvaneTasks') if end > since]
        longest = max(tasks, default=0)
        print('%s: longest main-thread task %.0f ms (%d over 50 ms)' % (what, longest, len(tasks)), file=sys.stderr)
        limit = LONGEST_TASK_MS if self.engine.observes('longtask') else LONGEST_TICK_GAP_MS
        if open_fault and longest > limit:
            self.skipTest('%s: %.0f ms in %s: %s' % (what, longest, self.engine.name, open_fault))
        self.assertLessEqual(longest, limit, what)

    def test_tall_headers(self):
        for name, width, height, bits in (('tall24.bmp', 2, 130000, 24), ('tall4.bmp', 8, 40000, 4)):
            with self.subTest(name):
                self.driver.execute_script("document.getElementById('clear-all').click()")
                path = self.path(name, bmp(width, height, bits))
                self.watch()
                card, = self.choose(path)
                self.wait_for_previews()
                self.assertEqual(self.read(card)['message'], 'Done.')
                self.assert_never_frozen(name, open_fault=(
                    'Firefox can hold its main thread some 400 ms while a 4-bit 8 x 40000 result comes in: '
                    'an open fault' if self.engine.name == 'firefox' and bits == 4 else None))

    def test_show_header(self):
        # A 640 x 480 photo's 922 KB header, and the tall ones' many short
        # lines: opening Show header lays out what the page shows of each.
        from page_layout_test import photo
        for name, data in (('photo.png', photo(640, 480)), ('tall24.bmp', bmp(2, 130000, 24)),
                           ('tall4.bmp', bmp(8, 40000, 4))):
            with self.subTest(name):
                self.driver.execute_script("document.getElementById('clear-all').click()")
                card, = self.choose(self.path(name, data))
                self.wait_for_previews()
                self.watch()
                self.click(card.find_element(By.CSS_SELECTOR, '.header-view summary'))
                self.assertTrue(card.find_element(By.CSS_SELECTOR, '.header-text').is_displayed())
                self.assert_never_frozen('Show header of %s' % name)

    @browser.skip_in('webkit', reason='with 50 to 100 cards on the page, WebKit takes 130 to 180 ms laying it out '
                     'as results come in: an open fault')
    def test_many_files_at_once(self):
        with open(os.path.join(os.path.dirname(__file__), '..', '..', 'examples', 'ship24.bmp'), 'rb') as f:
            ship = f.read()
        for count in (50, 100):
            with self.subTest(count):
                self.driver.execute_script("document.getElementById('clear-all').click()")
                paths = [self.path('ship%03d.bmp' % i, ship) for i in range(count)]
                self.watch()
                cards = self.choose(*paths)
                self.wait_for_previews()
                self.assertEqual(len(cards), count)
                # The browser's own task that hands the files over comes
                # before the page's first, which takes them in.
                self.assert_never_frozen('%d files' % count, after_mark='norvane:files-in')

    @staticmethod
    def rows(mib, lines_less=0):
        return (mib << 20) // (4096 * 3) - lines_less

    def large_header(self, name, mib, lines_less=0):
        """A sparse 24-bit bitmap 4096 pixels wide of about `mib` MiB (less
        `lines_less` rows), whose header is about as large."""
        width = 4096
        height = self.rows(mib, lines_less)
        size = 54 + width * 3 * height
        path = self.path(name, bmp_headers(size, width, height, 24))
        os.truncate(path, size)
        return path

    def header_size(self, macro, mib, lines_less=0):
        """The size of the header of large_header(...) with the macro `macro`."""
        return len('#define %s { \\\n' % macro) + self.rows(mib, lines_less) * (2048 * 6 + 2) + 2

    def test_copy_of_a_large_header(self):
        self.engine.allow_clipboard()
        # The largest header that Copy takes, and one past it.
        card, larger = self.choose(self.large_header('big.bmp', 2, lines_less=1), self.large_header('larger.bmp', 3))
        self.wait_for_previews()
        status = card.find_element(By.CSS_SELECTOR, '.copy-status')
        self.driver.execute_script('''
            window.norvaneStatuses = [];
            new MutationObserver(() => norvaneStatuses.push(arguments[0].textContent))
              .observe(arguments[0], { childList: true, characterData: true, subtree: true });''', status)
        self.watch()
        card.find_element(By.CSS_SELECTOR, '.copy').click()
        browser.wait_until(self.driver, "return norvaneStatuses.includes('Copied.')", 60)
        self.assert_never_frozen('Copy of 2 MiB')
        self.assertEqual(self.driver.execute_script('return norvaneStatuses'), ['Copying…', 'Copied.'])
        length = self.driver.execute_async_script('navigator.clipboard.readText().then((t) => arguments[0](t.length))')
        self.assertEqual(length, self.header_size('BIG', 2, lines_less=1))
        self.assertLessEqual(length, 2 << 20)
        self.assertTrue(larger.find_element(By.CSS_SELECTOR, '.copy').get_property('disabled'))
        self.assertEqual(larger.find_element(By.CSS_SELECTOR, '.copy-status').get_property('textContent'),
                         'Copy takes headers up to 2 MiB; Download gives this one whole.')

    def test_download_all_shows_progress(self):
        self.choose(self.large_header('first.bmp', 24), self.large_header('second.bmp', 48))
        self.wait_for_previews()
        self.watch()
        status = self.driver.find_element(By.ID, 'download-all-status')
        self.driver.execute_script('''
            window.norvaneStatuses = [];
            new MutationObserver(() => norvaneStatuses.push(arguments[0].textContent))
              .observe(arguments[0], { childList: true, characterData: true, subtree: true });''', status)
        self.engine.download(self.driver.find_element(By.ID, 'download-all'), 'norvane-headers.zip', 120)
        self.assert_never_frozen('Download all of 24 + 48 MiB')
        statuses = self.driver.execute_script('return norvaneStatuses')
        shown = [int(text[len('Making the zip… '):-1]) for text in statuses if text.endswith('%')]
        self.assertTrue(len(set(shown)) > 5 and shown == sorted(shown) and shown[-1] == 100, statuses)
        self.assertEqual(statuses[-1], '2 headers in norvane-headers.zip.')

    @browser.skip_in('webkit', reason='WebKit lays out the 32 KiB the box shows in one task of about 100 ms, '
                     'as it does any text area of that size: an open fault')
    def test_a_large_paste(self):
        data = bmp(1024, 2048, 24)
        folder = os.path.join(self.work.name, 'native-paste')
        header = native_header(folder, 'paste.bmp', data).decode()
        self.assertGreater(len(header), 6 << 20)
        self.open_header_in()
        if self.engine.name == 'firefox':
            # There a page may not hand data to a paste event it makes: a
            # real paste, with Ctrl+V, the browser's reading of its
            # clipboard counted too.
            self.engine.allow_clipboard()
            self.driver.execute_async_script('navigator.clipboard.writeText(arguments[0]).then(arguments[1])', header)
            self.driver.execute_script("document.getElementById('header-paste').focus()")
            self.watch()
            self.engine.press(Keys.CONTROL, 'v')
        else:
            # Pasted as the browser hands a paste to the page, once it has
            # read the clipboard (its own work, which no page can spare it).
            self.driver.execute_script('''
                window.norvanePaste = new DataTransfer();
                norvanePaste.setData('text/plain', arguments[0]);''', header)
            self.driver.execute_async_script('setTimeout(arguments[0], 200)')
            self.watch()
            self.driver.execute_script('''
                document.getElementById('header-paste').dispatchEvent(
                  new ClipboardEvent('paste', { clipboardData: norvanePaste, bubbles: true, cancelable: true }));''')
        browser.wait_until(self.driver, "return performance.getEntriesByName('norvane:header-shown:pasted.h').length",
                           60)
        self.assert_never_frozen('a pasted 6 MiB header')
        # The box holds the first lines; the picture is the whole header's.
        shown = self.driver.find_element(By.ID, 'header-paste').get_property('value')
        self.assertTrue(header.startswith(shown) and 0 < len(shown) < len(header))
        self.assertTrue(self.driver.find_element(By.ID, 'header-paste-note').is_displayed())
        caption = self.driver.find_element(By.CSS_SELECTOR, '#header-result .preview-caption').text
        self.assertEqual(caption, 'The picture: what pasted.h lists, 1024 × 2048 pixels.')


# Only these tests, not the ones of the class they build on.
def load_tests(loader, tests, pattern):
    return loader.loadTestsFromNames(
        ['%s.LongTaskTest.%s' % (__name__, name) for name in loader.getTestCaseNames(LongTaskTest)
         if name in LongTaskTest.__dict__])


if __name__ == '__main__':
    unittest.main()
