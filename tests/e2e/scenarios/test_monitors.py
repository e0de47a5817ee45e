"""The playfield is the primary monitor, and it changes during play. Two
monitors side by side on one X screen, the primary one on the right: the
game is played there, and follows when another monitor becomes primary, the
bats to its side edges too. A screen resized in mid-match: the bats follow
its new edges, there and back."""

from harness import e2e_case
from harness.e2e_case import E2ETestCase, main
from harness.volleon_app import BALL, LEFT_BAT, RIGHT_BAT, Volleon
from harness.xserver import SCREEN_HEIGHT, SCREEN_WIDTH, XServer, wait_until

HALF = 960


def set_monitors(server, primary, left_size=(HALF, SCREEN_HEIGHT)):
    """Splits the screen into monitors "left" (of left_size, at the top-left
    corner) and "right" (the right half); primary names one."""
    for name in ("left", "right"):
        server.run(["xrandr", "--delmonitor", name], check=False)
    for name, (width, height), x in (("left", left_size, 0), ("right", (HALF, SCREEN_HEIGHT), HALF)):
        star = "*" if name == primary else ""
        server.run(["xrandr", "--setmonitor", f"{star}{name}",
                    f"{width}/254x{height}/286+{x}+0", "none"])


class PlayfieldChecks:

    def assertBallStaysWithin(self, ball, left, right, seconds):
        """The ball, followed for at least the given time and until it has
        turned (a slow machine's ticks come late), stays on the monitor."""
        track = []

        def turns():
            xs = [g.outer_x for _, g in track]
            places = [x for i, x in enumerate(xs) if i == 0 or x != xs[i - 1]]
            return sum(1 for a, b, c in zip(places, places[1:], places[2:]) if (b - a) * (c - b) < 0)

        def followed():
            track.extend(self.app.track(ball, 0.5))
            return track[-1][0] - track[0][0] >= seconds and turns() > 0
        try:
            wait_until(followed, interval=0, what="the ball to turn")
        except TimeoutError:
            pass  # the checks below tell what was seen
        xs = [g.outer_x for _, g in track]
        width = track[0][1].outer_width
        self.assertGreaterEqual(min(xs), left, "the ball left the primary monitor")
        self.assertLessEqual(max(xs) + width, right, "the ball left the primary monitor")
        self.assertGreater(turns(), 0, "the ball did not bounce in the time it takes to cross")

    def assertBatsAgainst(self, pieces, left, right, tops):
        """The bats come to stand against the edges at x = left and x =
        right, at the heights they had (tops: left's, right's)."""
        def bats():
            return [self.desktop.geometry(pieces[bat]) for bat in (LEFT_BAT, RIGHT_BAT)]

        def against():
            left_bat, right_bat = bats()
            return left_bat.outer_x == left and right_bat.outer_x + right_bat.outer_width == right
        try:
            wait_until(against, what="the bats to reach the new primary's edges")
        except TimeoutError:
            pass  # the checks below tell where they stand
        left_bat, right_bat = bats()
        self.assertEqual(left_bat.outer_x, left, "left bat is not at the primary's left edge")
        self.assertEqual(right_bat.outer_x + right_bat.outer_width, right,
                         "right bat is not at the primary's right edge")
        self.assertEqual((left_bat.outer_y, right_bat.outer_y), tops, "the bats' heights changed")


class MonitorsTest(PlayfieldChecks, E2ETestCase):

    def setUp(self):
        self.dpi = 96
        self.server = XServer(dpi=self.dpi)
        self.addCleanup(self.server.close)
        set_monitors(self.server, "right")
        self.app = Volleon(self.server, e2e_case.OPTIONS.binary)
        self.addCleanup(self.app.close)
        self.desktop = self.app.desktop

    def follow_to_the_left(self, pieces, main_window, left_size):
        """Makes the left monitor (of left_size) primary in mid-match: the
        main window, now off it, is brought back onto it, the bats go to its
        side edges at their heights and the ball flies on it."""
        tops = tuple(self.desktop.geometry(pieces[bat]).outer_y for bat in (LEFT_BAT, RIGHT_BAT))
        set_monitors(self.server, "left", left_size)
        width = left_size[0]

        def form_on_left():
            g = self.desktop.geometry(main_window)
            return g.outer_x + g.outer_width <= width and g.outer_x >= 0
        wait_until(form_on_left, what="the main window to come onto the new primary")
        self.assertBatsAgainst(pieces, 0, width, tops)
        wait_until(lambda: self.desktop.geometry(pieces[BALL]).outer_x < width,
                   what="the ball to move onto the new primary")
        self.assertBallStaysWithin(pieces[BALL], 0, width, 3.0)

    def test_play_on_the_primary_monitor_and_follow_a_new_primary(self):
        main_window, pieces = self.start_match()
        form = self.desktop.geometry(main_window)
        self.assertNear(form.outer_x + form.outer_width / 2, HALF + HALF / 2, 0.5,
                        "main window centre on the primary monitor")
        left = self.desktop.geometry(pieces[LEFT_BAT])
        right = self.desktop.geometry(pieces[RIGHT_BAT])
        self.assertEqual(left.outer_x, HALF, "left bat is not at the primary's left edge")
        self.assertEqual(right.outer_x + right.outer_width, 2 * HALF)
        self.assertBallStaysWithin(pieces[BALL], HALF, 2 * HALF, 3.0)
        self.follow_to_the_left(pieces, main_window, (HALF, SCREEN_HEIGHT))

    def test_follow_a_smaller_primary(self):
        main_window, pieces = self.start_match()
        self.follow_to_the_left(pieces, main_window, (800, 600))


class ResizeTest(PlayfieldChecks, E2ETestCase):

    RESIZABLE = True

    def test_bats_follow_a_resized_screen(self):
        _, pieces = self.start_match()
        tops = tuple(self.desktop.geometry(pieces[bat]).outer_y for bat in (LEFT_BAT, RIGHT_BAT))
        for width, height in ((1024, 768), (SCREEN_WIDTH, SCREEN_HEIGHT)):
            with self.subTest(screen=f"{width}x{height}"):
                self.server.resize(width, height)
                self.assertBatsAgainst(pieces, 0, width, tops)
                wait_until(lambda: self.desktop.geometry(pieces[BALL]).outer_x
                           + self.desktop.geometry(pieces[BALL]).outer_width <= width,
                           what="the ball to come onto the resized screen")
                self.assertBallStaysWithin(pieces[BALL], 0, width, 3.0)


if __name__ == "__main__":
    main()
