"""Firefox for the page's tests, with the part of selenium's WebDriver and
WebElement calls that they use: the browser runs under firefox_bridge.mjs,
which drives it over WebDriver BiDi, as no Debian package drives Firefox
from Python."""

import base64
import json
import os
import subprocess

from selenium.common.exceptions import JavascriptException, NoSuchElementException
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

BRIDGE = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'firefox_bridge.mjs')

# selenium's key codes, as puppeteer names the keys.
KEY_NAMES = {
    Keys.TAB: 'Tab', Keys.ENTER: 'Enter', Keys.RETURN: 'Enter', Keys.SPACE: ' ', Keys.END: 'End', Keys.HOME: 'Home',
    Keys.ARROW_LEFT: 'ArrowLeft', Keys.ARROW_UP: 'ArrowUp', Keys.ARROW_RIGHT: 'ArrowRight',
    Keys.ARROW_DOWN: 'ArrowDown', Keys.BACKSPACE: 'Backspace', Keys.DELETE: 'Delete', Keys.ESCAPE: 'Escape',
}
MODIFIERS = {Keys.CONTROL: 'Control', Keys.SHIFT: 'Shift', Keys.ALT: 'Alt'}

# Read in the page: whether an element takes up room and can be seen, as
# WebDriver's is_displayed judges it near enough for the page's markup.
DISPLAYED = '''const e = arguments[0];
  return e.checkVisibility({ visibilityProperty: true }) && e.getClientRects().length > 0;'''


def _check_selector(by):
    if by != By.CSS_SELECTOR and by != By.ID and by != By.TAG_NAME:
        raise ValueError('only CSS selectors, ids and tag names: %s' % by)


def _selector(by, value):
    _check_selector(by)
    return '#' + value if by == By.ID else value


class FirefoxDriver:
    """A headless Firefox; `downloads` is the folder every download lands in,
    and every network request goes to the proxy on `proxy_port`."""

    def __init__(self, firefox, downloads, proxy_port):
        self._bridge = subprocess.Popen(['node', BRIDGE, firefox, downloads, str(proxy_port)],
                                        stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        self.name = 'firefox'

    def call(self, op, **args):
        self._bridge.stdin.write(json.dumps(dict(op=op, **args)) + '\n')
        self._bridge.stdin.flush()
        line = self._bridge.stdout.readline()
        if not line:
            raise RuntimeError('the Firefox bridge ended')
        reply = json.loads(line)
        if 'error' in reply:
            raise JavascriptException(reply['error'])
        return self._wrap(reply['value'])

    def _wrap(self, value):
        if isinstance(value, dict) and set(value) == {'element'}:
            return FirefoxElement(self, value)
        if isinstance(value, list):
            return [self._wrap(v) for v in value]
        return value

    def quit(self):
        try:
            self.call('quit')
        except RuntimeError:
            pass
        self._bridge.wait(30)

    def get(self, url):
        self.call('get', url=url)

    def execute_script(self, body, *args):
        return self.call('script', body=body, args=[_unwrap(a) for a in args], isAsync=False)

    def execute_async_script(self, body, *args):
        return self.call('script', body=body, args=[_unwrap(a) for a in args], isAsync=True)

    def find_elements(self, by, value):
        return self.call('find', selector=_selector(by, value), within=None)

    def find_element(self, by, value):
        found = self.find_elements(by, value)
        if not found:
            raise NoSuchElementException(value)
        return found[0]

    def set_window_size(self, width, height):
        self.call('viewport', width=width, height=height)

    def save_screenshot(self, path):
        self.call('screenshot', path=os.path.abspath(path))
        return True

    def send_keys(self, *keys):
        """Keys as selenium's send_keys takes them, to whatever has the focus:
        a modifier is held from where it comes to the end."""
        modifiers, names = [], []
        for text in keys:
            for char in text:
                if char in MODIFIERS:
                    modifiers.append(MODIFIERS[char])
                else:
                    names.append(KEY_NAMES.get(char, char))
        self.call('keys', keys=names, modifiers=modifiers)


def _unwrap(value):
    return value.ref if isinstance(value, FirefoxElement) else value


class FirefoxElement:
    def __init__(self, driver, ref):
        self._driver = driver
        self.ref = ref

    def _script(self, body, *args):
        return self._driver.execute_script(body, self, *args)

    def find_elements(self, by, value):
        return self._driver.call('find', selector=_selector(by, value), within=self.ref)

    def find_element(self, by, value):
        found = self.find_elements(by, value)
        if not found:
            raise NoSuchElementException(value)
        return found[0]

    @property
    def text(self):
        # As WebDriver has it: the rendered text, none for what is not shown.
        return self._script('const shown = (function () { %s }).apply(null, arguments);'
                            'return shown ? arguments[0].innerText.trim() : "";' % DISPLAYED)

    def get_property(self, name):
        return self._script('return arguments[0][arguments[1]];', name)

    def get_attribute(self, name):
        # WebDriver's get_attribute: the property where the element has the
        # attribute (a link's whole href), otherwise None.
        return self._script('''const [e, name] = arguments;
            if (!e.hasAttribute(name)) return null;
            const value = e[name];
            return typeof value === 'string' ? value : e.getAttribute(name);''', name)

    def is_displayed(self):
        return self._script(DISPLAYED)

    @property
    def rect(self):
        return self._script('''const r = arguments[0].getBoundingClientRect();
            return { x: r.x + scrollX, y: r.y + scrollY, width: r.width, height: r.height };''')

    @property
    def screenshot_as_png(self):
        return base64.b64decode(self._driver.call('elementScreenshot', element=self.ref))

    def click(self):
        self._driver.call('click', element=self.ref)

    def send_keys(self, *keys):
        if self._script("return arguments[0].type === 'file'"):
            self._driver.call('setFiles', element=self.ref, paths=''.join(keys).split('\n'))
            return
        self._driver.call('focus', element=self.ref)
        self._driver.send_keys(*keys)
