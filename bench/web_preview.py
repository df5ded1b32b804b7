"""Times the preview of a 4096 x 4096 24-bit bitmap in norvane.html, in
headless Chromium: from choosing the file to its preview (the bitmap beside
what its header lists, 8192 x 4096 pixels) being on the page, and how long
the page was held up while the preview was drawn and shown (from 200 ms
after the Download was ready, when the header's text has been laid out, to
ten frames after the preview came): its longest task, and the longest gap
between two animation frames. Reports medians over fresh pages.

    /usr/bin/python3 bench/web_preview.py [--runs N] [--page PATH]

Defaults: 3 runs, build/web/norvane.html. The last lines are NAME=VALUE
pairs for scripts.
"""

import argparse
import os
import statistics
import sys
import tempfile

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), '..'))
sys.path.insert(0, os.path.join(ROOT, 'web', 'test'))
import browser  # noqa: E402
from bmp import write_random_bmp24  # noqa: E402

from selenium.webdriver.common.by import By  # noqa: E402

SIDE = 4096


def page_runs(page, bitmap, runs):
    """(seconds to the Download, seconds to the preview, longest task ms, longest frame gap ms) of each run."""
    driver = browser.start_chromium()
    try:
        results = []
        for _ in range(runs):
            driver.get(browser.page_url(page))
            # [start, duration] of each long task and of each gap between frames.
            driver.execute_script('''
                window.tasks = [];
                new PerformanceObserver((list) => {
                  for (const task of list.getEntries()) window.tasks.push([task.startTime, task.duration]);
                }).observe({ type: 'longtask' });
                window.gaps = [];
                let last = performance.now();
                const frame = (now) => {
                  window.gaps.push([last, now - last]);
                  last = now;
                  if (!window.stopFrames) requestAnimationFrame(frame);
                };
                requestAnimationFrame(frame);''')
            driver.find_element(By.ID, 'file-input').send_keys(bitmap)
            name = os.path.basename(bitmap)
            marks = browser.wait_for_marks(
                driver, ['norvane:files-in', 'norvane:download-ready:' + name, 'norvane:preview-shown:' + name], 180)
            # A few frames more, so that drawing the canvas counts too.
            driver.execute_async_script('''
                const done = arguments[0];
                let frames = 0;
                const frame = () => (++frames < 10 ? requestAnimationFrame(frame) : done());
                requestAnimationFrame(frame);''')
            # At zoom 1 the frame scrolls over the whole picture; its canvas shows the part in view.
            width, canvas = driver.execute_script(
                "return [document.querySelector('.result .preview-space').offsetWidth,"
                " document.querySelector('.result .preview-canvas').width]")
            if width != 2 * SIDE or canvas == 0:
                raise SystemExit('no preview %d pixels wide on the page' % (2 * SIDE))
            tasks, gaps = driver.execute_script('window.stopFrames = true; return [window.tasks, window.gaps]')
            longest = lambda spans: max([length for start, length in spans if start > marks[1] + 200] or [0])  # noqa: E731
            results.append(((marks[1] - marks[0]) / 1000, (marks[2] - marks[0]) / 1000, longest(tasks), longest(gaps)))
        return results
    finally:
        driver.quit()


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument('--runs', type=int, default=3)
    parser.add_argument('--page', default=os.path.join(ROOT, 'build', 'web', 'norvane.html'))
    args = parser.parse_args()

    with tempfile.TemporaryDirectory(prefix='norvane-web-preview-') as folder:
        bitmap = os.path.join(folder, 'big4096.bmp')
        write_random_bmp24(bitmap, SIDE)
        runs = page_runs(args.page, bitmap, args.runs)

    median = lambda i: statistics.median(run[i] for run in runs)  # noqa: E731
    print('%d x %d 24-bit bitmap, its preview %d x %d, median of %d runs' % (SIDE, SIDE, 2 * SIDE, SIDE, args.runs))
    print('chosen to Download ready:       %7.3f s  (%s)' % (median(0), ', '.join('%.3f' % r[0] for r in runs)))
    print('chosen to preview on the page:  %7.3f s  (%s)' % (median(1), ', '.join('%.3f' % r[1] for r in runs)))
    print('while the preview was drawn and shown:')
    print('longest task holding the page:  %7.0f ms (%s)' % (median(2), ', '.join('%.0f' % r[2] for r in runs)))
    print('longest gap between two frames: %7.0f ms (%s)' % (median(3), ', '.join('%.0f' % r[3] for r in runs)))
    print('download_seconds=%.3f' % median(0))
    print('preview_seconds=%.3f' % median(1))
    print('longest_task_ms=%.0f' % median(2))
    print('longest_frame_gap_ms=%.0f' % median(3))


if __name__ == '__main__':
    main()
