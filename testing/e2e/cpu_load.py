"""The machine kept busy while the end-to-end run goes on: one busy loop per CPU this process may
run on, at normal priority, started and ended by the run itself. Each loop also ends when the run's
process dies, however it ends."""

import ctypes
import ctypes.util
import os
import signal
import subprocess
import sys

_PR_SET_PDEATHSIG = 1
BUSY_LOOP = "while True: pass"


def _die_with_parent():
    libc = ctypes.CDLL(ctypes.util.find_library("c"), use_errno=True)
    libc.prctl(_PR_SET_PDEATHSIG, signal.SIGKILL, 0, 0, 0)


class CpuLoad:
    """Busy loops, one per CPU of the process's affinity, while the `with` block runs."""

    def __init__(self):
        self.cpus = sorted(os.sched_getaffinity(0))
        self.loops = []

    def __enter__(self):
        for _ in self.cpus:
            self.loops.append(subprocess.Popen([sys.executable, "-c", BUSY_LOOP], preexec_fn=_die_with_parent,
                                               stdin=subprocess.DEVNULL))
        return self

    def __exit__(self, *_):
        for loop in self.loops:
            loop.kill()
        for loop in self.loops:
            loop.wait()
        self.loops = []


def load_text():
    """The load averages over 1, 5 and 15 minutes and the CPUs the run may use."""
    one, five, fifteen = os.getloadavg()
    return "load %.1f %.1f %.1f on %d CPUs" % (one, five, fifteen, len(os.sched_getaffinity(0)))
