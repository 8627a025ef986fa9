"""Customizing the bars by mouse as a user does it: the Customize dialog opened from the toolbars'
right-click menu, a new toolbar, the Commands page listing the commands of a category, the wheel
turned over that list without clicking it first, a command dragged from the list onto the new
toolbar, and that button clicked once the dialog is closed. Each scenario takes the run of
quillon_e2e.py and is listed in its `main()`."""

from audio_checks import check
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
# "Close File" is the File category's sixth command (New, Open, Load from CD, Save, Save As).
CLOSE_FILE_ROW = 5
WHEEL_DOWN, WHEEL_UP = 5, 4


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
    wheel_scrolls_commands(d, dialog)

    row = at(d, dialog, (FIRST_COMMAND[0], FIRST_COMMAND[1] + CLOSE_FILE_ROW * COMMAND_ROW))
    target = at(d, d.main, NEW_TOOLBAR)
    d.s.drag(row[0], row[1], target[0], target[1])
    d.s.wait_still(d.main, "the new toolbar with the dropped command")
    d.s.shot("command_on_new_toolbar")
    d.s.click(*at(d, dialog, CLOSE_BUTTON))
    d.s.wait_gone(dialog)
    d.s.wait_still(d.main, "the main window after Customize closed")
    d.s.click(*target)
    d.s.wait_for(lambda: d.s.window_name(d.main).startswith("Quillon"),
                 "the dropped Close File button to close the document (the title is %s)" % d.s.window_name(d.main), 10)
    d.s.shot("closed_by_the_new_button")
    d.s.stop_program()
    run.results["customized"] = "Close File dragged onto a new toolbar closes the document"


SCENARIOS = [
    ("a command dragged from Customize onto a new toolbar runs from there", command_onto_new_toolbar),
]
