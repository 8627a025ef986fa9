#!/usr/bin/env python3
"""The program's own speed, measured on the real executable under a virtual X display.

Usage: program_bench.py EXECUTABLE SCRATCH_DIR

The program writes timing lines when QUILLON_PAINT_TIMES is set (app/start/paint_times.h); this
driver starts it, moves the mouse and wheel over the waveform with real input events, and
prints each figure beside its target:
  - the main window's first paint after the splash closes (no file);
  - from the start with a one-hour WAV on the command line to the first paint of its waveform,
    against ffmpeg's decode of the same file to floats; once as it stands, and once without the
    splash window's fade-in, which holds the start back on purpose (85 pushes of the picture,
    each on a new tick of the clock, before any window of the program is made: 0.5 to 0.7 s
    measured here), so that the program's own share can be judged on its own;
  - the waveform's repaint at full view and at a view of about one second of that hour (a
    Ctrl+wheel notch in and out again, each paint timed inside the program);
  - the program's memory with the hour open, against the hour's size as 32-bit floats, and where
    it lies by kind of mapping. It is the resident set (VmRSS): every page the program has in
    memory, the pages of libraries and of the window shared with other processes counted whole
    rather than shared out (which would make the figure depend on what else runs).
"""

import os
import re
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "testing", "e2e"))
from x_session import TestFailure, XSession  # noqa: E402

RATE = 44100
HOUR = 3600
FLOAT_BYTES = HOUR * RATE * 2 * 4
TIMES = re.compile(r"^quillon-times: (\S+) ([0-9.]+)(?: ([0-9.]+) ([0-9.]+) (.*))?$")
REPEATS = 12


class TimedRun:
    """One start of the program with its timing lines read as they come."""

    def __init__(self, session, exe, env, args, log_name):
        self.session = session
        self.log_path = os.path.join(session.out_dir, log_name)
        self.started = time.time()
        session.start_program([exe] + args, dict(env, QUILLON_PAINT_TIMES="1"), log_name)
        self.offset = 0
        self.lines = []

    def read(self):
        with open(self.log_path, errors="replace") as log:
            log.seek(self.offset)
            text = log.read()
        complete = text[: text.rfind("\n") + 1]
        self.offset += len(complete.encode())
        for line in complete.splitlines():
            match = TIMES.match(line)
            if match:
                what, at, ms, cpu, caption = match.groups()
                self.lines.append((what, float(at), float(ms) if ms else None, caption or "",
                                   float(cpu) if cpu else None))
        return self.lines

    def wait_for(self, predicate, seconds, what):
        deadline = time.time() + seconds
        while time.time() < deadline:
            for line in self.read():
                if predicate(line):
                    return line
            if not self.session.program_running():
                raise TestFailure("the program ended while waiting for %s" % what)
            time.sleep(0.02)
        raise TestFailure("no %s within %d s" % (what, seconds))

    def paints_after(self, count_before, settle=0.4):
        """The waveform paints that arrive after the first `count_before` lines, once they stop."""
        deadline = time.time() + 10
        while time.time() < deadline:
            new = [line for line in self.read()[count_before:] if line[0] == "wave-painted"]
            if new and time.time() - new[-1][1] > settle:
                return new
            time.sleep(0.02)
        raise TestFailure("the waveform did not repaint after an input event")

    def rss_mib(self):
        with open("/proc/%d/status" % self.session.program.pid) as status:
            fields = dict(line.split(":", 1) for line in status if ":" in line)
        return int(fields["VmRSS"].split()[0]) / 1024, int(fields["VmHWM"].split()[0]) / 1024


def memory_parts(pid, exe):
    """The resident MiB of the process by kind of mapping, from /proc/PID/smaps: the sample
    pool's and other large anonymous mappings, the heap, the mapped hour, the libraries, the
    program's own code, the window's pixels shared with the X server, the rest."""
    parts = {}
    name, size = "", 0
    with open("/proc/%d/smaps" % pid) as smaps:
        for line in smaps:
            head = line.split()
            if re.match(r"^[0-9a-f]+-[0-9a-f]+ ", line):
                start, end = (int(x, 16) for x in head[0].split("-"))
                size = end - start
                name = head[5] if len(head) > 5 else ""
            elif head and head[0] == "Rss:":
                rss = int(head[1]) / 1024
                if name.endswith(".wav"):
                    kind = "the opened WAV, mapped (file pages)"
                elif ".so" in name:
                    kind = "libraries (code and data)"
                elif name == exe:
                    kind = "the program's own code and data"
                elif name.startswith("/memfd:") or name.startswith("/SYSV"):
                    kind = "the window's pixels shared with the X server"
                elif name == "[heap]":
                    kind = "general heap ([heap])"
                elif name == "" and size >= 64 * 2**20:
                    kind = "anonymous mappings >= 64 MiB (sample pool, big arrays)"
                elif name == "":
                    kind = "other anonymous mappings (thread stacks, arenas, Qt, X)"
                else:
                    kind = "other (%s)" % ("files" if name.startswith("/") else name)
                parts[kind] = parts.get(kind, 0) + rss
    return parts


def make_hour(path):
    if not os.path.isfile(path):
        subprocess.run(["ffmpeg", "-v", "error", "-y", "-f", "lavfi", "-i",
                        "sine=frequency=440:sample_rate=%d:duration=%d" % (RATE, HOUR),
                        "-ac", "2", "-c:a", "pcm_s16le", path], check=True)


def ffmpeg_decode_seconds(path):
    best = None
    for _ in range(2):
        started = time.time()
        subprocess.run(["ffmpeg", "-v", "error", "-i", path, "-f", "f32le", "-y", "/dev/null"], check=True)
        took = time.time() - started
        best = took if best is None else min(best, took)
    return best


def figure(name, value, unit, target, met):
    print("  %-44s %10.3f %-4s target %-26s %s" % (name, value, unit, target, "met" if met else "MISSED"))


def wheel(session, button):
    """One Ctrl+wheel notch where the mouse is."""
    session.xdotool("keydown", "ctrl", "click", button, "keyup", "ctrl")


def repaint_pairs(run, session, inner, outer):
    """Ctrl+wheel one notch in (`inner`) and out (`outer`) again, REPEATS times; the paint times
    of the view after each notch out, which is the view the pairs start from."""
    times = []
    for _ in range(REPEATS):
        count = len(run.read())
        wheel(session, inner)
        run.paints_after(count)
        count = len(run.read())
        wheel(session, outer)
        slowest = max(run.paints_after(count), key=lambda line: line[2])
        times.append((slowest[2], slowest[4]))
    return times


def main():
    exe, scratch = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    os.makedirs(scratch, exist_ok=True)
    hour = os.path.join(scratch, "hour.wav")
    make_hour(hour)
    home = tempfile.mkdtemp(prefix="quillon-bench-")
    env = {"HOME": home, "XDG_CONFIG_HOME": os.path.join(home, ".config"),
           "XDG_RUNTIME_DIR": os.path.join(home, ".runtime")}
    for folder in (env["XDG_CONFIG_HOME"], env["XDG_RUNTIME_DIR"]):
        os.makedirs(folder, mode=0o700)
    out = os.path.join(scratch, "out")
    os.makedirs(out, exist_ok=True)

    decode = ffmpeg_decode_seconds(hour)
    session = XSession(out)
    try:
        # The start without a file; the first run writes the settings, the second is measured.
        for number in (1, 2):
            run = TimedRun(session, exe, env, [], "start-%d.log" % number)
            closed = run.wait_for(lambda line: line[0] == "splash-closed", 60, "splash close")
            painted = run.wait_for(lambda line: line[0] == "main-painted", 60, "main window paint")
            session.stop_program()
        after_splash = max(0.0, painted[1] - closed[1])
        start_to_main = painted[1] - run.started

        run = TimedRun(session, exe, env, [hour], "hour.log")
        first = run.wait_for(lambda line: line[0] == "wave-painted" and "hour.wav" in line[3], 300,
                             "paint of the hour's waveform")
        # The whole waveform is painted when the paints stop: the last one before a second of
        # none.
        settled = run.paints_after(run.lines.index(first), settle=1.0)
        open_to_painted = settled[-1][1] - run.started
        fading = run.wait_for(lambda line: line[0] == "splash-fading", 10, "splash fade start")
        faded = run.wait_for(lambda line: line[0] == "splash-faded", 10, "splash fade end")
        fade = faded[1] - fading[1]
        hour_main = run.wait_for(lambda line: line[0] == "main-painted", 10, "main window paint")
        main_to_hour = settled[-1][1] - hour_main[1]
        main = session.wait_window(r"hour\.wav", 30)
        count = len(run.read())
        session.xdotool("windowmove", "--sync", main, 0, 0)
        session.xdotool("windowsize", "--sync", main, 1500, 900)
        x, y, width, height = session.geometry(main)
        run.paints_after(count)
        rss, peak = run.rss_mib()
        parts = memory_parts(session.program.pid, exe)

        # The middle of the waveform, where the pivot of the wheel's zoom stays.
        session.xdotool("mousemove", "--sync", x + width * 6 // 10, y + height // 2)
        full = repaint_pairs(run, session, 4, 5)
        for _ in range(12):  # each notch halves the view: 3600 s / 2^12 is 0.88 s
            count = len(run.read())
            wheel(session, 4)
            run.paints_after(count, settle=0.2)
        second = repaint_pairs(run, session, 4, 5)
        session.shot("one_second_view")
        session.stop_program()
    finally:
        session.close()

    print("load: %s" % subprocess.run(["uptime"], stdout=subprocess.PIPE, text=True).stdout.strip())
    figure("main window painted after the splash closed", after_splash, "s", "<= 0.5 s", after_splash <= 0.5)
    print("  %-44s %10.3f s" % ("(start to main window painted)", start_to_main))
    figure("one-hour WAV: start to waveform painted", open_to_painted, "s",
           "<= 1.5 x ffmpeg = %.3f s" % (1.5 * decode), open_to_painted <= 1.5 * decode)
    print("  %-44s %10.3f s" % ("(ffmpeg's decode of it to floats)", decode))
    print("  %-44s %10.3f s" % ("(of it, the splash's fade-in, held on purpose)", fade))
    figure("one-hour WAV: the same less the splash fade", open_to_painted - fade, "s",
           "<= 1.5 x ffmpeg = %.3f s" % (1.5 * decode), open_to_painted - fade <= 1.5 * decode)
    print("  %-44s %10.3f s" % ("(of it, main window painted to hour painted)", main_to_hour))
    for name, times in (("full view", full), ("a 0.88 s view", second)):
        wall = statistics.median(t[0] for t in times)
        figure("repaint at %s (median of %d)" % (name, REPEATS), wall, "ms", "<= 16 ms", wall <= 16)
        print("  %-44s %10.3f ms" % ("(its processor time, median)", statistics.median(t[1] for t in times)))
        print("  %-44s %10.3f ms" % ("(slowest by the wall clock)", max(t[0] for t in times)))
    for name, times in (("full view", full), ("a 0.88 s view", second)):
        slowest = max(t[0] for t in times)
        figure("slowest repaint at %s (wall clock)" % name, slowest, "ms", "<= 16 ms", slowest <= 16)
    limit = 0.6 * FLOAT_BYTES / 2**20
    figure("memory with the hour open (resident)", rss, "MiB", "<= 0.6 x floats = %.0f MiB" % limit, rss <= limit)
    print("  %-44s %10.2f x floats" % ("(ratio)", rss / (FLOAT_BYTES / 2**20)))
    for kind, mib in sorted(parts.items(), key=lambda item: -item[1]):
        print("    %-58s %8.0f MiB" % (kind, mib))
    print("  %-44s %10.0f MiB" % ("(peak resident while opening)", peak))
    print("  (main window %dx%d px; screenshot and logs in %s)" % (width, height, out))
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main())
    except TestFailure as failure:
        print("program bench: %s" % failure, file=sys.stderr)
        sys.exit(1)
