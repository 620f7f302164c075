#!/usr/bin/env python3
"""Writes one Windows .ico file from XPM images of the program (16 x 16 and 32 x 32).

Usage: make_icon.py OUTPUT.ico IMAGE.xpm [IMAGE.xpm ...]

Each image becomes a 32-bit entry with its transparency ("None") as alpha and as the mask.
"""
import re
import struct
import sys


def read_xpm(path):
    with open(path, encoding="utf-8") as source:
        strings = re.findall(r'"((?:[^"\\]|\\.)*)"', source.read())
    width, height, colour_count, chars_per_pixel = (int(v) for v in strings[0].split()[:4])
    palette = {}
    for line in strings[1:1 + colour_count]:
        key = line[:chars_per_pixel]
        words = line[chars_per_pixel:].split()
        value = words[words.index("c") + 1]
        if value.lower() == "none":
            palette[key] = None
        elif value.startswith("#") and len(value) == 7:
            palette[key] = tuple(int(value[i:i + 2], 16) for i in (1, 3, 5))
        else:
            raise ValueError(f"{path}: colour {value!r} is not #RRGGBB or None")
    rows = strings[1 + colour_count:1 + colour_count + height]
    pixels = [[palette[row[x * chars_per_pixel:(x + 1) * chars_per_pixel]] for x in range(width)]
              for row in rows]
    if len(pixels) != height or any(len(row) != width for row in pixels):
        raise ValueError(f"{path}: the picture does not match its stated size")
    return width, height, pixels


def icon_image(width, height, pixels):
    """The image as an icon stores it: a bitmap header of double height, then the colour rows
    and the mask rows, both from the bottom up."""
    header = struct.pack("<IiiHHIIiiII", 40, width, height * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    colour = bytearray()
    for row in reversed(pixels):
        for pixel in row:
            colour += bytes((0, 0, 0, 0)) if pixel is None else bytes(
                (pixel[2], pixel[1], pixel[0], 255))
    mask_row_bytes = ((width + 31) // 32) * 4
    mask = bytearray()
    for row in reversed(pixels):
        bits = bytearray(mask_row_bytes)
        for x, pixel in enumerate(row):
            if pixel is None:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bits
    return header + bytes(colour) + bytes(mask)


def main(arguments):
    if len(arguments) < 3:
        sys.exit(__doc__)
    output, paths = arguments[1], arguments[2:]
    images = [read_xpm(path) for path in paths]
    data = [icon_image(*image) for image in images]
    directory = struct.pack("<HHH", 0, 1, len(images))
    offset = len(directory) + 16 * len(images)
    entries = b""
    for (width, height, _), image in zip(images, data):
        entries += struct.pack("<BBBBHHII", width % 256, height % 256, 0, 0, 1, 32, len(image),
                               offset)
        offset += len(image)
    with open(output, "wb") as icon:
        icon.write(directory + entries + b"".join(data))


if __name__ == "__main__":
    main(sys.argv)
