"""Times norvane.html in headless Chromium against the native norvane on one
2048 x 2048 24-bit bitmap: in the page from the moment the file is chosen to
the moment its header's Download is ready, natively the whole run of
`norvane big24.bmp`. Reports the medians, their ratio and the longest task
that held up the page while it worked.

    /usr/bin/python3 bench/web_speed.py [--runs N] [--native PATH] [--page PATH]

Defaults: 3 runs, build/default/norvane, build/web/norvane.html. The last
lines are NAME=VALUE pairs for scripts.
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
import browser  # noqa: E402
from bmp import write_random_bmp24  # noqa: E402

from selenium.webdriver.common.by import By  # noqa: E402

SIDE = 2048


def native_seconds(norvane, folder, runs):
    times = []
    for run in range(runs + 1):  # the first warms the caches
        start = time.perf_counter()
        result = subprocess.run([norvane, 'big24.bmp'], cwd=folder, capture_output=True)
        elapsed = time.perf_counter() - start
        if result.stdout != b'Done.':
            raise SystemExit('norvane said %r' % result.stdout)
        if run > 0:
            times.append(elapsed)
    return times


def page_seconds(page, bitmap, runs):
    """(seconds to the Download, longest task in ms) of each run, a fresh page each."""
    driver = browser.start_chromium()
    try:
        results = []
        for _ in range(runs):
            driver.get(browser.page_url(page))
            driver.execute_script('''
                window.longestTask = 0;
                new PerformanceObserver((list) => {
                  for (const task of list.getEntries()) window.longestTask = Math.max(window.longestTask, task.duration);
                }).observe({ type: 'longtask' });''')
            driver.find_element(By.ID, 'file-input').send_keys(bitmap)
            marks = browser.wait_for_marks(driver, ['norvane:files-in', 'norvane:download-ready:big24.bmp'], 120)
            # The text goes in after the Download is ready; its task counts.
            time.sleep(0.5)
            results.append(((marks[1] - marks[0]) / 1000, driver.execute_script('return window.longestTask')))
        return results
    finally:
        driver.quit()


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument('--runs', type=int, default=3)
    parser.add_argument('--native', default=os.path.join(ROOT, 'build', 'default', 'norvane'))
    parser.add_argument('--page', default=os.path.join(ROOT, 'build', 'web', 'norvane.html'))
    args = parser.parse_args()

    with tempfile.TemporaryDirectory(prefix='norvane-web-bench-') as folder:
        bitmap = os.path.join(folder, 'big24.bmp')
        write_random_bmp24(bitmap, SIDE)
        native = native_seconds(os.path.abspath(args.native), folder, args.runs)
        page = page_seconds(args.page, bitmap, args.runs)

    native_median = statistics.median(native)
    page_median = statistics.median(seconds for seconds, _ in page)
    longest = max(task for _, task in page)
    print('%d x %d 24-bit bitmap, median of %d runs' % (SIDE, SIDE, args.runs))
    print('native norvane:              %8.4f s  (%s)' % (native_median, ', '.join('%.4f' % t for t in native)))
    print('page, chosen to Download:    %8.4f s  (%s)' % (page_median, ', '.join('%.4f' % t for t, _ in page)))
    print('longest task holding the page: %.0f ms' % longest)
    print('target: page at most 5 times native')
    print('page_seconds=%.4f' % page_median)
    print('native_seconds=%.4f' % native_median)
    print('ratio_page_to_native=%.2f' % (page_median / native_median))
    print('longest_task_ms=%.0f' % longest)


if __name__ == '__main__':
    main()
