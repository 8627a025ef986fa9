"""The program's popups as the screen shows them: the splash, the main window's menus and a sub-menu
are read back from the screen's pixels and must not read black where what lies beneath them is not.

A display without a compositing manager (Xvfb has none) neither blends a translucent window with
what it covers nor, for windows that lie over another one, always maps their colours: popups then
come out as black boxes, a shadow as a black strip, and the splash's soft corners as black
squares. The checks compare a grab of the screen with the popup against one of what lies beneath it.
"""

import subprocess
import time

from x_session import TestFailure

# A pixel reads black when none of its channels passes this.
BLACK_LEVEL = 24
# A menu's face holds dark text; a face that reads black is black nearly everywhere.
BLACK_FACE_SHARE = 0.5
# The shadow strips beside a menu (pixels), and the splash's corner squares.
SHADOW_WIDTH = 4
CORNER = 3
# The menus of the main window from the left, and the sub-menu opened from View.
MENUS = ["File", "Edit", "View", "Control", "Effects"]
SUB_MENU = ("View", "h")  # Horizontal Scale
# The colour the desktop is given.
DESKTOP = "#8899aa"
# Time for a window found on the screen to be painted.
PAINT_SECONDS = 0.3


class Grab:
    """The whole screen's pixels, read through xwd."""

    def __init__(self, session):
        self.width, self.height = session_size(session)
        self.pixels = subprocess.run(
            "xwd -root -silent | convert xwd:- -depth 8 rgb:-",
            shell=True, env=session.env, stdout=subprocess.PIPE, check=True, timeout=60,
        ).stdout
        if len(self.pixels) != 3 * self.width * self.height:
            raise TestFailure("the screen grab holds %d bytes for %dx%d pixels"
                              % (len(self.pixels), self.width, self.height))

    def pixel(self, x, y):
        at = 3 * (y * self.width + x)
        return tuple(self.pixels[at:at + 3])

    def black(self, x, y):
        if not (0 <= x < self.width and 0 <= y < self.height):
            return False
        at = 3 * (y * self.width + x)
        return max(self.pixels[at:at + 3]) < BLACK_LEVEL


def black_share(shot, beneath, area):
    """Of the pixels in `area` (x1, y1, x2, y2) that are black in none of the grabs `beneath`,
    the share black in the shot, and how many were looked at."""
    x1, y1, x2, y2 = area
    looked = black = 0
    for y in range(y1, y2):
        for x in range(x1, x2):
            on_screen = 0 <= x < shot.width and 0 <= y < shot.height
            if not on_screen or any(under.black(x, y) for under in beneath):
                continue
            looked += 1
            black += shot.black(x, y)
    return (black / looked if looked else 0.0), looked


def check_area(shot, beneath, area, what, limit):
    share, looked = black_share(shot, beneath, area)
    if looked and share > limit:
        raise TestFailure("%s reads black: %.0f%% of %d pixels over a window or desktop that is not"
                          % (what, 100 * share, looked))


def newest_popup(session, before):
    """The largest of the program's windows that came up since `before`, and its geometry."""
    deadline = time.time() + 5
    while time.time() < deadline:
        new = [w for w in session.visible_windows() if w not in before]
        if new:
            shaped = [(session.geometry(w), w) for w in new]
            geometry, window = max(shaped, key=lambda item: item[0][2] * item[0][3])
            return window, geometry
        time.sleep(0.1)
    raise TestFailure("no popup came up")


def check_menu(session, beneath, geometry, what):
    x, y, width, height = geometry
    shot = Grab(session)
    check_area(shot, (beneath,), (x + 2, y + 2, x + width - 2, y + height - 2), "the face of " + what,
               BLACK_FACE_SHARE)
    # Where a shadow falls it darkens what it covers; a strip that reads black is a broken one.
    check_area(shot, (beneath,), (x + width, y + SHADOW_WIDTH, x + width + SHADOW_WIDTH, y + height),
               "the right shadow of " + what, BLACK_FACE_SHARE)
    check_area(shot, (beneath,), (x + SHADOW_WIDTH, y + height, x + width, y + height + SHADOW_WIDTH),
               "the bottom shadow of " + what, BLACK_FACE_SHARE)


def coloured_desktop(session):
    """Covers the desktop with a window of one grey-blue colour, so that black over it is the
    popups' own; returns the window's process and the screen's pixels."""
    width, height = session_size(session)
    cover = subprocess.Popen(
        ["xlogo", "-geometry", "%dx%d+0+0" % (width, height), "-bg", DESKTOP, "-fg", DESKTOP],
        env=session.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
    )
    deadline = time.time() + 10
    while True:
        time.sleep(PAINT_SECONDS)
        desktop = Grab(session)
        if not desktop.black(width // 2, height // 2):
            return cover, desktop
        if time.time() > deadline:
            cover.kill()
            raise TestFailure("the desktop could not be covered")


def session_size(session):
    return tuple(int(v) for v in session.xdotool("getdisplaygeometry").split())


def splash_corners(session, desktop):
    """The splash's four corners, which its picture leaves clear, show the desktop it came up
    over."""
    splash = session.wait_window(r"^FormSplash$", 30)
    x, y, width, height = session.geometry(splash)
    # The corners are read once the picture shows: its middle no longer the desktop's.
    middle = (x + width // 2, y + height // 2)
    deadline = time.time() + 10
    while True:
        shot = Grab(session)
        if shot.pixel(*middle) != desktop.pixel(*middle):
            break
        if time.time() > deadline:
            raise TestFailure("the splash showed no picture")
        time.sleep(0.05)
    if not session.find_window(r"^FormSplash$"):
        raise TestFailure("the splash closed before its pixels were read")
    session.shot("splash_over_the_desktop")
    for cx, cy, name in ((x, y, "top left"), (x + width - CORNER, y, "top right"),
                         (x, y + height - CORNER, "bottom left"),
                         (x + width - CORNER, y + height - CORNER, "bottom right")):
        area = (cx, cy, cx + CORNER, cy + CORNER)
        check_area(shot, (desktop,), area, "the splash's %s corner" % name, 0.0)


def menus(d):
    """Each top menu of the main window, then a sub-menu, over the main window."""
    session = d.s
    session.activate(d.main)
    time.sleep(0.3)
    beneath = Grab(session)
    for index, menu in enumerate(MENUS):
        before = session.visible_windows()
        session.key("alt+f")
        for _ in range(index):
            session.key("Right")
        _, geometry = newest_popup(session, before)
        time.sleep(PAINT_SECONDS)
        check_menu(session, beneath, geometry, "the %s menu" % menu)
        if menu == SUB_MENU[0]:
            opened = session.visible_windows()
            session.key(SUB_MENU[1])
            _, sub_geometry = newest_popup(session, opened)
            time.sleep(PAINT_SECONDS)
            session.shot("sub_menu_open")
            check_menu(session, beneath, sub_geometry, "the %s sub-menu" % menu)
            session.key("Escape")
        session.key("Escape", "Escape")
        time.sleep(0.3)


def popups_not_black(run):
    """A start of the program with the welcome window: the splash's corners over the desktop, then
    the menus over the main window; the program ends through File > Exit."""
    d = run.d
    cover, desktop = coloured_desktop(d.s)
    try:
        d.starts += 1
        d.s.start_program([run.exe], run.env, "run-%d.log" % d.starts)
        splash_corners(d.s, desktop)
    finally:
        # The menus are read over the main window; the cover would only take the focus.
        cover.kill()
        cover.wait(timeout=10)
    from quillon_e2e import WELCOME_SIZE
    d.main = d.s.wait_window(r"^Quillon", 30)
    welcome = d.dialog(r"^Welcome", [d.main], WELCOME_SIZE)
    d.s.wait_no_window(r"^FormSplash$", 20)
    d.s.activate(welcome)
    d.s.key("Escape")
    d.s.wait_gone(welcome)
    menus(d)
    d.exit_program("Return")
