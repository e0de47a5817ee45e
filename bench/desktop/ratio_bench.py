#!/usr/bin/env python3
"""The game beside its floors, under Xvfb, run by hand (not part of CTest):

    python3 bench/desktop/ratio_bench.py --build BUILD_DIR [--volleon PROGRAM] [--runs N] [--seconds S]

BUILD_DIR is a build with the shell and bench/desktop (the main or bench
preset). Four programs are measured, each run under an X server of its own
(Xvfb, 1920 x 1080, 96 DPI), the runs of the four taken in turn:

- lean: bench/desktop/lean_mover, the least a program can do to move one
  piece: an override-redirect 67 x 67 window moved and flushed every 50 ms;
- toolkit: bench/desktop/toolkit_mover, the least a Qt Widgets program can
  do to move the game's ball: a round 67 x 67 window moved by the ball's
  step from a QTimer, one request a tick, no echoes selected;
- volleon: the game, in a match ("Go" pressed);
- bare: bench/desktop/bare_window, a bare Qt Widgets window (a label, a
  push button, a label).

For each it prints the median over the runs of: CPU per ball tick (all
threads, from /proc/PID/task/*/schedstat, over --seconds, at 20 ticks a
second), wake-ups per second (voluntary and involuntary context switches of
all threads, from /proc/PID/task/*/status), the X server's CPU in % of one
core over the same time, start-up (program start to its first window's
MapNotify) and resident memory (VmRSS) at the end. Then the game's ratios:
CPU per tick, wake-ups and X server CPU to the lean program's; start-up and
memory to the bare window's; and, to show what of the game's cost in play
is the toolkit's, its CPU, wake-ups and X server CPU to the toolkit mover's.
The bare window does not play: its CPU and wake-ups are those of an idle
window. The watcher of the first map (xev) ends once it has seen it, so that
no other client of the X server is measured with the program.
"""

import argparse
import glob
import os
import re
import statistics
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tests", "e2e"))
sys.path.insert(0, HERE)

from desktop_bench import MapWatcher, rss_mb  # noqa: E402
from harness.volleon_app import Volleon  # noqa: E402
from harness.xserver import XServer, spawn, stop  # noqa: E402

TICKS_PER_SECOND = 20   # the ball timer's 50 ms


def tasks(pid):
    return glob.glob(f"/proc/{pid}/task/*")


def cpu_ns(pid):
    """CPU time of all the process's threads, in nanoseconds."""
    total = 0
    for task in tasks(pid):
        try:
            total += int(open(f"{task}/schedstat").read().split()[0])
        except (FileNotFoundError, ProcessLookupError):
            pass   # a thread that ended meanwhile
    return total


def switches(pid):
    """Voluntary and involuntary context switches of all the process's threads."""
    total = 0
    for task in tasks(pid):
        try:
            status = open(f"{task}/status").read()
        except (FileNotFoundError, ProcessLookupError):
            continue
        total += sum(int(n) for n in re.findall(r"^(?:non)?voluntary_ctxt_switches:\s+(\d+)",
                                                 status, re.M))
    return total


class Run:
    """One program under its own X server; start-up measured to its first map."""

    def __init__(self, kind, build, volleon):
        self.kind = kind
        self.server = XServer(white_root=False)
        self.watcher = MapWatcher(self.server)
        self.app = None
        self.process = None
        try:
            time.sleep(0.3)   # let xev select its events before the start
            started = time.monotonic()
            if kind == "volleon":
                self.app = Volleon(self.server, volleon)
                self.process = self.app.process
            else:
                program = {"lean": "lean_mover", "toolkit": "toolkit_mover", "bare": "bare_window"}[kind]
                self.process = spawn([os.path.join(build, "bench", "desktop", program)],
                                     env=self.server.env)
            mapped_at, _ = self.watcher.wait_for_map(60)
            self.startup_ms = (mapped_at - started) * 1000
            # Left running, it would be told of every move, and once its
            # unread output filled the pipe the X server would buffer them.
            self.watcher.close()
        except BaseException:
            self.close()
            raise

    def play(self):
        if self.kind == "volleon":
            main = self.app.wait_for_main_window()
            self.server.run(["xdotool", "mousemove", "0", "0"])
            self.app.press_go(main)

    def measure(self, seconds):
        pid, xpid = self.process.pid, self.server._xvfb.pid
        before = (time.monotonic(), cpu_ns(pid), switches(pid), cpu_ns(xpid))
        time.sleep(seconds)
        after = (time.monotonic(), cpu_ns(pid), switches(pid), cpu_ns(xpid))
        if self.process.poll() is not None:
            raise RuntimeError(f"{self.kind} ended during the measurement")
        elapsed = after[0] - before[0]
        return {
            "tick_us": (after[1] - before[1]) / 1000 / (elapsed * TICKS_PER_SECOND),
            "wakeups": (after[2] - before[2]) / elapsed,
            "xserver": 100 * (after[3] - before[3]) / 1e9 / elapsed,
            "startup_ms": self.startup_ms,
            "rss_mb": rss_mb(pid),
        }

    def close(self):
        self.watcher.close()
        if self.app is not None:
            self.app.close()
        elif self.process is not None:
            stop(self.process)
        self.server.close()


# Each figure, with the floor the game's figure is set against and whether
# it is set against the toolkit mover's too.
FIGURES = (("tick_us", "CPU per ball tick", "µs", "lean", True),
           ("wakeups", "wake-ups", "/s", "lean", True),
           ("xserver", "X server CPU", "%", "lean", True),
           ("startup_ms", "start-up to first map", "ms", "bare", False),
           ("rss_mb", "resident memory", "MiB", "bare", False))


def ratio(figure, floor):
    return figure / floor if floor else float("inf")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--build", default="build", help="build directory")
    parser.add_argument("--volleon", help="the game program (default BUILD/shell/volleon)")
    parser.add_argument("--runs", type=int, default=5, help="runs of each program")
    parser.add_argument("--seconds", type=float, default=10, help="measuring time of a run")
    parser.add_argument("--settle", type=float, default=2, help="wait before measuring")
    args = parser.parse_args()

    volleon = args.volleon or os.path.join(args.build, "shell", "volleon")
    kinds = ("lean", "toolkit", "volleon", "bare")
    results = {kind: [] for kind in kinds}
    # Run 0 warms the file cache (fontconfig's above all) and is not counted.
    for run in range(args.runs + 1):
        for kind in kinds:
            program = Run(kind, args.build, volleon)
            try:
                program.play()
                time.sleep(args.settle)
                figures = program.measure(args.seconds)
            finally:
                program.close()
            if run > 0:
                results[kind].append(figures)
        print(f"run {run} of {args.runs} done", file=sys.stderr)

    medians = {kind: {key: statistics.median(r[key] for r in results[kind])
                      for key, *_ in FIGURES} for kind in kinds}
    print(f"{volleon}\nXvfb 1920x1080x24, 96 DPI; {os.cpu_count()} CPUs; medians of {args.runs} runs, "
          f"{args.seconds:.0f} s each after {args.settle:.0f} s")
    print(f"{'':28}" + "".join(f"{kind:>10}" for kind in kinds) + "       ratio   to toolkit")
    for key, label, unit, floor, against_toolkit in FIGURES:
        row = "".join(f"{medians[kind][key]:10.2f}" for kind in kinds)
        game = medians["volleon"][key]
        toolkit = f"{ratio(game, medians['toolkit'][key]):8.2f} x" if against_toolkit else ""
        print(f"{label + ' (' + unit + ')':28}{row}   {ratio(game, medians[floor][key]):5.2f} x {floor:4}{toolkit}")
    print("(the bare window is idle: its CPU per tick and wake-ups are those of an idle window)")


if __name__ == "__main__":
    main()
