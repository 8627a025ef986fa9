"""The main window's bars as a user handles them by mouse and keys:
- the Effect toolbar dragged by its grip off its dock is a painted floating window at every step
  of the drag, and dragged back onto the dock it is a row of the dock again;
- a sub-menu opened from the keyboard fades in as one opened by the mouse does and ends shown;
- a click on the expand row (the chevron) at the foot of a shortened menu only expands the menu:
  nothing under the pointer runs;
- Alt+F opens File (and A then runs its Save File As...) after Edit was opened by a click and
  closed with Escape, with the keys on the command bar's Favorites button and the File menu
  shortened;
- the hint of the bar button under the pointer shows in the main window's status bar;
- a floating toolbar runs the bar's gradient down its client area, not one flat colour;
- the arrow of the "Add or Remove Buttons" sub item on a toolbar's quick-customization bar stands
  inside its button, clear of the button's edge.
- a docked toolbar ends in its mark: the mark's gradient runs out to the toolbar's last column (its
  rounded end, in the frame), and lights up there too under the pointer;
- the hint a toolbar button shows beside the pointer names its command's key;
- Alt held with C, the access key of "&Control" and "Effe&cts", pressed twice, selects Control and
  then Effects in the menu bar, and Enter opens the Effects menu; so does Alt+C followed by C
  alone.
- the large Effect button opened from the keyboard opens its menu on its first entry, which
  Enter runs;
- the quick-customization bar a toolbar's mark opens is reached by the arrows and Enter;
- the toolbars popup offers the toolbars a user may close, not the main menu.
- the pointer resting on a favourite of the command bar shows the favourite's hint in a window of
  its own beside the pointer.
- a right press on a menu entry opens the entry's popup at once, over the menu, which stays open;
- a press on a menu's group line leaves the sub-menu opened from the menu open.

Each scenario takes the run of quillon_e2e.py and is listed in its `main()`."""

import os
import shutil
import time

from audio_checks import check
from program_steps import BAR_X, FADE_OUT_LINK_Y, FAVORITES_BUTTON_FROM_BOTTOM, client_area

# The Effect toolbar's grip, from the main window's client area (first-start size, 990 x 450):
# the third row of the top dock, left of its buttons.
EFFECT_GRIP = (6, 93)
# The top dock's first row (the menu bar's), where the toolbar is dropped back.
TOP_ROW = (400, 10)
# The status bars at the foot of the client area: the first one's left panel shows hints.
HINT_PANEL_FROM_BOTTOM = 41
# The Transport toolbar's grip, right of the Effect toolbar on the same row, and its mark at the
# toolbar's right end, from the client area.
TRANSPORT_GRIP = (145, 93)
TRANSPORT_MARK = (766, 95)
# The Transport toolbar's Horizontal Scale button (hint "Horizontal Scale"), and its Play (F9) and
# Pause (no key) buttons, from the client area.
HORIZONTAL_SCALE_BUTTON = (592, 93)
PLAY_BUTTON = (159, 93)
PAUSE_BUTTON = (228, 93)
HINT_PANEL = (540, 980)
# The menus of the main window from the left, and the middles of their titles from the client's left.
MENUS = ["File", "Edit", "View", "Control", "Effects"]
MENU_TITLES = [21, 58, 97, 146, 201]
# Places in the View menu, from its window's top left: the Waveform Mode entry, the Horizontal
# Scale entry (it opens a sub-menu) and the group line between Vertical Scale and Zoom In.
# Entries are 23 pixels high, separators 5, under a 2-pixel frame.
VIEW_WAVEFORM_MODE = (80, 114)
VIEW_HORIZONTAL_SCALE = (80, 165)
VIEW_GROUP_LINE = (80, 203)
# A point on the waveform, below the top of the main window's client area.
WAVEFORM_Y = 230
# The Save As dialog, for finding it when it comes up without its title.
SAVE_AS_SIZE = (624, 412)
# A menu closes the sub-menu of an entry it moves away from this long after (0.4 s), and more.
MENU_CLOSE_DELAY = 0.8


def painted(session, geometry):
    """Whether the rectangle shows a picture: a few colours at least (a flat face, its frame and
    its text) and not black."""
    x, y, width, height = geometry
    pixels = session.screen.read(x, y, width, height)
    colours = {tuple(pixels[i:i + 3]) for i in range(0, len(pixels), 3)}
    dark = sum(1 for i in range(0, len(pixels), 3) if max(pixels[i:i + 3]) < 24)
    return len(colours) >= 3 and dark * 2 < width * height


FULL_OPACITY = 0xFFFFFFFF


def opacity(session, window):
    """The window's _NET_WM_WINDOW_OPACITY (0 .. 0xFFFFFFFF), None when it has none."""
    value = session.window_property(window, "_NET_WM_WINDOW_OPACITY")
    try:
        return int(value.split(",")[0], 0)
    except ValueError:
        return None


def new_windows(session, before):
    return [w for w in session.visible_windows() if w not in before]


def wait_floating(session, before, what):
    """The new visible window of the program once it is painted."""

    def shown():
        windows = new_windows(session, before)
        for window in windows:
            geometry = session.geometry(window)
            if geometry[2] > 20 and geometry[3] > 10 and painted(session, geometry):
                return window
        return None

    return session.wait_for(shown, what, 10)


def start_with_tone(run, name):
    song = os.path.join(run.work, name)
    shutil.copyfile(run.tone, song)
    # A settings folder of its own, begun empty: the toolbars start where the program first puts
    # them, whatever layout earlier scenarios left at their exits.
    env = dict(run.env, XDG_CONFIG_HOME=os.path.join(run.env["HOME"], ".config-bars-" + name))
    os.makedirs(env["XDG_CONFIG_HOME"], mode=0o700, exist_ok=True)
    run.d.start(run.exe, env, [song], r"%s - \[ PCM.* - Quillon$" % name.replace(".", r"\."))
    d = run.d
    d.wait_splash_closed()
    d.wait_drawn("the waveform")
    d.s.activate(d.main)
    return d


def toolbar_drag_painted(run):
    d = start_with_tone(run, "toolbar.wav")
    s = d.s
    x, y, width, height = client_area(s, d.main)
    before = s.visible_windows()
    grip = (x + EFFECT_GRIP[0], y + EFFECT_GRIP[1])
    # Over the waveform, clear of every dock's zone.
    target = (x + width // 2, y + 260)
    s.xdotool("mousemove", "--sync", grip[0], grip[1], "mousedown", 1)
    floating = None
    # Off the dock: a floating window, painted at every step.
    for step in range(1, 7):
        at = (grip[0] + (target[0] - grip[0]) * step // 6, grip[1] + (target[1] - grip[1]) * step // 6)
        s.xdotool("mousemove", "--sync", at[0], at[1])
        s.settle("the drag's step %d" % step)
        if at[1] > y + 200:
            floating = wait_floating(s, before, "the dragged toolbar to show, painted (step %d)" % step)
            s.shot("toolbar_floating_step_%d" % step)
    check(floating is not None, "the toolbar never left its dock")
    # Back onto the dock's first row: the floating window goes, the row shows the toolbar.
    home = (x + TOP_ROW[0], y + TOP_ROW[1])
    for step in range(1, 5):
        at = (target[0] + (home[0] - target[0]) * step // 4, target[1] + (home[1] - target[1]) * step // 4)
        s.xdotool("mousemove", "--sync", at[0], at[1])
        s.settle("the drag's way back, step %d" % step)
    # A floating toolbar docks once the pointer rests over the zone.
    s.wait_for(lambda: floating not in s.visible_windows(), "the toolbar to dock again", 10)
    s.xdotool("mouseup", 1)
    s.settle("the release")
    d.wait_drawn("the docked toolbar")
    check(painted(s, (x, y, width, 120)), "the dock reads blank after the toolbar came back")
    s.shot("toolbar_docked_again")
    check(not [w for w in new_windows(s, before) if s.geometry(w)[3] < 80],
          "a floating toolbar window is left after docking")
    d.s.stop_program()
    run.results["toolbar drag"] = "painted"


def drag_transport_off(d):
    """Drags the transport toolbar by its grip over the waveform and lets it go there; its
    floating window once painted."""
    s = d.s
    x, y, width, _ = client_area(s, d.main)
    before = s.visible_windows()
    grip = (x + TRANSPORT_GRIP[0], y + TRANSPORT_GRIP[1])
    target = (x + width // 2, y + 260)
    s.xdotool("mousemove", "--sync", grip[0], grip[1], "mousedown", 1)
    for step in range(1, 7):
        at = (grip[0] + (target[0] - grip[0]) * step // 6, grip[1] + (target[1] - grip[1]) * step // 6)
        s.xdotool("mousemove", "--sync", at[0], at[1])
        s.settle("the drag's step %d" % step)
    s.xdotool("mouseup", 1)
    s.settle("the release")
    return wait_floating(s, before, "the floating toolbar to show, painted")


def brightness(pixels, i):
    return sum(pixels[3 * i:3 * i + 3])


def floating_toolbar_gradient(run):
    d = start_with_tone(run, "gradient.wav")
    s = d.s
    floating = drag_transport_off(d)
    d.wait_drawn("the floating toolbar")
    fx, fy, fw, fh = s.geometry(floating)
    s.shot("floating_toolbar_gradient")
    # A column just inside the left border, below the caption: idle buttons and separators let
    # the toolbar's own background show there.
    top = fy + fh * 3 // 10
    column = s.screen.read(fx + 4, top, 1, fy + fh - 5 - top)
    count = len(column) // 3
    colours = {tuple(column[3 * i:3 * i + 3]) for i in range(count)}
    third = count // 3
    upper = sum(brightness(column, i) for i in range(third)) / max(third, 1)
    lower = sum(brightness(column, i) for i in range(count - third, count)) / max(third, 1)
    check(len(colours) >= 20, "the floating toolbar is filled flat (%d colours down its side)" % len(colours))
    check(upper > lower, "the floating toolbar does not darken downwards (%d over %d)" % (upper, lower))
    s.stop_program()
    run.results["floating toolbar"] = "%d colours down its side" % len(colours)


def quick_bar_sub_item_arrow(run):
    d = start_with_tone(run, "arrow.wav")
    s = d.s
    x, y, _, _ = client_area(s, d.main)
    before = s.visible_windows()
    s.click(x + TRANSPORT_MARK[0], y + TRANSPORT_MARK[1])
    quick = wait_floating(s, before, "the quick-customization bar to show")
    qx, qy, qw, qh = s.geometry(quick)
    # The pointer on the entry's caption: the entry is hot, framed at its edge.
    s.xdotool("mousemove", "--sync", qx + 20, qy + qh // 2)
    s.settle("the pointer on the entry")
    s.shot("quick_bar_sub_item_arrow")
    # The entry ends inside the bar's 3-pixel frame. In its last 24 columns the rightmost run of
    # dark (text-coloured) columns is the arrow; the caption's lie further left.
    entry_right = qx + qw - 3
    width = 24
    pixels = s.screen.read(entry_right - width, qy + 3, width, qh - 6)
    rows = len(pixels) // (3 * width)
    dark = {i % width for i in range(width * rows) if max(pixels[3 * i:3 * i + 3]) < 70}
    check(dark, "no arrow at the right end of the Add or Remove Buttons entry")
    right = max(dark)
    left = right
    while left - 1 in dark:
        left -= 1
    arrow = (entry_right - width + left, entry_right - width + right)
    check(arrow[1] <= entry_right - 3,
          "the sub item's arrow reaches the button's edge (columns %d..%d, the entry ends at %d)"
          % (arrow[0], arrow[1], entry_right))
    s.key("Escape")
    s.stop_program()
    run.results["sub item arrow"] = "%d pixels inside the button" % (entry_right - 1 - arrow[1])


# The rows of the Transport toolbar's mark above its customize arrow (from its centre): clear of
# the arrow below and of the chevrons a truncated toolbar shows at its top. The mark is 11 columns
# wide, the last two of them the toolbar's frame.
MARK_ROWS = (-5, -3)
MARK_WIDTH = 11


def mark_run(row_before, row_after):
    """The columns (first, last) whose colour the hot mark changed, when they are one run."""
    changed = [i for i in range(len(row_before)) if row_before[i] != row_after[i]]
    if not changed or changed[-1] - changed[0] + 1 != len(changed):
        return None
    return changed[0], changed[-1]


def docked_toolbar_mark_end(run):
    d = start_with_tone(run, "markend.wav")
    s = d.s
    x, y, _, _ = client_area(s, d.main)
    mx, my = x + TRANSPORT_MARK[0], y + TRANSPORT_MARK[1]
    # A stretch of each row from left of the mark to well past the toolbar's end.
    left, width = mx - 20, 48

    def rows():
        out = []
        for dy in MARK_ROWS:
            pixels = s.screen.read(left, my + dy, width, 1)
            out.append([tuple(pixels[3 * i:3 * i + 3]) for i in range(width)])
        return out

    s.xdotool("mousemove", "--sync", mx, my + 60)
    s.settle("the pointer away from the mark")
    normal = rows()
    s.shot("docked_toolbar_mark_end")
    # The pointer on the mark lights it up: the mark's columns change colour, the toolbar's last
    # ones with them when the frame draws the mark's end.
    s.xdotool("mousemove", "--sync", mx, my)
    hot = s.wait_for(lambda: (lambda now: now if all(mark_run(a, b) for a, b in zip(normal, now)) else None)(rows()),
                     "the mark to light up under the pointer", 10)
    s.shot("docked_toolbar_mark_end_hot")
    for before, after in zip(normal, hot):
        first, last = mark_run(before, after)
        check(last - first + 1 >= MARK_WIDTH,
              "the hot mark is %d columns wide, not %d: the toolbar's end is not the mark's (columns %d..%d)"
              % (last - first + 1, MARK_WIDTH, left + first, left + last))
        # Past the mark the dock site shows at once, as it does further on: no strip of the bar.
        beside, further = after[last + 1], after[last + 7]
        check(max(abs(a - b) for a, b in zip(beside, further)) <= 6,
              "a strip of another colour %s ends the toolbar after its mark, not the dock site's %s"
              % (beside, further))
    s.stop_program()
    run.results["mark end"] = "%d columns of the mark's gradient to the toolbar's end" % (last - first + 1)


def open_menu(d, menu):
    s = d.s
    s.activate(d.main)
    x, y, _, _ = client_area(s, d.main)
    before = s.visible_windows()
    s.click(x + MENU_TITLES[MENUS.index(menu)], y + 10)
    window = wait_floating(s, before, "the %s menu to show" % menu)
    return window, s.geometry(window)


def sub_menu_by_key_fades(run):
    d = start_with_tone(run, "fade.wav")
    s = d.s
    _, menu_geometry = open_menu(d, "View")
    before = s.visible_windows()
    # Horizontal Scale by its access key opens its sub-menu from the keyboard.
    s.key("h", settle=False)
    sub = wait_floating(s, before, "the sub-menu opened by the key to show")
    # The fade sets the window's opacity while it runs (a read may catch it part way); once it
    # has run the window is fully opaque.
    seen = opacity(s, sub)
    s.shot("sub_menu_by_key")
    s.settle("the fade")
    geometry = s.geometry(sub)
    check(painted(s, geometry), "the sub-menu opened by the key does not end shown")
    final = opacity(s, sub)
    # A menu shown at once never carries an opacity; one that faded keeps the full one.
    check(seen is not None or final is not None, "the sub-menu opened by the key did not fade in")
    check(final is None or final == FULL_OPACITY, "the sub-menu ends at opacity %s" % final)
    run.results["key sub-menu opacity"] = "%s then %s" % (seen, final)
    check(geometry[0] >= menu_geometry[0] + menu_geometry[2] - 8, "the sub-menu is not beside its menu")
    s.key("Escape", "Escape", "Escape")
    d.s.stop_program()
    run.results["key sub-menu"] = "shown"


# How often New File... is run from the File menu, so that the other entries fall out of its
# recently used ones (a spread of use counts of twenty hides what lies below five percent of it).
USES_TO_SHORTEN = 22


def shorten_file_menu(d):
    """Runs New File... from the File menu by mouse until the menu shows only what was used lately."""
    s = d.s
    x, y, _, _ = client_area(s, d.main)
    for _ in range(USES_TO_SHORTEN):
        s.activate(d.main)
        before = s.visible_windows()
        s.click(x + MENU_TITLES[0], y + 10)
        menu = wait_floating(s, before, "the File menu to show")
        mx, my, _, _ = client_area(s, menu)
        before = s.visible_windows()
        s.click(mx + 60, my + 12)  # New File..., the first entry
        s.wait_for(lambda: new_windows(s, before), "the New File dialog", 10)
        s.key("Escape")
        s.wait_for(lambda: not new_windows(s, before), "the New File dialog to close", 10)


def chevron_click_only_expands(run):
    d = start_with_tone(run, "chevron.wav")
    s = d.s
    x, y, _, _ = client_area(s, d.main)
    shorten_file_menu(d)
    s.activate(d.main)
    before = s.visible_windows()
    s.click(x + MENU_TITLES[0], y + 10)
    menu = wait_floating(s, before, "the shortened File menu to show")
    mx, my, mw, mh = client_area(s, menu)
    s.shot("file_menu_shortened")
    check(mh < 120, "the File menu is not shortened after %d uses of New File (%d high)" % (USES_TO_SHORTEN, mh))
    # The press on the expand row expands the menu; the entry it puts under the pointer is not run.
    shown = s.visible_windows()
    s.click(mx + mw // 2, my + mh - 8)
    s.wait_for(lambda: client_area(s, menu)[3] > mh + 60, "the File menu to expand", 10)
    d.wait_drawn("the expanded menu")
    s.shot("file_menu_expanded")
    check(menu in s.visible_windows(), "the File menu closed on the click that expanded it")
    # (The menu's shadow strips may come up with the expanded menu; a dialog is larger.)
    extra = [s.window_name(w) for w in new_windows(s, shown) if min(client_area(s, w)[2:]) > 10]
    check(not extra, "the click that expanded the menu also ran an entry: %s" % extra)
    s.key("Escape")
    s.stop_program()
    run.results["expand click"] = "only expands"


def alt_f_after_escape_opens_file(run):
    """Alt+F opens File after another menu was closed with Escape: the File menu shortened to what
    was used lately, the keys on the command bar's Favorites button (whose "&Favorites" shares F
    with File), Edit opened by a click and closed with Escape, the pointer left on Edit's title;
    then Alt+F and A run File's Save File As..., not Edit's Trim Start."""
    d = start_with_tone(run, "alt_f.wav")
    s = d.s
    shorten_file_menu(d)
    s.activate(d.main)
    x, y, width, _ = client_area(s, d.main)
    s.click(x + width * 2 // 3, y + WAVEFORM_Y)
    s.key("Tab")
    before = s.visible_windows()
    s.click(x + MENU_TITLES[1], y + 10)
    edit = wait_floating(s, before, "the Edit menu to show")
    s.key("Escape")
    s.wait_for(lambda: edit not in s.visible_windows(), "the Edit menu to close", 10)
    s.key("alt+f")
    menu = wait_floating(s, before, "a menu to drop down on Alt+F")
    d.wait_drawn("the menu bar after Alt+F")
    s.shot("alt_f_after_escape")
    # The menus up, not their shadows' strips (2 pixels across); the shortened File menu is low.
    shown = [w for w in new_windows(s, before) if min(client_area(s, w)[2:]) > 10]
    check(shown == [menu], "after Alt+F the menus %s are up, not the one that dropped down" % shown)
    left = client_area(s, menu)[0] - x
    check(left < MENU_TITLES[1] - 20, "Alt+F dropped down the menu at %d, not File's" % left)
    s.key("a")
    save = s.wait_dialog(r"^Save As$", before, SAVE_AS_SIZE)
    s.key("Escape")
    s.wait_gone(save)
    s.stop_program()
    run.results["Alt+F after Escape"] = "File"


def hint_panel_text_pixels(session, x, y, height):
    """The dark (text) pixels of the first status bar's hint panel."""
    left, right = HINT_PANEL
    top = y + height - HINT_PANEL_FROM_BOTTOM
    pixels = session.screen.read(x + left, top, right - left, 12)
    return sum(1 for i in range(0, len(pixels), 3) if max(pixels[i:i + 3]) < 90)


def item_hint_in_status_bar(run):
    d = start_with_tone(run, "hint.wav")
    s = d.s
    x, y, width, height = client_area(s, d.main)
    empty = hint_panel_text_pixels(s, x, y, height)
    # The pointer on the Horizontal Scale button: its hint is the application's, which the panel
    # shows.
    s.xdotool("mousemove", "--sync", x + HORIZONTAL_SCALE_BUTTON[0], y + HORIZONTAL_SCALE_BUTTON[1])
    s.settle("the pointer on a button")
    s.wait_for(lambda: hint_panel_text_pixels(s, x, y, height) > empty + 20,
               "the button's hint to show in the status bar", 10)
    s.shot("item_hint_in_status_bar")
    s.stop_program()
    run.results["item hint"] = "in the status bar"


def hint_window_beside(session, x, y, before):
    """Rests the pointer at (x, y) and waits for the hint window that comes up there; returns
    its geometry once it is drawn."""
    session.xdotool("mousemove", "--sync", x, y)
    session.settle("the pointer on a button")

    def shown():
        for window in new_windows(session, before):
            geometry = session.geometry(window)
            # The hint: a small box below the pointer (its shadow strips are thinner).
            if geometry[3] > 10 and geometry[2] > 20 and abs(geometry[0] - x) < 200 and geometry[1] > y:
                return geometry
        return None

    return session.wait_for(shown, "the hint at %d, %d" % (x, y), 10)


def hint_names_the_key(run):
    d = start_with_tone(run, "hint_key.wav")
    s = d.s
    x, y, _, _ = client_area(s, d.main)
    away = (x + 600, y + 300)
    before = s.visible_windows()
    pause = hint_window_beside(s, x + PAUSE_BUTTON[0], y + PAUSE_BUTTON[1], before)
    s.xdotool("mousemove", "--sync", away[0], away[1])
    s.wait_for(lambda: not new_windows(s, before), "the Pause button's hint to go", 15)
    play = hint_window_beside(s, x + PLAY_BUTTON[0], y + PLAY_BUTTON[1], before)
    s.shot("play_hint_with_its_key")
    # "Play (F9)" is wider than "Pause", which has no key.
    check(play[2] > pause[2] + 8,
          "the Play button's hint (%d wide) does not name its key beside Pause's (%d wide)" % (play[2], pause[2]))
    s.stop_program()
    run.results["hint names the key"] = "%d against %d" % (play[2], pause[2])


def shared_access_key_steps_on(run):
    d = start_with_tone(run, "access_key.wav")
    s = d.s
    x, y, _, _ = client_area(s, d.main)
    s.activate(d.main)

    def held_alt():
        # Alt held: C selects Control, C again Effects.
        s.xdotool("keydown", "alt")
        s.key("c", "c")
        s.xdotool("keyup", "alt")

    def alt_c_then_c():
        # Alt let go after the first press: C alone moves on (Alt pressed again would end menu
        # mode, as it always does).
        s.key("alt+c", "c")

    lefts = []
    for name, press in (("held_alt", held_alt), ("alt_c_then_c", alt_c_then_c)):
        before = s.visible_windows()
        press()
        s.settle("the shared key pressed twice")
        check(not new_windows(s, before), "a menu opened while the shared key only selects (%s)" % name)
        # Enter opens the selected title's menu.
        s.key("Return", settle=False)
        menu = wait_floating(s, before, "the menu Enter opens (%s)" % name)
        s.shot("effects_menu_by_shared_access_key_" + name)
        left = s.geometry(menu)[0] - x
        # Control's title starts near 128 from the client's left, Effects' near 182.
        check(left > MENU_TITLES[MENUS.index("Control")] + 20,
              "Enter opened the menu at %d from the left: not Effects' (its title is at %d; %s)"
              % (left, MENU_TITLES[MENUS.index("Effects")], name))
        s.key("Escape", "Escape")
        s.wait_for(lambda: menu not in s.visible_windows(), "the Effects menu to close", 10)
        lefts.append(left)
    s.stop_program()
    run.results["shared access key"] = "Effects opened at %s" % ", ".join(str(left) for left in lefts)


def menu_mode_on_large_buttons(d):
    """F10 and Ctrl+Tab: menu mode on the first of the large buttons (New File...)."""
    s = d.s
    s.activate(d.main)
    s.key("F10")
    s.key("ctrl+Tab")


# The large buttons from New File... to Effect: Open, Save, Record, Load from CD, Select, Effect.
STEPS_TO_EFFECT = 6


def drop_down_by_key_opens_on_first_entry(run):
    d = start_with_tone(run, "effect_key.wav")
    s = d.s
    menu_mode_on_large_buttons(d)
    s.key(*(["Right"] * STEPS_TO_EFFECT))
    before = s.visible_windows()
    s.key("Down")
    menu = wait_floating(s, before, "the Effect button's menu to open from the keyboard")
    check(s.geometry(menu)[3] > 300, "the window the key opened is not the effects menu")
    s.shot("effect_menu_by_key")
    # The first entry is selected at once: Enter runs it, the menu gone before its dialog shows.
    s.key("Return")
    dialog = s.wait_dialog("^Amplify$", before, (331, 115))
    s.shot("effect_first_entry_by_enter")
    check(menu not in s.visible_windows(), "the effects menu stays open over the effect's dialog")
    s.key("Escape")
    s.wait_gone(dialog)
    s.stop_program()
    run.results["drop-down by key"] = "opens on its first entry"


def quick_bar_by_keys(run):
    d = start_with_tone(run, "quick_keys.wav")
    s = d.s
    menu_mode_on_large_buttons(d)
    # Left of the first button, round the start of the bar, is its mark; Enter presses it.
    s.key("Left")
    before = s.visible_windows()
    s.key("Return")
    # A bar of one caption in a few colours: a new window of its size, not a shadow strip.
    quick = s.wait_for(lambda: next((w for w in new_windows(s, before) if s.geometry(w)[2] > 40
                                     and s.geometry(w)[3] > 12), None),
                       "the quick-customization bar to open from the mark", 10)
    s.shot("quick_bar_by_enter")
    # The arrows walk the quick bar, which takes no activation: Down selects its entry and Enter
    # opens the add-or-remove menu.
    s.key("Down")
    shown = s.visible_windows()
    s.key("Return")
    menu = wait_floating(s, shown, "the add-or-remove menu to open from the keys")
    check(s.geometry(menu)[3] > 150, "the window Enter opened is not the add-or-remove menu")
    s.shot("quick_bar_menu_by_keys")
    s.key("Escape", "Escape")
    s.wait_gone(menu)
    # Alt closes the quick bar itself.
    s.key("alt")
    s.wait_gone(quick)
    s.stop_program()
    run.results["quick bar by keys"] = "reached"


# The glyph column of a menu, from its left: the checks stand in it.
CHECK_COLUMN = 14
# The grip of the toolbar of large buttons, from the client area: a part of the toolbar that has no
# hint, so no button's hint window comes up over the popup it opens.
LARGE_BUTTONS_GRIP = (6, 45)


def check_runs(session, geometry):
    """How many separate runs of dark pixels the glyph column of a menu holds (one per check)."""
    x, y, _, height = geometry
    pixels = session.screen.read(x + CHECK_COLUMN, y, 1, height)
    runs = 0
    previous_dark = False
    for i in range(0, len(pixels), 3):
        dark = max(pixels[i:i + 3]) < 80
        if dark and not previous_dark:
            runs += 1
        previous_dark = dark
    return runs


def windows_over_column(session, menu, before):
    """The program's other new windows that cover a part of the menu's glyph column."""
    x, y, _, height = session.geometry(menu)
    column = x + CHECK_COLUMN
    over = []
    for window in new_windows(session, before):
        wx, wy, ww, wh = session.geometry(window)
        if window != menu and wx <= column < wx + ww and wy < y + height and y < wy + wh:
            over.append((session.window_name(window), (wx, wy, ww, wh)))
    return over


def toolbars_popup_leaves_out_the_main_menu(run):
    d = start_with_tone(run, "toolbars_popup.wav")
    s = d.s
    x, y, _, _ = client_area(s, d.main)
    s.activate(d.main)
    before = s.visible_windows()
    # A right click on a toolbar offers the toolbars. On its grip, not on a button: the hint a
    # button shows under a resting pointer would lie over the popup's checks.
    s.click(x + LARGE_BUTTONS_GRIP[0], y + LARGE_BUTTONS_GRIP[1], 3)
    popup = wait_floating(s, before, "the toolbars popup")
    s.wait_still(popup, "the toolbars popup")
    s.shot("toolbars_popup")
    over = windows_over_column(s, popup, before)
    check(not over, "windows lie over the toolbars popup's checks: %s" % over)
    # All four bars show; only the three toolbars a user may close are offered, each checked.
    checks = check_runs(s, s.geometry(popup))
    check(checks == 3, "the toolbars popup shows %d checked entries, not the 3 toolbars" % checks)
    s.key("Escape")
    s.wait_gone(popup)
    s.stop_program()
    run.results["toolbars popup"] = "%d toolbars" % checks


# The hint of the "Fade Out" favourite: its name and its effect's settings.
FADE_OUT_HINT = r"^Fade Out  \[Effect: "


def favourite_hint_beside_the_pointer(run):
    """The Favorites group opened by a click on its button, the pointer moved onto "Fade Out" and
    left there: after the pause the favourite's hint comes up in a window to the right of and
    below the pointer."""
    d = start_with_tone(run, "favourite_hint.wav")
    s = d.s
    x, y, width, height = client_area(s, d.main)
    s.click(x + BAR_X, y + height - FAVORITES_BUTTON_FROM_BOTTOM)
    d.wait_drawn("the Favorites group")
    pointer = (x + BAR_X, y + FADE_OUT_LINK_Y)
    s.xdotool("mousemove", "--sync", pointer[0], pointer[1])
    s.settle("the pointer on a favourite")
    hint = s.wait_window(FADE_OUT_HINT, 10)
    hx, hy, _, _ = s.geometry(hint)
    check(pointer[0] < hx < pointer[0] + 60 and pointer[1] < hy < pointer[1] + 60,
          "the hint window is at (%d, %d), not beside the pointer at %s" % (hx, hy, pointer))
    s.wait_still(hint, "the hint")
    s.shot("favourite_hint")
    name = s.window_name(hint)
    s.stop_program()
    run.results["favourite hint"] = '"%s"' % name


def right_press_on_entry_shows_its_popup(run):
    d = start_with_tone(run, "entry_popup.wav")
    s = d.s
    menu, (mx, my, _, _) = open_menu(d, "View")
    before = s.visible_windows()
    entry = (mx + VIEW_WAVEFORM_MODE[0], my + VIEW_WAVEFORM_MODE[1])
    # The press alone opens the popup: the button is still held while it shows.
    s.xdotool("mousemove", "--sync", entry[0], entry[1], "mousedown", 3)
    popup = wait_floating(s, before, "the entry's popup to show on the right press")
    px, py, _, _ = s.geometry(popup)
    check(abs(px - entry[0]) < 40 and abs(py - entry[1]) < 40,
          "the popup is not at the pointer (%d, %d for %d, %d)" % (px, py, entry[0], entry[1]))
    s.xdotool("mouseup", 3)
    s.settle("the right button's release")
    s.wait_still(popup, "the entry's popup")
    s.shot("menu_entry_popup")
    check(popup in s.visible_windows(), "the release closed the entry's popup")
    check(menu in s.visible_windows(), "the View menu closed under the entry's popup")
    # Escape closes the popup; nothing ran (no window of a command came up).
    s.key("Escape")
    s.wait_for(lambda: popup not in s.visible_windows(), "the entry's popup to close", 10)
    extra = [s.window_name(w) for w in new_windows(s, before) if min(s.geometry(w)[2:]) > 40]
    check(not extra, "the right click ran something: %s" % extra)
    s.key("Escape", "Escape")
    s.stop_program()
    run.results["right press on an entry"] = "its popup"


def press_on_group_line_keeps_sub_menu(run):
    d = start_with_tone(run, "group_line.wav")
    s = d.s
    menu, (mx, my, _, _) = open_menu(d, "View")
    before = s.visible_windows()
    s.xdotool("mousemove", "--sync", mx + VIEW_HORIZONTAL_SCALE[0], my + VIEW_HORIZONTAL_SCALE[1])
    sub = wait_floating(s, before, "the Horizontal Scale sub-menu to open")
    # Straight onto the group line below Vertical Scale, and a press and release there.
    line = (mx + VIEW_GROUP_LINE[0], my + VIEW_GROUP_LINE[1])
    s.xdotool("mousemove", "--sync", line[0], line[1])
    s.click(line[0], line[1])
    # A selection moved by the press would close the sub-menu a moment later: wait past that.
    time.sleep(MENU_CLOSE_DELAY)
    s.settle("the press on the group line")
    s.shot("group_line_pressed")
    check(sub in s.visible_windows(), "the press on the group line closed the sub-menu")
    check(menu in s.visible_windows(), "the press on the group line closed the menu")
    s.key("Escape", "Escape", "Escape")
    s.stop_program()
    run.results["press on a group line"] = "sub-menu stays"


SCENARIOS = [
    ("a toolbar dragged off its dock and back is painted at every step", toolbar_drag_painted),
    ("a sub-menu opened by the keyboard fades in and ends shown", sub_menu_by_key_fades),
    ("a bar button's hint shows in the status bar", item_hint_in_status_bar),
    ("a toolbar button's hint names its key", hint_names_the_key),
    ("Alt+C twice then Enter opens the Effects menu", shared_access_key_steps_on),
    ("a favourite's hint shows beside the pointer", favourite_hint_beside_the_pointer),
    ("a click on a shortened menu's expand row only expands it", chevron_click_only_expands),
    ("Alt+F opening File after another menu was closed with Escape", alt_f_after_escape_opens_file),
    ("a floating toolbar shows the bar's gradient", floating_toolbar_gradient),
    ("a toolbar's sub item draws its arrow inside its button", quick_bar_sub_item_arrow),
    ("a docked toolbar ends in its mark's rounded end", docked_toolbar_mark_end),
    ("a drop-down button opened by its key opens on its first entry", drop_down_by_key_opens_on_first_entry),
    ("the quick-customization bar is reached by the arrows and Enter", quick_bar_by_keys),
    ("the toolbars popup does not offer the main menu", toolbars_popup_leaves_out_the_main_menu),
    ("a right press on a menu entry shows its popup", right_press_on_entry_shows_its_popup),
    ("a press on a menu's group line leaves its sub-menu open", press_on_group_line_keeps_sub_menu),
]
