#!/usr/bin/env python3
"""The start with a large "Favorite.dat", measured on the real executable under a virtual X display.

Usage: favorites_start_bench.py EXECUTABLE SCRATCH_DIR [FAVOURITES | limit]
(or bench/program_bench.sh SCRATCH_DIR favorites [FAVOURITES | limit], which builds the executable)

Every favourite is an item of the favourites bar and an action that carries its shortcut, so the
start's cost must grow in step with the file. The driver starts the program once to let it write
its settings, then times three starts from the launch to the main window painted and the program
asleep waiting for input (its event threads idle): with the favourites the program writes itself,
and three with a file of FAVOURITES favourites (16,000 unless told) in the program's own form, or,
with "limit", with as many of the smallest sections (a name and a kind) as fit under the 64 MB a
settings file may hold. For each kind of start it prints the median wall time, the processor time
the program used (user and system) and its peak memory; for the large file also the time a press
of a favourite's shortcut takes (the last favourite's, with no document open: from the key to the
box that asks for a document), three presses in one run. It prints the machine's load before and
after, and the difference against the target: the large file adds at most one second to the start.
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
PRESSES = 3
LIMIT_BYTES = 64 * 1024 * 1024
# The key of the large file's last favourite; no command has it.
PRESSED_SHORTCUT = "Shift+Ctrl+F12"
PRESSED_KEY = "ctrl+shift+F12"
BOX_TITLE = r"^Quillon$"


def write_favourites(path, count):
    """Favourites as the program writes them: one section each, four keys, CR LF line ends."""
    with open(path, "w", newline="") as out:
        for i in range(1, count + 1):
            shortcut = PRESSED_SHORTCUT if i == count else "Shift+Ctrl+F%d" % (i % 11 + 1)
            out.write("[Favourite %d]\r\nShortCut=%s\r\nEffect=%d,50,70\r\nFlag=Echo\r\n"
                      "ShowDialog=0\r\n" % (i, shortcut, i))
    return count


def write_limit_favourites(path):
    """As many of the smallest favourites as fit under the limit: a section and its kind, the
    last one with the pressed shortcut. Returns their number."""
    last = "ShortCut=%s\r\n" % PRESSED_SHORTCUT
    count = 0
    size = len(last)
    with open(path, "w", newline="") as out:
        while True:
            section = "[%d]\r\nFlag=Invert\r\n" % (count + 1)
            if size + len(section) > LIMIT_BYTES - 64:
                break
            out.write(section)
            size += len(section)
            count += 1
        out.write(last)
    return count


def process_figures(pid):
    """(processor seconds, peak resident megabytes) of the process."""
    with open("/proc/%d/stat" % pid) as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    ticks = os.sysconf("SC_CLK_TCK")
    cpu = (int(fields[11]) + int(fields[12])) / ticks
    peak = 0
    with open("/proc/%d/status" % pid) as status:
        for line in status:
            if line.startswith("VmHWM:"):
                peak = int(line.split()[1]) / 1024
    return cpu, peak


def press_times(session):
    """Seconds from each press of the favourite's key to the box it brings up."""
    # The welcome window that every start shows holds the keys until it is closed.
    welcome = session.wait_window(r"^Welcome", 120)
    session.wait_no_window(r"^FormSplash$", 60)
    session.activate(welcome)
    session.key("Escape")
    session.wait_no_window(r"^Welcome", 60)
    times = []
    for _ in range(PRESSES):
        main = session.find_window(r"^Quillon")
        session.activate(main)
        session.xdotool("key", PRESSED_KEY)
        pressed = time.time()
        session.wait_for(lambda: session.find_window(BOX_TITLE), "the box of the favourite's key", 120, 0.01)
        times.append(time.time() - pressed)
        box = session.find_window(BOX_TITLE)
        session.activate(box)
        session.key("Return")
        session.wait_no_window(BOX_TITLE, 30)
    return times


def timed_start(session, exe, env, name, press=False):
    """(seconds from the launch to the main window painted and the program asleep, processor
    seconds, peak megabytes, press times)."""
    run = TimedRun(session, exe, env, [], name + ".log")
    run.wait_for(lambda line: line[0] == "main-painted", 600, "main window paint")
    session.wait_for(session.idle, "the program to sleep after its start", 600, 0.02)
    took = time.time() - run.started
    cpu, peak = process_figures(session.program.pid)
    presses = press_times(session) if press else []
    session.stop_program()
    return took, cpu, peak, presses


def report(what, starts):
    walls = [s[0] for s in starts]
    print("  %-52s %8.3f s  (%s)" % ("%s: wall (median)" % what, statistics.median(walls),
                                     ", ".join("%.3f" % t for t in walls)))
    print("  %-52s %8.3f s" % ("%s: processor, user + system (median)" % what,
                               statistics.median(s[1] for s in starts)))
    print("  %-52s %8.0f MB" % ("%s: peak memory (median)" % what, statistics.median(s[2] for s in starts)))
    return statistics.median(walls)


def main():
    exe, scratch = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    size = sys.argv[3] if len(sys.argv) > 3 else "16000"
    os.makedirs(scratch, exist_ok=True)
    home = tempfile.mkdtemp(prefix="quillon-favourites-bench-")
    env = {"HOME": home, "XDG_CONFIG_HOME": os.path.join(home, ".config"),
           "XDG_RUNTIME_DIR": os.path.join(home, ".runtime")}
    for folder in (env["XDG_CONFIG_HOME"], env["XDG_RUNTIME_DIR"]):
        os.makedirs(folder, mode=0o700)
    settings = os.path.join(env["XDG_CONFIG_HOME"], "Quillon")
    out = os.path.join(scratch, "out")
    os.makedirs(out, exist_ok=True)

    print("load before: %s" % (os.getloadavg(),))
    session = XSession(out)
    try:
        timed_start(session, exe, env, "first")  # writes the settings and the default favourites
        small = [timed_start(session, exe, env, "default-%d" % i) for i in range(STARTS)]
        favourites = os.path.join(settings, "Favorite.dat")
        if size == "limit":
            count = write_limit_favourites(favourites)
        else:
            count = write_favourites(favourites, int(size))
        large = [timed_start(session, exe, env, "large-%d" % i, press=True) for i in range(STARTS)]
    finally:
        session.close()

    print("load after: %s" % (os.getloadavg(),))
    print("  file: %d favourites, %.1f MB" % (count, os.path.getsize(favourites) / 1e6))
    small_s = report("start with the default favourites", small)
    large_s = report("start with %d favourites" % count, large)
    presses = [t for s in large for t in s[3]]
    print("  %-52s %8.3f s  (%s)" % ("a press of a favourite's key (median)", statistics.median(presses),
                                     ", ".join("%.3f" % t for t in presses)))
    extra = large_s - small_s
    met = extra <= TARGET_SECONDS
    print("  %-52s %8.3f s  target <= %.1f s  %s" % ("what the large file adds", extra,
                                                   TARGET_SECONDS, "met" if met else "MISSED"))


if __name__ == "__main__":
    try:
        main()
    except TestFailure as failure:
        sys.exit("favourites start bench: %s" % failure)
