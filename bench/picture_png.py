"""A PNG picture for the page's picture benchmark, the same at every run."""

import random
import struct
import zlib


def write_picture_png(path, side):
    """A side x side 8-bit RGB PNG at `path`: smooth gradients with a little
    noise, as a photograph or a painting has them, so that a dither has
    work to do in every part and the file compresses as such pictures do."""
    noise = random.Random(2).randbytes(side * 3 * side)
    rows = []
    for y in range(side):
        row = bytearray(3 * side)
        row[0::3] = bytes(x * 255 // side for x in range(side))
        row[1::3] = bytes([y * 255 // side]) * side
        row[2::3] = bytes((x + y) * 255 // (2 * side) for x in range(side))
        at = 3 * side * y
        rows.append(b'\0' + bytes(min(255, value + (noise[at + i] & 15)) for i, value in enumerate(row)))

    def chunk(kind, data):
        return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data))
    with open(path, 'wb') as f:
        f.write(b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', side, side, 8, 2, 0, 0, 0)) +
                chunk(b'IDAT', zlib.compress(b''.join(rows), 6)) + chunk(b'IEND', b''))
