"""Bitmaps for the page's tests and benchmarks, written byte by byte: the
scripts' one BMP writer."""

import random
import struct


def bmp_headers(size, width, height, bits):
    """The 54 bytes of headers of a bitmap file of `size` bytes whose pixel
    array follows them directly."""
    return b'BM' + struct.pack('<IHHIIiiHHIIiiII', size, 0, 0, 54, 40, width, height, 1, bits, 0, size - 54,
                               2835, 2835, 0, 0)


def stride(width, bits):
    """Bytes between the starts of two stored rows: each row padded to four."""
    return (abs(width) * bits + 31) // 32 * 4


def bmp(width, height, bits, pixel_byte=lambda i: (i * 37 + 11) & 0xFF):
    """A consistent bitmap with the 40-byte header, byte `i` of its pixel
    array (padding too) `pixel_byte(i)`."""
    pixels = bytes(pixel_byte(i) for i in range(stride(width, bits) * abs(height)))
    return bmp_headers(54 + len(pixels), width, height, bits) + pixels


def write_random_bmp24(path, side):
    """A side x side 24-bit bitmap of random pixels at `path`, the same at every run."""
    pixels = random.Random(1).randbytes(stride(side, 24) * side)
    with open(path, 'wb') as f:
        f.write(bmp_headers(54 + len(pixels), side, side, 24))
        f.write(pixels)
