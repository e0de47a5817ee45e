#!/usr/bin/env python3
"""Converts the program's XPM pictures into Windows icon and cursor files.

    xpm_to_win.py icon PICTURE.xpm OUT.ico [SIZE ...]
    xpm_to_win.py cursor PICTURE.xpm OUT.cur

Pillow reads the XPM. An icon holds one image for each SIZE (pixels across;
the picture's own size when none is given), each the picture scaled up by a
whole factor, nearest neighbour, so that every size shows the same pixels;
Pillow writes it, each image a PNG with the XPM colour None transparent.

A cursor is written here: Pillow writes no cursor files. It holds one
image of 1 bit per pixel (black and white) with its transparency (AND)
mask from the XPM colour None, and the hot spot that the XPM header gives
(which Pillow does not read). A colour other than black and white is an
error, so the picture stays exactly as drawn.
"""

import re
import struct
import sys

from PIL import Image

BLACK_AND_WHITE = [(0, 0, 0), (255, 255, 255)]


def read_xpm(path):
    """The picture as an RGBA image, and its hot spot (x, y) when the XPM
    header gives one."""
    with open(path, encoding="ascii") as f:
        header = re.search(r'"(\d+(?:\s+\d+){3,5})"', f.read()).group(1).split()
    hot_spot = (int(header[4]), int(header[5])) if len(header) >= 6 else None
    with Image.open(path) as picture:
        return picture.convert("RGBA"), hot_spot


def scaled(picture, size):
    """The picture scaled to size pixels across by repeating each pixel: size
    must be a whole multiple of the picture's width, and the picture square."""
    if picture.width != picture.height:
        raise ValueError("only square pictures can be scaled")
    if size <= 0 or size % picture.width:
        raise ValueError(f"{size} is not a whole multiple of {picture.width}")
    return picture.resize((size, size), Image.Resampling.NEAREST)


def save_icon(picture, target, sizes=None):
    """An .ico file with the picture at each of the sizes."""
    images = [scaled(picture, size) for size in sorted(sizes or [picture.width])]
    images[-1].save(target, "ICO", sizes=[image.size for image in images],
                    append_images=images[:-1])


def _pack_rows(rows):
    """Rows of bits, bottom row first, each row padded to a multiple of four
    bytes (the DIB layout)."""
    out = bytearray()
    for row in reversed(rows):
        line = bytearray()
        for start in range(0, len(row), 8):
            bits = row[start:start + 8]
            line.append(sum(bit << (7 - i) for i, bit in enumerate(bits)))
        line += bytes(-len(line) % 4)
        out += line
    return bytes(out)


def cursor_file(picture, hot_spot):
    """A .cur file: one black-and-white DIB image with its AND mask."""
    if hot_spot is None:
        raise ValueError("a cursor needs a hot spot in the XPM header")
    width, height = picture.size
    if not (0 < width <= 256 and 0 < height <= 256):
        raise ValueError("pictures must be 1 to 256 pixels across")
    colour_rows, mask_rows = [], []
    for y in range(height):
        colours, mask = [], []
        for x in range(width):
            r, g, b, alpha = picture.getpixel((x, y))
            if alpha == 0:
                colours.append(0)
                mask.append(1)
            elif (r, g, b) in BLACK_AND_WHITE:
                colours.append(BLACK_AND_WHITE.index((r, g, b)))
                mask.append(0)
            else:
                raise ValueError(f"pixel ({x}, {y}): colour #{r:02X}{g:02X}{b:02X} is neither black nor white")
        colour_rows.append(colours)
        mask_rows.append(mask)
    xor_bits, and_bits = _pack_rows(colour_rows), _pack_rows(mask_rows)
    palette = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in BLACK_AND_WHITE)
    image = (struct.pack("<IiiHHIIiiII", 40, width, 2 * height, 1, 1, 0,
                         len(xor_bits) + len(and_bits), 0, 0, 2, 0)
             + palette + xor_bits + and_bits)
    directory = struct.pack("<HHH", 0, 2, 1) + struct.pack(
        "<BBBBHHII", width % 256, height % 256, 2, 0, hot_spot[0], hot_spot[1], len(image), 6 + 16)
    return directory + image


def main(argv):
    if len(argv) < 4 or argv[1] not in ("icon", "cursor") or (argv[1] == "cursor" and len(argv) != 4):
        sys.stderr.write(__doc__)
        return 2
    kind, source, target = argv[1:4]
    picture, hot_spot = read_xpm(source)
    if kind == "icon":
        save_icon(picture, target, [int(v) for v in argv[4:]])
    else:
        with open(target, "wb") as f:
            f.write(cursor_file(picture, hot_spot))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
