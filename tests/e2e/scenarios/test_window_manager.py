"""Under a real window manager (openbox): the main window is framed and
centred by its frame, also when the window manager is too busy to tell the
frame before the window is shown, and once shown it stays where it is, also
when the window manager ends and starts again; the pieces are not framed and stand exactly where they do without one, and
closing the main window as a user does ends the program with status 0."""

import signal

from harness.e2e_case import E2ETestCase, main
from harness.xlib import RoundTrips
from harness.volleon_app import BALL, MAIN, PIECES
from harness.xserver import SCREEN_WIDTH, wait_until
from harness.xwindows import WindowEvents

# How long the main window is watched once shown, in ticks of the ball's
# timer: two seconds of the program's own time, far beyond any deferred work
# of its start.
WATCHED_BALL_TICKS = 40


class FramedMainWindowChecks:

    def assertFramedAtTopCentre(self, main_window):
        """The main window is framed, centred by its framed width to the
        pixel, and the whole frame, title bar included, stands on the
        screen."""
        self.assertNotEqual(self.desktop.parent(main_window), self.desktop.root(),
                            "the window manager did not frame the main window")
        left, right, top, _ = wait_until(lambda: self.desktop.frame_extents(main_window),
                                         what="the main window's frame extents")
        self.assertGreater(top, 0, "the main window has no title bar")
        # The test's theme draws a border on each side: the frame's width,
        # not the window's own, is what the window is centred by.
        self.assertGreater(left, 0, "the frame has no left border")
        self.assertGreater(right, 0, "the frame has no right border")

        def frame_centre():
            g = self.desktop.geometry(main_window)
            return g.inner_x - left + (g.width + left + right) / 2

        self.assertCentredWhenFramed(main_window, frame_centre)
        self.assertNear(frame_centre(), SCREEN_WIDTH / 2, 0.5, "frame centre")
        self.assertFrameAtTop(self.desktop.geometry(main_window), top)

    def assertCentredWhenFramed(self, main_window, frame_centre):
        """The window is placed by its frame once the window manager has
        told it, which may be after the window is shown: it is waited for,
        and the caller tells a window that never gets there."""
        try:
            wait_until(lambda: abs(frame_centre() - SCREEN_WIDTH / 2) <= 0.5,
                       what="the frame to be centred")
        except TimeoutError:
            pass

    def assertFrameAtTop(self, geometry, frame_top):
        """The frame's top edge, frame_top pixels above the client area,
        stands at the top of the screen: the window is placed by its
        frame's corner, at the screen's."""
        self.assertEqual(geometry.inner_y - frame_top, 0, "top of the frame")


class WindowManagerTest(FramedMainWindowChecks, E2ETestCase):

    WINDOW_MANAGER = True

    def before_program(self):
        # The window manager's frames are children of the root.
        self.root_events = WindowEvents(self.server)
        self.addCleanup(self.root_events.close)

    def assertCentredWhenFramed(self, main_window, frame_centre):
        """The frame was told before the first show: the window manager
        shows the frame centred, and it stays there. The window does not
        open elsewhere and then jump, nor move a while later.

        The while is counted in what the program did after showing the
        window: a match is started and the ball's moves are counted as the
        X server reports them. Its timer's ticks come due after anything
        the program deferred to a time closer to the show, and each tick's
        move reaches the X server after the requests made before it; last,
        the window manager is given its turn, so that a move the program
        asked for has been carried out."""
        frame = self.desktop.parent(main_window)

        def events_to_map():
            events = self.root_events.of(frame)
            return events if ("MapNotify", None) in events else None
        events = wait_until(events_to_map, what="xev to see the main window's frame shown")
        map_at = events.index(("MapNotify", None))
        placed = [place for _, place in events[:map_at] if place is not None]
        x, _, width, _ = placed[-1]
        self.assertNear(x + width / 2, SCREEN_WIDTH / 2, 0.5, "frame centre when first shown")

        ball = self.app.press_go(main_window)[BALL]

        def ball_ticks():
            places = [place for event, place in self.root_events.of(ball)
                      if event == "ConfigureNotify"]
            return sum(1 for a, b in zip(places, places[1:]) if a != b)
        wait_until(lambda: ball_ticks() >= WATCHED_BALL_TICKS,
                   what=f"{WATCHED_BALL_TICKS} moves of the ball")
        trips = RoundTrips(self.server)
        self.addCleanup(trips.close)
        trips.window_manager_turn()

        events = self.root_events.of(frame)
        moves = [place for _, place in events[map_at:] if place is not None and place != placed[-1]]
        self.assertEqual(moves, [], f"the frame moved from {placed[-1]} after it was shown")

    def test_main_window_framed_at_top_centre(self):
        self.assertFramedAtTopCentre(self.app.wait_for_main_window())

    def test_main_window_stays_when_the_window_manager_restarts(self):
        """The window manager ends (killed, as in a crash, or asked to) and
        starts again, twice each way: once it has framed the main window
        again, the client area stands where it stood."""
        main_window = self.app.wait_for_main_window()
        self.assertFramedAtTopCentre(main_window)
        before = self.desktop.geometry(main_window)
        trips = RoundTrips(self.server)
        self.addCleanup(trips.close)
        for how in (signal.SIGKILL, signal.SIGKILL, signal.SIGTERM, signal.SIGTERM):
            self.server.restart_window_manager(how)
            wait_until(lambda: self.desktop.parent(main_window) != self.desktop.root(),
                       what="the new window manager to frame the main window")
            trips.window_manager_turn()
            trips.settled(main_window)
            after = self.desktop.geometry(main_window)
            self.assertNear(after.inner_x, before.inner_x, 1, f"client left after {how.name}")
            self.assertNear(after.inner_y, before.inner_y, 1, f"client top after {how.name}")

    def test_pieces_unframed_in_place(self):
        main_window = self.app.wait_for_main_window()
        root = self.desktop.root()
        pieces = self.app.press_go(main_window)
        for piece in PIECES:
            self.assertEqual(self.desktop.parent(pieces[piece]), root, f"{piece} was framed")
            self.assertIsNone(self.desktop.frame_extents(pieces[piece]),
                              f"{piece} has a frame")
        self.assertBatsInPlace(pieces)
        self.assertBallSize(self.desktop.geometry(pieces[BALL]))

    def test_closing_main_window_ends_the_program(self):
        main_window, _ = self.start_match()
        # The window manager is asked to close the main window, as its close
        # button or close key does. Its close key (Alt+F4 sent with xdotool)
        # was seen, about once in ten runs, to do nothing at all, the program
        # idle and the window manager's active window the main window; a
        # second Alt+F4 then closed it.
        trips = RoundTrips(self.server)
        self.addCleanup(trips.close)
        trips.close_window(main_window)
        self.assertEqual(self.app.wait_exit(), 0)
        wait_until(lambda: not (self.app.windows().keys() & {MAIN, *PIECES}),
                   what="the program's windows to go")


class LateWindowManagerTest(FramedMainWindowChecks, E2ETestCase):
    """The window manager answers nothing until the program has given up
    asking it for the frame and shown its main window."""

    WINDOW_MANAGER = True

    def before_program(self):
        self.server.pause_window_manager()
        self.addCleanup(self.server.pause_window_manager, False)

    def test_main_window_centred_by_the_frame_given_late(self):
        def main_windows():
            return self.desktop.windows_by_role().get(MAIN, [])
        # The program first asks about a stand-in with the main window's
        # role, then gives up and makes the main window itself.
        asked_about = wait_until(main_windows, interval=0.02,
                                 what="the stand-in the program asks the window manager about")
        wait_until(lambda: set(main_windows()) - set(asked_about), interval=0.02,
                   what="the main window after the stand-in")
        self.server.pause_window_manager(False)
        self.assertFramedAtTopCentre(self.app.wait_for_main_window())


if __name__ == "__main__":
    main()
