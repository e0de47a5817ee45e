"""Proof that another X client has had its turn, counted in what it did
rather than in seconds: round trips through its event loop over a
connection of the test's own (python-xlib); and keys sent by code.

A program answers the window manager's ping (_NET_WM_PING sent to its
window) from its event loop, by sending the message back to the root
window. The answer shows that the program has handled every event that
reached it before the ping, and has run what its event loop had due by
then (a timer that had expired, a posted event); a second ping answered
after it shows that what those handlers asked of the X server (a move, a
repaint) has reached the server too.

The window manager answers a request for the frame extents of a window it
has not taken in (_NET_REQUEST_FRAME_EXTENTS) by setting them on that
window: once they are set, it has handled every request that reached it
before, such as a program's request to move its window."""

import ctypes
import itertools
import select
import time

from Xlib import X, display, error
from Xlib.ext import xtest
from Xlib.protocol import event as events

from harness.xserver import PATIENCE


class Connection:
    """A connection of the test's own to the server's display. close() ends it."""

    def __init__(self, server):
        self.display = display.Display(server.display)
        self.root = self.display.screen().root

    def atom(self, name):
        return self.display.intern_atom(name)

    def close(self):
        if self.display is not None:
            self.display.close()
            self.display = None


class RoundTrips(Connection):
    """Pings programs and asks the window manager for frame extents."""

    _tokens = itertools.count(1)

    def __init__(self, server):
        super().__init__(server)
        self._unshown = None
        # The answers to pings come to the root window, for the clients that
        # follow its structure (as Qt sends them) or its children's.
        self.root.change_attributes(event_mask=X.StructureNotifyMask | X.SubstructureNotifyMask)
        self.display.sync()

    def _send(self, to, window, message_type, data, mask):
        message = events.ClientMessage(window=window, client_type=self.atom(message_type),
                                       data=(32, (list(data) + [0] * 5)[:5]))
        # An X error (a window that has gone) is kept for the caller to see
        # instead of ending the test process.
        caught = error.CatchError()
        to.send_event(message, event_mask=mask, onerror=caught)
        self.display.sync()
        if caught.get_error():
            raise RuntimeError(f"X error {caught.get_error()} sending {message_type} to {window.id:#x}")

    def _wait_for(self, matches, timeout, what):
        """Reads events until matches(event) holds; TimeoutError after timeout seconds."""
        deadline = time.monotonic() + timeout
        while True:
            while self.display.pending_events():
                if matches(self.display.next_event()):
                    return
            remaining = deadline - time.monotonic()
            if remaining <= 0:
                raise TimeoutError(f"timed out after {timeout:.1f} s waiting for {what}")
            select.select([self.display.fileno()], [], [], min(remaining, 0.5))

    def ping(self, window, timeout=PATIENCE):
        """Pings the program that made window (an id "0x...") and waits for
        its answer."""
        target = self.display.create_resource_object("window", int(window, 16))
        token = next(self._tokens)
        self._send(target, target, "WM_PROTOCOLS", [self.atom("_NET_WM_PING"), token, target.id],
                   X.NoEventMask)

        def answer(event):
            return (event.type == X.ClientMessage and event.window == self.root
                    and event.client_type == self.atom("WM_PROTOCOLS")
                    and list(event.data[1][:2]) == [self.atom("_NET_WM_PING"), token])
        self._wait_for(answer, timeout, f"the program to answer a ping to {window}")

    def settled(self, window, timeout=PATIENCE):
        """Two pings in a row: the program has run what it had due when the
        first was sent, and what that asked of the X server has reached it."""
        self.ping(window, timeout)
        self.ping(window, timeout)

    def window_manager_turn(self, timeout=PATIENCE):
        """Asks the window manager for the frame extents of a window of the
        test's own, never shown, and waits until it has set them."""
        if self._unshown is None:
            self._unshown = self.root.create_window(0, 0, 1, 1, 0, X.CopyFromParent,
                                                    event_mask=X.PropertyChangeMask)
        self._send(self.root, self._unshown, "_NET_REQUEST_FRAME_EXTENTS", [],
                   X.SubstructureNotifyMask | X.SubstructureRedirectMask)

        def extents_set(event):
            return (event.type == X.PropertyNotify and event.window == self._unshown
                    and event.atom == self.atom("_NET_FRAME_EXTENTS"))
        self._wait_for(extents_set, timeout, "the window manager to tell a frame's extents")

    def close_window(self, window):
        """Asks the window manager to close window (an id "0x..."), as its
        close button, its close key or a task bar does (_NET_CLOSE_WINDOW):
        it then asks the program to close it (WM_DELETE_WINDOW)."""
        target = self.display.create_resource_object("window", int(window, 16))
        # No time stamp (CurrentTime), and the request of a pager: the
        # window manager honours it whatever has the focus.
        self._send(self.root, target, "_NET_CLOSE_WINDOW", [0, 2],
                   X.SubstructureNotifyMask | X.SubstructureRedirectMask)


class Keyboard(Connection):
    """Keys by code through XTEST in the keyboard's current group (xdotool
    locks the first group around each key it sends), and a group switch as
    a layout switcher makes it."""

    def __init__(self, server):
        super().__init__(server)
        self._name = server.display

    def lock_group(self, group):
        """python-xlib has no XKB requests: the lock goes through libX11
        (ctypes) on a connection of its own, held until it has reached the
        server."""
        libx11 = ctypes.CDLL("libX11.so.6")
        libx11.XOpenDisplay.restype = ctypes.c_void_p
        libx11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        libx11.XkbLockGroup.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_uint]
        libx11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        libx11.XCloseDisplay.argtypes = [ctypes.c_void_p]
        connection = libx11.XOpenDisplay(self._name.encode())
        if not connection:
            raise RuntimeError(f"cannot open {self._name}")
        try:
            if not libx11.XkbLockGroup(connection, 0x100, group):  # XkbUseCoreKbd
                raise RuntimeError("XkbLockGroup failed")
            libx11.XSync(connection, 0)
        finally:
            libx11.XCloseDisplay(connection)

    def _send(self, keys, kind):
        for key in keys:
            xtest.fake_input(self.display, kind, int(key))
        self.display.sync()

    def key_down(self, *keys):
        self._send(keys, X.KeyPress)

    def key_up(self, *keys):
        self._send(keys, X.KeyRelease)
