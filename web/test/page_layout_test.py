"""Where norvane.html puts things, as a user sees them: the results beside
the controls on a wide screen and under the drop target on a narrow one,
nothing wider than a phone's screen, reruns that move no card, and Download
a real button.

    NORVANE_WEB_BUILD, NORVANE_EXE as for page_test.py
"""

import os
import sys
import unittest

from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import browser  # noqa: E402
from page_test import ROOT, PageTest, bmp, png  # noqa: E402

SHIP = os.path.join(ROOT, 'examples', 'ship24.bmp')

# Each card's top and height and the page's scroll, every frame from now on.
WATCH_PLACES = '''
    window.norvanePlaces = [];
    const watch = () => {
      norvanePlaces.push([scrollY, ...[...document.querySelectorAll('.result')].flatMap((card) => {
        const { top, height } = card.getBoundingClientRect();
        return [top + scrollY, height];
      })]);
      window.norvaneWatching = requestAnimationFrame(watch);
    };
    watch();'''


def photo(width, height):
    """A PNG of smooth colours, as a photo has them."""
    rgba = []
    for y in range(height):
        for x in range(width):
            rgba += [x * 255 // width, y * 255 // height, (x + y) * 127 // (width + height), 255]
    return png(width, height, rgba)


class LayoutTest(PageTest):
    def rect(self, element):
        return self.driver.execute_script(
            'const r = arguments[0].getBoundingClientRect(); return [r.left, r.top, r.right, r.bottom];', element)

    def assert_in_view(self, element, what):
        left, top, right, bottom = self.rect(element)
        width, height = self.driver.execute_script('return [innerWidth, innerHeight]')
        self.assertTrue(0 <= left and right <= width and 0 <= top and bottom <= height,
                        '%s at %s, not within %d x %d' % (what, (left, top, right, bottom), width, height))

    def assert_seen_whole(self, card):
        """The preview in `card` is first shown whole: Fit, with nothing to scroll."""
        frame = card.find_element(By.CSS_SELECTOR, '.preview-frame')
        self.assertTrue(card.find_element(By.CSS_SELECTOR, '.zoom-value').text.startswith('Fit'))
        self.assertEqual(*self.driver.execute_script('return [arguments[0].scrollWidth, arguments[0].clientWidth]', frame))
        self.assertEqual(*self.driver.execute_script('return [arguments[0].scrollHeight, arguments[0].clientHeight]', frame))

    def test_at_1280_the_result_is_beside_the_controls(self):
        self.engine.set_viewport(1280, 800)
        card, = self.choose(self.path('photo.png', photo(640, 480)))
        self.wait_for_previews()
        # Both halves of the preview (the picture and what its header
        # holds), their labels, the names and Download are in view without
        # scrolling.
        self.assertEqual(self.driver.execute_script('return scrollY'), 0)
        for part in ('.preview-frame', '.preview-labels', '.download', '.source-name'):
            self.assert_in_view(card.find_element(By.CSS_SELECTOR, part), part)
        self.assert_seen_whole(card)
        self.assertEqual([label.text for label in card.find_elements(By.CSS_SELECTOR, '.preview-labels span')],
                         ['Original', 'Header'])
        controls = self.rect(self.driver.find_element(By.ID, 'settings'))
        self.assertLessEqual(controls[2], self.rect(card)[0])
        # Many results later, the controls and Download all are still in view.
        self.choose(*[SHIP] * 6)
        self.driver.execute_script('scrollTo(0, document.documentElement.scrollHeight)')
        self.assertGreater(self.driver.execute_script('return scrollY'), 0)
        for control in ('file-input', 'download-all', 'clear-all'):
            self.assert_in_view(self.driver.find_element(By.ID, control), control)

    @browser.skip_in('webkit', reason=browser.LIMITS['webkit']['narrow-window'])
    def test_at_390_nothing_is_wider_than_the_screen(self):
        self.engine.set_viewport(390, 844)
        self.choose(self.path('photo.png', photo(640, 480)), SHIP,
                    self.path('a-very-long-name-that-goes-on-and-on-without-a-break-anywhere.bmp', bmp(9, 4, 24)))
        self.wait_for_previews()
        self.assert_seen_whole(self.driver.find_elements(By.CSS_SELECTOR, '.result')[0])
        self.open_header_in()
        for card in self.driver.find_elements(By.CSS_SELECTOR, '.result'):
            self.click(card.find_element(By.CSS_SELECTOR, '.header-view summary'))
        # Every box ends within the screen but those inside a preview's
        # scrolling frame.
        wider = self.driver.execute_script('''
            const width = document.documentElement.clientWidth;
            return [...document.querySelectorAll('body *')]
              .filter((e) => e.getClientRects().length > 0 && !e.closest('.preview-frame, .visually-hidden')
                && e.getBoundingClientRect().right > width + 0.5)
              .map((e) => e.outerHTML.slice(0, 80));''')
        self.assertEqual(wider, [])
        self.assertLessEqual(*self.driver.execute_script(
            'return [document.documentElement.scrollWidth, document.documentElement.clientWidth]'))
        # One column: the results right under the drop target, the settings after them.
        drop = self.rect(self.driver.find_element(By.ID, 'drop-zone'))
        results = self.rect(self.driver.find_element(By.ID, 'results-title'))
        settings = self.rect(self.driver.find_element(By.ID, 'settings'))
        self.assertTrue(drop[3] <= results[1] < settings[1], (drop, results, settings))

    def test_a_rerun_keeps_every_card_in_place(self):
        self.engine.set_viewport(1280, 800)
        paths = [SHIP, self.path('photo.png', photo(96, 64)), os.path.join(ROOT, 'examples', 'font4.bmp')]
        self.choose(*paths)
        self.wait_for_previews()
        self.driver.execute_script('scrollTo(0, 300)')
        shown = lambda name: self.driver.execute_script(  # noqa: E731
            "return performance.getEntriesByName('norvane:download-ready:' + arguments[0]).length", name)
        for change, rerun in (('line end', ['ship24.bmp', 'photo.png', 'font4.bmp']), ('colours', ['photo.png'])):
            with self.subTest(change):
                before = {name: shown(name) for name in ('ship24.bmp', 'photo.png', 'font4.bmp')}
                self.driver.execute_script(WATCH_PLACES)
                if change == 'line end':
                    self.driver.find_element(By.CSS_SELECTOR, 'input[name=line-end][value=crlf]').click()
                else:
                    self.engine.select(self.driver.find_element(By.ID, 'colours'), 'floyd-steinberg')
                browser.wait_until(self.driver, 'return arguments[0].every((n) => performance.getEntriesByName('
                                   "'norvane:download-ready:' + n).length > arguments[1][n])", 30, rerun, before)
                self.wait_for_results(3)
                self.wait_for_previews()
                self.driver.execute_async_script('requestAnimationFrame(() => requestAnimationFrame(arguments[0]))')
                places = self.driver.execute_script('cancelAnimationFrame(norvaneWatching); return norvanePlaces')
                # The bitmaps' cards are converted again only for the line end.
                self.assertEqual(sorted(n for n in before if shown(n) > before[n]), sorted(rerun))
                moved = max(max(abs(a - b) for a, b in zip(frame, places[0])) for frame in places)
                self.assertLessEqual(moved, 4, 'a card or the scroll moved %.0f px over %d frames' % (moved, len(places)))

    def test_the_wheel_zooms_about_the_pointer_and_a_drag_pans(self):
        card, = self.choose(self.path('photo.png', photo(64, 160)))
        self.wait_for_previews()
        frame = card.find_element(By.CSS_SELECTOR, '.preview-frame')
        # Larger than the frame both ways: it scrolls.
        self.set_zoom(card, 8)
        # A pinch (Ctrl and the wheel) over a point of the picture: the
        # next whole zoom, and that point stays under the pointer.
        zoom, point = self.driver.execute_script('''
            const [frame, card] = arguments;
            const box = frame.getBoundingClientRect();
            const x = 100, y = 60;
            const before = [(frame.scrollLeft + x) / frame.scrollWidth, (frame.scrollTop + y) / frame.scrollHeight];
            frame.dispatchEvent(new WheelEvent('wheel', { deltaY: -100, ctrlKey: true, clientX: box.left + x,
              clientY: box.top + y, bubbles: true, cancelable: true }));
            const after = [(frame.scrollLeft + x) / frame.scrollWidth, (frame.scrollTop + y) / frame.scrollHeight];
            return [card.querySelector('.zoom').value, after.map((a, i) => Math.abs(a - before[i]))];''', frame, card)
        self.assertEqual(zoom, '9')
        self.assertLess(max(point), 0.02, point)
        # A drag of 30 by 20 pixels moves the picture with the pointer.
        start = self.driver.execute_script('''
            const frame = arguments[0];
            frame.scrollLeft = 40; frame.scrollTop = 30;
            const box = frame.getBoundingClientRect();
            const at = (type, dx, dy) => frame.dispatchEvent(new PointerEvent(type, { pointerId: 7, button: 0,
              clientX: box.left + 100 + dx, clientY: box.top + 60 + dy, bubbles: true }));
            const start = [frame.scrollLeft, frame.scrollTop];
            at('pointerdown', 0, 0); at('pointermove', -30, -20); at('pointerup', -30, -20);
            return start;''', frame)
        self.assertEqual(self.driver.execute_script('return [arguments[0].scrollLeft, arguments[0].scrollTop]', frame),
                         [start[0] + 30, start[1] + 20])

    def test_files_dragged_over_the_window_meet_a_drop_target_covering_it(self):
        overlay = self.driver.find_element(By.ID, 'drop-overlay')
        self.assertFalse(overlay.is_displayed())
        drag = '''
            const [type, target] = arguments;
            window.norvaneDrag ??= new DataTransfer();
            if (!norvaneDrag.items.length) norvaneDrag.items.add(new File([new Uint8Array(4)], 'four.bmp'));
            (target ?? document.body).dispatchEvent(new DragEvent(type, { dataTransfer: norvaneDrag, bubbles: true,
              cancelable: true }));'''
        # Over the results, away from the drop zone: the whole window.
        self.driver.execute_script(drag, 'dragenter', self.driver.find_element(By.ID, 'no-results'))
        self.assertTrue(overlay.is_displayed())
        self.assertEqual(self.rect(overlay)[:2], [0, 0])
        self.assertEqual(self.rect(overlay)[2:], self.driver.execute_script(
            'return [document.documentElement.clientWidth, document.documentElement.clientHeight]'))
        self.driver.execute_script(drag, 'dragleave')
        self.assertFalse(overlay.is_displayed())
        self.driver.execute_script(drag, 'dragenter')
        self.driver.execute_script(drag, 'drop')
        self.assertFalse(overlay.is_displayed())
        self.wait_for_results(1)

    @browser.skip_in('firefox', reason=browser.LIMITS['firefox']['keys-on-buttons'])
    def test_space_on_download_saves_the_header(self):
        card, = self.choose(SHIP)
        with open(os.path.join(ROOT, 'tests', 'golden', 'ship24.h'), 'rb') as f:
            golden = f.read()
        download = card.find_element(By.CSS_SELECTOR, '.download')
        self.assertEqual(download.tag_name.lower(), 'button')
        self.assertEqual(self.engine.download(download, 'ship24.h', keys=Keys.SPACE), golden)


# Only these tests, not the ones of the class they build on.
def load_tests(loader, tests, pattern):
    return loader.loadTestsFromNames(
        ['%s.LayoutTest.%s' % (__name__, name) for name in loader.getTestCaseNames(LayoutTest)
         if name in LayoutTest.__dict__])


if __name__ == '__main__':
    unittest.main()
