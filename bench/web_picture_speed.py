"""Times norvane.html in headless Chromium against the native programs on one
2048 x 2048 PNG dithered with Floyd-Steinberg: in the page from the moment
the file is chosen (Colours already on floyd-steinberg) to the moment its
header's Download is ready; natively the whole of `norvane-prep --colours
floyd-steinberg big.png -o big.bmp` followed by `norvane big.bmp`. Reports
the medians and their ratio.

    /usr/bin/python3 bench/web_picture_speed.py [--runs N] [--colours MODE]
        [--native-build DIR] [--page PATH]

Defaults: 3 runs, floyd-steinberg, build/default (norvane and norvane-prep),
build/web/norvane.html. The last lines are NAME=VALUE pairs for scripts.
"""

import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), '..'))
sys.path.insert(0, os.path.join(ROOT, 'web', 'test'))
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import browser  # noqa: E402
from picture_png import write_picture_png  # noqa: E402

from selenium.webdriver.common.by import By  # noqa: E402
from selenium.webdriver.support.select import Select  # noqa: E402

SIDE = 2048


def native_seconds(build, folder, colours, runs):
    """Seconds of norvane-prep then norvane, each run; the first warms the caches."""
    prep = os.path.join(build, 'norvane-prep')
    norvane = os.path.join(build, 'norvane')
    times = []
    for run in range(runs + 1):
        start = time.perf_counter()
        subprocess.run([prep, '--colours', colours, 'big.png', '-o', 'big.bmp'], cwd=folder, check=True)
        result = subprocess.run([norvane, 'big.bmp'], cwd=folder, capture_output=True)
        elapsed = time.perf_counter() - start
        if result.stdout != b'Done.':
            raise SystemExit('norvane said %r' % result.stdout)
        if run > 0:
            times.append(elapsed)
    return times


def page_seconds(page, picture, colours, runs):
    """Seconds from choice to Download of each run, a fresh page each."""
    driver = browser.start_chromium()
    try:
        results = []
        for _ in range(runs):
            driver.get(browser.page_url(page))
            Select(driver.find_element(By.ID, 'colours')).select_by_value(colours)
            driver.find_element(By.ID, 'file-input').send_keys(picture)
            marks = browser.wait_for_marks(driver, ['norvane:files-in', 'norvane:download-ready:big.png'], 300)
            results.append((marks[1] - marks[0]) / 1000)
            message = driver.find_element(By.CSS_SELECTOR, '.result .message').text
            if message != 'Done.':
                raise SystemExit('the page said %r' % message)
        return results
    finally:
        driver.quit()


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument('--runs', type=int, default=3)
    parser.add_argument('--colours', default='floyd-steinberg')
    parser.add_argument('--native-build', default=os.path.join(ROOT, 'build', 'default'))
    parser.add_argument('--page', default=os.path.join(ROOT, 'build', 'web', 'norvane.html'))
    args = parser.parse_args()

    with tempfile.TemporaryDirectory(prefix='norvane-web-picture-bench-') as folder:
        picture = os.path.join(folder, 'big.png')
        write_picture_png(picture, SIDE)
        native = native_seconds(os.path.abspath(args.native_build), folder, args.colours, args.runs)
        page = page_seconds(args.page, picture, args.colours, args.runs)

    native_median = statistics.median(native)
    page_median = statistics.median(page)
    print('%d x %d PNG, --colours %s, median of %d runs' % (SIDE, SIDE, args.colours, args.runs))
    print('native norvane-prep + norvane: %8.4f s  (%s)' % (native_median, ', '.join('%.4f' % t for t in native)))
    print('page, chosen to Download:      %8.4f s  (%s)' % (page_median, ', '.join('%.4f' % t for t in page)))
    print('target: page at most 3 times native')
    print('page_seconds=%.4f' % page_median)
    print('native_seconds=%.4f' % native_median)
    print('ratio_page_to_native=%.2f' % (page_median / native_median))


if __name__ == '__main__':
    main()
