"""Bitmaps for the page's test and benchmarks, made by the tests' one script
writer, bitmaps.mjs, under Node."""

import os
import shutil
import subprocess

_WRITER = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'bitmaps.mjs')
_NODE = shutil.which('node') or shutil.which('nodejs') or 'node'


def _written(*args):
    return subprocess.run([_NODE, _WRITER, *map(str, args)], check=True, stdout=subprocess.PIPE).stdout


def bmp(width, height, bits):
    """A consistent bitmap with the 40-byte header, no colour table, its rows
    padded to four bytes and filled with bytes that differ from place to place."""
    return _written(width, height, bits)


def bmp_headers(size, width, height, bits):
    """The 54 bytes of headers of a bitmap file of `size` bytes whose pixel
    array follows them directly."""
    return _written(width, height, bits, size)


def write_random_bmp24(path, side):
    """A side x side 24-bit bitmap of pseudo-random pixels at `path`, the same at every run."""
    with open(path, 'wb') as f:
        f.write(bmp(side, side, 24))
