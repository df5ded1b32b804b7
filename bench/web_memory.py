"""What norvane.html's results cost the browser in memory: the resident
memory of all of headless Chromium's processes (the page, its worker, the
GPU and the browser process that holds the Blobs) with the page open, after
each of COUNT results of a 24-bit bitmap of MIB MiB (its header about as
large), after Clear, and once the page's garbage is collected (the headers'
Blobs go back then, not before).

    /usr/bin/python3 bench/web_memory.py [--count 6] [--mib 48] [--page PATH]

The last lines are NAME=VALUE pairs (MiB) for scripts.
"""

import argparse
import os
import struct
import subprocess
import sys
import tempfile
import time

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), '..'))
sys.path.insert(0, os.path.join(ROOT, 'web', 'test'))
import browser  # noqa: E402

from selenium.webdriver.common.by import By  # noqa: E402


def descendants(pid):
    children = subprocess.run(['ps', '-o', 'pid=', '--ppid', str(pid)], capture_output=True, text=True).stdout.split()
    found = []
    for child in map(int, children):
        found += [child] + descendants(child)
    return found


def resident_mib(driver):
    total = 0
    for pid in descendants(driver.service.process.pid):
        try:
            with open('/proc/%d/status' % pid) as f:
                for line in f:
                    if line.startswith('VmRSS:'):
                        total += int(line.split()[1])
        except FileNotFoundError:
            pass
    return total / 1024


def settled(driver):
    """Resident MiB once it has stopped moving."""
    last = resident_mib(driver)
    for _ in range(20):
        time.sleep(0.5)
        now = resident_mib(driver)
        if abs(now - last) < 2:
            return now
        last = now
    return last


def sparse_bmp(path, mib):
    width = 4096
    height = (mib << 20) // (width * 3)
    size = 54 + width * 3 * height
    with open(path, 'wb') as f:
        f.write(b'BM' + struct.pack('<IHHIIiiHHIIiiII', size, 0, 0, 54, 40, width, height, 1, 24, 0, size - 54,
                                    2835, 2835, 0, 0))
    os.truncate(path, size)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('--count', type=int, default=6)
    parser.add_argument('--mib', type=int, default=48)
    parser.add_argument('--page', default=os.path.join(ROOT, 'build', 'web', 'norvane.html'))
    args = parser.parse_args()
    with tempfile.TemporaryDirectory(prefix='norvane-memory-') as folder:
        driver = browser.start_chromium()
        try:
            driver.get(browser.page_url(args.page))
            time.sleep(1)
            figures = {'open': settled(driver)}
            print('page open: %.0f MiB' % figures['open'])
            for i in range(args.count):
                path = os.path.join(folder, 'big%d.bmp' % i)
                sparse_bmp(path, args.mib)
                driver.find_element(By.ID, 'file-input').send_keys(path)
                browser.wait_until(driver, '''
                    const cards = [...document.querySelectorAll('.result')];
                    return cards.length === arguments[0] && cards.every((c) => c.querySelector('.progress').hidden)
                      && !document.querySelector('.preview[aria-busy=true]');''', 300, i + 1)
                figures['results_%d' % (i + 1)] = settled(driver)
                print('%d results: %.0f MiB' % (i + 1, figures['results_%d' % (i + 1)]))
            driver.find_element(By.ID, 'clear-all').click()
            figures['cleared'] = settled(driver)
            print('after Clear: %.0f MiB' % figures['cleared'])
            driver.execute_cdp_cmd('HeapProfiler.collectGarbage', {})
            figures['collected'] = settled(driver)
            print('after Clear and a garbage collection: %.0f MiB' % figures['collected'])
        finally:
            driver.quit()
    for name, value in figures.items():
        print('%s=%.0f' % (name, value))


if __name__ == '__main__':
    main()
