"""The pixels of an 8-bit RGB or RGBA PNG, as norvane-view writes them and as
a canvas gives them, read with the standard library's zlib."""

import hashlib
import struct
import zlib

SIGNATURE = b'\x89PNG\r\n\x1a\n'


class Picture(tuple):
    """(width, height, RGB bytes), shown by its size and a digest: a failed
    comparison prints two short lines, not a diff of megabytes."""

    def __new__(cls, width, height, rgb):
        return super().__new__(cls, (width, height, rgb))

    def __repr__(self):
        return 'Picture(%d x %d, %s)' % (self[0], self[1], hashlib.sha256(self[2]).hexdigest()[:16])


def _unfilter(kind, row, above, channels):
    for i in range(len(row)):
        left = row[i - channels] if i >= channels else 0
        up = above[i]
        up_left = above[i - channels] if i >= channels else 0
        if kind == 0:
            predicted = 0
        elif kind == 1:
            predicted = left
        elif kind == 2:
            predicted = up
        elif kind == 3:
            predicted = (left + up) >> 1
        elif kind == 4:
            p = left + up - up_left
            a, b, c = abs(p - left), abs(p - up), abs(p - up_left)
            predicted = left if a <= b and a <= c else up if b <= c else up_left
        else:
            raise ValueError('PNG filter %d' % kind)
        row[i] = (row[i] + predicted) & 0xFF


def png_rgb(data):
    """(width, height, bytes of red, green and blue for each pixel, top row first)."""
    if not data.startswith(SIGNATURE):
        raise ValueError('not a PNG')
    at, idat = 8, []
    width = height = channels = 0
    while at < len(data):
        length, kind = struct.unpack_from('>I4s', data, at)
        body = data[at + 8:at + 8 + length]
        if kind == b'IHDR':
            width, height, depth, colour, _, _, interlace = struct.unpack('>IIBBBBB', body)
            channels = {2: 3, 6: 4}.get(colour)
            if depth != 8 or not channels or interlace:
                raise ValueError('not an 8-bit RGB or RGBA PNG')
        elif kind == b'IDAT':
            idat.append(body)
        at += 12 + length
    raw = zlib.decompress(b''.join(idat))
    stride = width * channels
    rgb = bytearray()
    above = bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        row = bytearray(raw[start + 1:start + 1 + stride])
        _unfilter(raw[start], row, above, channels)
        if channels == 3:
            rgb += row
        else:
            for x in range(0, stride, 4):
                rgb += row[x:x + 3]
        above = row
    return Picture(width, height, bytes(rgb))
