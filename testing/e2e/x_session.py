"""A private virtual X display with the program running on it, driven by real input events
(xdotool sends them through the XTEST extension), with screenshots of the whole screen. The display
runs with a small window manager (openbox) as users have it, or bare, where the stacking the program
controls itself must hold on its own."""

import contextlib
import os
import select
import shutil
import signal
import subprocess
import time


class TestFailure(Exception):
    pass


# Every deadline a step gives is stretched by this: a wait ends as soon as its state comes, so a
# generous deadline costs nothing on a fast machine and holds on a loaded one.
WAIT_SCALE = 3
# The program is taken as idle (it has taken the input sent to it and drawn what follows from it)
# when its threads that handle the window system sleep through this many samples in a row,
# IDLE_SAMPLE_SECONDS apart, without using the processor.
IDLE_SAMPLES = 3
IDLE_SAMPLE_SECONDS = 0.02
# The threads that take the window system's events and handle them: the main one (named after the
# program) and the toolkit's reader of the display connection.
EVENT_THREADS = ("QXcbEventQueue",)
# The xdotool commands that only ask the display something, and how often one of them is asked
# when a window it came across went away meanwhile.
XDOTOOL_QUERIES = ("search", "getwindowname", "getwindowfocus", "getmouselocation", "getdisplaygeometry")
XDOTOOL_QUERY_ATTEMPTS = 5
# Each display is taken at a number of its own from this range, never :0 or the low numbers a
# desktop or another program's virtual display takes first (a server picking the first free number
# may take one whose earlier server is still going down, and lose its socket to that server's
# cleanup), and checked to answer before the program is started on it.
DISPLAY_RANGE = (200, 30000)
DISPLAY_ATTEMPTS = 10


def display_answers(display):
    """True when a client can connect to the X display and ask it something."""
    try:
        result = subprocess.run(["xprop", "-display", display, "-root", "_NET_SUPPORTING_WM_CHECK"],
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=30)
    except subprocess.TimeoutExpired:
        return False
    return result.returncode == 0


def wait_for(predicate, what, seconds=20, interval=0.1):
    """Calls `predicate` until it gives something true and returns that; raises a failure naming
    `what` (the state awaited) when it has not come within `seconds` (stretched by WAIT_SCALE)."""
    limit = seconds * WAIT_SCALE
    deadline = time.time() + limit
    while True:
        found = predicate()
        if found:
            return found
        if time.time() > deadline:
            raise TestFailure("waited %d s for %s; it never came" % (limit, what))
        time.sleep(interval)


class XSession:
    """Xvfb on a free display; the program's runs started on it with a given environment."""

    def __init__(self, out_dir, size="1600x1000", window_manager=False):
        tools = ("Xvfb", "xdotool", "xprop", "xwd", "convert") + (("openbox",) if window_manager else ())
        for tool in tools:
            if shutil.which(tool) is None:
                raise TestFailure("%s is missing (scripts/setup.sh installs it)" % tool)
        self.out_dir = out_dir
        self.display, self.xvfb = self.start_display(size)
        self.env = dict(os.environ, DISPLAY=self.display, QT_QPA_PLATFORM="xcb")
        self.program = None
        self.shots = 0
        self.notes = []
        self.started = time.time()
        self.conversions = []
        self.window_manager = None
        self._screen = None
        if window_manager:
            self.start_window_manager()

    @staticmethod
    def start_display(size):
        """Starts Xvfb on a free display number of this run's own, waits until it listens, and checks
        that a client reaches it; returns the display's name and the server."""
        tried = []
        for attempt in range(DISPLAY_ATTEMPTS):
            low, high = DISPLAY_RANGE
            number = low + (os.getpid() * 7919 + attempt * 104729 + int(time.time() * 1000)) % (high - low)
            if os.path.exists("/tmp/.X%d-lock" % number) or os.path.exists("/tmp/.X11-unix/X%d" % number):
                tried.append("%d (taken)" % number)
                continue
            read_end, write_end = os.pipe()
            xvfb = subprocess.Popen(
                ["Xvfb", ":%d" % number, "-displayfd", str(write_end), "-screen", "0", size + "x24",
                 "-nolisten", "tcp"],
                stdout=subprocess.DEVNULL,
                stderr=subprocess.DEVNULL,
                pass_fds=(write_end,),
            )
            os.close(write_end)
            said = b""
            deadline = time.time() + 20 * WAIT_SCALE
            while not said.endswith(b"\n"):
                ready, _, _ = select.select([read_end], [], [], max(0, deadline - time.time()))
                chunk = os.read(read_end, 16) if ready else b""
                if not chunk:
                    break
                said += chunk
            os.close(read_end)
            display = ":%d" % number
            if said.endswith(b"\n") and display_answers(display):
                return display, xvfb
            tried.append("%d (%s)" % (number, "did not answer" if xvfb.poll() is None else "ended"))
            xvfb.kill()
            xvfb.wait(timeout=10)
        raise TestFailure("no virtual display could be started; tried %s" % ", ".join(tried))

    def display_state(self):
        """Whether this session's display server was still there, for a failure's message."""
        if self.xvfb.poll() is not None:
            return "its display server %s had ended (code %s)" % (self.display, self.xvfb.returncode)
        if not display_answers(self.display):
            return "its display server %s was running but did not answer" % self.display
        return "its display server %s was still running and answering" % self.display

    def start_window_manager(self):
        """Starts openbox on the display and waits until it has announced itself on the root window."""
        # What it says goes into the pass's folder, where a failed pass prints it.
        with open(os.path.join(self.out_dir, "openbox.log"), "w") as said:
            self.window_manager = subprocess.Popen(
                ["openbox", "--sm-disable"], env=self.env, stdout=said, stderr=subprocess.STDOUT
            )
        try:
            wait_for(lambda: "window id #" in self.root_property("_NET_SUPPORTING_WM_CHECK")
                     or self.window_manager.poll() is not None, "the window manager to announce itself")
        except TestFailure:
            self.close()
            raise
        if self.window_manager.poll() is not None:
            self.close()
            raise TestFailure("the window manager ended as it started")

    def close(self):
        self.stop_program()
        self.finish_shots()
        if self._screen is not None:
            self._screen.close()
        if self.window_manager is not None:
            self.window_manager.terminate()
            self.window_manager.wait(timeout=10)
        self.xvfb.terminate()
        self.xvfb.wait(timeout=10)

    # The program.

    def start_program(self, argv, env, log_name):
        self.log = open(os.path.join(self.out_dir, log_name), "w")
        self.program = subprocess.Popen(
            argv, env=dict(self.env, **env), stdout=self.log, stderr=subprocess.STDOUT
        )

    def program_running(self):
        return self.program is not None and self.program.poll() is None

    def wait_program_exit(self, seconds):
        try:
            return self.program.wait(timeout=seconds * WAIT_SCALE)
        except subprocess.TimeoutExpired:
            raise TestFailure("waited %d s for the program to end; it never did" % (seconds * WAIT_SCALE))

    def stop_program(self):
        if self.program_running():
            self.program.kill()
            self.program.wait(timeout=10)

    def wait_for(self, predicate, what, seconds=20, interval=0.1):
        """`wait_for` while the program runs: its end while waiting fails at once, naming `what`."""

        def found_or_ended():
            found = predicate()
            if not found and self.program is not None and not self.program_running():
                raise TestFailure("the program ended while waiting for %s; %s" % (what, self.display_state()))
            return found

        return wait_for(found_or_ended, what, seconds, interval)

    def thread_states(self, event_threads_only=True):
        """{thread id: (name, state letter, processor ticks)} of the program's threads (only those
        that handle the window system's events, unless told otherwise); empty once it has ended."""
        pid = self.program.pid
        states = {}
        try:
            tids = os.listdir("/proc/%d/task" % pid)
        except OSError:
            return states
        for tid in tids:
            try:
                with open("/proc/%d/task/%s/stat" % (pid, tid)) as stat:
                    text = stat.read()
            except OSError:
                continue
            name = text[text.index("(") + 1:text.rindex(")")]
            fields = text[text.rindex(")") + 2:].split()
            if event_threads_only and int(tid) != pid and name not in EVENT_THREADS:
                continue
            states[int(tid)] = (name, fields[0], int(fields[11]) + int(fields[12]))
        return states

    def idle(self):
        """Whether the program sleeps, waiting for input: its event threads asleep through
        IDLE_SAMPLES samples without using the processor."""
        first = self.thread_states()
        if not first:
            return False
        for _ in range(IDLE_SAMPLES):
            states = self.thread_states()
            if states != first or any(state != "S" for _, state, _ in states.values()):
                return False
            time.sleep(IDLE_SAMPLE_SECONDS)
        return True

    def settle(self, after="the input sent to it"):
        """Waits until the program has taken `after` and sleeps, waiting for more (or has ended:
        the input may have been what ends it)."""
        if self.program is not None:
            wait_for(lambda: not self.program_running() or self.idle(),
                     "the program to take %s and wait for more" % after, 30, 0.02)

    def wait_still(self, window, what):
        """Waits until the program sleeps and the window's pixels read the same twice in a row:
        `what` it shows has been drawn and has reached the screen."""
        x, y, width, height = self.geometry(window)
        self.settle("what it was sent before %s" % what)
        reads = [self.screen.read(x, y, width, height)]

        def agrees():
            reads.append(self.screen.read(x, y, width, height))
            return reads[-1] == reads[-2]

        self.wait_for(agrees, "%s to stop changing on the screen" % what, 10, 0.05)

    @contextlib.contextmanager
    def frozen(self):
        """The program stopped (SIGSTOP) while the block runs: what it shows cannot change under
        a check that reads it."""
        pid = self.program.pid
        os.kill(pid, signal.SIGSTOP)
        try:
            wait_for(lambda: all(state in "tTZX" for _, state, _ in self.thread_states(False).values()),
                     "the program to stop", 10, 0.01)
            yield
        finally:
            os.kill(pid, signal.SIGCONT)

    # Windows.

    def xdotool(self, *args, check=True):
        """Runs xdotool. A query (a search, a window's name or place, the focus, the pointer) that
        met a window going away meanwhile is asked again: this xdotool ends on the X server's
        error instead of passing over the window, printing nothing, which would read as "no such
        window" (a popup taken for closed while it was still up)."""
        for _ in range(XDOTOOL_QUERY_ATTEMPTS if args[0] in XDOTOOL_QUERIES else 1):
            result = subprocess.run(
                ["xdotool"] + [str(a) for a in args],
                env=self.env,
                stdout=subprocess.PIPE,
                stderr=subprocess.PIPE,
                text=True,
            )
            if "X Error of failed request" not in result.stderr:
                break
        if check and result.returncode != 0:
            raise TestFailure("xdotool %s failed" % " ".join(str(a) for a in args))
        return result.stdout.strip()

    def find_window(self, name_regex):
        out = self.xdotool("search", "--onlyvisible", "--name", name_regex, check=False)
        ids = [line for line in out.splitlines() if line.strip()]
        return ids[-1] if ids else None

    def wait_window(self, name_regex, seconds=20):
        try:
            return self.wait_for(lambda: self.find_window(name_regex), "a window /%s/" % name_regex, seconds, 0.2)
        except TestFailure as failure:
            raise TestFailure("%s; windows: %s" % (failure, self.window_names()))

    def wait_no_window(self, name_regex, seconds=20):
        wait_for(lambda: not self.find_window(name_regex), "the window /%s/ to go" % name_regex, seconds, 0.2)

    def window_names(self):
        out = self.xdotool("search", "--onlyvisible", "--name", ".", check=False)
        names = []
        for window in out.splitlines():
            names.append(self.xdotool("getwindowname", window, check=False))
        return names

    def window_name(self, window):
        return self.xdotool("getwindowname", window, check=False)

    def visible_windows(self):
        """The ids of the program's windows that are on the screen now."""
        out = self.xdotool("search", "--onlyvisible", "--class", "quillon", check=False)
        return [line for line in out.splitlines() if line.strip()]

    def wait_dialog(self, name_regex, before, size, seconds=20):
        """A window named /name_regex/, or, while some windows still come up under the toolkit's
        default name, a new window of the dialog's `size` (width, height) that was not in `before`;
        the second case is noted, so the report says which windows lack their title."""

        def named_or_sized():
            window = self.find_window(name_regex)
            if window:
                return window
            for window in reversed(self.visible_windows()):
                if window in before or self.window_name(window) != "quillon":
                    continue
                _, _, width, height = self.geometry(window)
                if (width, height) == size:
                    self.notes.append("a window %dx%d came up titled 'quillon', not /%s/" % (width, height, name_regex))
                    return window
            return None

        try:
            return self.wait_for(named_or_sized, "a window /%s/" % name_regex, seconds, 0.2)
        except TestFailure as failure:
            raise TestFailure("%s; windows: %s" % (failure, self.window_names()))

    def wait_gone(self, window, seconds=20):
        wait_for(lambda: window not in self.visible_windows(),
                 "the window %s (%s) to go" % (window, self.window_name(window)), seconds)

    def geometry(self, window):
        """(x, y, width, height) of a window's own area on the screen (inside the window manager's
        frame, where there is one)."""
        out = subprocess.run(
            ["xwininfo", "-id", str(window)], env=self.env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True, timeout=60
        ).stdout
        values = dict(line.strip().split(":", 1) for line in out.splitlines() if ":" in line)
        try:
            return tuple(
                int(values[key].strip())
                for key in ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height")
            )
        except (KeyError, ValueError):
            raise TestFailure("the window %s has no place on the screen" % window)

    def activate(self, window):
        """Gives the window the keyboard: through the window manager when there is one, directly
        when there is none to do it on a click; waits until the keyboard is the window's, asking
        again while it is not (the program may still pass it on from a window that was up)."""

        def focused():
            if self.has_focus(window):
                return True
            if self.window_manager is not None:
                self.xdotool("windowactivate", window, check=False)
            else:
                self.xdotool("windowfocus", window, check=False)
            return self.has_focus(window)

        self.wait_for(focused, "the keyboard to be with %s (%s)" % (window, self.window_name(window)), 20, 0.3)

    def focus(self):
        """The window that has the keyboard, or None."""
        out = self.xdotool("getwindowfocus", check=False)
        # 0 (none) and 1 (pointer root) name no window: xwininfo would wait for a click to pick one.
        return out if out.isdigit() and int(out) > 1 else None

    def has_focus(self, window):
        focus = self.focus()
        return focus is not None and (focus == str(window) or self.top_level(focus) == self.top_level(window))

    def wait_focus(self, window, seconds=20):
        self.wait_for(lambda: self.has_focus(window), "the keyboard to be with %s (%s); it is with %s"
                      % (window, self.window_name(window), self.window_name(self.focus() or "")), seconds)

    # Stacking and window-manager properties.

    def root_property(self, name):
        return self.xprop("-root", name)

    def xprop(self, *args):
        result = subprocess.run(
            ["xprop"] + [str(a) for a in args], env=self.env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True, timeout=60
        )
        return result.stdout.strip()

    def window_property(self, window, name):
        """The text xprop gives for one property of a window, after its '=' or ':'."""
        out = self.xprop("-id", window, name)
        for separator in (" = ", ": "):
            if separator in out:
                return out.split(separator, 1)[1].strip()
        return ""

    def describe_windows(self):
        """The program's windows on the screen, each with its name, place and window-manager state."""
        return [
            (self.window_name(w), self.geometry(w), self.window_property(w, "_NET_WM_STATE"))
            for w in self.visible_windows()
        ]

    def top_level(self, window):
        """The child of the root window that holds `window`: the window manager's frame around it,
        or the window itself on a bare display."""
        if int(window) <= 1:
            return int(window)  # no window: xwininfo would wait for a click to pick one
        out = subprocess.run(
            ["xwininfo", "-children", "-id", str(window)], env=self.env, stdout=subprocess.PIPE,
            stderr=subprocess.DEVNULL, text=True, timeout=60
        ).stdout
        root = parent = None
        for line in out.splitlines():
            line = line.strip()
            if line.startswith("Root window id:"):
                root = line.split()[3]
            elif line.startswith("Parent window id:"):
                parent = line.split()[3]
        # The root window's own parent is 0x0: the root (or a window of it) is its own top level.
        if parent is None or parent == root or int(parent, 16) == 0:
            return int(window)
        return self.top_level(int(parent, 16))

    def stacking(self):
        """The root window's children that are on the screen, bottom first (as X stacks them)."""
        out = subprocess.run(
            ["xwininfo", "-root", "-children"], env=self.env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True, timeout=60
        ).stdout
        order = []
        for line in out.splitlines():
            line = line.strip()
            if line.startswith("0x"):
                order.append(int(line.split()[0], 16))
        order.reverse()  # xwininfo lists the top first
        viewable = set()
        for window in order:
            state = subprocess.run(
                ["xwininfo", "-id", str(window)], env=self.env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True, timeout=60
            ).stdout
            if "Map State: IsViewable" in state:
                viewable.add(window)
        return [window for window in order if window in viewable]

    def is_above(self, upper, lower):
        """Whether window `upper` is stacked above window `lower` (frames included)."""
        order = self.stacking()
        top, bottom = self.top_level(upper), self.top_level(lower)
        if top not in order or bottom not in order:
            raise TestFailure("window %s or %s is not on the screen" % (upper, lower))
        return order.index(top) > order.index(bottom)

    def topmost_of(self, windows):
        """Which of `windows` is stacked highest."""
        order = self.stacking()
        ranked = [(order.index(self.top_level(w)), w) for w in windows if self.top_level(w) in order]
        return max(ranked)[1] if ranked else None

    # Input.

    def key(self, *keys, settle=True):
        """Presses `keys` one after another; returns once the program has taken them (unless told
        not to wait: for a key that starts work the caller watches)."""
        self.xdotool("key", "--delay", 60, *keys)
        if settle:
            self.settle("the keys %s" % " ".join(keys))

    def type_text(self, text):
        self.xdotool("type", "--delay", 30, text)
        self.settle("the typed text '%s'" % text)

    def click(self, x, y, button=1):
        # (xdotool's --sync waits for the pointer to move, which it never does when it is there.)
        if self.pointer() == (x, y):
            self.xdotool("click", button)
        else:
            self.xdotool("mousemove", "--sync", x, y, "click", button)
        self.settle("a click at %d, %d" % (x, y))

    def pointer(self):
        out = self.xdotool("getmouselocation", "--shell", check=False)
        values = dict(line.split("=", 1) for line in out.splitlines() if "=" in line)
        try:
            return int(values["X"]), int(values["Y"])
        except (KeyError, ValueError):
            return None

    def drag(self, x1, y1, x2, y2):
        self.xdotool("mousemove", "--sync", x1, y1, "mousedown", 1)
        for step in range(1, 9):
            self.xdotool("mousemove", "--sync", x1 + (x2 - x1) * step // 8, y1 + (y2 - y1) * step // 8)
            self.settle("the mouse's move")
        self.xdotool("mouseup", 1)
        self.settle("a drag from %d, %d to %d, %d" % (x1, y1, x2, y2))

    @property
    def screen(self):
        """The display's pixels (x_screen.Screen), opened on first use."""
        if self._screen is None:
            import x_screen

            self._screen = x_screen.Screen(self.display)
        return self._screen

    def pixel(self, x, y):
        """The colour (r, g, b) of the screen at x, y."""
        return tuple(self.screen.read(x, y, 1, 1))

    def shot(self, name):
        """Saves the screen as OUT_DIR/<n>_<name>.png; the conversion runs beside the next steps."""
        self.shots += 1
        print("[%5.1f s] %s" % (time.time() - self.started, name), flush=True)
        path = os.path.join(self.out_dir, "%02d_%s.png" % (self.shots, name))
        raw = path[:-4] + ".xwd"
        subprocess.run(["xwd", "-root", "-silent", "-out", raw], env=self.env, check=False, timeout=30)
        self.conversions.append(
            subprocess.Popen(["sh", "-c", 'convert "xwd:$1" "$2" && rm -f "$1"', "sh", raw, path])
        )
        return path

    def finish_shots(self):
        for conversion in self.conversions:
            conversion.wait(timeout=60)
        self.conversions = []
