#!/usr/bin/env python3
"""Writes one Windows .ico file from XPM images of the program and entries of other .ico files.

Usage: make_icon.py OUTPUT.ico [SIZE=]IMAGE.xpm|SIZE=ICON.ico [...]

Each XPM image becomes an entry of its own size, or of SIZE x SIZE when given (scaled by area,
so a whole multiple keeps every pixel sharp). Entries up to 128 pixels are 32-bit bitmaps with
the transparency ("None") as alpha and as the mask; larger ones are PNG images, as Windows wants
its 256-pixel icons. From an .ico file the entry of SIZE pixels is taken as it is.
"""
import re
import struct
import sys
import zlib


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


def scaled(width, height, pixels, size):
    """The picture at size x size: each new pixel averages a grid of samples of the old one,
    colours weighted by their opacity."""
    if (width, height) == (size, size):
        return width, height, pixels
    samples = 8
    result = []
    for y in range(size):
        row = []
        for x in range(size):
            red = green = blue = alpha = 0
            for sy in range(samples):
                source_y = ((y * samples + sy) * 2 + 1) * height // (size * samples * 2)
                for sx in range(samples):
                    source_x = ((x * samples + sx) * 2 + 1) * width // (size * samples * 2)
                    pixel = pixels[source_y][source_x]
                    if pixel is not None:
                        red, green, blue = red + pixel[0], green + pixel[1], blue + pixel[2]
                        alpha += 1
            if alpha * 2 < samples * samples:
                row.append(None)
            else:
                row.append((red // alpha, green // alpha, blue // alpha))
        result.append(row)
    return size, size, result


def png_image(width, height, pixels):
    """The picture as a PNG file: 8-bit RGBA rows, each without a filter."""
    rows = bytearray()
    for row in pixels:
        rows.append(0)
        for pixel in row:
            rows += bytes((0, 0, 0, 0)) if pixel is None else bytes((*pixel, 255))

    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b""))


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


def icon_entry(path, size):
    """The entry of size x size pixels of an .ico file: its directory fields and its image."""
    with open(path, "rb") as source:
        data = source.read()
    _, kind, count = struct.unpack_from("<HHH", data, 0)
    if kind != 1:
        raise ValueError(f"{path}: not an icon file")
    for index in range(count):
        width, height, colours, _, planes, bits, length, offset = struct.unpack_from(
            "<BBBBHHII", data, 6 + 16 * index)
        if (width or 256) == size and (height or 256) == size:
            return (size, size, colours, planes, bits, data[offset:offset + length])
    raise ValueError(f"{path}: no {size}-pixel entry")


def main(arguments):
    if len(arguments) < 3:
        sys.exit(__doc__)
    output, sources = arguments[1], arguments[2:]
    # Each entry: width, height, colour count, planes, bits per pixel, image.
    entries = []
    for source in sources:
        size, _, path = source.rpartition("=")
        if path.endswith(".ico"):
            entries.append(icon_entry(path, int(size)))
            continue
        image = read_xpm(path)
        width, height, pixels = scaled(*image, int(size)) if size else image
        data = (png_image if width > 128 else icon_image)(width, height, pixels)
        entries.append((width, height, 0, 1, 32, data))
    directory = struct.pack("<HHH", 0, 1, len(entries))
    offset = len(directory) + 16 * len(entries)
    table = b""
    for width, height, colours, planes, bits, data in entries:
        table += struct.pack("<BBBBHHII", width % 256, height % 256, colours, 0, planes, bits,
                             len(data), offset)
        offset += len(data)
    with open(output, "wb") as icon:
        icon.write(directory + table + b"".join(entry[5] for entry in entries))


if __name__ == "__main__":
    main(sys.argv)
