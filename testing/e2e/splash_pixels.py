"""The splash's corners as the screen shows them. Its picture leaves a small square clear at each
corner, where what lies beneath it must show through: the desktop it came up over, and the
program's own windows where they came up beneath it later. On a display without a compositing
manager the program blends the picture itself, and a fault there shows as black squares.

The splash is up for a second or two, and on a loaded machine a screenshot may take longer than
that; so the corners are never read from a poll that races its closing. The program is stopped
(SIGSTOP) from the moment its picture is seen until its corners and the windows beneath have been
read, and goes on (SIGCONT) afterwards, also when a check fails. Over a window of the program the
corner must show that window's pixels, which the splash hides from any read while it is up: those
are read where the window shows them once the splash has gone, and compared with what the corner
showed at the last look taken while the program rested (its events handled, its drawing done).
"""

from x_session import TestFailure

# The corner squares the picture leaves clear (pixels).
CORNER = 3
# Starts of the program allowed for a splash that closes before its picture was seen (a miss).
SPLASH_STARTS = 3


class Look:
    """What the screen showed of the splash at one moment: its place, the pixels of its corner
    squares, and the places of the program's other windows."""

    def __init__(self, at, corners, windows):
        self.at = at
        self.corners = corners
        self.windows = windows

    def beneath(self, px, py):
        """The places of the program's windows that lie under the screen's pixel px, py."""
        return [(wx, wy, ww, wh) for wx, wy, ww, wh in self.windows if wx <= px < wx + ww and wy <= py < wy + wh]


def corner_squares(at):
    """The corner squares of a window at `at`: (name, x, y) of each square's top left."""
    x, y, width, height = at
    return (("top left", x, y), ("top right", x + width - CORNER, y), ("bottom left", x, y + height - CORNER),
            ("bottom right", x + width - CORNER, y + height - CORNER))


def read_corners(screen, at):
    """{(x, y): (r, g, b)} of every pixel of the corner squares."""
    pixels = {}
    for _, cx, cy in corner_squares(at):
        square = screen.read(cx, cy, CORNER, CORNER)
        for row in range(CORNER):
            for column in range(CORNER):
                at_pixel = 3 * (row * CORNER + column)
                pixels[(cx + column, cy + row)] = tuple(square[at_pixel:at_pixel + 3])
    return pixels


def steady(read, what, session):
    """What `read` gives once two reads in a row agree (the display has drawn what it was sent)."""
    reads = [read()]

    def agrees():
        reads.append(read())
        return reads[-1] == reads[-2]

    session.wait_for(agrees, what, 10, 0.02)
    return reads[-1]


def splash_window(screen):
    """The splash's window and place while it is viewable, else None."""
    for window in screen.windows_named(r"^FormSplash$"):
        at = screen.viewable_geometry(window)
        if at is not None:
            return window, at
    return None


def picture_shows(screen, desktop, at):
    """Whether the splash's middle row differs from the desktop it came up over: its picture has
    reached the screen (until it does, the window shows what lay there)."""
    x, y, width, height = at
    row = screen.read(x, y + height // 2, width, 1)
    return any(tuple(row[3 * i:3 * i + 3]) != desktop.pixel(x + i, y + height // 2) for i in range(width))


def look(session, splash):
    """With the program stopped: the splash's corners and the program's windows beneath it, once
    what the program sent before it stopped has reached the screen; None when the splash is no
    longer up."""
    screen = session.screen
    at = screen.viewable_geometry(splash)
    if at is None:
        return None
    corners = steady(lambda: read_corners(screen, at), "the splash's corners to stop changing", session)
    windows = [screen.viewable_geometry(w) for w in screen.windows_of_class(r"^quillon$") if w != splash]
    return Look(at, corners, [place for place in windows if place is not None])


def check_over_desktop(found, desktop):
    """Each corner pixel that lies over none of the program's windows shows the desktop's colour."""
    for name, cx, cy in corner_squares(found.at):
        for py in range(cy, cy + CORNER):
            for px in range(cx, cx + CORNER):
                if not found.beneath(px, py) and found.corners[(px, py)] != desktop.pixel(px, py):
                    raise TestFailure("the splash's %s corner reads %s at %d, %d over the desktop of %s"
                                      % (name, found.corners[(px, py)], px, py, desktop.pixel(px, py)))


def over_windows(found):
    """The corner pixels of a look that lie over one of the program's windows."""
    return [point for point in found.corners if found.beneath(*point)]


def check_over_windows(session, found):
    """After the splash has gone: each corner pixel of `found` that lay over the program's windows
    shows what those windows show there now, where the same windows lie in the same places.
    Returns how many pixels were compared."""
    screen = session.screen
    session.settle("the splash's closing")
    now = steady(lambda: read_corners(screen, found.at), "the windows beneath the splash to stop changing", session)
    windows = [screen.viewable_geometry(w) for w in screen.windows_of_class(r"^quillon$")]
    windows = [place for place in windows if place is not None]
    compared = 0
    for point in over_windows(found):
        if sorted(found.beneath(*point)) != sorted(Look(None, None, windows).beneath(*point)):
            continue  # a window came, went or moved there since
        compared += 1
        if found.corners[point] != now[point]:
            raise TestFailure("the splash's corner read %s at %d, %d over the program's window %s, which shows %s "
                              "there" % (found.corners[point], point[0], point[1], found.beneath(*point), now[point]))
    return compared


def windows_under_corners(screen, splash, at):
    """Whether a window of the program other than the splash lies under one of its corners."""
    windows = [screen.viewable_geometry(w) for w in screen.windows_of_class(r"^quillon$") if w != splash]
    probe = Look(at, None, [place for place in windows if place is not None])
    return any(probe.beneath(cx + dx, cy + dy) for _, cx, cy in corner_squares(at) for dx in (0, CORNER - 1)
               for dy in (0, CORNER - 1))


def splash_corners(session, desktop):
    """Checks the splash's corners over the desktop at the first look at its picture and at every
    later look, and over the program's windows at the last look taken while the program rested
    with one of them beneath. False when the splash closed before its picture was seen."""
    screen = session.screen
    splash, _ = session.wait_for(lambda: splash_window(screen), "the splash to come up", 30, 0.01)

    def picture_or_gone():
        up = screen.viewable_geometry(splash)
        if up is None:
            return "gone"
        return "shown" if picture_shows(screen, desktop, up) else None

    if session.wait_for(picture_or_gone, "the splash's picture to reach the screen", 30, 0.01) == "gone":
        return False
    with session.frozen():
        first = look(session, splash)
        if first is not None:
            session.shot("splash_over_the_desktop")
            check_over_desktop(first, desktop)
    if first is None:
        return False
    rested = []

    def gone_after_rested_looks():
        """True once the splash has gone; meanwhile, whenever the program rests with a window of
        its own beneath a corner, a look with the program stopped."""
        at = screen.viewable_geometry(splash)
        if at is None:
            return True
        if not windows_under_corners(screen, splash, at) or not session.idle():
            return False
        with session.frozen():
            again = look(session, splash)
            if again is not None:
                check_over_desktop(again, desktop)
        if again is None:
            return True
        if over_windows(again):
            rested.append(again)
        return False

    session.wait_for(gone_after_rested_looks, "the splash to close", 60, 0.02)
    if not rested:
        session.notes.append("the splash closed before the program rested with a window of its own beneath its "
                             "corners: those were read over the desktop only")
        return True
    compared = check_over_windows(session, rested[-1])
    if not compared:
        session.notes.append("the windows beneath the splash's corners moved after it closed: the corners were "
                             "read over the desktop only")
    return True
