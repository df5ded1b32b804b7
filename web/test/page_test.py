"""norvane.html in a browser engine, opened from disk and driven as a user
drives it: files through the file input, the header text and the
message read off the page, downloads compared byte for byte with what the
native norvane writes, pictures against what norvane-prep and norvane make
of them, previews and headers in against the pictures norvane-view draws,
refusals, memory, keyboard and a narrow window; and not one request leaves
the page.

    NORVANE_WEB_BUILD   the web build with norvane.html (default build/web)
    NORVANE_EXE         the native norvane (default build/default/norvane)
    NORVANE_VIEW        the native norvane-view (default: beside NORVANE_EXE)
    NORVANE_PREP        the native norvane-prep (default: beside NORVANE_EXE)
    NORVANE_SCREENSHOT  where to save the screenshot of the page at 1280 x 800
                        (default <web build>/norvane-web.png, in Chromium;
                        <web build>/norvane-web-ENGINE.png in the others);
                        the one at 390 x 844 beside it, -narrow before .png

    page_test.py [--browser chromium|firefox|webkit] [unittest's arguments]

Each engine runs the same tests (see browser.py); WebKit's needs a display,
so run it under xvfb-run -a.
"""

import base64
import io
import os
import struct
import subprocess
import sys
import tempfile
import unittest
import zipfile
import zlib

from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import browser  # noqa: E402
from bmp import bmp, bmp_headers  # noqa: E402
from png import Picture, png_rgb  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), '..', '..'))
WEB_BUILD = os.environ.get('NORVANE_WEB_BUILD', os.path.join(ROOT, 'build', 'web'))
NATIVE = os.environ.get('NORVANE_EXE', os.path.join(ROOT, 'build', 'default', 'norvane'))
VIEW = os.path.abspath(os.environ.get('NORVANE_VIEW', os.path.join(os.path.dirname(NATIVE), 'norvane-view')))
PREP = os.path.abspath(os.environ.get('NORVANE_PREP', os.path.join(os.path.dirname(NATIVE), 'norvane-prep')))


def prep_modes():
    """The colour modes as norvane-prep's usage lists them, in its order."""
    usage = subprocess.run([PREP, '--help'], capture_output=True, text=True, check=True).stdout
    listed = usage[usage.index('Colour modes:\n'):].split('\n')[1:]
    modes = []
    for line in listed:
        if not line.startswith('  '):
            break
        modes.append(line.split()[0])
    return tuple(modes)


# The colour modes, as norvane-prep's --colours names them; the page's
# Colours control must offer the same.
MODES = prep_modes()
# The pictures the page takes to the picture library: every PNG colour type,
# 16 bits, alpha, JPEG, GIF and the example. (A BMP goes to the converter as
# it is.)
PICTURES = [os.path.join(ROOT, 'picture', 'testdata', name) for name in (
    'grey.png', 'rgb.png', 'palette.png', 'grey_alpha.png', 'rgba.png', 'rgb16.png', 'photo.jpg',
    'photo_progressive.jpg', 'animation.gif')] + [os.path.join(ROOT, 'examples', 'sunset.png')]

ENGINE = 'chromium'
if '--browser' in sys.argv:
    at = sys.argv.index('--browser')
    ENGINE = sys.argv[at + 1]
    del sys.argv[at:at + 2]
SCREENSHOT = os.environ.get('NORVANE_SCREENSHOT', os.path.join(
    WEB_BUILD, 'norvane-web.png' if ENGINE == 'chromium' else 'norvane-web-%s.png' % ENGINE))
PAGE = os.path.join(WEB_BUILD, 'norvane.html')

def crlf(data):
    return data.replace(b'\n', b'\r\n')


def png(width, height, rgba, gamma=None):
    """A PNG of 8-bit RGBA pixels, rows top first, with a gAMA chunk when given
    a gamma (in units of 1/100000)."""
    def chunk(kind, data):
        return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data))
    rows = b''.join(b'\0' + bytes(rgba[y * width * 4:(y + 1) * width * 4]) for y in range(height))
    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', width, height, 8, 6, 0, 0, 0)) +
            (chunk(b'gAMA', struct.pack('>I', gamma)) if gamma else b'') +
            chunk(b'IDAT', zlib.compress(rows)) + chunk(b'IEND', b''))


def bmp_size(data):
    """(width, height) of a bitmap with the 40-byte header."""
    return struct.unpack_from('<ii', data, 18)


def bmp_pixels(data):
    """(width, height, rows of (r, g, b), top row first) of a bottom-up 24-bit bitmap."""
    offset, _, width, height, _, bits = struct.unpack_from('<IIiiHH', data, 10)
    assert bits == 24 and height > 0
    stride = (width * 3 + 3) // 4 * 4
    rows = []
    for y in range(height - 1, -1, -1):
        row = data[offset + y * stride:offset + y * stride + width * 3]
        rows.append([(row[x + 2], row[x + 1], row[x]) for x in range(0, width * 3, 3)])
    return width, height, rows


def native_header(folder, name, data, line_end='lf'):
    """The header the native norvane writes for `data` saved as `name`."""
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), 'wb') as f:
        f.write(data)
    run = subprocess.run([NATIVE, name], cwd=folder, capture_output=True)
    assert run.stdout == b'Done.', run.stdout
    with open(os.path.join(folder, name.split('.')[0] + '.h'), 'rb') as f:
        header = f.read()
    return crlf(header) if line_end == 'crlf' else header


# Where a warning of the preview library names norvane-view's option, the
# page names its own control.
VIEW_OPTION = "--palette file draws the file's own"
PAGE_CONTROL = 'choose "The file\'s own colour table" under Palette to see the file\'s own'


def native_prepared(folder, name, data, *options):
    """(bitmap, header) that norvane-prep run with `options` on `data` saved
    as `name`, then norvane on its bitmap, write: the bitmap named as the
    page names it, so the header is too."""
    os.makedirs(os.path.join(folder, 'in'), exist_ok=True)
    with open(os.path.join(folder, 'in', name), 'wb') as f:
        f.write(data)
    bitmap_name = os.path.splitext(name)[0] + '.bmp'
    prep = subprocess.run([PREP] + list(options) + ['in/' + name, '-o', bitmap_name], cwd=folder, capture_output=True)
    assert prep.returncode == 0, prep.stderr
    with open(os.path.join(folder, bitmap_name), 'rb') as f:
        bitmap = f.read()
    return bitmap, native_header(folder, bitmap_name, bitmap)


def view_drawing(folder, name, data, *args):
    """What norvane-view makes of `data` saved as `name`, run with `args`:
    {'picture': (width, height, RGB bytes) of its PNG, or 'refusal': its
    message, and 'warnings', worded as the page words them}."""
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), 'wb') as f:
        f.write(data)
    run = subprocess.run([VIEW, name, '-o', 'view.png'] + list(args), cwd=folder, capture_output=True)
    lines = run.stderr.decode().splitlines()
    warning = 'norvane-view: warning: '
    seen = {'warnings': [line[len(warning):].replace(VIEW_OPTION, PAGE_CONTROL)
                         for line in lines if line.startswith(warning)]}
    if run.returncode != 0:
        seen['refusal'] = lines[0][len('norvane-view: '):]
    else:
        with open(os.path.join(folder, 'view.png'), 'rb') as f:
            seen['picture'] = png_rgb(f.read())
    return seen


def scaled(picture, factor):
    """The RGB picture with every pixel a factor-by-factor block."""
    width, height, rgb = picture
    rows = []
    for y in range(height):
        row = b''.join(rgb[3 * (y * width + x):3 * (y * width + x + 1)] * factor for x in range(width))
        rows.append(row * factor)
    return Picture(width * factor, height * factor, b''.join(rows))


class PageTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.work = tempfile.TemporaryDirectory(prefix='norvane-page-')
        cls.engine = browser.start(ENGINE, cls.work.name)
        cls.driver = cls.engine.driver

    @classmethod
    def tearDownClass(cls):
        try:
            cls.engine.quit()
        finally:
            cls.work.cleanup()

    def setUp(self):
        self.engine.reset()
        self.driver.get(browser.page_url(PAGE))
        browser.hook_messages(self.driver)
        self.engine.take_requests()  # the browser's own, before the page

    def tearDown(self):
        # What the page said on its console, for whoever reads a failure.
        for message in browser.page_messages(self.driver):
            print('%s [%s] page: %s' % (self.id(), ENGINE, message), file=sys.stderr)
        # Whatever a test did, neither the page nor its worker asked the
        # network for anything.
        self.assertEqual(self.engine.take_requests(), [])

    # Helpers, as a user acts.

    def path(self, name, data):
        folder = os.path.join(self.work.name, 'files', str(len(os.listdir(self.work.name))))
        os.makedirs(folder, exist_ok=True)
        with open(os.path.join(folder, name), 'wb') as f:
            f.write(data)
        return os.path.join(folder, name)

    def choose(self, *paths, timeout=60):
        """Chooses the files through the file input; waits for every result."""
        before = len(self.driver.find_elements(By.CSS_SELECTOR, '.result'))
        self.driver.find_element(By.ID, 'file-input').send_keys('\n'.join(paths))
        return self.wait_for_results(before + len(paths), timeout)

    def wait_for_results(self, count, timeout=60):
        browser.wait_until(self.driver, '''
            const cards = [...document.querySelectorAll('.result')];
            return cards.length === arguments[0] && cards.every((c) => c.querySelector('.progress').hidden);''',
                           timeout, count)
        return self.driver.find_elements(By.CSS_SELECTOR, '.result')

    def wait_for_previews(self):
        browser.wait_until(self.driver, "return !document.querySelector('.preview[aria-busy=true]')", 60)

    def gap(self, place):
        """(where, how wide) the gap between the halves of the preview in
        `place` is on its canvas, in pixels; (0, 0) where there is none."""
        at, width = self.driver.execute_script('const c = arguments[0]; return [c.dataset.gapAt, c.dataset.gap]',
                                               place.find_element(By.CSS_SELECTOR, '.preview-canvas'))
        return (int(at), int(width)) if at else (0, 0)

    def canvas_pixels(self, place, picture=None):
        """(width, height, RGB bytes) of the preview canvas in `place` (or
        of `picture`, a screenshot of it), without the gap between its halves."""
        if picture is None:
            url = self.driver.execute_script('return arguments[0].toDataURL()',
                                             place.find_element(By.CSS_SELECTOR, '.preview-canvas'))
            picture = png_rgb(base64.b64decode(url.split(',', 1)[1]))
        at, gap = self.gap(place)
        width, height, rgb = picture
        start, end = max(0, min(width, at)), max(0, min(width, at + gap))
        if start == end:
            return picture
        rows = [rgb[3 * y * width:3 * (y + 1) * width] for y in range(height)]
        return Picture(width - (end - start), height, b''.join(row[:3 * start] + row[3 * end:] for row in rows))

    def set_zoom(self, place, factor):
        self.driver.execute_script("arguments[0].value = arguments[1]; arguments[0].dispatchEvent(new Event('input'))",
                                   place.find_element(By.CSS_SELECTOR, '.zoom'), str(factor))

    def drawing(self, place):
        """What the preview in `place` (a result, or the header's) shows, in
        norvane-view's terms: {'picture': (width, height, RGB bytes) of the
        canvas at zoom 1, or 'refusal': the message shown, and 'warnings'}.
        The pictures here are small enough to be in view whole."""
        seen = {'warnings': [item.text for item in place.find_elements(By.CSS_SELECTOR, '.warnings li')]}
        frame = place.find_element(By.CSS_SELECTOR, '.preview-frame')
        if frame.is_displayed():
            self.set_zoom(place, 1)
            seen['picture'] = self.canvas_pixels(place)
        else:
            message = place.find_element(By.CSS_SELECTOR, '.preview-message').text
            seen['refusal'] = message or place.find_element(By.CSS_SELECTOR, '.message').text
        return seen

    def read(self, card):
        part = lambda selector: card.find_element(By.CSS_SELECTOR, selector)  # noqa: E731
        return {
            'file': part('.file-name').text,
            'macro': part('.macro-name').text,
            'message': part('.message').text,
            'note': part('.note').text,
            'text': part('.header-text').get_property('value'),
            'shown': part('.header-view').is_displayed(),
        }

    def download(self, link, name):
        """Follows a download link; the downloaded bytes."""
        return self.engine.download(link, name)

    def choose_options(self, colours, background, bits):
        """Sets the pictures' Colours, background ('#rrggbb') and Bitmap bits."""
        self.engine.select(self.driver.find_element(By.ID, 'colours'), colours)
        self.driver.execute_script('''
            const [colour, value] = arguments;
            if (colour.value === value) return;
            colour.value = value;
            colour.dispatchEvent(new Event('change', { bubbles: true }));''',
                                   self.driver.find_element(By.ID, 'background'), background)
        self.engine.select(self.driver.find_element(By.ID, 'bits'), bits)

    def click(self, element):
        """Clicks `element` once it is in the middle of the window, clear of
        the results' bar that stays at its top."""
        self.driver.execute_script("arguments[0].scrollIntoView({ block: 'center' })", element)
        element.click()

    def open_header_in(self):
        """Opens the Header in section, which starts collapsed."""
        section = self.driver.find_element(By.ID, 'header-in')
        if not section.get_property('open'):
            self.click(section.find_element(By.TAG_NAME, 'summary'))
        browser.wait_until(self.driver, "return document.getElementById('header-in').open")

    def set_line_end(self, value):
        self.driver.find_element(By.CSS_SELECTOR, 'input[name=line-end][value=%s]' % value).click()

    # The tests.

    def test_bitmaps_in_headers_out(self):
        golden = {}
        for stem in ('ship24', 'font4'):
            with open(os.path.join(ROOT, 'tests', 'golden', stem + '.h'), 'rb') as f:
                golden[stem] = f.read()
        cards = self.choose(os.path.join(ROOT, 'examples', 'ship24.bmp'), os.path.join(ROOT, 'examples', 'font4.bmp'))
        for card, stem in zip(cards, ('ship24', 'font4')):
            seen = self.read(card)
            self.assertEqual((seen['file'], seen['macro'], seen['message']), (stem + '.h', stem.upper(), 'Done.'))
            self.assertEqual(seen['text'], golden[stem].decode())
            self.assertEqual(self.download(card.find_element(By.CSS_SELECTOR, '.download'), stem + '.h'), golden[stem])

        # CR LF converts every result again, with norvane.exe's bytes.
        self.set_line_end('crlf')
        cards = self.wait_for_results(2)
        self.assertEqual(self.download(cards[0].find_element(By.CSS_SELECTOR, '.download'), 'ship24.h'),
                         crlf(golden['ship24']))
        archive = self.download(self.driver.find_element(By.ID, 'download-all'), 'norvane-headers.zip')
        with zipfile.ZipFile(io.BytesIO(archive)) as z:
            self.assertEqual(sorted(z.namelist()), ['font4.h', 'ship24.h'])
            for stem in ('ship24', 'font4'):
                self.assertEqual(z.read(stem + '.h'), crlf(golden[stem]))

    def test_previews_are_the_pictures_norvane_view_draws(self):
        with open(os.path.join(ROOT, 'examples', 'ship24.bmp'), 'rb') as f:
            ship = f.read()
        with open(os.path.join(ROOT, 'examples', 'font4.bmp'), 'rb') as f:
            font = f.read()
        # The last of more than 256 colours, which the page keeps as RGBA
        # rather than a byte a pixel.
        inputs = [('ship24.bmp', ship), ('font4.bmp', font), ('my-ship.bmp', bmp(5, 3, 24)), ('many.bmp', bmp(24, 20, 24))]
        cards = self.choose(*(self.path(name, data) for name, data in inputs))
        self.wait_for_previews()
        folder = os.path.join(self.work.name, 'view-previews')
        for card, (name, data) in zip(cards, inputs):
            self.assertEqual(self.drawing(card), view_drawing(folder, name, data, '--compare'), name)
        # The warnings as the library words them, and none for an ordinary bitmap.
        self.assertEqual(self.drawing(cards[0])['warnings'], [])
        font_warnings = self.drawing(cards[1])['warnings']
        self.assertTrue(font_warnings and all('--palette' not in w and PAGE_CONTROL in w for w in font_warnings),
                        font_warnings)
        odd = self.drawing(cards[2])['warnings']
        self.assertEqual(len(odd), 2)
        self.assertTrue(odd[0].startswith('my-ship.bmp: odd width (5 pixels)'), odd)

        # The 4-bit bitmap in its own colour table, chosen from the keyboard;
        # the 24-bit ones offer no such choice.
        self.assertEqual([c.find_element(By.CSS_SELECTOR, '.palette').is_displayed() for c in cards],
                         [False, True, False, False])
        cards[1].find_element(By.CSS_SELECTOR, '.palette').send_keys(Keys.ARROW_DOWN)
        browser.wait_until(self.driver, "return document.querySelectorAll('.preview-caption')[2].textContent"
                           ".includes('own colour table')")
        in_file_colours = view_drawing(folder, 'font4.bmp', font, '--compare', '--palette', 'file')
        self.assertEqual(self.drawing(cards[1]), in_file_colours)
        self.assertNotEqual(in_file_colours, view_drawing(folder, 'font4.bmp', font, '--compare'))

        # Zoomed from the keyboard: every pixel a sharp 4-by-4 block, on the
        # canvas and on the screen.
        picture = self.drawing(cards[0])['picture']
        self.set_zoom(cards[0], 3)
        cards[0].find_element(By.CSS_SELECTOR, '.zoom').send_keys(Keys.ARROW_RIGHT)
        self.assertEqual(cards[0].find_element(By.CSS_SELECTOR, '.zoom-value').text, '4×')
        self.assertEqual(self.canvas_pixels(cards[0]), scaled(picture, 4))
        if not self.engine.lacks('canvas-screenshot'):
            canvas = cards[0].find_element(By.CSS_SELECTOR, '.preview-canvas')
            # Whole in view, as a screenshot of it takes what is on the screen.
            self.driver.execute_script("arguments[0].scrollIntoView({ block: 'center' })", canvas)
            self.assertEqual(self.canvas_pixels(cards[0], png_rgb(canvas.screenshot_as_png)), scaled(picture, 4))

    def test_a_header_pasted_or_chosen_is_drawn_as_norvane_view_draws_it(self):
        self.open_header_in()
        result = self.driver.find_element(By.ID, 'header-result')
        folder = os.path.join(self.work.name, 'view-headers')
        with open(os.path.join(ROOT, 'tests', 'golden', 'ship24.h'), 'rb') as f:
            ship = f.read()
        # Allowed to write the clipboard for as long as this test runs.
        self.engine.allow_clipboard()

        def drawn_after(action, name='pasted.h'):
            """What the header's preview shows once `action` has drawn `name` anew."""
            count = "return performance.getEntriesByName('norvane:header-shown:' + arguments[0]).length"
            before = self.driver.execute_script(count, name)
            action()
            browser.wait_until(self.driver, count + ' > arguments[1]', 20, name, before)
            return self.drawing(result)

        def paste(text):
            # As a user pastes: through the clipboard, with Ctrl+V.
            self.driver.execute_async_script('navigator.clipboard.writeText(arguments[0]).then(arguments[1])', text)
            field = self.driver.find_element(By.ID, 'header-paste')
            field.send_keys(Keys.CONTROL, 'a')
            field.send_keys(Keys.CONTROL, 'v')

        low = drawn_after(lambda: paste(ship.decode()))
        self.assertEqual(low, view_drawing(folder, 'pasted.h', ship))
        self.assertEqual(result.find_element(By.CSS_SELECTOR, '.source-name').text, 'Pasted text (pasted.h)')
        # The other nibble order, from the keyboard: another picture.
        low_nibble = self.driver.find_element(By.CSS_SELECTOR, 'input[name=nibbles][value=low]')
        high = drawn_after(lambda: low_nibble.send_keys(Keys.ARROW_DOWN))
        self.assertEqual(high, view_drawing(folder, 'pasted.h', ship, '--nibbles', 'high'))
        self.assertNotEqual(high['picture'], low['picture'])

        # A row cut short on line 3: the library's error, its line number in it.
        lines = ship.decode().split('\n')
        broken = '\n'.join(lines[:2] + [lines[2][:-3]] + lines[3:])
        refused = drawn_after(lambda: paste(broken))
        self.assertEqual(refused, view_drawing(folder, 'pasted.h', broken.encode(), '--nibbles', 'high'))
        self.assertTrue(refused['refusal'].startswith('pasted.h:3: expected '), refused)
        self.assertFalse(result.find_element(By.CSS_SELECTOR, '.preview-frame').is_displayed())

        # A header file chosen: drawn under its own name, in the order chosen.
        path = os.path.join(ROOT, 'tests', 'golden', 'font4.h')
        chosen = drawn_after(lambda: self.driver.find_element(By.ID, 'header-file').send_keys(path), 'font4.h')
        self.assertEqual(result.find_element(By.CSS_SELECTOR, '.source-name').text, 'font4.h')
        with open(path, 'rb') as f:
            self.assertEqual(chosen, view_drawing(folder, 'font4.h', f.read(), '--nibbles', 'high'))

    def test_files_dropped_on_the_page(self):
        # Dropped as the browser hands a drop over: Files in a DataTransfer.
        # With the bitmap, a JPEG and a WebP that the browser encodes here.
        with open(os.path.join(ROOT, 'examples', 'ship24.bmp'), 'rb') as f:
            ship = list(f.read())
        self.driver.execute_async_script('''
            const [ship, done] = arguments;
            const canvas = new OffscreenCanvas(6, 4);
            const context = canvas.getContext('2d');
            context.fillStyle = '#ff0000';
            context.fillRect(0, 0, 6, 4);
            context.fillStyle = '#0000ff';
            context.fillRect(0, 0, 3, 4);
            Promise.all([canvas.convertToBlob({ type: 'image/jpeg' }), canvas.convertToBlob({ type: 'image/webp' })])
              .then(([jpeg, webp]) => {
                window.webpMade = webp.type;
                const drop = new DataTransfer();
                drop.items.add(new File([new Uint8Array(ship)], 'ship24.bmp'));
                drop.items.add(new File([jpeg], 'photo.jpeg'));
                drop.items.add(new File([webp], 'art.v2.webp'));
                document.dispatchEvent(new DragEvent('drop', { dataTransfer: drop, bubbles: true, cancelable: true }));
                done();
              });''', ship)
        cards = self.wait_for_results(3)
        with open(os.path.join(ROOT, 'tests', 'golden', 'ship24.h')) as f:
            self.assertEqual(self.read(cards[0])['text'], f.read())
        for card, names in zip(cards[1:], (('photo.h', 'PHOTO', 'photo.bmp'), ('art.h', 'ART', 'art.v2.bmp'))):
            seen = self.read(card)
            self.assertEqual((seen['file'], seen['macro'], seen['message']), names[:2] + ('Done.',))
            self.assertEqual(card.find_element(By.CSS_SELECTOR, '.bitmap-download').text, '%s (6 × 4, 24 bits)' % names[2])
        # The JPEG went to the picture library; the WebP (where the engine
        # writes one, not a PNG in its place) to the browser's decoder, and
        # its card says so.
        self.assertEqual(self.read(cards[1])['note'], '')
        if self.driver.execute_script('return window.webpMade') == 'image/webp':
            note = self.read(cards[2])['note']
            self.assertTrue(note.startswith('Decoded by the browser: the picture library, and so norvane-prep, reads '
                                            'PNG, JPEG, GIF and BMP only.'), note)

    def test_a_large_header_shows_its_first_lines(self):
        data = bmp(1024, 1024, 24)
        expected = native_header(os.path.join(self.work.name, 'native-large'), 'large.bmp', data)
        self.assertGreater(len(expected), 1 << 20)
        card, small = self.choose(self.path('large.bmp', data), self.path('small.bmp', bmp(3, 2, 24)))
        seen = self.read(card)
        self.assertEqual(seen['message'], 'Done.')
        self.assertLessEqual(len(seen['text']), 64 << 10)
        self.assertTrue(expected.decode().startswith(seen['text']))
        self.assertTrue(seen['text'].endswith('\n'))
        self.assertIn('of %.1f MiB: ' % (len(expected) / 2 ** 20), card.find_element(By.CSS_SELECTOR, '.cut-note').get_property('textContent'))
        self.assertEqual(self.download(card.find_element(By.CSS_SELECTOR, '.download'), 'large.h'), expected)
        # The zip holds it whole too (where the page reads the header for
        # the worker, it reads it in pieces: each in its place).
        archive = self.download(self.driver.find_element(By.ID, 'download-all'), 'norvane-headers.zip')
        with zipfile.ZipFile(io.BytesIO(archive)) as z:
            self.assertEqual(z.read('large.h'), expected)

    def test_a_bitmap_over_64_mib_is_read_in_place(self):
        # Sparse: its pixels are zeros that take no disk.
        width, height = 4096, (64 << 20) // (4096 * 3) + 1
        size = 54 + width * 3 * height
        path = self.path('deep.bmp', bmp_headers(size, width, height, 24))
        os.truncate(path, size)
        native = native_header(os.path.join(self.work.name, 'native-deep'), 'deep.bmp', open(path, 'rb').read())
        card, = self.choose(path)
        self.assertEqual(self.read(card)['message'], 'Done.')
        self.assertEqual(self.download(card.find_element(By.CSS_SELECTOR, '.download'), 'deep.h'), native)

    def test_pictures_give_what_norvane_prep_and_norvane_make(self):
        # Every picture in every mode, then over white at 4 bits: each
        # header as norvane-prep and norvane make it from the same choices.
        cards = self.choose(*PICTURES)
        data = {}
        for path in PICTURES:
            with open(path, 'rb') as f:
                data[path] = f.read()
        offered = self.driver.find_element(By.ID, 'colours').find_elements(By.TAG_NAME, 'option')
        self.assertEqual(tuple(option.get_attribute('value') for option in offered), MODES)
        runs = [(mode, '#000000', '24') for mode in MODES] + [('floyd-steinberg', '#ffffff', '4')]
        compared = 0
        for mode, background, bits in runs:
            self.choose_options(mode, background, bits)
            cards = self.wait_for_results(len(PICTURES))
            for card, path in zip(cards, PICTURES):
                name = os.path.basename(path)
                folder = os.path.join(self.work.name, 'prep', mode + background[1:] + bits, name)
                bitmap, header = native_prepared(folder, name, data[path], '--colours', mode,
                                                    '--background', background, '--bits', bits)
                seen = self.read(card)
                label = '%s %s %s %s' % (name, mode, background, bits)
                self.assertEqual(seen['message'], 'Done.', label)
                self.assertEqual(seen['text'], header.decode(), label)
                link = card.find_element(By.CSS_SELECTOR, '.bitmap-download')
                self.assertTrue(link.text.endswith('(%d × %d, %s bits)' % (*bmp_size(bitmap), bits)), link.text)
                compared += 1
        print('%s [%s]: %d pictures and choices, each header as norvane-prep and norvane make it' % (
            self.id(), ENGINE, compared), file=sys.stderr)
        self.assertEqual(compared, len(PICTURES) * len(runs))

        # The GIF's warning, as norvane-prep words it; the bitmap offered
        # for download is norvane-prep's, byte for byte.
        self.wait_for_previews()
        gif = PICTURES.index(os.path.join(ROOT, 'picture', 'testdata', 'animation.gif'))
        self.assertEqual(self.drawing(cards[gif])['warnings'],
                         ['animation.gif: a GIF of 2 frames: only the first is taken'])
        sunset = cards[-1]
        bitmap, header = native_prepared(os.path.join(self.work.name, 'prep-sunset'), 'sunset.png',
                                            data[PICTURES[-1]], '--colours', 'floyd-steinberg',
                                            '--background', '#ffffff', '--bits', '4')
        self.assertEqual(self.download(sunset.find_element(By.CSS_SELECTOR, '.bitmap-download'), 'sunset.bmp'), bitmap)
        self.assertEqual(self.download(sunset.find_element(By.CSS_SELECTOR, '.download'), 'sunset.h'), header)
        # The preview shows the picture as decoded (norvane-prep's bitmap of
        # it with its colours kept, 24 bits) beside what the header lists.
        original, _ = native_prepared(os.path.join(self.work.name, 'prep-sunset-kept'), 'sunset.png',
                                      data[PICTURES[-1]], '--background', '#ffffff')
        folder = os.path.join(self.work.name, 'view-sunset')
        made = view_drawing(folder, 'sunset.png', bitmap, '--compare')
        kept = view_drawing(folder, 'sunset.png', original, '--compare')['picture']
        width, height, rgb = made['picture']
        half = 3 * width // 2
        made['picture'] = Picture(width, height, b''.join(
            kept[2][3 * width * y:3 * width * y + half] + rgb[3 * width * y + half:3 * width * (y + 1)]
            for y in range(height)))
        self.assertEqual(self.drawing(sunset), made)

    def test_a_colour_mode_chosen_on_one_card_is_that_cards_alone(self):
        from page_layout_test import photo
        photo_png = photo(40, 24)
        with open(PICTURES[-1], 'rb') as f:
            sunset_png = f.read()
        cards = self.choose(self.path('photo.png', photo_png), PICTURES[-1])
        ready = lambda name: self.driver.execute_script(  # noqa: E731
            "return performance.getEntriesByName('norvane:download-ready:' + arguments[0]).length", name)

        def choose_mode(card, mode, name):
            before = ready(name)
            card.find_element(By.CSS_SELECTOR, '.modes input[value="%s"]' % mode).click()
            browser.wait_until(self.driver, "return performance.getEntriesByName('norvane:download-ready:' + "
                               'arguments[0]).length > arguments[1]', 30, name, before)
            self.wait_for_results(2)

        def expected(name, data, mode):
            folder = os.path.join(self.work.name, 'modes', name + mode)
            return native_prepared(folder, name, data, '--colours', mode)[1]

        # Five samples, each its mode; the page's Colours (keep) checked.
        self.assertEqual([i.get_attribute('value') for i in cards[0].find_elements(By.CSS_SELECTOR, '.modes input')],
                         list(MODES))
        self.assertTrue(cards[0].find_element(By.CSS_SELECTOR, '.modes input[value=keep]').get_property('checked'))
        choose_mode(cards[0], 'atkinson', 'photo.png')
        self.assertEqual(self.read(cards[0])['text'], expected('photo.png', photo_png, 'atkinson').decode())
        self.assertEqual(self.read(cards[1])['text'], expected('sunset.png', sunset_png, 'keep').decode())
        self.assertEqual(self.download(cards[0].find_element(By.CSS_SELECTOR, '.download'), 'photo.h'),
                         expected('photo.png', photo_png, 'atkinson'))
        # The page's Colours then change the other card only, and Download
        # all gives each its own.
        self.choose_options('nearest', '#000000', '24')
        browser.wait_until(self.driver, "return performance.getEntriesByName('norvane:download-ready:sunset.png')"
                           '.length > 1', 30)
        self.wait_for_results(2)
        self.assertTrue(cards[0].find_element(By.CSS_SELECTOR, '.modes input[value=atkinson]').get_property('checked'))
        archive = self.download(self.driver.find_element(By.ID, 'download-all'), 'norvane-headers.zip')
        with zipfile.ZipFile(io.BytesIO(archive)) as z:
            self.assertEqual(z.read('photo.h'), expected('photo.png', photo_png, 'atkinson'))
            self.assertEqual(z.read('sunset.h'), expected('sunset.png', sunset_png, 'nearest'))

    def test_the_shown_command_makes_the_same_bytes(self):
        with open(PICTURES[-1], 'rb') as f:
            sunset = f.read()
        self.choose_options('ordered', '#336699', '4')
        # A name the shell must not read: quotes, $, backticks, and a "-" that
        # norvane-prep must not take for an option.
        name = "-my sunset's `id` $HOME.png"
        card, = self.choose(self.path(name, sunset))
        lines = {kind: card.find_element(By.CSS_SELECTOR, '.line-' + kind).get_property('textContent')
                 for kind in ('command', 'cmake', 'make')}
        # Run by the shell where the picture is, with the programs on PATH.
        folder = os.path.join(self.work.name, 'shown-command')
        os.makedirs(folder)
        with open(os.path.join(folder, name), 'wb') as f:
            f.write(sunset)
        path = os.pathsep.join([os.path.dirname(PREP), os.path.dirname(NATIVE), os.environ['PATH']])
        run = subprocess.run(['sh', '-c', lines['command']], cwd=folder, capture_output=True, env={**os.environ, 'PATH': path})
        self.assertEqual(run.returncode, 0, (lines['command'], run.stderr))
        header = self.read(card)['file']
        with open(os.path.join(folder, header), 'rb') as f:
            self.assertEqual(f.read(), self.download(card.find_element(By.CSS_SELECTOR, '.download'), header))
        self.assertEqual(lines['cmake'], 'norvane_add_header(TARGET COLOURS ordered BITS 4 BACKGROUND "#336699" '
                                         '"-my sunset\'s `id` \\$HOME.png")')
        self.assertEqual(lines['make'], 'NORVANE_PREP_FLAGS = --colours ordered --background \\#336699 --bits 4')

    def test_a_size_and_filter_give_what_norvane_prep_and_norvane_make(self):
        # The Size and Scaling settings, then a size the field refuses, which
        # leaves the picture at its own size.
        path = os.path.join(ROOT, 'examples', 'sunset.png')
        with open(path, 'rb') as f:
            data = f.read()
        self.choose(path)
        size = self.driver.find_element(By.ID, 'size')
        for text, filter_name, options in [('24x', 'nearest', ['--size', '24x', '--filter', 'nearest']),
                                           ('x8', 'box', ['--size', 'x8', '--filter', 'box']),
                                           ('0x8', 'box', [])]:
            self.engine.select(self.driver.find_element(By.ID, 'filter'), filter_name)
            self.driver.execute_script('''
                const [field, value] = arguments;
                field.value = value;
                field.dispatchEvent(new Event('change', { bubbles: true }));''', size, text)
            bitmap, header = native_prepared(os.path.join(self.work.name, 'size-' + text + filter_name), 'sunset.png',
                                             data, *options)
            browser.wait_until(self.driver, '''
                const link = document.querySelector('.result .bitmap-download');
                return link && link.textContent.endsWith(arguments[0]);''', 20, '(%d × %d, 24 bits)' % bmp_size(bitmap))
            card, = self.wait_for_results(1)
            self.assertEqual(self.read(card)['text'], header.decode(), text)
            # The card's command line makes the same bitmap.
            shown = self.driver.execute_script("return arguments[0].querySelector('.line-command').textContent", card)
            self.assertEqual('--size' in shown, bool(options), shown)
            if options:
                self.assertIn(' '.join(options), shown)
        self.assertTrue(self.driver.execute_script('return !arguments[0].validity.valid', size))

    def test_a_picture_the_library_refuses_says_why(self):
        with open(os.path.join(ROOT, 'picture', 'testdata', 'rgb.png'), 'rb') as f:
            cut = f.read()[:-30]
        path = self.path('cut.png', cut)
        card, = self.choose(path)
        seen = self.read(card)
        prep = subprocess.run([PREP, 'cut.png', '-o', 'cut.bmp'], cwd=os.path.dirname(path), capture_output=True)
        self.assertEqual(prep.returncode, 1)
        self.assertEqual('norvane-prep: ' + seen['message'], prep.stderr.decode().rstrip('\n'))
        self.assertFalse(seen['shown'])
        self.assertFalse(card.find_element(By.CSS_SELECTOR, '.picture-bitmap').is_displayed())

    def test_transparent_pixels_take_the_background(self):
        width, height = 5, 3
        rgba = []
        for i in range(width * height):
            rgba += [200, 10 * i, 255 - 10 * i, 0 if i % 4 == 0 else 255]
        self.driver.execute_script('''
            const colour = document.getElementById('background');
            colour.value = '#336699';
            colour.dispatchEvent(new Event('change', { bubbles: true }));''')
        # A gamma of 1 in the file, which colour management would apply: the
        # bitmap keeps the file's own values, the colours it was drawn in.
        card, = self.choose(self.path('glass.png', png(width, height, rgba, gamma=100000)))
        bitmap = self.download(card.find_element(By.CSS_SELECTOR, '.bitmap-download'), 'glass.bmp')
        _, _, rows = bmp_pixels(bitmap)
        for i in range(width * height):
            expected = (0x33, 0x66, 0x99) if i % 4 == 0 else tuple(rgba[4 * i:4 * i + 3])
            self.assertEqual(rows[i // width][i % width], expected, i)
        # As norvane-prep lays it over the same background; kept, so the
        # converter's own rule reduces it.
        prepared, header = native_prepared(os.path.join(self.work.name, 'prep-glass'), 'glass.png',
                                           png(width, height, rgba, gamma=100000), '--background', '#336699')
        self.assertEqual(bitmap, prepared)
        self.assertEqual(self.download(card.find_element(By.CSS_SELECTOR, '.download'), 'glass.h'), header)

    def test_refused_files_say_why(self):
        eight_bit = bytearray(bmp(4, 2, 4))
        eight_bit[28] = 8
        cards = self.choose(self.path('notes.txt', b'not a bitmap'), self.path('eight.bmp', bytes(eight_bit)))
        for card, message in zip(cards, ('Not an BMP file!', 'Only 4bpp bitmaps are supported!')):
            seen = self.read(card)
            self.assertEqual(seen['message'], message)
            self.assertFalse(seen['shown'])
            self.assertIsNone(card.find_element(By.CSS_SELECTOR, '.download').get_attribute('href'))
            self.assertFalse(card.find_element(By.CSS_SELECTOR, '.preview').is_displayed())

    def test_an_empty_picture_gets_the_librarys_message(self):
        # The converter takes a bitmap of no rows; the preview library says why it draws nothing.
        empty = bmp(6, 0, 4)
        card, = self.choose(self.path('empty.bmp', empty))
        self.assertEqual(self.read(card)['message'], 'Done.')
        self.wait_for_previews()
        seen = self.drawing(card)
        self.assertEqual(seen, view_drawing(os.path.join(self.work.name, 'view-empty'), 'empty.bmp', empty, '--compare'))
        self.assertEqual(seen['refusal'], 'empty.bmp: empty picture: there are no rows')
        # The page goes on: the next file gets its preview.
        self.choose(os.path.join(ROOT, 'examples', 'ship24.bmp'))
        self.wait_for_previews()
        self.assertIn('picture', self.drawing(self.driver.find_elements(By.CSS_SELECTOR, '.result')[1]))

    def test_a_bitmap_too_large_for_the_browser(self):
        # 4 GiB less a byte, sparse: its pixel array cannot fit the module's
        # memory; the converter refuses it and the page goes on working.
        size = 2 ** 32 - 1
        width = 16384
        path = self.path('huge.bmp', bmp_headers(size, width, (size - 54) // (width * 3), 24))
        os.truncate(path, size)
        # Where the worker may read no file (WebKit), the page reads all 4 GiB
        # for it first: half a minute on 2 cores, far more on a loaded machine.
        card, = self.choose(path, timeout=600)
        seen = self.read(card)
        self.assertEqual(seen['message'], 'Not enough memory to read BMP data!')
        self.assertIn('too little for this bitmap (4.0 GiB)', seen['note'])
        self.assertEqual(self.read(self.choose(os.path.join(ROOT, 'examples', 'ship24.bmp'))[1])['message'], 'Done.')

    def test_previews_are_held_once_and_clear_gives_them_back(self):
        # The page's own count of the bytes its previews hold: a byte a pixel
        # for a preview of few colours (with 4 bytes a colour, 32 at most
        # here), the 4 of RGBA for one of many; the same once both are
        # converted again, none after Clear.
        held = lambda: self.driver.execute_script(  # noqa: E731
            'return Number(document.documentElement.dataset.previewBytes ?? 0)')
        least = 0
        # Each preview is the source beside what its header lists: twice as wide.
        for path, pixels, per_pixel in ((os.path.join(ROOT, 'examples', 'font4.bmp'), 2 * 16 * 16, 1),
                                        (self.path('many.bmp', bmp(64, 64, 24)), 2 * 64 * 64, 4)):
            self.choose(path)
            self.wait_for_previews()
            least += pixels * per_pixel
            self.assertTrue(least <= held() <= least + 4 * 32, (path, held(), least))
        both = held()
        self.set_line_end('crlf')
        self.wait_for_results(2)
        self.wait_for_previews()
        self.assertEqual(held(), both)
        self.driver.find_element(By.ID, 'clear-all').click()
        self.assertEqual(held(), 0)

    def test_every_control_has_a_label_and_the_keyboard_works_them(self):
        card, = self.choose(os.path.join(ROOT, 'examples', 'ship24.bmp'))
        unnamed = self.driver.execute_script('''
            const controls = [...document.querySelectorAll('input, select, textarea, button, a[href]')]
              .filter((c) => c.getClientRects().length > 0);
            return controls.filter((c) => !((c.labels && c.labels.length > 0 && c.labels[0].textContent.trim())
              || c.getAttribute('aria-label') || c.textContent.trim())).map((c) => c.outerHTML);''')
        self.assertEqual(unnamed, [])

        # Tab reaches every control in turn, Header in's once it is opened
        # and the header text once shown.
        self.open_header_in()
        self.click(card.find_element(By.CSS_SELECTOR, '.header-view summary'))
        # From the top of the page, the summary just clicked left behind.
        self.driver.execute_script('document.activeElement.blur(); scrollTo(0, 0)')
        self.driver.find_element(By.TAG_NAME, 'h1').click()
        reached = []
        for _ in range(50):
            self.engine.press(Keys.TAB)
            reached.append(self.driver.execute_script(
                'const e = document.activeElement; return e.id || e.name || e.className;'))
        # The header's preview is the page's first, the result's the second.
        controls = ['file-input', 'line-end', 'colours', 'background', 'bits', 'size', 'filter', 'keep-orientation',
                    'header-paste', 'header-file',
                    'nibbles', 'clear-all', 'preview-2-zoom', 'preview-frame', 'result-1-text', 'copy secondary',
                    'download primary']
        if self.engine.lacks('tab-to-colour'):
            controls.remove('background')
        for control in controls:
            self.assertIn(control, reached)

        # Arrow keys choose CR LF, as in any radio group; the result follows.
        self.driver.find_element(By.CSS_SELECTOR, 'input[name=line-end][value=lf]').send_keys(Keys.ARROW_DOWN)
        card, = self.wait_for_results(1)
        self.assertIn('\\\n', self.read(card)['text'])  # a textarea shows CR LF as LF
        self.assertEqual(self.driver.execute_script(
            "return document.querySelector('input[name=line-end]:checked').value"), 'crlf')

        # Enter on Copy puts the whole header on the clipboard, CR LF and all.
        # Allowed to read the clipboard but not to write it, the page takes
        # the older way, where CR LF is the easier to lose.
        self.engine.allow_clipboard(write=False)
        self.engine.activate(card.find_element(By.CSS_SELECTOR, '.copy'))
        browser.wait_until(self.driver, "return document.querySelector('.copy-status').textContent")
        self.assertEqual(card.find_element(By.CSS_SELECTOR, '.copy-status').text, 'Copied.')
        with open(os.path.join(ROOT, 'tests', 'golden', 'ship24.h'), 'rb') as f:
            expected = f.read() if self.engine.lacks('clipboard-crlf') else crlf(f.read())
        self.assertEqual(self.driver.execute_async_script('navigator.clipboard.readText().then(arguments[0])'),
                         expected.decode())

    @browser.skip_in('webkit', reason=browser.LIMITS['webkit']['narrow-window'])
    def test_usable_360_pixels_wide(self):
        self.engine.set_viewport(360, 800)
        self.assertEqual(self.driver.execute_script('return innerWidth'), 360)
        card, = self.choose(os.path.join(ROOT, 'examples', 'font4.bmp'))
        self.wait_for_previews()
        # The largest zoom and a header drawn too: the page still fits.
        zoom = card.find_element(By.CSS_SELECTOR, '.zoom')
        zoom.send_keys(Keys.END)
        self.assertEqual(card.find_element(By.CSS_SELECTOR, '.zoom-value').text, '16×')
        self.open_header_in()
        with open(os.path.join(ROOT, 'tests', 'golden', 'font4.h')) as f:
            self.driver.find_element(By.ID, 'header-file').send_keys(f.name)
        browser.wait_until(self.driver, "return performance.getEntriesByName('norvane:header-shown:font4.h').length")
        width, overflow = self.driver.execute_script(
            'return [document.documentElement.clientWidth, document.documentElement.scrollWidth];')
        self.assertLessEqual(overflow, width)
        frame = card.find_element(By.CSS_SELECTOR, '.preview-frame')
        self.assertLessEqual(frame.rect['x'] + frame.rect['width'], width)
        # The picture, 512 pixels wide at 16x and the gap between its
        # halves, scrolls in its frame; the canvas shows the part in view.
        left, shown = self.driver.execute_script(
            'const frame = arguments[0]; frame.scrollLeft = 1e6; return [frame.scrollLeft, frame.clientWidth];', frame)
        self.assertGreater(left, 0)
        browser.wait_until(self.driver, 'return arguments[0].scrollLeft === arguments[1]', 5, frame, left)
        at, gap = self.gap(card)
        self.assertEqual(left + shown, 512 + gap)
        self.assertLessEqual(0, at)
        in_view = self.canvas_pixels(card)
        whole_width, whole_height, whole = scaled(self.drawing(card)['picture'], 16)
        self.assertEqual(in_view[:2], (shown - gap, whole_height))
        rows = [whole[3 * (y * whole_width + left):3 * (y * whole_width + left + shown - gap)] for y in range(whole_height)]
        self.assertEqual(in_view[2], b''.join(rows))

    def test_readme_screenshot(self):
        # As a user first sees the page, wide and narrow: the same files, the
        # picture dithered.
        root, extension = os.path.splitext(SCREENSHOT)
        for width, height, path in ((1280, 800, SCREENSHOT), (390, 844, root + '-narrow' + extension)):
            self.driver.get(browser.page_url(PAGE))
            self.engine.set_viewport(width, height)
            self.engine.select(self.driver.find_element(By.ID, 'colours'), 'floyd-steinberg')
            self.choose(os.path.join(ROOT, 'examples', 'sunset.png'), os.path.join(ROOT, 'examples', 'ship24.bmp'))
            self.wait_for_previews()
            # Two frames, for the previews to be drawn at the window's size.
            self.driver.execute_async_script('requestAnimationFrame(() => requestAnimationFrame(arguments[0]))')
            os.makedirs(os.path.dirname(os.path.abspath(path)), exist_ok=True)
            self.assertTrue(self.driver.save_screenshot(path))


if __name__ == '__main__':
    unittest.main()
