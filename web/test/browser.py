"""Debian's Chromium, headless, driven through chromedriver: for the page's
tests and its benchmark. The browser is the one on PATH, never a downloaded
one, and it is kept off the network."""

import json
import os
import shutil
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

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


def find_program(*names):
    for name in names:
        found = shutil.which(name)
        if found:
            return found
    raise RuntimeError('none of %s is on PATH (Debian: apt-get install chromium chromium-driver)' % ', '.join(names))


def start_chromium(width=1000, height=1200, net_log=None):
    """A new headless Chromium with the page's network log kept and, given a
    path, the whole browser's network log written there as it ends."""
    options = webdriver.ChromeOptions()
    options.binary_location = find_program('chromium', 'chromium-browser')
    for flag in FLAGS:
        options.add_argument(flag)
    if net_log:
        options.add_argument('--log-net-log=' + os.path.abspath(net_log))
    # Chromium's sandbox will not run as root; as anyone else it stays on.
    if os.geteuid() == 0:
        options.add_argument('--no-sandbox')
    options.add_argument('--window-size=%d,%d' % (width, height))
    options.set_capability('goog:loggingPrefs', {'performance': 'ALL', 'browser': 'ALL'})
    return webdriver.Chrome(service=Service(find_program('chromedriver')), options=options)


def page_url(path):
    return 'file://' + os.path.abspath(path)


def send_downloads_to(driver, folder):
    """Downloads from now on land in `folder`, under the names the page gives."""
    os.makedirs(folder, exist_ok=True)
    driver.execute_cdp_cmd('Browser.setDownloadBehavior', {'behavior': 'allow', 'downloadPath': os.path.abspath(folder)})


def wait_for_file(path, timeout=20):
    """The bytes of `path` once a download has finished writing it."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        if os.path.exists(path) and not os.path.exists(path + '.crdownload'):
            with open(path, 'rb') as f:
                return f.read()
        time.sleep(0.02)
    raise AssertionError('no download %s within %d s' % (path, timeout))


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


def requested_urls(driver):
    """Every URL the page asked for since the last call, from the driver's
    network log: the page's own requests, not its workers'."""
    urls = []
    for entry in driver.get_log('performance'):
        message = json.loads(entry['message'])['message']
        if message['method'] == 'Network.requestWillBeSent':
            urls.append(message['params']['request']['url'])
    return urls


def page_requests_in_net_log(path):
    """Every URL that a page or a worker of it asked the network for, from the
    network log of a browser that has ended. (The browser's own requests have
    no origin that started them; a page's requests have the page's.) A page's
    file: and blob: URLs never reach the network, so they are not there."""
    with open(path) as f:
        log = json.load(f)
    url_request = log['constants']['logEventTypes']['URL_REQUEST_START_JOB']
    urls = []
    for event in log['events']:
        params = event.get('params') or {}
        if event['type'] == url_request and 'url' in params and params.get('initiator') != 'not an origin':
            urls.append(params['url'])
    return urls
