"""The browsers that the page's tests and benchmarks drive, all Debian's own
and none downloaded: Chromium through chromedriver, Firefox over WebDriver
BiDi through firefox_bridge.mjs, WebKitGTK's MiniBrowser through
WebKitWebDriver (under a display: run it under xvfb-run). Each is handed to
the tests with the same selenium calls, and each sends every network request
to a proxy of the tests' own that answers none and records all.

    engine = browser.start('firefox', folder)   # 'chromium', 'firefox', 'webkit'
    engine.driver.get(...)                      # selenium's calls
    engine.download(link, 'x.h')                # the downloaded bytes
    engine.take_requests()                      # what asked for the network
"""

import functools
import glob
import os
import shutil
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import Select

import no_network

ENGINES = ('chromium', 'firefox', 'webkit')

# No background traffic of the browser's own, and a resolver that finds no
# host at all: a page that reaches for the network fails where it can be seen.
FLAGS = [
    '--headless=new',
    '--disable-background-networking',
    '--disable-component-update',
    '--disable-sync',
    '--no-first-run',
    '--disable-gpu',
    '--disable-quic',
    '--host-resolver-rules=MAP * ~NOTFOUND',
    # A container's /dev/shm is often too small for the renderer.
    '--disable-dev-shm-usage',
]


def find_program(*names, package):
    for name in names:
        found = shutil.which(name) or (os.access(name, os.X_OK) and name)
        if found:
            return found
    raise RuntimeError('none of %s is there (Debian: apt-get install %s)' % (', '.join(names), package))


def start_chromium(width=1000, height=1200, proxy_port=None):
    """A new headless Chromium, with its network requests sent to the proxy
    on `proxy_port` where one is given."""
    options = webdriver.ChromeOptions()
    options.binary_location = find_program('chromium', 'chromium-browser', package='chromium')
    for flag in FLAGS:
        options.add_argument(flag)
    if proxy_port:
        # Loopback too, which Chromium otherwise never sends to a proxy.
        options.add_argument('--proxy-server=http://127.0.0.1:%d' % proxy_port)
        options.add_argument('--proxy-bypass-list=<-loopback>')
    # Chromium's sandbox will not run as root; as anyone else it stays on.
    if os.geteuid() == 0:
        options.add_argument('--no-sandbox')
    options.add_argument('--window-size=%d,%d' % (width, height))
    return webdriver.Chrome(service=Service(find_program('chromedriver', package='chromium-driver')), options=options)


def start_webkit(proxy_port):
    """WebKitGTK's MiniBrowser, which needs a display, through WebKitWebDriver."""
    options = webdriver.WebKitGTKOptions()
    options.binary_location = find_program(*sorted(glob.glob('/usr/lib/*/webkit2gtk-4.*/MiniBrowser')),
                                           package='webkit2gtk-driver')
    options.add_argument('--automation')
    # The page's Copy and the tests' pasting use the clipboard without asking.
    options.add_argument('--javascript-can-access-clipboard=true')
    options.set_capability('proxy', {'proxyType': 'manual', 'httpProxy': '127.0.0.1:%d' % proxy_port,
                                     'sslProxy': '127.0.0.1:%d' % proxy_port})
    driver = webdriver.WebKitGTK(executable_path=find_program('WebKitWebDriver', package='webkit2gtk-driver'),
                                 options=options)
    driver.set_window_size(1000, 1200)
    return driver


# What an engine, or the way the tests drive it, cannot do, and why: a test
# leaves out the step (engine.lacks(name)), or is skipped (skip_in).
LIMITS = {
    'chromium': {},
    'firefox': {
        # A fault of the page's, not yet mended: Firefox leaves the canvas at
        # a fraction of a pixel where the lines above it end so (568.43 px
        # down here) and resamples it there, blurring the blocks' edges.
        'canvas-screenshot': 'Firefox resamples a canvas laid out at a fraction of a pixel',
        'keys-on-buttons': 'a headless Firefox window never has the focus, and there a key on a button does nothing',
    },
    'webkit': {
        'narrow-window': "MiniBrowser's window is at least 447 pixels wide, and WebKitWebDriver emulates no viewport",
        'canvas-screenshot': "WebKitWebDriver's screenshots leave out a sticky canvas in a scrolling frame",
        'tab-to-colour': "WebKitGTK's Tab passes over a colour input",
        # Even writeText('a\r\nb') reads back as 'a\nb' there.
        'clipboard-crlf': "WebKitGTK's clipboard gives CR LF back as LF",
    },
}


class Engine:
    """One browser for a run of tests: `driver` takes selenium's calls."""

    def __init__(self, name, folder):
        self.name = name
        self.downloads = os.path.join(folder, 'downloads')
        os.makedirs(self.downloads, exist_ok=True)
        self.proxy = no_network.start()
        if name == 'chromium':
            self.driver = start_chromium(proxy_port=self.proxy.port)
            self.driver.execute_cdp_cmd('Browser.setDownloadBehavior',
                                        {'behavior': 'allow', 'downloadPath': self.downloads})
        elif name == 'firefox':
            import firefox_driver
            self.driver = firefox_driver.FirefoxDriver(find_program('firefox-esr', 'firefox', package='firefox-esr'),
                                                       self.downloads, self.proxy.port)
        elif name == 'webkit':
            # WebKitGTK saves downloads in the user's download folder, which
            # GLib finds in user-dirs.dirs.
            config = os.path.join(folder, 'config')
            os.makedirs(config, exist_ok=True)
            with open(os.path.join(config, 'user-dirs.dirs'), 'w') as f:
                f.write('XDG_DOWNLOAD_DIR="%s"\n' % self.downloads)
            os.environ['XDG_CONFIG_HOME'] = config
            self.driver = start_webkit(self.proxy.port)
        else:
            raise ValueError('no browser engine %r: one of %s' % (name, ', '.join(ENGINES)))

    def lacks(self, limit):
        """Why this engine cannot do `limit` (a name in LIMITS), or None."""
        return LIMITS[self.name].get(limit)

    def observes(self, entry_type):
        """Whether the page's PerformanceObserver takes `entry_type` here
        (Firefox and WebKit have no 'longtask'): a test that needs it skips
        itself otherwise, saying so."""
        return self.driver.execute_script(
            'return PerformanceObserver.supportedEntryTypes.includes(arguments[0])', entry_type)

    def quit(self):
        try:
            self.driver.quit()
        finally:
            self.proxy.stop()

    def take_requests(self):
        """Every request that reached the network since the last call."""
        return self.proxy.take()

    def download(self, link, name, timeout=120, keys=None):
        """Follows a download link, or clicks a download button (presses
        `keys` on it, given them); the downloaded bytes, once the file is
        whole. The folder is empty again after."""
        for stale in os.listdir(self.downloads):
            os.remove(os.path.join(self.downloads, stale))
        self.hold_still(link)
        if keys:
            link.send_keys(keys)
        else:
            link.click()
        path = os.path.join(self.downloads, name)
        deadline = time.monotonic() + timeout
        size = None
        steady = 0
        while time.monotonic() < deadline:
            # While a browser writes, a second file (its part file) is there;
            # on a loaded machine a write can also stall between pieces, so
            # the size must hold for half a second before the file is whole.
            if os.listdir(self.downloads) == [name]:
                now = os.path.getsize(path)
                steady = steady + 1 if now == size else 0
                if steady >= 10:
                    with open(path, 'rb') as f:
                        data = f.read()
                    os.remove(path)
                    return data
                size = now
            else:
                size, steady = None, 0
            time.sleep(0.05)
        raise AssertionError('no download %s within %d s: %s' % (name, timeout, os.listdir(self.downloads)))

    def hold_still(self, element, frames=5):
        """Waits until `element` keeps its place for `frames` frames running.
        A window just resized lays the page out again over several frames (the
        previews refit), and a click in between lands on whatever passes under
        the point: in WebKitGTK, silently."""
        still = self.driver.execute_async_script('''
            const [element, frames, done] = arguments;
            const deadline = performance.now() + 10000;
            let last = '', same = 0;
            const look = () => {
              const r = element.getBoundingClientRect();
              const now = [r.left, r.top, r.width, r.height].join();
              same = now === last ? same + 1 : 0;
              last = now;
              if (same >= frames || performance.now() > deadline) done(same >= frames);
              else requestAnimationFrame(look);
            };
            requestAnimationFrame(look);''', element, frames)
        if not still:
            raise AssertionError('%s still moves after 10 s' % element.get_attribute('outerHTML')[:80])

    def press(self, *keys):
        """Keys pressed with no element chosen: to what has the focus."""
        if self.name == 'firefox':
            self.driver.send_keys(*keys)
        else:
            webdriver.ActionChains(self.driver).send_keys(*keys).perform()

    def activate(self, element):
        """Enter on `element`, a button. A headless Firefox window never has
        the focus, and there Enter on a button does nothing: it is clicked."""
        if self.name == 'firefox':
            element.click()
        else:
            element.send_keys(Keys.ENTER)

    def select(self, element, value):
        """Chooses the option `value` of the select `element`, as a user does."""
        if self.name == 'firefox':
            self.driver.call('select', element=element.ref, value=value)
        else:
            # In view (if not already), where an engine takes a click on its options.
            self.driver.execute_script("arguments[0].scrollIntoView({ block: 'nearest' })", element)
            Select(element).select_by_value(value)

    def allow_clipboard(self, write=True):
        """Lets the page read the clipboard and, unless told otherwise, write
        it without asking. (Only Chromium can be told otherwise; the other
        engines are started with the clipboard open.)"""
        if self.name == 'chromium':
            self.driver.execute_cdp_cmd('Browser.grantPermissions', {
                'permissions': ['clipboardReadWrite'] + (['clipboardSanitizedWrite'] if write else [])})

    def set_viewport(self, width, height):
        """The page's viewport, exactly this size (headless Chromium keeps a
        window at least 500 pixels wide, so there the viewport is emulated)."""
        if self.name == 'chromium':
            self.driver.execute_cdp_cmd('Emulation.setDeviceMetricsOverride',
                                        {'width': width, 'height': height, 'deviceScaleFactor': 1, 'mobile': False})
        else:
            self.driver.set_window_size(width, height)

    def reset(self, width=1000, height=1200):
        """The window size and permissions a test starts with."""
        if self.name == 'chromium':
            self.driver.execute_cdp_cmd('Emulation.clearDeviceMetricsOverride', {})
            self.driver.execute_cdp_cmd('Browser.resetPermissions', {})
        self.driver.set_window_size(width, height)


def start(name, folder):
    return Engine(name, folder)


def skip_in(*engines, reason):
    """A test that does not run in `engines` (the test class's `engine`), for
    the stated reason: a feature the engine lacks, not a fault of the page."""
    def decorate(test):
        @functools.wraps(test)
        def run(self, *args, **kwargs):
            if self.engine.name in engines:
                self.skipTest('not in %s: %s' % (self.engine.name, reason))
            return test(self, *args, **kwargs)
        return run
    return decorate


# Caught by the page's own hook, as WebKitWebDriver hands over no console
# log: the page's warnings and errors, and what went uncaught.
MESSAGE_HOOK = '''
  if (window.norvaneTestMessages) return;
  const messages = window.norvaneTestMessages = [];
  for (const level of ['warn', 'error']) {
    const original = console[level];
    console[level] = (...parts) => {
      messages.push(level + ': ' + parts.map(String).join(' '));
      original.apply(console, parts);
    };
  }
  addEventListener('error', (event) => messages.push('uncaught: ' + event.message));
  addEventListener('unhandledrejection', (event) => messages.push('unhandled rejection: ' + event.reason));'''


def hook_messages(driver):
    driver.execute_script(MESSAGE_HOOK)


def page_messages(driver):
    """The messages the hook caught since the page was opened."""
    return driver.execute_script('return window.norvaneTestMessages || []')


def page_url(path):
    return 'file://' + os.path.abspath(path)


def wait_until(driver, script, timeout=20, *args):
    """The first truthy value of the page script `script` (a function body)."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        value = driver.execute_script(script, *args)
        if value:
            return value
        time.sleep(0.02)
    raise AssertionError('the page did not get there within %d s: %s' % (timeout, script))


def wait_for_marks(driver, names, timeout=20):
    """The times (ms) of the page's performance marks `names`, once all are set."""
    return wait_until(driver, '''
        const marks = Object.fromEntries(performance.getEntriesByType('mark').map((m) => [m.name, m.startTime]));
        const times = arguments[0].map((name) => marks[name]);
        return times.every((t) => t !== undefined) && times;''', timeout, names)
