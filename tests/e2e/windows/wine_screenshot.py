#!/usr/bin/env python3
"""Makes docs/screenshot-wine.png: a match of the Windows build in progress
under Wine, on a 1920x1080 desktop.

    PYTHONPATH=tests/e2e python3 -m windows.wine_screenshot
        --binary BUILD_DIR/shell/win32/volleon.exe --wine-run cmake/wine-run.sh
        --wineprefix BUILD_DIR/wineprefix [--output FILE]

The same scene as harness/screenshot.py, with volleon.exe started under
Wine and a window manager, which frames the main window and gives it the
keyboard.
"""

import os

from harness import screenshot
from windows.wine_app import WineVolleon

DEFAULT_OUTPUT = os.path.join(os.path.dirname(os.path.abspath(__file__)),
                              "..", "..", "..", "docs", "screenshot-wine.png")

if __name__ == "__main__":
    screenshot.main(
        "Screenshot of a match under Wine.", DEFAULT_OUTPUT, "volleon.exe",
        [("--wine-run", "the wine-run.sh script"), ("--wineprefix", "the Wine prefix to run in")],
        lambda args: {"window_manager": True, "start": lambda server, binary: WineVolleon(
            server, binary, args.wine_run, args.wineprefix)})
