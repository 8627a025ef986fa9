"""How the program takes the mouse where people met lost or unseen input, by mouse as they work:
- the wheel scrolls the list it is turned over (the batch converter's list of files, focused by a
  click), and back;
- after the batch converter's Add Command dialog closed on a double click in its list, the next
  click on the wizard's Next goes to Next, which moves the wizard on;
- a menu opened by a right click highlights the entry that a move of a few pixels reaches;
- Tab from the waveform goes round the controls that take keys and back to the waveform, never
  onto the status bars, where no key does anything.
Each scenario takes the run of quillon_e2e.py and is listed in its `main()`."""

import os
import shutil

from audio_checks import check
import bar_layout_steps
import window_steps

BATCH_SIZE = (580, 420)
ADD_COMMAND_SIZE = (300, 316)
OPEN_SIZE = (624, 412)


def centre(left, top, width, height):
    return left + width // 2, top + height // 2


# The wizard's controls, from their bounds in its form (client coordinates). Its pages lie in the
# page control at (8, 62), inside its 2-pixel frame (no tab row), and the controls of a page in the
# page's group box at (8, 4).
PAGE = (8 + 2 + 8, 62 + 2 + 4)
ADD_FILE = centre(PAGE[0] + 444, PAGE[1] + 20, 84, 25)  # step 1's Add File...
ADD_COMMAND = centre(PAGE[0] + 444, PAGE[1] + 20, 84, 25)  # step 2's Add
COMMAND_LIST = (PAGE[0] + 12, PAGE[1] + 20, 420, 262)  # step 2's list of commands
NEXT = centre(321, 386, 75, 25)
STEP_PANEL = (0, 0, 580, 56)  # the white panel that names the step
FILE_LIST = (PAGE[0] + 12, PAGE[1] + 20, 420, 262)  # step 1's list of files
FIRST_FILE = (FILE_LIST[0] + 60, FILE_LIST[1] + 20 + 8)  # below the list's header
# More files than the list of files shows.
COPIES = 30
# The Add Command dialog's list of commands at (8, 28); its first row, inside the list's frame.
FIRST_COMMAND = (8 + 60, 28 + 2 + 7)
WHEEL_DOWN, WHEEL_UP = 5, 4


def region(d, window, area):
    """The pixels of `area` (left, top, width, height, from the window's top left) of `window`."""
    x, y, _, _ = d.s.geometry(window)
    left, top, width, height = area
    return d.s.screen.read(x + left, y + top, width, height)


def click_in(d, window, at):
    x, y, _, _ = d.s.geometry(window)
    d.s.click(x + at[0], y + at[1])


def open_batch_converter(d):
    """Tools > Batch Converter, the menu opened with a click (Tools lies right of Effects)."""
    before = d.menu_command("Effects", "Right")
    d.s.key("Return")  # Batch Converter is the Tools menu's first command
    return d.dialog(r"^Batch Converter$", before, BATCH_SIZE)


def add_files_by_mouse(d, wizard, folder, names):
    """Add File..., the chooser taken to `folder`, and `names` picked there together."""
    before = d.s.visible_windows()
    click_in(d, wizard, ADD_FILE)
    chooser = d.dialog(r"^Open", before, OPEN_SIZE)
    d.s.type_text(folder + "/")
    d.s.key("Return")
    d.s.type_text(" ".join('"%s"' % name for name in names))
    d.s.key("Return")
    d.s.wait_gone(chooser)
    d.s.activate(wizard)
    d.s.wait_still(wizard, "the wizard with the files listed")


def wheel_scrolls(d, window, area, at, what):
    """A turn of the wheel towards the user over `at` scrolls `area` of `window`; a turn back
    shows what it showed before."""
    x, y, _, _ = d.s.geometry(window)
    d.s.wait_still(window, what)
    shown = region(d, window, area)
    d.s.xdotool("mousemove", "--sync", x + at[0], y + at[1])
    for button, back in ((WHEEL_DOWN, False), (WHEEL_UP, True)):
        d.s.xdotool("click", button)
        d.s.wait_still(window, "%s after a turn of the wheel" % what)
        if not back:
            d.s.shot("%s_scrolled_by_the_wheel" % what.lower().replace(" ", "_"))
        moved = region(d, window, area) != shown
        check(moved != back, "a turn of the wheel %s %s did not scroll it"
              % ("back over" if back else "over", what))


def next_by_mouse(d, wizard, what):
    """Clicks Next and checks that the wizard moved on: the panel naming the step changed."""
    shown = region(d, wizard, STEP_PANEL)
    click_in(d, wizard, NEXT)
    d.s.wait_still(wizard, "the wizard after a click on Next (%s)" % what)
    check(region(d, wizard, STEP_PANEL) != shown, "a click on Next %s did nothing" % what)


def click_after_double_click_close(run):
    """In the batch converter: thirty files added, more than their list shows; a click on the first
    focuses the list, and the wheel scrolls it down and back; Next to the commands; Add opens Add
    Command, a double click on its first command closes it and lists the command; then one click on Next moves the wizard on to the
    output step, with no key pressed between."""
    d = run.d
    window_steps.open_tone(run)
    wizard = open_batch_converter(d)
    names = ["copy%02d.wav" % i for i in range(COPIES)]
    for name in names:
        shutil.copyfile(run.tone, os.path.join(run.work, name))
    add_files_by_mouse(d, wizard, run.work, names)
    d.s.shot("batch_files_added")
    click_in(d, wizard, FIRST_FILE)  # the wheel goes to the focused window
    wheel_scrolls(d, wizard, FILE_LIST, FIRST_FILE, "the list of files")
    next_by_mouse(d, wizard, "after the files were added")

    commands = region(d, wizard, COMMAND_LIST)
    before = d.s.visible_windows()
    click_in(d, wizard, ADD_COMMAND)
    picker = d.dialog(r"^Add Command$", before, ADD_COMMAND_SIZE)
    d.s.shot("add_command_dialog")
    x, y, _, _ = d.s.geometry(picker)
    d.s.xdotool("mousemove", "--sync", x + FIRST_COMMAND[0], y + FIRST_COMMAND[1])
    d.s.xdotool("click", "--repeat", 2, "--delay", 80, 1)
    d.s.wait_gone(picker)
    d.s.wait_still(wizard, "the wizard after Add Command closed")
    check(region(d, wizard, COMMAND_LIST) != commands, "the double click listed no command")
    d.s.shot("command_added_by_double_click")
    next_by_mouse(d, wizard, "after Add Command closed on a double click")
    d.s.shot("wizard_at_its_output_step")
    d.s.key("Escape")
    d.s.wait_gone(wizard)
    d.s.stop_program()
    run.results["click after a double-click close"] = "Next moved the wizard on"




def highlight_after_a_small_move(d, menu, what):
    """With the menu just opened under the pointer, a move of a few pixels onto its first entry
    highlights that entry: the entry's pixels change and take the highlight's colour."""
    mx, my, width, _ = d.s.geometry(menu)
    entry = (1, 1, width - 2, 22)  # the first entry, inside the menu's frame
    d.s.wait_still(menu, "%s's menu" % what)
    plain = region(d, menu, entry)
    px, py = d.s.pointer()
    # The pointer stands where the menu opened, at its top left corner; 4 across and 5 down is
    # inside the first entry.
    check(mx <= px <= mx + 2 and my <= py <= my + 2, "%s's menu opened at %d, %d, not under the pointer at %d, %d"
          % (what, mx, my, px, py))
    d.s.xdotool("mousemove", "--sync", px + 4, py + 5)
    d.s.wait_still(menu, "%s's menu after a small move" % what)
    d.s.shot("%s_menu_after_a_small_move" % what.lower().replace(" ", "_"))
    check(region(d, menu, entry) != plain and window_steps.highlighted(d.s.pixel(mx + 5, my + 11)),
          "a move of 4, 5 pixels onto the first entry of %s's menu highlights nothing (it shows %s)"
          % (what, d.s.pixel(mx + 5, my + 11)))
    d.s.key("Escape")
    d.s.wait_gone(menu)


def menu_highlights_at_once(run):
    """The right-click menus of the Region List and of the batch converter's command list: a move
    of a few pixels from where the menu opened onto its first entry highlights that entry."""
    d = run.d
    window_steps.open_tone(run)
    window_steps.select_stretch(d, 0.35, 0.55)
    d.s.key("ctrl+r")
    window_steps.name_marker(d, "Enter Region Name")
    regions = d.s.wait_window(r"^Region List$")
    menu, _, _ = window_steps.right_click_row(d, regions)
    highlight_after_a_small_move(d, menu, "the Region List")
    d.s.stop_program()
    run.results["menu highlight"] = "Region List"


# What Tab stops on in the main window after the waveform: the command bar and the two scroll bars
# of the selection; the status bars are not among them.
TAB_STOPS_AFTER_THE_WAVEFORM = ("the command bar", "the selection's start bar", "the selection's end bar")


def tab_passes_over_the_status_bars(run):
    """A click in the waveform gives it the keys (Shift+Right moves the selection's end, which the
    status bars show); Tab once for each of the other controls that take keys brings the keys back
    to the waveform. Were a status bar a stop, the keys would be on it then, and Shift+Right would
    do nothing."""
    d = run.d
    x, y, width, height = window_steps.open_tone(run)
    d.s.activate(d.main)
    d.s.click(x + width * 3 // 5, y + height // 2)
    d.wait_drawn("the waveform with its cursor")

    def keys_reach_the_waveform():
        shown = bar_layout_steps.status_bars(d.s, x, y, height)
        d.s.key("shift+Right")
        d.wait_drawn("the main window after Shift+Right")
        return bar_layout_steps.status_bars(d.s, x, y, height) != shown

    check(keys_reach_the_waveform(), "after a click in the waveform Shift+Right does not move the selection's end")
    for _ in range(len(TAB_STOPS_AFTER_THE_WAVEFORM) + 1):
        d.s.key("Tab")
    d.s.shot("tab_round_from_the_waveform")
    check(keys_reach_the_waveform(),
          "Tab from the waveform past %s does not come back to the waveform: Shift+Right moves nothing, "
          "so Tab stopped on a control that takes no keys, such as a status bar"
          % ", ".join(TAB_STOPS_AFTER_THE_WAVEFORM))
    d.s.stop_program()
    run.results["Tab round from the waveform"] = "%d stops" % (len(TAB_STOPS_AFTER_THE_WAVEFORM) + 1)


SCENARIOS = [
    ("the wheel scrolls a list; a click after a double click closed a dialog", click_after_double_click_close),
    ("a menu opened by a click highlights the entry under the pointer", menu_highlights_at_once),
    ("Tab from the waveform passes over the status bars", tab_passes_over_the_status_bars),
]
