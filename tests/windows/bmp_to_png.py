#!/usr/bin/env python3
"""Converts a 24-bit uncompressed BMP (as the Windows tests write them) into a PNG file.

Usage: bmp_to_png.py INPUT.bmp OUTPUT.png
"""
import struct
import sys
import zlib


def main(arguments):
    if len(arguments) != 3:
        sys.exit(__doc__)
    with open(arguments[1], "rb") as source:
        data = source.read()
    offset = struct.unpack_from("<I", data, 10)[0]
    width, height, _, bits = struct.unpack_from("<iiHH", data, 18)
    if bits != 24:
        sys.exit(f"{arguments[1]}: {bits} bits per pixel, only 24 are read")
    bottom_up = height > 0
    height = abs(height)
    row_bytes = ((width * 3 + 3) // 4) * 4
    raw = bytearray()
    for y in range(height):
        source_row = height - 1 - y if bottom_up else y
        start = offset + source_row * row_bytes
        row = data[start:start + width * 3]
        raw.append(0)
        for x in range(width):
            blue, green, red = row[3 * x:3 * x + 3]
            raw += bytes((red, green, blue))

    def chunk(kind, body):
        return (struct.pack(">I", len(body)) + kind + body +
                struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9))
    png += chunk(b"IEND", b"")
    with open(arguments[2], "wb") as output:
        output.write(png)


if __name__ == "__main__":
    main(sys.argv)
