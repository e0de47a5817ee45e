#!/usr/bin/env python3
"""The Windows program under Wine beside the least Windows program that
moves a piece, run by hand (not part of CTest):

    python3 bench/desktop/wine_bench.py --exe VOLLEON_EXE [--exe ANOTHER] [--runs N]

Each program runs in turn under an X server of its own (Xvfb, 1920 x 1080,
96 DPI) and a Wine session of its own in one prefix (--wineprefix, made on
first use): lean_mover_win32.exe (built here from lean_mover_win32.c with
mingw-w64; a popup moved by a 50 ms system timer) and each --exe in a match
("Go" pressed, the pointer then moved off it). Printed per program, medians
over --runs: CPU per ball tick and wake-ups per second (voluntary and
involuntary context switches) of the Windows process's threads, of
wineserver, and the X server's CPU.
Each --exe must be named volleon.exe: the harness knows the program's
windows by that name.
"""

import argparse
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.join(HERE, "..", "..")
sys.path.insert(0, os.path.join(ROOT, "tests", "e2e"))
sys.path.insert(0, HERE)

from ratio_bench import TICKS_PER_SECOND, cpu_ns, switches  # noqa: E402
from windows.wine_app import WineVolleon  # noqa: E402
from harness.xserver import XServer  # noqa: E402

WINE_RUN = os.path.join(ROOT, "cmake", "wine-run.sh")


def session_pids(prefix, *names):
    """Processes of the Wine session in prefix whose command name is one of
    names (the kernel keeps its first 15 characters)."""
    found = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            if open(f"/proc/{entry}/comm").read().strip() not in [name[:15] for name in names]:
                continue
            environ = open(f"/proc/{entry}/environ", "rb").read().split(b"\0")
        except OSError:
            continue
        if f"WINEPREFIX={prefix}".encode() in environ:
            found.append(int(entry))
    return found


def measure(pids, seconds):
    before = (time.monotonic(), [cpu_ns(p) for p in pids], [switches(p) for p in pids])
    time.sleep(seconds)
    after = (time.monotonic(), [cpu_ns(p) for p in pids], [switches(p) for p in pids])
    elapsed = after[0] - before[0]
    return [((a - b) / 1000 / (elapsed * TICKS_PER_SECOND), (sa - sb) / elapsed)
            for a, b, sa, sb in zip(after[1], before[1], after[2], before[2])]


def one_run(exe, prefix, play, seconds, settle, pointer_on_go=False):
    with XServer(white_root=False) as server:
        app = WineVolleon(server, exe, WINE_RUN, prefix)
        try:
            name = os.path.basename(exe)
            deadline = time.monotonic() + 120
            while not session_pids(prefix, name) or not session_pids(prefix, "wineserver", "wineserver64"):
                if time.monotonic() > deadline:
                    raise TimeoutError(f"{name} did not start")
                time.sleep(0.2)
            if play:
                main = app.wait_for_main_window()
                server.run(["xdotool", "mousemove", "0", "0"])
                app.press_go(main)
                # Off the button again: while the pointer rests on a button,
                # Wine polls it every 10 ms for the pointer leaving (a round
                # trip to the X server and several to wineserver each time),
                # which Windows itself does not; --pointer-on-go keeps it
                # there to measure that.
                if not pointer_on_go:
                    server.run(["xdotool", "mousemove", "0", "0"])
            time.sleep(settle)
            pids = [session_pids(prefix, name)[0], session_pids(prefix, "wineserver", "wineserver64")[0],
                    server._xvfb.pid]
            (tick, wakeups), (server_tick, server_wakeups), (x_tick, _) = measure(pids, seconds)
            return {"tick_us": tick, "wakeups": wakeups, "wineserver_tick_us": server_tick,
                    "wineserver_wakeups": server_wakeups,
                    # µs per tick, 20 ticks a second: % of one core.
                    "xserver": x_tick * TICKS_PER_SECOND / 1e4}
        finally:
            app.close()


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--exe", action="append", required=True, help="a volleon.exe; may be repeated")
    parser.add_argument("--wineprefix", default=os.path.join(tempfile.gettempdir(), "volleon-bench-wine"))
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--seconds", type=float, default=10)
    parser.add_argument("--settle", type=float, default=3)
    parser.add_argument("--pointer-on-go", action="store_true",
                        help="leave the pointer on the Go button it pressed")
    args = parser.parse_args()
    if shutil.which("x86_64-w64-mingw32-gcc") is None:
        sys.exit("wine_bench.py: needs x86_64-w64-mingw32-gcc (mingw-w64)")
    build = tempfile.mkdtemp(prefix="volleon-wine-bench-")
    lean = os.path.join(build, "lean_mover_win32.exe")
    subprocess.run(["x86_64-w64-mingw32-gcc", "-O2", "-mwindows", "-o", lean,
                    os.path.join(HERE, "lean_mover_win32.c"), "-lwinmm"], check=True)
    prefix = os.path.abspath(args.wineprefix)
    programs = [("lean", lean, False)] + [(exe, os.path.abspath(exe), True) for exe in args.exe]
    results = {label: [] for label, _, _ in programs}
    for run in range(args.runs):
        for label, exe, play in programs:
            results[label].append(one_run(exe, prefix, play, args.seconds, args.settle, args.pointer_on_go))
        print(f"run {run + 1} of {args.runs} done", file=sys.stderr)
    print(f"Wine, Xvfb 1920x1080x24, 96 DPI; {os.cpu_count()} CPUs; medians of {args.runs} runs, "
          f"{args.seconds:.0f} s each")
    keys = (("tick_us", "program CPU per ball tick (µs)"), ("wakeups", "program wake-ups (/s)"),
            ("wineserver_tick_us", "wineserver CPU per tick (µs)"),
            ("wineserver_wakeups", "wineserver wake-ups (/s)"), ("xserver", "X server CPU (%)"))
    for label, _, _ in programs:
        print(label)
        for key, text in keys:
            median = statistics.median(r[key] for r in results[label])
            lean_median = statistics.median(r[key] for r in results["lean"])
            ratio = f"  {median / lean_median:5.2f} x lean" if label != "lean" and lean_median else ""
            print(f"  {text:34}{median:10.2f}{ratio}")


if __name__ == "__main__":
    main()
