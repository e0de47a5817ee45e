#!/usr/bin/env python3
"""Writes an XPM picture as a PNG file, scaled up by a whole factor.

    xpm_to_png.py PICTURE.xpm OUT.png SIZE

SIZE is the width in pixels, a whole multiple of the picture's; each pixel
is repeated (nearest neighbour), so every size shows the same picture. The
PNG is 8-bit RGBA: the XPM colour None becomes fully transparent. Pillow
reads and writes the pictures; the output depends on nothing but the input
and Pillow's version, so builds are reproducible.
"""

import sys

from xpm_to_win import read_xpm, scaled


def main(argv):
    if len(argv) != 4:
        sys.stderr.write(__doc__)
        return 2
    source, target, size = argv[1], argv[2], int(argv[3])
    picture, _ = read_xpm(source)
    scaled(picture, size).save(target, "PNG")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
