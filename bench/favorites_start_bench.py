#!/usr/bin/env python3
"""The start with a large "Favorite.dat", measured on the real executable under a virtual X display.

Usage: favorites_start_bench.py EXECUTABLE SCRATCH_DIR [FAVOURITES]
(or bench/program_bench.sh SCRATCH_DIR favorites [FAVOURITES], which builds the executable)

Every favourite is an item of the favourites bar and an action that carries its shortcut, so the
start's cost must grow in step with the file. The driver starts the program once to let it write
its settings, then times three starts from the launch to the main window painted and the program
asleep waiting for input (its event threads idle): with the favourites the program writes itself,
and twice with a file of FAVOURITES favourites (16,000 unless told). It prints the medians and
the difference against its target: the large file adds at most one second to the start.
"""

import os
import statistics
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "testing", "e2e"))
from program_bench import TimedRun  # noqa: E402
from x_session import TestFailure, XSession  # noqa: E402

TARGET_SECONDS = 1.0
STARTS = 3


def write_favourites(path, count):
    """Favourites as the program writes them: one section each, four keys, CR LF line ends."""
    with open(path, "w", newline="") as out:
        for i in range(1, count + 1):
            out.write("[Favourite %d]\r\nShortCut=Ctrl+Shift+F%d\r\nEffect=%d,50,70\r\nFlag=Echo\r\n"
                      "ShowDialog=0\r\n" % (i, i % 12 + 1, i))


def timed_start(session, exe, env, name):
    """Seconds from the launch to the main window painted and the program asleep."""
    run = TimedRun(session, exe, env, [], name + ".log")
    run.wait_for(lambda line: line[0] == "main-painted", 300, "main window paint")
    session.wait_for(session.idle, "the program to sleep after its start", 300, 0.02)
    took = time.time() - run.started
    session.stop_program()
    return took


def main():
    exe, scratch = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    count = int(sys.argv[3]) if len(sys.argv) > 3 else 16000
    os.makedirs(scratch, exist_ok=True)
    home = tempfile.mkdtemp(prefix="quillon-favourites-bench-")
    env = {"HOME": home, "XDG_CONFIG_HOME": os.path.join(home, ".config"),
           "XDG_RUNTIME_DIR": os.path.join(home, ".runtime")}
    for folder in (env["XDG_CONFIG_HOME"], env["XDG_RUNTIME_DIR"]):
        os.makedirs(folder, mode=0o700)
    settings = os.path.join(env["XDG_CONFIG_HOME"], "Quillon")
    out = os.path.join(scratch, "out")
    os.makedirs(out, exist_ok=True)

    session = XSession(out)
    try:
        timed_start(session, exe, env, "first")  # writes the settings and the default favourites
        small = [timed_start(session, exe, env, "default-%d" % i) for i in range(STARTS)]
        write_favourites(os.path.join(settings, "Favorite.dat"), count)
        large = [timed_start(session, exe, env, "large-%d" % i) for i in range(STARTS)]
    finally:
        session.close()

    small_s, large_s = statistics.median(small), statistics.median(large)
    extra = large_s - small_s
    print("load: %s" % os.getloadavg().__repr__())
    print("  %-48s %8.3f s  (%s)" % ("start with the default favourites (median)", small_s,
                                     ", ".join("%.3f" % t for t in small)))
    print("  %-48s %8.3f s  (%s)" % ("start with %d favourites (median)" % count, large_s,
                                     ", ".join("%.3f" % t for t in large)))
    met = extra <= TARGET_SECONDS
    print("  %-48s %8.3f s  target <= %.1f s  %s" % ("what the large file adds", extra,
                                                   TARGET_SECONDS, "met" if met else "MISSED"))


if __name__ == "__main__":
    try:
        main()
    except TestFailure as failure:
        sys.exit("favourites start bench: %s" % failure)
