"""What the tests look for in screenshots: the red ball and the text of a
label."""

import math
from collections import namedtuple

from harness.image import cut


def overlaps(a, b):
    """Whether two rectangles (x, y, width, height) share a pixel."""
    ax, ay, aw, ah = a
    bx, by, bw, bh = b
    return ax < bx + bw and bx < ax + aw and ay < by + bh and by < ay + ah


def is_red(p):
    return p[0] > 180 and p[1] < 90 and p[2] < 90


def is_dark(p):
    return sum(p) < 240


def is_background(p):
    """The test server's white root window."""
    return min(p) > 220


def box_of(image, x, y, width, height, predicate):
    """Bounding box (x0, y0, x1, y1), exclusive ends, of the pixels in a
    rectangle of the image that satisfy predicate, or None."""
    part = cut(image, x, y, width, height)
    x, y = max(x, 0), max(y, 0)
    xs, ys = [], []
    for i, p in enumerate(part.getdata()):
        if predicate(p):
            row, col = divmod(i, part.width)
            xs.append(col)
            ys.append(row)
    if not xs:
        return None
    return (x + min(xs), y + min(ys), x + max(xs) + 1, y + max(ys) + 1)


def ink_box(image, x, y, width, height):
    """Bounding box of the dark (text) pixels in a rectangle, or None."""
    return box_of(image, x, y, width, height, is_dark)


def painted_box(image, x, y, width, height):
    """Bounding box of everything but the background in a rectangle."""
    return box_of(image, x, y, width, height, lambda p: not is_background(p))


def disc_survey(image, cx, cy, diameter, rim_width=2.5):
    """Classifies the square of the given diameter centred on (cx, cy).

    Returns fractions: 'outside_background' of the pixels clearly outside
    the inscribed circle that show the background, 'inside_covered' of those
    clearly inside that do not, 'rim_dark' of those within rim_width of the
    circle's edge (inside) that are dark, and 'core_red' of those well
    inside that are red.
    """
    radius = diameter / 2
    counts = {key: [0, 0] for key in ("outside_background", "inside_covered",
                                      "rim_dark", "core_red")}
    x0, y0 = round(cx - radius), round(cy - radius)
    for y in range(y0, y0 + round(diameter)):
        for x in range(x0, x0 + round(diameter)):
            p = image.getpixel((x, y))
            d = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
            if d > radius + 1.5:
                _tally(counts["outside_background"], is_background(p))
            elif d < radius - 1.5:
                _tally(counts["inside_covered"], not is_background(p))
            if radius - rim_width <= d <= radius - 1:
                _tally(counts["rim_dark"], is_dark(p))
            elif d < radius - 7:
                _tally(counts["core_red"], is_red(p))
    return {key: hits / total if total else 0.0 for key, (hits, total) in counts.items()}


def _tally(count, hit):
    count[0] += bool(hit)
    count[1] += 1


# What a round red disc scores in disc_survey at the least, in either
# program: the background around it, no holes, red inside, and (where the
# ball has one) its dark rim.
DISC_AT_LEAST = {"outside_background": 0.97, "inside_covered": 0.97, "core_red": 0.97}
RIM_AT_LEAST = {"rim_dark": 0.7}
DISC_FAULTS = {"outside_background": "the corners of the ball's square are painted",
               "inside_covered": "the disc has holes", "core_red": "the disc is not red",
               "rim_dark": "no dark rim"}


def disc_faults(image, cx, cy, diameter, rim):
    """What keeps the square of the given diameter centred on (cx, cy) from
    showing a round red disc (with a dark rim when rim is true): a list of
    messages, empty when it shows one."""
    survey = disc_survey(image, cx, cy, diameter)
    least = dict(DISC_AT_LEAST, **(RIM_AT_LEAST if rim else {}))
    return [f"{DISC_FAULTS[key]}: {survey}" for key, bound in least.items()
            if not survey[key] > bound]


def whole_painted(image, area, diameter):
    """The painted box (x0, y0, x1, y1) in area (x, y, width, height) when
    it has the ball's size, give or take a pixel: a ball wholly painted, not
    caught before or while it paints itself. None otherwise."""
    box = painted_box(image, *area)
    if box is None or max(abs(box[2] - box[0] - diameter), abs(box[3] - box[1] - diameter)) > 1:
        return None
    return box


BallShot = namedtuple("BallShot", "shot box area geometry")


def ball_shot(desktop, window, diameter, margin=4):
    """A screenshot with the ball's window whole on it: the window's place
    is taken before and after the screenshot, and the ball was somewhere
    between the two meanwhile. Returns a BallShot (the screenshot, the
    painted box, the area searched, the geometry before), or None while the
    ball is not wholly painted, for wait_until to try again."""
    before = desktop.geometry(window)
    shot = desktop.screenshot()
    after = desktop.geometry(window)
    x0 = min(before.outer_x, after.outer_x) - margin
    y0 = min(before.outer_y, after.outer_y) - margin
    x1 = max(before.outer_x, after.outer_x) + before.outer_width + margin
    y1 = max(before.outer_y, after.outer_y) + before.outer_height + margin
    area = (x0, y0, x1 - x0, y1 - y0)
    box = whole_painted(shot, area, diameter)
    return BallShot(shot, box, area, before) if box else None

