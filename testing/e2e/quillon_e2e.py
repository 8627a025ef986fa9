#!/usr/bin/env python3
"""The program as its users meet it: the real executable on a virtual X display with a fresh home
folder, driven by real key presses and mouse clicks, the files it writes checked afterwards.

Usage: quillon_e2e.py EXECUTABLE OUT_DIR

Each step saves a screenshot into OUT_DIR (numbered in order) and the program's output into
OUT_DIR/run-<n>.log. Exits 0 when every check passed, 1 with the failed check otherwise.
"""

import json
import os
import re
import struct
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from x_session import TestFailure, XSession  # noqa: E402

RATE = 44100
SECONDS = 4


def check(condition, message):
    if not condition:
        raise TestFailure(message)


def make_tone(path):
    subprocess.run(
        ["ffmpeg", "-v", "error", "-y", "-f", "lavfi", "-i",
         "sine=frequency=440:sample_rate=%d:duration=%d" % (RATE, SECONDS),
         "-ac", "2", "-c:a", "pcm_s16le", path],
        check=True,
    )


def probe(path):
    out = subprocess.run(
        ["ffprobe", "-v", "error", "-show_entries", "stream=codec_name,sample_rate,channels:format=duration",
         "-of", "json", path],
        stdout=subprocess.PIPE, check=True, text=True,
    ).stdout
    data = json.loads(out)
    stream = data["streams"][0]
    return stream["codec_name"], int(stream["sample_rate"]), int(stream["channels"]), float(data["format"]["duration"])


def samples(path):
    """The file's samples as 16-bit integers, interleaved, decoded by ffmpeg."""
    raw = subprocess.run(
        ["ffmpeg", "-v", "error", "-i", path, "-f", "s16le", "-acodec", "pcm_s16le", "-"],
        stdout=subprocess.PIPE, check=True,
    ).stdout
    return struct.unpack("<%dh" % (len(raw) // 2), raw)


class Run:
    """One start of the program."""

    def __init__(self, session, exe, env, args, number):
        self.session = session
        session.start_program([exe] + args, env, "run-%d.log" % number)

    def main_window(self, title_regex="Quillon"):
        return self.session.wait_window(title_regex, 30)


def main():
    exe, out_dir = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    os.makedirs(out_dir, exist_ok=True)
    home = tempfile.mkdtemp(prefix="quillon-e2e-")
    env = {
        "HOME": home,
        "XDG_CONFIG_HOME": os.path.join(home, ".config"),
        "XDG_DATA_HOME": os.path.join(home, ".local/share"),
        "XDG_CACHE_HOME": os.path.join(home, ".cache"),
    }
    for folder in ("XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"):
        os.makedirs(env[folder], exist_ok=True)
    work = os.path.join(home, "work")
    os.makedirs(work)
    tone = os.path.join(work, "tone.wav")
    make_tone(tone)
    settings = os.path.join(env["XDG_CONFIG_HOME"], "Quillon")

    session = XSession(out_dir)
    step = "start"
    try:
        # 1. The first start: the main window, and the settings written with their defaults.
        step = "first start"
        Run(session, exe, env, [], 1)
        session.wait_window(r"^Quillon", 30)
        time.sleep(2.0)
        session.shot("first_start")
        check(os.path.isfile(os.path.join(settings, "system.dat")), "no system.dat in %s" % settings)
        session.stop_program()

        # 2. A file named on the command line opens in the main window.
        step = "open a WAV from the command line"
        Run(session, exe, env, [tone], 2)
        window = session.wait_window(r"tone\.wav", 30)
        time.sleep(1.5)
        session.shot("opened")

        step = "select with the mouse"
        x, y, width, height = session.geometry(window)
        mid_y = y + height // 2
        session.drag(x + width // 3, mid_y, x + width // 2, mid_y)
        session.shot("selected")

        step = "play the selection"
        session.key("F9")
        time.sleep(1.0)
        session.shot("playing")
        session.key("Escape")
        check(session.program_running(), "the program ended while playing")
        session.stop_program()
        print("end-to-end: every step passed; screenshots in %s" % out_dir)
        return 0
    except (TestFailure, subprocess.CalledProcessError) as failure:
        session.shot("failed")
        print("end-to-end: failed at '%s': %s" % (step, failure), file=sys.stderr)
        for name in sorted(os.listdir(out_dir)):
            if name.endswith(".log"):
                with open(os.path.join(out_dir, name), errors="replace") as log:
                    tail = log.read()[-2000:]
                print("--- %s\n%s" % (name, tail), file=sys.stderr)
        return 1
    finally:
        session.close()


if __name__ == "__main__":
    sys.exit(main())
