"""The program's popups as the screen shows them: the splash, the main window's menus and a sub-menu
are read back from the screen's pixels and must not read black where what lies beneath them is not.

A display without a compositing manager (Xvfb has none) neither blends a translucent window with
what it covers nor, for windows that lie over another one, always maps their colours: popups then
come out as black boxes, a shadow as a black strip, and the splash's soft corners as black
squares. The checks compare a grab of the screen with the popup against one of what lies beneath it.
"""

import subprocess

import splash_pixels
from x_session import TestFailure, wait_for

# A pixel reads black when none of its channels passes this.
BLACK_LEVEL = 24
# A menu's face holds dark text; a face that reads black is black nearly everywhere.
BLACK_FACE_SHARE = 0.5
# The shadow strips beside a menu (pixels).
SHADOW_WIDTH = 4
# The menus of the main window from the left, and the sub-menu opened from View.
MENUS = ["File", "Edit", "View", "Control", "Effects"]
SUB_MENU = ("View", "h")  # Horizontal Scale
# The colour the desktop is given.
DESKTOP = "#8899aa"


class Grab:
    """The whole screen's pixels, read in one request."""

    def __init__(self, session):
        self.width, self.height = session_size(session)
        self.pixels = session.screen.read(0, 0, self.width, self.height)

    def __eq__(self, other):
        return isinstance(other, Grab) and self.pixels == other.pixels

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


def steady_grab(session):
    """The screen once the program sleeps and two reads in a row agree: what it drew last has
    reached the screen."""
    session.settle("what it was sent")
    grabs = [Grab(session)]

    def agrees():
        grabs.append(Grab(session))
        return grabs[-1] == grabs[-2]

    wait_for(lambda: agrees() and grabs[-1], "the screen to stop changing", 10, 0.05)
    return grabs[-1]


def newest_popup(session, before):
    """The largest of the program's windows that came up since `before`, and its geometry."""

    def new_windows():
        return [w for w in session.visible_windows() if w not in before]

    new = session.wait_for(new_windows, "a popup to come up", 5)
    shaped = [(session.geometry(w), w) for w in new]
    geometry, window = max(shaped, key=lambda item: item[0][2] * item[0][3])
    return window, geometry


def check_menu(session, beneath, popup, geometry, what):
    x, y, width, height = geometry
    shot = steady_grab(session)
    if popup not in session.visible_windows():
        raise TestFailure("%s closed while its pixels were read" % what)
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
    try:
        # (No program of ours runs yet: the waits are the plain ones.)
        wait_for(lambda: session.find_window(r"^xlogo$"), "the cover over the desktop to come up", 10)
        wait_for(lambda: session.pixel(width // 2, height // 2) == desktop_colour(),
                 "the cover to show the desktop's colour", 10, 0.05)
        return cover, steady_grab(session)
    except TestFailure:
        cover.kill()
        raise


def desktop_colour():
    return tuple(int(DESKTOP[i:i + 2], 16) for i in (1, 3, 5))


def session_size(session):
    if not hasattr(session, "size_in_pixels"):
        session.size_in_pixels = tuple(int(v) for v in session.xdotool("getdisplaygeometry").split())
    return session.size_in_pixels


def menus(d):
    """Each top menu of the main window, then a sub-menu, over the main window."""
    session = d.s
    session.activate(d.main)
    beneath = steady_grab(session)
    for index, menu in enumerate(MENUS):
        before = session.visible_windows()
        session.key("alt+f")
        for _ in range(index):
            session.key("Right")
        popup, geometry = newest_popup(session, before)
        check_menu(session, beneath, popup, geometry, "the %s menu" % menu)
        if menu == SUB_MENU[0]:
            opened = session.visible_windows()
            session.key(SUB_MENU[1])
            sub_popup, sub_geometry = newest_popup(session, opened)
            check_menu(session, beneath, sub_popup, sub_geometry, "the %s sub-menu" % menu)
            session.shot("sub_menu_open")
            session.key("Escape")
        session.key("Escape", "Escape")
        session.wait_for(lambda: not [w for w in session.visible_windows() if w not in before],
                         "the %s menu to close" % menu)


def popups_not_black(run):
    """A start of the program with the welcome window: the splash's corners over the desktop, then
    the menus over the main window; the program ends through File > Exit."""
    d = run.d
    cover, desktop = coloured_desktop(d.s)
    try:
        for start in range(1, splash_pixels.SPLASH_STARTS + 1):
            d.starts += 1
            d.s.start_program([run.exe], run.env, "run-%d.log" % d.starts)
            if splash_pixels.splash_corners(d.s, desktop):
                break
            # A splash that closed before its picture reached the screen leaves nothing to read.
            d.s.notes.append("start %d: the splash closed before its picture was seen; the program was started "
                             "again" % start)
            d.s.stop_program()
        else:
            raise TestFailure("in %d starts the splash never showed its picture before it closed"
                              % splash_pixels.SPLASH_STARTS)
    finally:
        # The menus are read over the main window; the cover would only take the focus.
        cover.kill()
        cover.wait(timeout=10)
    from quillon_e2e import WELCOME_SIZE
    d.main = d.s.wait_window(r"^Quillon", 30)
    welcome = d.dialog(r"^Welcome", [d.main], WELCOME_SIZE)
    d.wait_splash_closed()
    d.s.activate(welcome)
    d.s.key("Escape")
    d.s.wait_gone(welcome)
    menus(d)
    d.exit_program("Return")
