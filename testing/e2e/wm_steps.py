"""What the window manager gets from the program's windows, and how the toolkit's dialogs stack
over its always-on-top lists, taken by mouse as people work:
- every window (the main window, the program's dialogs, the toolkit's file dialog) hands the window
  manager the program's own icon, the desktop entry's artwork, not a drawn blank window;
- the two marker lists open at the main window's lower right corner, and the toolkit's Save As
  dialog opened over the Region List comes above it, so that a click on its Cancel button reaches
  the dialog;
- the program's owned dialogs are transient for the main window and stay above it when it is
  clicked;
- dialogs without minimize and maximize boxes ask the window manager for neither button.
Each scenario takes the run of quillon_e2e.py and is listed in its `main()`."""

import os
import subprocess

from audio_checks import check
import window_steps

ARTWORK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "resources", "desktop",
                       "quillon-48.png")
# _MOTIF_WM_HINTS: its flags say which fields count, the functions what the window manager offers.
MWM_HINTS_FUNCTIONS = 0x1
MWM_FUNC_ALL = 0x1
MWM_FUNC_MINIMIZE = 0x8
MWM_FUNC_MAXIMIZE = 0x10
MWM_FUNC_CLOSE = 0x20
# ... and its decorations the buttons the window manager draws on the frame.
MWM_HINTS_DECORATIONS = 0x2
MWM_DECOR_ALL = 0x1
MWM_DECOR_MINIMIZE = 0x20
MWM_DECOR_MAXIMIZE = 0x40
# Places in the main window's area (from its top left): the menu titles; and where entries sit in
# their menus, as (entries above, separators above).
FILE_MENU = (21, 13)
EFFECTS_MENU = (168, 13)
SAVE_AS_ENTRY = (4, 1)  # New, Open, Load from CD, a separator, Save, then Save As
AMPLIFY_ENTRY = (0, 0)
SAVE_AS_SIZE = (624, 412)
# The Save As dialog's Cancel button, from the dialog's bottom right.
SAVE_AS_CANCEL_FROM_BOTTOM_RIGHT = (55, 22)
AMPLIFY_SIZE = (331, 115)
NEW_SAMPLE_SIZE = (260, 140)
HIGH_PASS_SIZE = (326, 113)
EQUALIZER_SIZE = (362, 307)
EXPORT_SIZE = (345, 146)


def artwork_pixels():
    """The desktop entry's 48 x 48 icon as (r, g, b, a) tuples, rows top first."""
    data = subprocess.run(["convert", ARTWORK, "-depth", "8", "rgba:-"], stdout=subprocess.PIPE,
                          check=True, timeout=30).stdout
    return [tuple(data[i:i + 4]) for i in range(0, len(data), 4)]


def wm_icons(s, window):
    """The images of a window's _NET_WM_ICON as (width, height, [(r, g, b, a), ...])."""
    out = s.xprop("-id", window, "-f", "_NET_WM_ICON", "32c", " = $0+\n", "_NET_WM_ICON")
    if " = " not in out:
        return []
    values = [int(v) for v in out.split(" = ", 1)[1].replace("\n", " ").split(",") if v.strip()]
    images = []
    at = 0
    while at + 2 <= len(values):
        width, height = values[at], values[at + 1]
        argb = values[at + 2:at + 2 + width * height]
        if width <= 0 or height <= 0 or len(argb) != width * height:
            break
        images.append((width, height, [(v >> 16 & 255, v >> 8 & 255, v & 255, v >> 24 & 255) for v in argb]))
        at += 2 + width * height
    return images


def differences(shown, artwork):
    """How many pixels of the shown icon differ from the artwork (alpha by more than 1, the
    colour of pixels at least half opaque by more than 3 in a channel)."""
    differ = 0
    for (r, g, b, a), (ar, ag, ab, aa) in zip(shown, artwork):
        if abs(a - aa) > 1 or (aa >= 128 and max(abs(r - ar), abs(g - ag), abs(b - ab)) > 3):
            differ += 1
    return differ


def check_program_icon(s, window, what, artwork):
    """The window manager's icon of `window` is the program's artwork (and only that)."""
    images = s.wait_for(lambda: wm_icons(s, window), "an icon on %s" % what, 10)
    sizes = [(w, h) for w, h, _ in images]
    check(sizes == [(48, 48)], "%s gives the window manager icons of %s, not the 48 x 48 artwork" % (what, sizes))
    differ = differences(images[0][2], artwork)
    check(differ == 0, "%s's icon differs from the program's artwork in %d of 2304 pixels" % (what, differ))


def menu_after(d, before):
    """The menu that came up since `before` was taken: the largest new window (its shadow's
    strips come up with it)."""
    def menu_window():
        sized = [(w_h[2] * w_h[3], w) for w, w_h in
                 ((w, d.s.geometry(w)) for w in d.s.visible_windows() if w not in before)]
        return max(sized)[1] if sized and max(sized)[0] > 40 * 40 else None

    return d.s.wait_for(menu_window, "a menu to come up", 10)


def click_menu_entry(d, menu, entry):
    """Opens a menu of the main window with a click on its title and clicks its entry at `entry`
    (entries above, separators above), both by mouse; gives the windows shown before. The main
    menus' entries are MENU_ENTRY_HEIGHT pixels high, their separators 5, under a 2-pixel frame;
    the menu is the largest window that came up (its shadow comes up with it)."""
    x, y, _, _ = d.s.geometry(d.main)
    d.s.activate(d.main)
    before = d.s.visible_windows()
    d.s.click(x + menu[0], y + menu[1])
    popup = menu_after(d, before)
    mx, my, _, _ = d.s.geometry(popup)
    items, separators = entry
    d.s.click(mx + 40, my + 2 + window_steps.MENU_ENTRY_HEIGHT // 2
              + window_steps.MENU_ENTRY_HEIGHT * items + 5 * separators)
    d.s.wait_gone(popup)
    return before


def cancel_save_as_by_mouse(d, save):
    x, y, width, height = d.s.geometry(save)
    dx, dy = SAVE_AS_CANCEL_FROM_BOTTOM_RIGHT
    d.s.click(x + width - dx, y + height - dy)
    d.s.wait_gone(save, 10)


def program_icon_on_every_window(run):
    """The main window, Amplify and the toolkit's Save As dialog, each opened by mouse, hand the
    window manager the desktop entry's artwork as their icon."""
    d = run.d
    artwork = artwork_pixels()
    check(len(artwork) == 48 * 48, "the artwork %s holds %d pixels, not 48 x 48" % (ARTWORK, len(artwork)))
    window_steps.open_tone(run)
    check_program_icon(d.s, d.main, "the main window", artwork)
    d.s.shot("main_window_title_bar_icon")

    before = d.menu_command("Effects", "Down")  # Amplify is the menu's first command
    d.s.key("Return")
    amplify = d.dialog(r"^Amplify$", before, AMPLIFY_SIZE)
    check_program_icon(d.s, amplify, "Amplify", artwork)
    d.s.shot("amplify_title_bar_icon")
    d.s.key("Escape")
    d.s.wait_gone(amplify)

    before = d.menu_command("File", "a")
    save = d.dialog(r"^Save As$", before, SAVE_AS_SIZE)
    check_program_icon(d.s, save, "Save As", artwork)
    d.s.shot("save_as_title_bar_icon")
    cancel_save_as_by_mouse(d, save)
    d.s.stop_program()
    run.results["program icon"] = "main window, Amplify, Save As"


def overlap(a, b):
    ax, ay, aw, ah = a
    bx, by, bw, bh = b
    return max(0, min(ax + aw, bx + bw) - max(ax, bx)) * max(0, min(ay + ah, by + bh) - max(ay, by))


# The "Files of type" box of Save As, from the dialog's top left.
FILES_OF_TYPE = (305, 388)


def colormap(session, window):
    out = subprocess.run(["xwininfo", "-id", str(window)], env=session.env, stdout=subprocess.PIPE,
                         stderr=subprocess.DEVNULL, text=True, check=True).stdout
    return next((line.split(":", 1)[1].split()[0] for line in out.splitlines() if "Colormap:" in line), None)


def lower_right(session, window):
    x, y, width, height = session.geometry(session.top_level(window))
    return x + width, y + height


def toolkit_dialog_over_the_region_list(run):
    """With both lists open where a first run puts them (their lower right corners at the main
    window's), Save As opened by mouse from the File menu comes above the always-on-top Region List
    laid over its buttons: the stacking says so, and a click on its Cancel button closes it."""
    d = run.d
    x, y, width, height = window_steps.open_tone(run)
    window_steps.select_stretch(d, 0.35, 0.55)
    d.s.key("ctrl+r")
    window_steps.name_marker(d, "Enter Region Name")
    regions = d.s.wait_window(r"^Region List$")
    d.s.click(x + int(width * 0.6), y + height // 2 - 75)  # the bookmark goes where the cursor is
    d.s.activate(d.main)
    d.s.key("ctrl+b")
    window_steps.name_marker(d, "Enter Bookmark Name")
    bookmarks = d.s.wait_window(r"^Bookmark List$")
    d.s.shot("both_lists_open")
    # Both frames end at one corner, the main window's (give or take the frames round them).
    corners = [lower_right(d.s, w) for w in (regions, bookmarks)]
    check(corners[0] == corners[1], "the Region and Bookmark Lists end at %s and %s, not at one corner"
          % (corners[0], corners[1]))
    main_corner = lower_right(d.s, d.main)
    check(all(abs(a - b) <= 12 for a, b in zip(corners[0], main_corner)),
          "the lists end at %s, not at the main window's lower right corner %s" % (corners[0], main_corner))

    before = d.menu_command("File", "a")
    save = d.dialog(r"^Save As$", before, SAVE_AS_SIZE)
    # The list is laid over the dialog's buttons, as it was where people met it.
    sx, sy, sw, sh = d.s.geometry(save)
    d.s.xdotool("windowmove", regions, sx + sw - 300, sy + sh - 120, check=False)
    d.s.wait_for(lambda: overlap(d.s.geometry(regions), (sx + sw - 80, sy + sh - 40, 80, 40)) == 80 * 40,
                 "the Region List over the Save As buttons")
    d.s.shot("save_as_over_the_region_list")
    window_steps.stacked_above(d, save, regions, "Save As opened with the Region List open")
    window_steps.stacked_above(d, save, bookmarks, "Save As opened with the Bookmark List open")
    # The toolkit's windows draw through the screen's colormap as the program's do: the dialog and
    # its "Files of type" list, opened by mouse, would otherwise read black over another window.
    screen_colormap = colormap(d.s, d.main)
    before = d.s.visible_windows()
    d.s.click(sx + FILES_OF_TYPE[0], sy + FILES_OF_TYPE[1])
    types = d.s.wait_for(lambda: [w for w in d.s.visible_windows() if w not in before], "the list of types", 5)[-1]
    d.s.shot("files_of_type_open")
    for what, window in (("Save As", save), ("its list of types", types)):
        check(colormap(d.s, window) == screen_colormap, "%s draws through colormap %s, not the screen's %s"
              % (what, colormap(d.s, window), screen_colormap))
    d.s.key("Escape")
    d.s.wait_gone(types, 5)
    cancel_save_as_by_mouse(d, save)
    window_steps.check_alive(d, "Cancel in Save As over the Region List")
    d.s.stop_program()
    run.results["Save As over the Region List"] = "above it, Cancel clicked"


def motif_hints(s, window):
    """The values of a window's _MOTIF_WM_HINTS (none when it has none)."""
    out = s.window_property(window, "_MOTIF_WM_HINTS")
    try:
        return [int(v, 0) for v in out.replace(" ", "").split(",") if v]
    except ValueError:  # the window has none
        return []


def wm_functions(s, window):
    """The functions a window's _MOTIF_WM_HINTS asks the window manager to offer (all when it
    names none)."""
    values = motif_hints(s, window)
    if len(values) < 2 or not values[0] & MWM_HINTS_FUNCTIONS or values[1] & MWM_FUNC_ALL:
        return MWM_FUNC_ALL | MWM_FUNC_MINIMIZE | MWM_FUNC_MAXIMIZE | MWM_FUNC_CLOSE
    return values[1]


def wm_decorations(s, window):
    """The buttons a window's _MOTIF_WM_HINTS asks the window manager to draw (all when it names
    none)."""
    values = motif_hints(s, window)
    if len(values) < 3 or not values[0] & MWM_HINTS_DECORATIONS or values[2] & MWM_DECOR_ALL:
        return MWM_DECOR_ALL | MWM_DECOR_MINIMIZE | MWM_DECOR_MAXIMIZE
    return values[2]


def check_no_minimize(d, window, what, artwork):
    functions = wm_functions(d.s, window)
    check(not functions & (MWM_FUNC_MINIMIZE | MWM_FUNC_MAXIMIZE),
          "%s asks the window manager for minimize or maximize (functions 0x%x)" % (what, functions))
    check(functions & MWM_FUNC_CLOSE, "%s is offered no close (functions 0x%x)" % (what, functions))
    decorations = wm_decorations(d.s, window)
    check(not decorations & (MWM_DECOR_ALL | MWM_DECOR_MINIMIZE | MWM_DECOR_MAXIMIZE),
          "%s asks for minimize or maximize buttons on its frame (decorations 0x%x)" % (what, decorations))
    if d.s.window_manager is not None:
        # (openbox still lists minimize among the allowed actions, for its own keys and menu.)
        actions = d.s.window_property(window, "_NET_WM_ALLOWED_ACTIONS")
        check("_NET_WM_ACTION_CLOSE" in actions, "the window manager offers no close on %s: %s" % (what, actions))
    check_program_icon(d.s, window, what, artwork)


def dialogs_offer_no_minimize(run):
    """New Sample, High-Pass Filter, Equalizer and Export Region(s) have no minimize or maximize
    box: the window manager is told to offer and draw neither, while the main window keeps both."""
    d = run.d
    artwork = artwork_pixels()
    window_steps.open_tone(run)
    functions = wm_functions(d.s, d.main)
    check(functions & MWM_FUNC_MINIMIZE and functions & MWM_FUNC_MAXIMIZE,
          "the main window lost minimize or maximize (functions 0x%x)" % functions)
    if d.s.window_manager is not None:
        actions = d.s.window_property(d.main, "_NET_WM_ALLOWED_ACTIONS")
        check("MINIMIZE" in actions and "MAXIMIZE" in actions,
              "the window manager offers the main window no minimize or maximize: %s" % actions)

    for title, keys, size in (("New Sample", ("ctrl+n",), NEW_SAMPLE_SIZE),
                              ("High-Pass Filter", None, HIGH_PASS_SIZE),
                              ("Equalizer", None, EQUALIZER_SIZE)):
        if keys:
            d.s.activate(d.main)
            before = d.s.visible_windows()
            d.s.key(*keys)
        else:
            before = d.menu_command("Effects", "h" if title.startswith("High") else "q")
        dialog = d.dialog(r"^%s$" % title, before, size)
        d.s.shot("%s_frame" % title.lower().replace(" ", "_").replace("-", "_"))
        check_no_minimize(d, dialog, title, artwork)
        d.s.key("Escape")
        d.s.wait_gone(dialog)

    window_steps.select_stretch(d, 0.35, 0.55)
    d.s.key("ctrl+r")
    window_steps.name_marker(d, "Enter Region Name")
    regions = d.s.wait_window(r"^Region List$")
    before = d.s.visible_windows()
    menu, mx, my = window_steps.right_click_row(d, regions)
    d.s.click(mx + 40, my + window_steps.menu_entry_offset(6, 2))  # Export
    d.s.wait_gone(menu)
    export = d.dialog(r"^Export Region\(s\)$", before, EXPORT_SIZE)
    d.s.shot("export_regions_frame")
    check_no_minimize(d, export, "Export Region(s)", artwork)
    d.s.key("Escape")
    d.s.wait_gone(export)
    d.s.stop_program()
    run.results["dialogs without minimize"] = "4 dialogs"


# The owned dialogs that came up behind their owner after a click on it: (title, its size, the
# File menu's entry that opens it as (entries above, separators above)).
OWNED_FILE_DIALOGS = (
    ("Convert Sample Rate", (250, 176), (7, 2)),
    ("Edit Audio Tags", (342, 274), (8, 2)),
)


def holds_owner(d, dialog, what, modal=True):
    """`dialog` is the main window's to the window manager, and a click on the main window (its
    File menu under a modal dialog, which opens nothing; its status bar beside Customize, which
    leaves the menus open for changes) leaves it above; Escape then closes it."""
    owner = d.s.window_property(dialog, "WM_TRANSIENT_FOR")
    check(owner.endswith(hex(int(d.main))), "%s is transient for %s, not the main window" % (what, owner))
    x, y, _, height = d.s.geometry(d.main)
    before = d.s.visible_windows()
    if modal:
        d.s.click(x + window_steps.MAIN_FILE_MENU[0], y + window_steps.MAIN_FILE_MENU[1])
    else:
        d.s.click(x + 500, y + height - 10)
    d.s.shot("main_window_clicked_under_%s" % what.lower().replace(" ", "_"))
    if modal:
        window_steps.check_nothing_new(d, before, "a click on the main window's File menu")
    else:
        d.s.settle("a click on the main window's status bar")
    window_steps.stacked_above(d, dialog, d.main, "%s after a click on the main window" % what)
    d.s.activate(dialog)
    d.s.key("Escape")
    d.s.wait_gone(dialog)


def owned_dialogs_stay_above(run):
    """Convert Sample Rate, Edit Audio Tags and the toolbars' Customize, each opened by mouse, are
    the main window's dialogs to the window manager: a click on the main window leaves them above."""
    d = run.d
    window_steps.open_tone(run)
    for title, size, entry in OWNED_FILE_DIALOGS:
        before = click_menu_entry(d, window_steps.MAIN_FILE_MENU, entry)
        dialog = d.dialog(r"^%s$" % title, before, size)
        holds_owner(d, dialog, title)
    x, y, _, _ = d.s.geometry(d.main)
    d.s.activate(d.main)
    before = d.s.visible_windows()
    d.s.click(x + TOOLBAR_FREE_PLACE[0], y + TOOLBAR_FREE_PLACE[1], button=3)
    menu = menu_after(d, before)
    mx, my, _, mh = d.s.geometry(menu)
    d.s.click(mx + 40, my + mh - CUSTOMIZE_FROM_MENU_BOTTOM)
    customize = d.dialog(r"^Customize$", before, (0, 0))
    holds_owner(d, customize, "Customize", modal=False)
    d.s.stop_program()


# A place beside the toolbars without a button (a right click there opens the toolbars' menu) and the
# height of the menu's last entry, "Customize...", from the menu's foot.
TOOLBAR_FREE_PLACE = (800, 98)
CUSTOMIZE_FROM_MENU_BOTTOM = 12
