"""Scenarios driven by the mouse as people work, checking how the program's windows behave: the
lists' right-click menus, modal dialogs that keep their owner out of reach and stay above it,
drop-down lists picked by a click. Each takes the run of quillon_e2e.py."""

import os
import re
import shutil

from audio_checks import block_levels, check, probe, scaled_stretch
from x_session import TestFailure

TONE_TITLE = r"tone\.wav - \[ PCM, 16 bits, 44,100 Hz, Stereo \] - Quillon$"
NAME_PROMPT_SIZE = (321, 96)
QUESTION_SIZE = (302, 84)
# A row of the lists' report view: the header's height, then rows of this height.
LIST_HEADER = 20
LIST_ROW = 17


def open_tone(run):
    d = run.d
    run.start([run.tone], TONE_TITLE)
    # The splash stands over the waveform until it has faded; a drag on it is not the waveform's.
    d.wait_splash_closed()
    d.wait_drawn("the waveform")
    return d.s.geometry(d.main)


def open_copy(run, name):
    """Starts the program with a copy `name` of the tone (in the work folder) and waits until its
    waveform is drawn with the splash gone; gives the copy's path."""
    d = run.d
    copy = os.path.join(run.work, name)
    shutil.copyfile(run.tone, copy)
    run.start([copy], r"%s - \[ PCM.* - Quillon$" % re.escape(name))
    # The splash stands over the waveform until it has faded; a click on it is not the program's.
    d.wait_splash_closed()
    d.wait_drawn("the waveform")
    return copy


def select_stretch(d, left, right):
    """Drags over the waveform from `left` to `right` (fractions of the main window's width) and
    checks that the stretch shows selected (light)."""
    x, y, width, height = d.s.geometry(d.main)
    middle = (x + int(width * (left + right) / 2), y + height // 2 - 75)  # above the zero line
    d.s.activate(d.main)
    d.s.drag(x + int(width * left), y + height // 2, x + int(width * right), y + height // 2)
    d.s.wait_for(lambda: min(d.s.pixel(*middle)) > 200,
                 "the dragged stretch to show selected (light) at %d, %d" % middle, 5)


def name_marker(d, prompt, name=None):
    """Answers the name prompt `prompt` with `name`, or takes the suggestion."""
    before = d.s.visible_windows()
    window = d.dialog(r"^%s$" % prompt, before, NAME_PROMPT_SIZE)
    if name is not None:
        d.s.key("ctrl+a")
        d.s.type_text(name)
    d.s.key("Return")
    d.s.wait_gone(window)


def popup_menu_after(d, before):
    """The popup menu that came up since `before` was taken."""
    new = d.s.wait_for(lambda: [w for w in d.s.visible_windows() if w not in before], "a popup menu to come up", 10)
    return new[-1]


def check_alive(d, what):
    """The program, done with `what` and asleep, waiting for more, still runs."""
    try:
        d.s.settle(what)
    except TestFailure:
        if d.s.program_running():
            raise
    check(d.s.program_running(), "the program ended after %s; %s" % (what, d.s.display_state()))


# The height of an entry of the program's menus: the menu's text line (one pixel more than a
# toolbar's in this look) and the look's 2.
MENU_ENTRY_HEIGHT = 23


def menu_entry_offset(items_above, separators_above):
    """The height of an entry's middle below the top of a popup menu: entries are
    MENU_ENTRY_HEIGHT pixels high, separators about 3, after a 1-pixel frame."""
    return MENU_ENTRY_HEIGHT // 2 + MENU_ENTRY_HEIGHT * items_above + 3 * separators_above


def right_click_row(d, listing, row=0):
    """Clicks row `row` of the list window `listing`, right-clicks it, and returns the popup
    menu's place (x, y)."""
    x, y, _, _ = d.s.geometry(listing)
    row_y = y + LIST_HEADER + LIST_ROW * row + LIST_ROW // 2
    d.s.activate(listing)
    d.s.click(x + 40, row_y)
    before = d.s.visible_windows()
    d.s.click(x + 40, row_y, button=3)
    menu = popup_menu_after(d, before)
    mx, my, _, _ = d.s.geometry(menu)
    return menu, mx, my


def choose_entry(d, listing, items_above, separators_above, shot):
    menu, mx, my = right_click_row(d, listing)
    d.s.shot(shot)
    d.s.click(mx + 40, my + menu_entry_offset(items_above, separators_above))
    d.s.wait_gone(menu)


def rename_row(d, listing, kind, items_above, separators_above, name):
    choose_entry(d, listing, items_above, separators_above, "%s_list_menu" % kind.lower())
    name_marker(d, "Enter %s Name" % kind, name)
    check_alive(d, "Rename in the %s List's menu" % kind)


def delete_row(d, listing, kind, items_above, separators_above):
    before = d.s.visible_windows()
    choose_entry(d, listing, items_above, separators_above, "%s_list_delete" % kind.lower())
    question = d.dialog(r"^Quillon$", before, QUESTION_SIZE)
    d.s.key("Return")  # Yes
    d.s.wait_gone(question)
    check_alive(d, "Delete in the %s List's menu" % kind)


def stacked_above(d, upper, lower, what):
    check(d.s.is_above(upper, lower), "%s: %s is not above %s" % (what, d.s.window_name(upper), d.s.window_name(lower)))


def marker_list_menus(run):
    """Rename, Export and Delete from the Region List's right-click menu, Rename and Delete from
    the Bookmark List's: the program lives on, the export's dialog comes above the always-on-top
    list and its OK takes a click, and the exported file bears the new name."""
    d = run.d
    os.makedirs(os.path.join(run.env["HOME"], "Music"), exist_ok=True)  # where the export goes
    open_tone(run)
    select_stretch(d, 0.35, 0.55)
    d.s.shot("stretch_selected")
    d.s.key("ctrl+r")
    name_marker(d, "Enter Region Name")
    regions = d.s.wait_window(r"^Region List$")
    d.s.shot("region_list")
    rename_row(d, regions, "Region", 1, 1, "Renamed")

    before = d.s.visible_windows()
    choose_entry(d, regions, 6, 2, "region_list_export")
    export = d.dialog(r"^Export Region\(s\)$", before, (345, 146))
    d.s.shot("export_regions_dialog")
    stacked_above(d, export, regions, "Export Region(s) opened from the Region List")
    x, y, _, _ = d.s.geometry(export)
    d.s.click(x + 177 + 37, y + 112 + 12)  # OK
    d.s.wait_gone(export, 30)
    exported = os.path.join(run.env["HOME"], "Music", "Renamed.wav")
    wait_file_written(d, exported, "the export")
    duration = probe(exported)[3]
    check(0.7 < duration < 1.4, "the exported region lasts %.3f s, not about 1.1 s" % duration)
    delete_row(d, regions, "Region", 4, 1)

    x, y, width, height = d.s.geometry(d.main)
    d.s.click(x + int(width * 0.6), y + height // 2 - 75)  # the bookmark goes where the click puts the cursor
    d.s.activate(d.main)
    d.s.key("ctrl+b")
    name_marker(d, "Enter Bookmark Name")
    bookmarks = d.s.wait_window(r"^Bookmark List$")
    d.s.shot("bookmark_list")
    rename_row(d, bookmarks, "Bookmark", 2, 1, "Mark")
    delete_row(d, bookmarks, "Bookmark", 3, 1)
    d.s.stop_program()
    run.results["list menus"] = "renamed, exported %.2f s, deleted" % duration



AMPLIFY_SIZE = (331, 115)
# Places in the main window (from its area's top left) and in the Amplify dialog.
MAIN_FILE_MENU = (21, 13)
MAIN_NEW_FILE_BUTTON = (46, 53)
AMPLIFY_PREVIEW = (43, 94)


def wait_file_written(d, path, what):
    """Waits until `what` has written `path`: the file is there, the program sleeps, and the
    file's size reads the same twice in a row."""
    sizes = [None]

    def written():
        if not os.path.isfile(path) or not d.s.idle():
            return False
        sizes.append(os.path.getsize(path))
        return sizes[-1] == sizes[-2]

    d.s.wait_for(written, "%s to write %s" % (what, path), 20, 0.2)


def check_nothing_new(d, before, what):
    """After `what` was sent, and the program took it and sleeps, no window came up."""
    d.s.settle(what)
    new = [d.s.window_name(w) for w in d.s.visible_windows() if w not in before]
    check(not new, "%s opened %s while a modal dialog waited" % (what, new))


def modal_dialog_holds_owner(run):
    """With Amplify open: the window manager is told it is a dialog of the main window; clicks
    on the main window's menu and toolbar do nothing and leave the dialog above; Preview and Stop
    keep it above, and Escape still cancels it."""
    d = run.d
    open_tone(run)
    select_stretch(d, 0.35, 0.55)
    d.menu_command("Effects", "Down")
    before = d.s.visible_windows()
    d.s.key("Return")
    amplify = d.dialog(r"^Amplify$", before, AMPLIFY_SIZE)
    kind = d.s.window_property(amplify, "_NET_WM_WINDOW_TYPE")
    check(kind.startswith("_NET_WM_WINDOW_TYPE_DIALOG"), "Amplify is announced as %s" % kind)
    owner = d.s.window_property(amplify, "WM_TRANSIENT_FOR")
    check(owner.endswith(hex(int(d.main))), "Amplify is transient for %s, not the main window" % owner)

    x, y, _, _ = d.s.geometry(d.main)
    for what, (dx, dy) in (("the File menu", MAIN_FILE_MENU), ("New File", MAIN_NEW_FILE_BUTTON)):
        before = d.s.visible_windows()
        d.s.click(x + dx, y + dy)
        d.s.shot("main_window_clicked_under_amplify")
        check_nothing_new(d, before, "a click on %s" % what)
        stacked_above(d, amplify, d.main, "after a click on %s" % what)
    d.s.key("ctrl+n")  # the main window's keys do not reach it either
    check_nothing_new(d, before, "Ctrl+N")

    ax, ay, _, _ = d.s.geometry(amplify)
    for what in ("Preview", "Stop"):
        d.s.click(ax + AMPLIFY_PREVIEW[0], ay + AMPLIFY_PREVIEW[1])
        d.s.shot("amplify_%s" % what.lower())
        stacked_above(d, amplify, d.main, "after %s" % what)
    # After a preview, Escape cancels the dialog as its Cancel button does.
    d.s.key("alt+p")
    d.s.key("Escape")
    d.s.wait_gone(amplify, 5)
    check_alive(d, "the modal dialog")
    d.s.stop_program()


AMPLIFY_PRESETS = (209, 58)
# The presets: "Select Preset", "Quarter Volume", "Half Volume", ...
HALF_VOLUME = 2
AMPLIFY_OK = (128, 94)


def pick_preset_by_mouse(d, dialog, index, box=None):
    """Opens the presets' list of an effect dialog with a click on its box (where Amplify's is
    unless given), checks that hovering its item `index` highlights it, and clicks it. The list
    opens over the box, or higher where it would not fit on the screen below."""
    box = box or AMPLIFY_PRESETS
    ax, ay, _, _ = d.s.geometry(dialog)
    before = d.s.visible_windows()
    d.s.click(ax + box[0], ay + box[1])
    popup = popup_menu_after(d, before)
    lx, ly, _, _ = d.s.geometry(popup)
    item = (lx + 60, ly + LIST_ITEM * index + LIST_ITEM // 2)
    # The list takes a release soon after it opened as the opening click's, unless the mouse has
    # moved on from where it opened: the item under the mouse showing highlighted is the list
    # having taken the move, after which a click picks at once.
    d.s.xdotool("mousemove", "--sync", *item)
    d.s.settle("the mouse over the list's item %d" % index)
    d.s.wait_for(lambda: highlighted(d.s.pixel(lx + 5, item[1])), "the item under the mouse to show highlighted", 5)
    d.s.shot("presets_hovered")
    d.s.click(*item)
    d.s.wait_gone(popup)
    d.s.settle("the list's closing")
    d.s.shot("preset_picked")


def highlighted(colour):
    return colour[2] > 150 and colour[0] < 120


# The items of a drop-down list are this high.
LIST_ITEM = 21
# The effect dialogs share one frame: the presets' box sits where Amplify's does.
HIGH_PASS_SIZE = (326, 113)
# "Select Preset", "General Audio Cleanup", "Radio / Telephone Quality Audio" (4000 Hz)
TELEPHONE = 2


def effect_preset_by_mouse(run, name, menu_key, title, size, index, box=None):
    """Opens a copy `name` of the tone, selects a stretch, opens the Effects menu's dialog
    `title` with `menu_key`, picks its preset `index` by mouse, presses OK and saves on exit;
    gives the 10 ms levels of the tone and of the saved copy."""
    d = run.d
    copy = open_copy(run, name)
    select_stretch(d, 0.35, 0.55)
    before = d.menu_command("Effects", menu_key)
    dialog = d.dialog(r"^%s$" % title, before, size)
    pick_preset_by_mouse(d, dialog, index, box)
    d.s.key("Return")
    d.s.wait_gone(dialog)
    save_on_exit(d)
    return block_levels(run.tone), block_levels(copy)


def high_pass_preset_by_mouse(run):
    """High-Pass Filter's presets list: a click on the telephone preset picks it, and OK filters
    the selected stretch of the 440 Hz tone away while the rest stays as it was."""
    source, levels = effect_preset_by_mouse(
        run, "filtered.wav", "h", "High-Pass Filter", HIGH_PASS_SIZE, TELEPHONE
    )
    first, end = scaled_stretch(source, levels, 0.0, tolerance=0.1)
    check(end - first > 50, "the telephone preset picked by mouse filtered only %.2f s" % ((end - first) / 100))
    run.results["high-pass picked by mouse"] = "telephone over %.2f s" % ((end - first) / 100)


EQUALIZER_SIZE = (362, 307)
EQUALIZER_PRESETS = (157, 236)
# "Select Preset", "Basic Low Boost", "Basic High Boost", "1960s", "Classic V" (about -8 dB at 440 Hz)
CLASSIC_V = 4


def equalizer_preset_by_mouse(run):
    """Equalizer's presets list: a click on Classic V picks it, and OK lowers the selected
    stretch of the 440 Hz tone while the rest stays as it was."""
    source, levels = effect_preset_by_mouse(
        run, "equalized.wav", "q", "Equalizer", EQUALIZER_SIZE, CLASSIC_V, EQUALIZER_PRESETS
    )
    gain = min(after / before for before, after in zip(source, levels) if before >= 100)
    check(gain < 0.6, "Classic V picked by mouse left the stretch at %.2f of its level" % gain)
    first, end = scaled_stretch(source, levels, gain)
    check(end - first > 50, "Classic V picked by mouse changed only %.2f s" % ((end - first) / 100))
    run.results["equalizer picked by mouse"] = "Classic V at %.2f over %.2f s" % (gain, (end - first) / 100)


def save_on_exit(d):
    """File > Exit, Yes to saving the change, the wave settings taken as they are."""
    before = d.menu_command("File", "x")
    d.dialog(r"^Quillon$", before, QUESTION_SIZE)
    before = d.s.visible_windows()
    d.s.key("y")  # save the change
    d.dialog(r"^Wave File Setup$", before, (400, 250))
    d.s.key("Return")
    check(d.s.wait_program_exit(30) == 0, "the program did not end cleanly after saving")


def drop_down_picks_by_mouse(run):
    """Amplify's presets list: hovering highlights, a click on Half Volume picks it, and OK
    amplifies the selected stretch to half, which the file shows once saved on exit."""
    d = run.d
    picked = open_copy(run, "picked.wav")
    select_stretch(d, 0.35, 0.55)
    d.menu_command("Effects", "Down")
    before = d.s.visible_windows()
    d.s.key("Return")
    amplify = d.dialog(r"^Amplify$", before, AMPLIFY_SIZE)
    pick_preset_by_mouse(d, amplify, HALF_VOLUME)
    ax, ay, _, _ = d.s.geometry(amplify)
    d.s.click(ax + AMPLIFY_OK[0], ay + AMPLIFY_OK[1])
    d.s.wait_gone(amplify)
    save_on_exit(d)
    first, end = scaled_stretch(block_levels(run.tone), block_levels(picked), 0.5)
    check(end - first > 50, "Half Volume picked by mouse amplified only %.2f s to half" % ((end - first) / 100))
    run.results["picked by mouse"] = "Half Volume over %.2f s" % ((end - first) / 100)


NEW_SAMPLE_SIZE = (260, 140)
SAVE_AS_SIZE = (624, 412)


def save_as_from_close_question_on_top(run):
    """An Untitled document made by pasting into a new file: Yes in the question that closing it
    asks brings the Save As dialog up above the main window."""
    d = run.d
    open_tone(run)
    d.s.activate(d.main)
    d.s.key("ctrl+a", "ctrl+c")
    before = d.s.visible_windows()
    d.s.key("ctrl+n")
    new_sample = d.dialog(r"^New Sample$", before, NEW_SAMPLE_SIZE)
    d.s.key("Return")
    d.s.wait_gone(new_sample)
    d.s.activate(d.main)
    d.s.key("ctrl+v")
    before = d.menu_command("File", "x")
    question = d.dialog(r"^Quillon$", before, QUESTION_SIZE)
    before = d.s.visible_windows()
    d.s.key("y")
    save = d.dialog(r"^Save As$", before, SAVE_AS_SIZE)
    d.s.wait_still(save, "the Save As dialog")
    d.s.shot("save_as_from_close_question")
    stacked_above(d, save, d.main, "Save As from the close question")
    d.s.stop_program()



# Speed Change in the Effects menu, from the main window's area's top left (where it lay with 22-pixel
# entries, moved down by the 25 entries above it).
EFFECTS_SPEED_CHANGE = (250, 609 + 25 * (MENU_ENTRY_HEIGHT - 22))


def focus_back_after_range_message(run):
    """Speed Change refuses 500 % with its message; after OK on the message the digits typed reach
    the box again, and 150 % shortens the selected stretch in the file saved on exit."""
    d = run.d
    changed = open_copy(run, "speed.wav")
    select_stretch(d, 0.35, 0.55)
    d.menu_command("Effects", "Down")
    before = d.s.visible_windows()
    x, y, _, _ = d.s.geometry(d.main)
    d.s.click(x + EFFECTS_SPEED_CHANGE[0], y + EFFECTS_SPEED_CHANGE[1])
    speed = d.dialog(r"^Speed Change$", before, AMPLIFY_SIZE)
    d.s.key("ctrl+a")
    d.s.type_text("500")
    sx, sy, _, _ = d.s.geometry(speed)
    before = d.s.visible_windows()
    d.s.click(sx + AMPLIFY_OK[0], sy + AMPLIFY_OK[1])
    message = d.dialog(r"^Quillon$", before, (0, 0))
    d.s.shot("speed_range_message")
    d.s.key("Return")
    d.s.wait_gone(message)
    d.s.wait_focus(speed)
    d.s.key("ctrl+a")
    d.s.type_text("150")
    d.s.shot("speed_typed_after_message")
    d.s.key("Return")
    d.s.wait_gone(speed)
    before = d.menu_command("File", "x")
    d.dialog(r"^Quillon$", before, QUESTION_SIZE)
    before = d.s.visible_windows()
    d.s.key("y")
    d.dialog(r"^Wave File Setup$", before, (400, 250))
    d.s.key("Return")
    check(d.s.wait_program_exit(30) == 0, "the program did not end cleanly after saving")
    shorter = probe(run.tone)[3] - probe(changed)[3]
    check(0.2 < shorter < 0.5, "150 %% speed made the file %.3f s shorter, not about 0.35 s" % shorter)
    run.results["speed after the range message"] = "%.2f s shorter" % shorter


# Amplify's Help button, and where the OK button of a one-button message box is from its lower
# right corner.
AMPLIFY_HELP = (286, 94)
BOX_OK_FROM_BOTTOM_RIGHT = (50, 22)


def help_box_takes_the_mouse(run):
    """Amplify's Help pressed by mouse: the box that says the help could not be shown takes the
    mouse, a click on its OK closes it, and Amplify, then the program, go on."""
    d = run.d
    open_tone(run)
    before = d.menu_command("Effects", "Down")  # Amplify is the menu's first command
    d.s.key("Return")
    amplify = d.dialog(r"^Amplify$", before, AMPLIFY_SIZE)
    ax, ay, _, _ = d.s.geometry(amplify)
    before = d.s.visible_windows()
    d.s.click(ax + AMPLIFY_HELP[0], ay + AMPLIFY_HELP[1])
    box = d.dialog(r"^Quillon$", before, (0, 0))
    d.s.shot("help_box_by_mouse")
    bx, by, bw, bh = d.s.geometry(box)
    d.s.click(bx + bw - BOX_OK_FROM_BOTTOM_RIGHT[0], by + bh - BOX_OK_FROM_BOTTOM_RIGHT[1])
    d.s.wait_gone(box, 10)
    d.s.shot("help_box_closed_by_mouse")
    d.s.activate(amplify)
    d.s.key("Escape")
    d.s.wait_gone(amplify)
    check_alive(d, "the help box")
    d.s.stop_program()
