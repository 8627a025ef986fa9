"""The toolbars as a user arranges them, by mouse:
- the Effect toolbar, dragged by its grip to the main window's left edge, docks there; after File >
  Exit and a new start with the same settings folder it is at the left edge again (the layout is
  written when the program ends and read when the main window is made); these scenarios use a
  settings folder of their own, begun empty, so the toolbars start where the program puts them;
- the toolbars as the program first puts them are in the same places at the next start: the row
  that packs the Transport toolbar after Effect gives it the place the layout then stores;
- the main toolbar (the large buttons), dragged by its grip onto the bottom edge, docks below the
  status bars and is shown there, the status bars moved up by its height; so again after a restart;
- a toolbar floated by a drag of its grip stays on the screen while one of the program's dialogs (Effects > Amplify) is
  open, and is still there after the dialog closed;
- a toolbar stored as floating comes on the screen with the main window at the next start, never
  before it (the splash alone is up while the window is made).
Each scenario takes the run of quillon_e2e.py and is listed in its `main()`."""

import os
import re

from audio_checks import check

# Places in the main window's area (from its top left): the Effect toolbar's grip in the second row of
# the top dock site, and a point of the left edge below the toolbars, where the navigation bar's
# white list is while nothing is docked at the left and the dock site's face is once the toolbar is.
EFFECT_GRIP = (6, 93)
LEFT_EDGE = (6, 200)
# The main toolbar's grip (the top of the first toolbar row), and the status bars at the window's
# foot: their height and the width read from their left (short of the size grip at the right end).
MAIN_TOOLBAR_GRIP = (6, 60)
STATUS_BARS = (44, 600)
# How far above the foot the status bars are looked for once a toolbar docks below them.
STATUS_BARS_RISE = 120
# The second toolbar row (Effect, then Transport): its top and bottom from the window's top, and the
# width read from its left.
TOOLBAR_ROW = (80, 106, 700)
# Where the grip is dropped: at the window's left edge, halfway down; and the grip of the toolbar
# docked there, a dotted strip along its top (the site keeps the short toolbar above the status
# bars, so it ends where the site does).
LEFT_DROP = (3, 300)
LEFT_GRIP = (13, 242)
AMPLIFY_SIZE = (331, 115)
# The registry stand-in's file in the settings folder, and what it says of a toolbar's side.
REGISTRY_FILE = "registry.dat"
DOCKED_LEFT = 1
FLOATING = 0


def stored_docking_style(settings, caption):
    """The docking style the stored layout gives the toolbar of that caption, or None. A key's
    values follow its K line: the caption comes before the docking style."""
    path = os.path.join(settings, REGISTRY_FILE)
    if not os.path.isfile(path):
        return None
    key, captioned = None, None
    with open(path, encoding="utf-8") as registry:
        for line in registry:
            fields = line.rstrip("\n").split("\t")
            if fields[0] == "K":
                key = fields[1:]
            elif fields[0] == "S" and fields[1:] == ["Caption", caption] and key and re.fullmatch(r"Bar\d+", key[-1]):
                captioned = key
            elif fields[0] == "D" and fields[1] == "DockingStyle" and key is not None and key == captioned:
                return int(fields[2])
    return None


def is_white(colour):
    return all(channel > 245 for channel in colour)


def new_toolbar_window(session, before):
    """The floating toolbar's window among those not in `before`: the one of some size (its shadow
    is drawn by thin windows beside it)."""
    for window in session.visible_windows():
        if window not in before:
            _, _, width, height = session.geometry(window)
            if width > 20 and height > 20:
                return window
    return None


def toolbar_settings(run, folder=".config-toolbars"):
    """The settings folder these scenarios start the program with: their own, begun empty, so
    that the toolbars are where the program first puts them whatever earlier scenarios left."""
    return os.path.join(run.env["HOME"], folder)


def start_with_tone(run, name, folder=".config-toolbars"):
    d = run.d
    env = dict(run.env, XDG_CONFIG_HOME=toolbar_settings(run, folder))
    os.makedirs(env["XDG_CONFIG_HOME"], mode=0o700, exist_ok=True)
    d.start(run.exe, env, [run.tone], r"tone\.wav - \[ PCM, 16 bits, 44,100 Hz, Stereo \] - Quillon$")
    d.wait_splash_closed()
    d.wait_drawn(name)
    return d.s.geometry(d.main)


def toolbar_row(session, x, y):
    """The pixels of the toolbar row that holds Effect and Transport, across the window's left part."""
    return session.screen.read(x, y + TOOLBAR_ROW[0], TOOLBAR_ROW[2], TOOLBAR_ROW[1] - TOOLBAR_ROW[0])


def designed_toolbars_stay_put_after_restart(run):
    d, folder = run.d, ".config-toolbars-designed"
    x, y, _, _ = start_with_tone(run, "the waveform", folder)
    first = toolbar_row(d.s, x, y)
    d.s.shot("designed_toolbars_first_start")
    d.exit_program("Return")
    x, y, _, _ = start_with_tone(run, "the waveform after the restart", folder)
    d.s.shot("designed_toolbars_after_restart")
    check(toolbar_row(d.s, x, y) == first,
          "after a restart the Effect and Transport toolbars are not where the first start put them")
    d.exit_program("Return")
    run.results["designed toolbars in place after a restart"] = "yes"


def status_bars(session, x, y, height, rise=0):
    """The pixels of the status bars as they stand at the foot of the window, or `rise` above it."""
    return session.screen.read(x, y + height - STATUS_BARS[0] - rise, STATUS_BARS[1], STATUS_BARS[0])


def status_bars_rise(session, x, y, height, shown):
    """How far above the window's foot the status bars `shown` are now, or None."""
    for rise in range(0, STATUS_BARS_RISE):
        if status_bars(session, x, y, height, rise) == shown:
            return rise
    return None


def toolbar_docked_at_bottom_shows(run):
    d, folder = run.d, ".config-toolbars-bottom"
    x, y, _, height = start_with_tone(run, "the waveform", folder)
    shown = status_bars(d.s, x, y, height)
    d.s.activate(d.main)
    d.s.drag(x + MAIN_TOOLBAR_GRIP[0], y + MAIN_TOOLBAR_GRIP[1], x + 200, y + height - 3)
    d.wait_drawn("the main window with the main toolbar at its foot")
    d.s.shot("main_toolbar_docked_bottom")
    rise = status_bars_rise(d.s, x, y, height, shown)
    check(rise is not None and rise > 20,
          "after the drop on the bottom edge the status bars are %s above the foot: no toolbar shows below them" % rise)
    below = d.s.screen.read(x, y + height - rise, STATUS_BARS[1], rise)
    colours = {below[i:i + 3] for i in range(0, len(below), 3)}
    check(len(colours) > 4, "below the status bars the bottom dock site is blank: the main toolbar is not drawn")
    d.exit_program("Return")
    x, y, _, height = start_with_tone(run, "the waveform after the restart", folder)
    d.s.shot("main_toolbar_bottom_after_restart")
    check(status_bars_rise(d.s, x, y, height, shown) == rise,
          "after a restart the main toolbar is no longer below the status bars")
    d.exit_program("Return")
    run.results["main toolbar at the bottom"] = "yes"


def toolbar_docked_left_survives_restart(run):
    d, settings = run.d, os.path.join(toolbar_settings(run), "Quillon")
    x, y, _, _ = start_with_tone(run, "the waveform")
    check(is_white(d.s.pixel(x + LEFT_EDGE[0], y + LEFT_EDGE[1])),
          "the main window's left edge is %s before anything is docked there" % (d.s.pixel(x + LEFT_EDGE[0], y + LEFT_EDGE[1]),))
    d.s.activate(d.main)
    d.s.drag(x + EFFECT_GRIP[0], y + EFFECT_GRIP[1], x + LEFT_DROP[0], y + LEFT_DROP[1])
    d.wait_drawn("the main window with the Effect toolbar at its left")
    d.s.shot("effect_toolbar_docked_left")
    edge = d.s.pixel(x + LEFT_EDGE[0], y + LEFT_EDGE[1])
    check(not is_white(edge), "after the drag to the left edge, the edge is still the list's white %s" % (edge,))
    d.exit_program("Return")
    style = stored_docking_style(settings, "Effect")
    check(style == DOCKED_LEFT, "the layout written at exit docks the Effect toolbar at %s, not the left" % style)

    # The next start shows it at the left edge again, and the exit after it keeps it there.
    x, y, _, _ = start_with_tone(run, "the waveform after the restart")
    d.s.shot("effect_toolbar_left_after_restart")
    edge = d.s.pixel(x + LEFT_EDGE[0], y + LEFT_EDGE[1])
    check(not is_white(edge), "after the restart the left edge is the list's white %s: the toolbar is not there" % (edge,))
    d.exit_program("Return")
    style = stored_docking_style(settings, "Effect")
    check(style == DOCKED_LEFT, "after the restart the Effect toolbar is stored at %s, not the left" % style)
    run.results["toolbar at the left after a restart"] = "yes"


def floating_toolbar_stays_during_dialog(run):
    d = run.d
    x, y, width, height = start_with_tone(run, "the waveform")
    # The Effect toolbar is at the left from the scenario before; its grip dragged over the middle of
    # the waveform, clear of every dock site, floats it.
    d.s.activate(d.main)
    before = d.s.visible_windows()
    d.s.drag(x + LEFT_GRIP[0], y + LEFT_GRIP[1], x + width // 2, y + height // 2)
    toolbar = d.s.wait_for(lambda: new_toolbar_window(d.s, before), "the Effect toolbar's own window")
    d.wait_drawn("the main window with the Effect toolbar floating")
    d.s.shot("effect_toolbar_floating")

    d.menu_command("Effects", "Down")  # Amplify is the menu's first command
    before = d.s.visible_windows()
    d.s.key("Return")
    amplify = d.dialog(r"^Amplify$", before, AMPLIFY_SIZE)
    d.s.shot("floating_toolbar_during_amplify")
    check(toolbar in d.s.visible_windows(), "the floating Effect toolbar went while the Amplify dialog is open")
    d.s.key("Escape")
    d.s.wait_gone(amplify)
    check(toolbar in d.s.visible_windows(), "the floating Effect toolbar is gone after the Amplify dialog closed")
    d.s.shot("floating_toolbar_after_amplify")
    d.exit_program("Return")
    style = stored_docking_style(os.path.join(toolbar_settings(run), "Quillon"), "Effect")
    check(style == FLOATING, "the floating Effect toolbar is stored at %s, not floating" % style)


def floating_toolbar_comes_with_the_main_window(run):
    # The Effect toolbar is stored floating by the scenario before. From the start on, whenever
    # its window is on the screen the main window is too.
    d = run.d
    env = dict(run.env, XDG_CONFIG_HOME=toolbar_settings(run))
    d.starts += 1
    d.s.start_program([run.exe, run.tone], env, "run-%d.log" % d.starts)
    main_title = re.compile(r"Quillon( |$)")
    seen = []

    def both_up():
        # One look at the names of both windows on the screen: the toolbar came before the main
        # window when it is there alone (the splash aside).
        names = d.s.xdotool("search", "--onlyvisible", "--name", r"^Effect$|Quillon( |$)",
                            "getwindowname", "%@", check=False).splitlines()
        toolbar = "Effect" in names
        main = any(main_title.search(name) for name in names)
        if toolbar and not main:
            seen.append(True)
        return toolbar and main

    d.s.wait_for(both_up, "the main window and the floating Effect toolbar", 30, 0.01)
    check(not seen, "the floating Effect toolbar was on the screen before the main window")
    d.main = d.s.wait_window(r"tone\.wav - \[ PCM, 16 bits, 44,100 Hz, Stereo \] - Quillon$", 30)
    d.wait_splash_closed()
    d.wait_drawn("the main window with the Effect toolbar floating")
    d.s.shot("floating_toolbar_with_the_main_window")
    d.exit_program("Return")
    run.results["floating toolbar with the main window"] = "yes"


SCENARIOS = [
    ("the designed toolbars are where they were after a restart", designed_toolbars_stay_put_after_restart),
    ("a toolbar docked at the left stays there after a restart", toolbar_docked_left_survives_restart),
    ("a toolbar dragged onto the bottom edge shows below the status bars", toolbar_docked_at_bottom_shows),
    ("a floating toolbar stays while a dialog is open", floating_toolbar_stays_during_dialog),
    ("a toolbar stored floating comes only with the main window", floating_toolbar_comes_with_the_main_window),
]

