"""Checks of the test harness itself, without the program: cutting a part
out of a picture, the framebuffer reader, window finding and the teardown
of the X server."""

import unittest

from PIL import Image

from harness.image import cut
from harness.xserver import SCREEN_HEIGHT, SCREEN_WIDTH, XServer, spawn, stop, wait_until
from harness.xwindows import Desktop


class ImageTest(unittest.TestCase):

    def test_cut(self):
        rgb = bytes(v for y in range(4) for x in range(4) for v in (x * 10, y * 10, 200))
        image = Image.frombytes("RGB", (4, 4), rgb)
        self.assertEqual(cut(image, 1, 2, 2, 2).getpixel((1, 1)), (20, 30, 200))
        self.assertEqual(cut(image, 3, 3, 5, 5).size, (1, 1))   # clipped to the picture


class XServerTest(unittest.TestCase):

    def test_screen_windows_and_teardown(self):
        server = XServer(dpi=144)
        try:
            desktop = Desktop(server)
            self.assertIn("Xft.dpi:\t144", server.run(["xrdb", "-query"]))
            server.run(["xsetroot", "-solid", "#123456"])
            shot = desktop.screenshot()
            self.assertEqual((shot.width, shot.height), (SCREEN_WIDTH, SCREEN_HEIGHT))
            self.assertEqual(shot.getpixel((1000, 700)), (0x12, 0x34, 0x56))

            logo = spawn(["xlogo", "-geometry", "120x80+30+40"], env=server.env)
            try:
                window = wait_until(lambda: server.run(
                    ["xdotool", "search", "--onlyvisible", "--class", "xlogo"],
                    check=False).split(), what="xlogo")[0]
                window = hex(int(window))
                server.run(["xprop", "-id", window, "-f", "WM_WINDOW_ROLE", "8s",
                            "-set", "WM_WINDOW_ROLE", "standin"])
                self.assertEqual(desktop.windows_by_role().get("standin"), [window])
                g = desktop.geometry(window)
                self.assertEqual((g.outer_x, g.outer_y, g.width, g.height), (30, 40, 120, 80))
                self.assertTrue(g.mapped)
            finally:
                stop(logo)
        finally:
            xvfb = server._xvfb
            server.close()
        self.assertIsNotNone(xvfb.poll(), "Xvfb still runs after close()")


if __name__ == "__main__":
    unittest.main(verbosity=2)
