"""Screenshots as Pillow images: the X server's framebuffer read into one,
and a part of one cut out.

Pillow reads no X window dumps (XWD, the format in which Xvfb keeps its
framebuffer), so the dump's header is read here and its pixels handed to
Pillow's raw decoder."""

import struct

from PIL import Image

_XWD_HEADER = struct.Struct(">25I")
_ZPIXMAP = 2
_LSB_FIRST = 0


def read_xwd(data):
    """A true-colour ZPixmap dump of 24 or 32 bits per pixel as an RGB image."""
    fields = _XWD_HEADER.unpack_from(data)
    (header_size, version, pixmap_format, _depth, width, height, _xoffset, byte_order,
     _unit, _bit_order, _pad, bits_per_pixel, bytes_per_line, _visual_class,
     red_mask, green_mask, blue_mask, _bits_per_rgb, _map_entries, ncolors) = fields[:20]
    if version != 7 or pixmap_format != _ZPIXMAP or bits_per_pixel not in (24, 32):
        raise ValueError(f"unsupported XWD dump (version {version}, format {pixmap_format}, "
                         f"{bits_per_pixel} bits per pixel)")
    start = header_size + ncolors * 12
    if len(data) < start + bytes_per_line * height:
        raise ValueError("XWD dump is truncated")
    # Pillow's raw mode names the channel of each byte of a pixel.
    layout = ["X"] * (bits_per_pixel // 8)
    for name, mask in zip("RGB", (red_mask, green_mask, blue_mask)):
        shift = (mask & -mask).bit_length() - 1
        if mask >> shift != 0xFF or shift % 8:
            raise ValueError(f"unsupported colour mask {mask:#x}")
        index = shift // 8
        layout[index if byte_order == _LSB_FIRST else len(layout) - 1 - index] = name
    return Image.frombuffer("RGB", (width, height), data[start:start + bytes_per_line * height],
                            "raw", "".join(layout), bytes_per_line, 1)


def cut(image, x, y, width, height):
    """The part of image from (x, y) of the given size, clipped to the
    picture (Pillow's crop would fill what lies outside with black)."""
    x0, y0 = max(x, 0), max(y, 0)
    x1, y1 = min(x + width, image.width), min(y + height, image.height)
    if x1 <= x0 or y1 <= y0:
        raise ValueError("the part lies outside the picture")
    return image.crop((x0, y0, x1, y1))
