"""Customizing the bars by mouse as a user does it: the Customize dialog opened from the toolbars'
right-click menu, a new toolbar, the Commands page listing the commands of a category, the heading
lines of the Commands and Options pages running from the end of their text, the wheel turned over that list without
clicking it first and again after a click on a category, a command dragged from the list onto the
new toolbar, and that button clicked once the dialog is closed; the Effect command of the Toolbar
category dragged into the drop-down of the toolbar's Effect button, its own menu: refused, the
drop-down as it was; a toolbar dragged by its grip while the dialog is open floats off its dock site. Each
scenario takes the run of quillon_e2e.py and is listed in its `main()`."""

from audio_checks import check
from bar_steps import new_windows, start_with_tone, wait_floating
from program_steps import client_area
import window_steps

# Where things are, from the windows' top left corners. The toolbars' empty dock area right of the
# large buttons; a toolbar made with New... docks in a row of its own below the transport bar.
DOCK_AREA = (960, 60)
NEW_TOOLBAR = (24, 126)
# The Customize dialog (its controls' bounds in its form): the page tabs, the Toolbars page's
# New... button, the Commands page's commands list (rows 22 high) and Close.
COMMANDS_TAB = (95, 10)
NEW_BUTTON = (296, 52)
FIRST_COMMAND = (203, 53)
COMMAND_ROW = 22
COMMAND_LIST = (153, 42, 192, 146)
CLOSE_BUTTON = (320, 290)
FIRST_CATEGORY = (40, 50)
# The Commands page's "Description" heading: where its text starts, and the band it and its line
# take.
DESCRIPTION_HEADING = (10, 197, 335, 16)
# The Options page's "Personalized Menus and Toolbars" and "Other" headings.
OPTIONS_TAB = (160, 10)
OPTIONS_HEADINGS = ((10, 24, 335, 18), (10, 126, 335, 18))
# The widest gap a heading line may leave after its text: the two spaces that end the heading.
HEADING_GAP = 14
# "Close File" is the File category's sixth command (New, Open, Load from CD, Save, Save As).
CLOSE_FILE_ROW = 5
WHEEL_DOWN, WHEEL_UP = 5, 4
# The categories list's rows from File down: Toolbar is the last of eleven. The Toolbar category's
# last command is Effect, the large drop-down button; a list turned to its end shows it in its
# sixth row.
CATEGORY_ROW = 13
TOOLBAR_CATEGORY = 10
LAST_VISIBLE_COMMAND = 5
# The Effect button on the toolbar of large buttons, from the main window's client area.
EFFECT_BUTTON = (470, 44)
# Where the dialog is moved to, from the main window's client area: right of the Effect button's
# drop-down and below the toolbars.
DIALOG_AWAY = (700, 200)
# The Effect toolbar's grip in the second toolbar row, from the main window's top left, and where
# it is let go: over the waveform, clear of every dock site and of the moved dialog.
EFFECT_GRIP = (6, 93)
GRIP_DROP = (300, 300)


def at(d, window, offset):
    x, y, _, _ = d.s.geometry(window)
    return x + offset[0], y + offset[1]


def open_customize(d):
    """The toolbars' right-click menu, its last entry "Customize..." clicked."""
    before = d.s.visible_windows()
    d.s.click(*at(d, d.main, DOCK_AREA), button=3)
    # The menu, not its shadow's strips.
    menu = d.s.wait_for(lambda: max((w for w in d.s.visible_windows() if w not in before),
                                    key=lambda w: d.s.geometry(w)[2] * d.s.geometry(w)[3], default=None),
                        "the toolbars' menu to come up", 10)
    d.s.wait_still(menu, "the toolbars' menu")
    d.s.shot("toolbars_menu")
    mx, my, width, height = d.s.geometry(menu)
    before = d.s.visible_windows()
    d.s.click(mx + width // 2, my + height - 12)  # the last entry
    return d.s.wait_dialog(r"^Customize$", before, (366, 310))


def new_toolbar(d, dialog):
    """New... on the Toolbars page, the suggested name taken."""
    before = d.s.visible_windows()
    d.s.click(*at(d, dialog, NEW_BUTTON))
    name = d.dialog(r"^Add Toolbar$", before, (266, 87))
    d.s.key("Return")
    d.s.wait_gone(name)
    d.s.wait_still(d.main, "the main window with the new toolbar")


def wheel_scrolls_commands(d, dialog):
    """The wheel turned over the commands list, which has not been clicked, scrolls it; a turn back
    shows what it showed before."""
    x, y, _, _ = d.s.geometry(dialog)
    left, top, width, height = COMMAND_LIST

    def rows():
        return d.s.screen.read(x + left, y + top, width, height)

    shown = rows()
    d.s.xdotool("mousemove", "--sync", x + left + width // 2, y + top + height // 2)
    d.s.xdotool("click", WHEEL_DOWN)
    d.s.wait_still(dialog, "the commands list after a turn of the wheel")
    d.s.shot("commands_scrolled_by_the_wheel")
    check(rows() != shown, "a turn of the wheel over the commands list did not scroll it")
    d.s.xdotool("click", WHEEL_UP)
    d.s.wait_still(dialog, "the commands list after a turn of the wheel back")
    check(rows() == shown, "a turn of the wheel back over the commands list did not scroll it back")


def heading_line_gap(d, dialog, band):
    """How far right of the heading's last dark pixel its line begins, in the band (left, top,
    width, height) of the dialog."""
    x, y, _, _ = d.s.geometry(dialog)
    left, top, width, height = band
    pixels = d.s.screen.read(x + left, y + top, width, height)

    def pixel(column, row):
        i = 3 * (row * width + column)
        return tuple(pixels[i:i + 3])

    # The line is the row that differs from the page at the band's right end.
    face = pixel(width - 1, 0)
    rows = [row for row in range(height) if pixel(width - 6, row) != face]
    check(rows, "no heading line in the band at %d, %d of the dialog" % (left, top))
    line_row = rows[0]
    line = pixel(width - 6, line_row)
    dark = [column for column in range(width)
            if any(sum(pixel(column, row)) < 200 for row in range(height) if row not in rows)]
    check(dark, "no heading text in the band at %d, %d of the dialog" % (left, top))
    text_end = max(dark)
    starts = [column for column in range(text_end + 1, width) if pixel(column, line_row) == line]
    check(starts, "the heading line does not run right of its text")
    return starts[0] - text_end - 1


def wheel_after_category_click(d, dialog):
    """A click on a category gives its list the keyboard; the wheel over the commands still
    scrolls the commands."""
    d.s.click(*at(d, dialog, FIRST_CATEGORY))
    d.s.wait_still(dialog, "the commands of the clicked category")
    wheel_scrolls_commands(d, dialog)


def command_onto_new_toolbar(run):
    """With the tone open: Customize from the toolbars' menu, New toolbar, the Commands page
    filled for the first category (File), the wheel over the list, Close File dragged onto the new
    toolbar; the dialog closed, a click on the new button closes the document."""
    d = run.d
    window_steps.open_tone(run)
    dialog = open_customize(d)
    d.s.shot("customize_dialog")
    new_toolbar(d, dialog)
    # The first category is chosen from the start; neither list is clicked, so neither has the
    # focus.
    d.s.click(*at(d, dialog, COMMANDS_TAB))
    d.s.wait_still(dialog, "the Commands page")
    d.s.shot("customize_commands_listed")
    # A filled list shows a row's text at its top; an empty one the same blank as at its bottom.
    x, y, _, _ = d.s.geometry(dialog)
    left, top, _, height = COMMAND_LIST
    first_row = d.s.screen.read(x + left + 40, y + top + 6, 60, 12)
    blank = d.s.screen.read(x + left + 40, y + top + height - 18, 60, 12)
    check(first_row != blank, "the commands list of the File category is empty")
    gap = heading_line_gap(d, dialog, DESCRIPTION_HEADING)
    check(gap <= HEADING_GAP, "the Description heading's line begins %d pixels after its text" % gap)
    wheel_scrolls_commands(d, dialog)
    wheel_after_category_click(d, dialog)

    row = at(d, dialog, (FIRST_COMMAND[0], FIRST_COMMAND[1] + CLOSE_FILE_ROW * COMMAND_ROW))
    target = at(d, d.main, NEW_TOOLBAR)
    d.s.drag(row[0], row[1], target[0], target[1])
    d.s.wait_still(d.main, "the new toolbar with the dropped command")
    d.s.shot("command_on_new_toolbar")
    d.s.click(*at(d, dialog, OPTIONS_TAB))
    d.s.wait_still(dialog, "the Options page")
    d.s.shot("customize_options")
    for band in OPTIONS_HEADINGS:
        gap = heading_line_gap(d, dialog, band)
        check(gap <= HEADING_GAP, "an Options heading's line begins %d pixels after its text" % gap)
    d.s.click(*at(d, dialog, CLOSE_BUTTON))
    d.s.wait_gone(dialog)
    d.s.wait_still(d.main, "the main window after Customize closed")
    d.s.click(*target)
    d.s.wait_for(lambda: d.s.window_name(d.main).startswith("Quillon"),
                 "the dropped Close File button to close the document (the title is %s)" % d.s.window_name(d.main), 10)
    d.s.shot("closed_by_the_new_button")
    d.s.stop_program()
    run.results["customized"] = "Close File dragged onto a new toolbar closes the document"


def scroll_to_end(d, dialog):
    """Turns the wheel over the commands list until it shows no further rows."""
    x, y, _, _ = d.s.geometry(dialog)
    left, top, width, height = COMMAND_LIST
    d.s.xdotool("mousemove", "--sync", x + left + width // 2, y + top + height // 2)
    shown = None
    for _ in range(40):
        rows = d.s.screen.read(x + left, y + top, width, height)
        if rows == shown:
            return
        shown = rows
        d.s.xdotool("click", WHEEL_DOWN)
        d.s.wait_still(dialog, "the commands list after a turn of the wheel")
    check(False, "the commands list never reached its end")


def drop_downs(d, before):
    """The program's new windows tall enough to be a menu (not its shadow's strips)."""
    return [w for w in new_windows(d.s, before) if min(d.s.geometry(w)[2:]) > 40]


def move_held(d, start, end, steps):
    """Moves the pointer with its button held from start to end in even steps."""
    for step in range(1, steps + 1):
        d.s.xdotool("mousemove", "--sync", start[0] + (end[0] - start[0]) * step // steps,
                    start[1] + (end[1] - start[1]) * step // steps)
        d.s.settle("the drag's step %d" % step)


def open_effect_drop_down(d, x, y):
    """While Customize is open a click on the Effect button opens its drop-down for editing: the
    drop-down, its place and its picture once drawn."""
    s = d.s
    before = s.visible_windows()
    s.click(x + EFFECT_BUTTON[0], y + EFFECT_BUTTON[1])
    menu = s.wait_for(lambda: next(iter(drop_downs(d, before)), None), "the Effect button's drop-down to open", 10)
    s.wait_still(menu, "the Effect button's drop-down")
    shown = s.geometry(menu)
    check(shown[3] > 300, "the window the click opened (%s) is not the effects drop-down" % (shown,))
    return menu, shown, s.screen.read(*shown)


def effect_into_its_own_drop_down(run):
    """Customize open, the Commands page on the Toolbar category: the Effect command dragged from
    the list onto the Effect button (whose drop-down does not open for it) and let go where the
    drop-down shows is refused: the drop-down opened afterwards shows what it showed before, and
    the program runs on."""
    d = start_with_tone(run, "own_drop_down.wav")
    s = d.s
    dialog = open_customize(d)
    x, y, _, _ = client_area(s, d.main)
    # Clear of the Effect button and of the drop-down it opens, as a user would put it.
    s.xdotool("windowmove", dialog, x + DIALOG_AWAY[0], y + DIALOG_AWAY[1])
    s.wait_for(lambda: abs(s.geometry(dialog)[0] - x - DIALOG_AWAY[0]) < 40, "the Customize dialog to move", 10)
    s.click(*at(d, dialog, COMMANDS_TAB))
    s.wait_still(dialog, "the Commands page")
    s.click(*at(d, dialog, (FIRST_CATEGORY[0], FIRST_CATEGORY[1] + TOOLBAR_CATEGORY * CATEGORY_ROW)))
    s.wait_still(dialog, "the commands of the Toolbar category")
    scroll_to_end(d, dialog)
    s.shot("toolbar_category_at_its_end")
    row = at(d, dialog, (FIRST_COMMAND[0], FIRST_COMMAND[1] + LAST_VISIBLE_COMMAND * COMMAND_ROW))
    before = s.visible_windows()
    menu, shown, picture = open_effect_drop_down(d, x, y)
    # The Effect command dragged from the list onto the Effect button, where its drop-down stays
    # shut, and on to the middle of where the drop-down shows, and let go there.
    button = (x + EFFECT_BUTTON[0], y + EFFECT_BUTTON[1])
    inside = (shown[0] + shown[2] // 2, shown[1] + shown[3] // 2)
    s.xdotool("mousemove", "--sync", row[0], row[1], "mousedown", 1)
    move_held(d, row, button, 8)
    move_held(d, button, inside, 4)
    s.shot("effect_over_its_own_drop_down")
    s.xdotool("mouseup", 1)
    s.settle("the drop")
    check(s.program_running(), "the program ended on the drop")
    s.wait_still(d.main, "the main window after the drop")
    s.shot("effect_dropped")
    opened = [s.geometry(w) for w in drop_downs(d, before)]
    check(not opened, "a drop-down %s opened under the drag of its own button and took the drop" % opened)
    # Nothing was added: the drop-down opens as it did before.
    menu, now, after = open_effect_drop_down(d, x, y)
    s.shot("effect_drop_down_after_the_drop")
    check(now == shown and after == picture,
          "the drop-down changed on the drop of its own button (at %s, it was at %s)" % (now, shown))
    s.click(*button)
    s.wait_gone(menu)
    s.click(*at(d, dialog, CLOSE_BUTTON))
    s.wait_gone(dialog)
    check(s.program_running(), "the program ended after the refused drop")
    s.stop_program()
    run.results["own drop-down"] = "the drop refused"


def toolbar_moves_while_customizing(run):
    """Customize open and moved aside: the Effect toolbar's grip dragged over the waveform floats
    the toolbar in a window of its own; the dialog stays open and closes as before."""
    d = start_with_tone(run, "grip_while_customizing.wav")
    s = d.s
    dialog = open_customize(d)
    x, y, _, _ = client_area(s, d.main)
    s.xdotool("windowmove", dialog, x + DIALOG_AWAY[0], y + DIALOG_AWAY[1])
    s.wait_for(lambda: abs(s.geometry(dialog)[0] - x - DIALOG_AWAY[0]) < 40, "the Customize dialog to move", 10)
    s.shot("customize_aside")
    before = s.visible_windows()
    grip = at(d, d.main, EFFECT_GRIP)
    drop = at(d, d.main, GRIP_DROP)
    s.drag(grip[0], grip[1], drop[0], drop[1])
    toolbar = wait_floating(s, before, "the Effect toolbar floating off its dock site")
    s.shot("toolbar_floated_while_customizing")
    check(dialog in s.visible_windows(), "the Customize dialog went when the toolbar was dragged")
    tx, ty, _, _ = s.geometry(toolbar)
    check(abs(tx - drop[0]) < 60 and abs(ty - drop[1]) < 60,
          "the floating toolbar is at %d, %d, not where its grip was let go (%d, %d)" % (tx, ty, drop[0], drop[1]))
    s.click(*at(d, dialog, CLOSE_BUTTON))
    s.wait_gone(dialog)
    check(s.program_running(), "the program ended after the toolbar was moved while customizing")
    s.stop_program()
    run.results["toolbar moved while customizing"] = "floated by its grip"


SCENARIOS = [
    ("a command dragged from Customize onto a new toolbar runs from there", command_onto_new_toolbar),
    ("the Effect command dropped into its own drop-down is refused", effect_into_its_own_drop_down),
    ("a toolbar dragged by its grip while Customize is open moves", toolbar_moves_while_customizing),
]
