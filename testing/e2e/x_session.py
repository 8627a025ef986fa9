"""A private virtual X display with the program running on it, driven by real input events
(xdotool sends them through the XTEST extension), with screenshots of the whole screen. The display
runs with a small window manager (openbox) as users have it, or bare, where the stacking the program
controls itself must hold on its own."""

import os
import select
import shutil
import subprocess
import time


class TestFailure(Exception):
    pass


class XSession:
    """Xvfb on a free display; the program's runs started on it with a given environment."""

    def __init__(self, out_dir, size="1600x1000", window_manager=False):
        tools = ("Xvfb", "xdotool", "xprop", "xwd", "convert") + (("openbox",) if window_manager else ())
        for tool in tools:
            if shutil.which(tool) is None:
                raise TestFailure("%s is missing (scripts/setup.sh installs it)" % tool)
        self.out_dir = out_dir
        # Xvfb picks a free display number itself and writes it to the pipe once it listens, so
        # that runs beside each other never share a display.
        read_end, write_end = os.pipe()
        self.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", size + "x24", "-nolisten", "tcp"],
            stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL,
            pass_fds=(write_end,),
        )
        os.close(write_end)
        number = b""
        deadline = time.time() + 20
        while not number.endswith(b"\n"):
            ready, _, _ = select.select([read_end], [], [], max(0, deadline - time.time()))
            chunk = os.read(read_end, 16) if ready else b""
            if not chunk:
                os.close(read_end)
                self.xvfb.kill()
                raise TestFailure("Xvfb did not start within 20 s")
            number += chunk
        os.close(read_end)
        self.display = ":" + number.decode().strip()
        self.env = dict(os.environ, DISPLAY=self.display, QT_QPA_PLATFORM="xcb")
        self.program = None
        self.shots = 0
        self.notes = []
        self.started = time.time()
        self.conversions = []
        self.window_manager = None
        if window_manager:
            self.start_window_manager()

    def start_window_manager(self):
        """Starts openbox on the display and waits until it has announced itself on the root window."""
        self.window_manager = subprocess.Popen(
            ["openbox", "--sm-disable"], env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL
        )
        deadline = time.time() + 20
        while "window id #" not in self.root_property("_NET_SUPPORTING_WM_CHECK"):
            if time.time() > deadline or self.window_manager.poll() is not None:
                self.close()
                raise TestFailure("the window manager did not start within 20 s")
            time.sleep(0.1)

    def close(self):
        self.stop_program()
        self.finish_shots()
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
            return self.program.wait(timeout=seconds)
        except subprocess.TimeoutExpired:
            raise TestFailure("the program did not end within %d s" % seconds)

    def stop_program(self):
        if self.program_running():
            self.program.kill()
            self.program.wait(timeout=10)

    # Windows.

    def xdotool(self, *args, check=True):
        result = subprocess.run(
            ["xdotool"] + [str(a) for a in args],
            env=self.env,
            stdout=subprocess.PIPE,
            stderr=subprocess.DEVNULL,
            text=True,
        )
        if check and result.returncode != 0:
            raise TestFailure("xdotool %s failed" % " ".join(str(a) for a in args))
        return result.stdout.strip()

    def find_window(self, name_regex):
        out = self.xdotool("search", "--onlyvisible", "--name", name_regex, check=False)
        ids = [line for line in out.splitlines() if line.strip()]
        return ids[-1] if ids else None

    def wait_window(self, name_regex, seconds=20):
        deadline = time.time() + seconds
        while time.time() < deadline:
            window = self.find_window(name_regex)
            if window:
                return window
            if not self.program_running():
                raise TestFailure("the program ended while waiting for /%s/" % name_regex)
            time.sleep(0.2)
        raise TestFailure("no window /%s/ after %d s; windows: %s" % (name_regex, seconds, self.window_names()))

    def wait_no_window(self, name_regex, seconds=20):
        deadline = time.time() + seconds
        while time.time() < deadline:
            if not self.find_window(name_regex):
                return
            time.sleep(0.2)
        raise TestFailure("the window /%s/ is still there after %d s" % (name_regex, seconds))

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
        deadline = time.time() + seconds
        while time.time() < deadline:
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
            if not self.program_running():
                raise TestFailure("the program ended while waiting for /%s/" % name_regex)
            time.sleep(0.2)
        raise TestFailure("no window /%s/ after %d s; windows: %s" % (name_regex, seconds, self.window_names()))

    def wait_gone(self, window, seconds=20):
        deadline = time.time() + seconds
        while window in self.visible_windows():
            if time.time() > deadline:
                raise TestFailure("the window %s (%s) is still there after %d s" % (window, self.window_name(window), seconds))
            time.sleep(0.1)

    def geometry(self, window):
        """(x, y, width, height) of a window's own area on the screen (inside the window manager's
        frame, where there is one)."""
        out = subprocess.run(
            ["xwininfo", "-id", str(window)], env=self.env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True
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
        when there is none to do it on a click."""
        if self.window_manager is not None:
            self.xdotool("windowactivate", "--sync", window, check=False)
        else:
            self.xdotool("windowfocus", "--sync", window, check=False)

    # Stacking and window-manager properties.

    def root_property(self, name):
        return self.xprop("-root", name)

    def xprop(self, *args):
        result = subprocess.run(
            ["xprop"] + [str(a) for a in args], env=self.env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True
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
        out = subprocess.run(
            ["xwininfo", "-children", "-id", str(window)], env=self.env, stdout=subprocess.PIPE,
            stderr=subprocess.DEVNULL, text=True
        ).stdout
        root = parent = None
        for line in out.splitlines():
            line = line.strip()
            if line.startswith("Root window id:"):
                root = line.split()[3]
            elif line.startswith("Parent window id:"):
                parent = line.split()[3]
        if parent is None or parent == root:
            return int(window)
        return self.top_level(int(parent, 16))

    def stacking(self):
        """The root window's children that are on the screen, bottom first (as X stacks them)."""
        out = subprocess.run(
            ["xwininfo", "-root", "-children"], env=self.env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True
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
                ["xwininfo", "-id", str(window)], env=self.env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True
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

    def key(self, *keys):
        self.xdotool("key", "--delay", 60, *keys)
        time.sleep(0.2)

    def type_text(self, text):
        self.xdotool("type", "--delay", 30, text)
        time.sleep(0.2)

    def click(self, x, y, button=1):
        # (xdotool's --sync waits for the pointer to move, which it never does when it is there.)
        if self.pointer() == (x, y):
            self.xdotool("click", button)
        else:
            self.xdotool("mousemove", "--sync", x, y, "click", button)
        time.sleep(0.3)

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
            time.sleep(0.03)
        self.xdotool("mouseup", 1)
        time.sleep(0.3)

    def pixel(self, x, y):
        """The colour (r, g, b) of the screen at x, y."""
        out = subprocess.run(
            "xwd -root -silent | convert xwd:- -crop 1x1+%d+%d -depth 8 txt:-" % (x, y),
            shell=True, env=self.env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True, timeout=30
        ).stdout
        for line in out.splitlines():
            if line.startswith("0,0:"):
                values = line.split("(", 1)[1].split(")", 1)[0].split(",")
                return tuple(int(float(v)) for v in values[:3])
        raise TestFailure("no pixel read at %d, %d" % (x, y))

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
