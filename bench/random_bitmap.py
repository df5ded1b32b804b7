"""A 24-bit bitmap of random pixels for the page's benchmarks, the same at
every run."""

import random
import struct


def write_random_bmp24(path, side):
    """A side x side 24-bit bitmap with the 40-byte header at `path`."""
    pixels = random.Random(1).randbytes(side * 3 * side)
    size = 54 + len(pixels)
    with open(path, 'wb') as f:
        f.write(b'BM' + struct.pack('<IHHIIiiHHIIiiII', size, 0, 0, 54, 40, side, side, 1, 24, 0, len(pixels),
                                    2835, 2835, 0, 0))
        f.write(pixels)
