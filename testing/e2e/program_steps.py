"""Steps of the main window's commands as a user takes them: the favourites are reached by a
click on the bar's "Favorites" group and run by a click on one of them, and the group shown last is
the one the next start shows; the copied audio mixed in at a bare cursor by Edit > Paste Mix is in
the file saved afterwards; a favourites file too large to read is reported at the start and left as
it was; Record without a document keeps New File's choice; Mix File keeps the chosen folder also
when the file cannot be read; the large Effect button's face does nothing; the batch converter's
Settings opens the focused command row; Undo of a conversion shows the format given back; a double
click on a selection panel of the status bars asks for the time to select, though a single click's
menu opens under the pointer.

Each function takes the run of quillon_e2e.py (`Run`) and is listed in its `main()`.
"""

import array
import os
import shutil
import subprocess

from audio_checks import RATE, block_levels, check, read_ini
import input_steps
import window_steps
from window_steps import QUESTION_SIZE, wait_file_written
import wm_steps

# Where the command bar's parts are in the main window's client area (the window's first-start
# size, 990 x 450): the group buttons sit at the bar's foot above the two status bars, the
# favourites' links under the bar's top.
BAR_X = 60
FAVORITES_BUTTON_FROM_BOTTOM = 81
FADE_OUT_LINK_Y = 216
FORMAT_SETUP_SIZE = (400, 250)


def client_area(session, window):
    """(x, y, width, height) of the window's own area on the screen, without the frame a window
    manager puts round it (xwininfo's absolute corner; the geometry xdotool gives counts the
    frame's title bar in again)."""
    out = subprocess.run(["xwininfo", "-id", str(window)], env=session.env, stdout=subprocess.PIPE,
                         stderr=subprocess.DEVNULL, text=True, check=True).stdout
    values = {}
    for line in out.splitlines():
        if ":" in line:
            key, value = line.split(":", 1)
            values[key.strip()] = value.strip()
    return (int(values["Absolute upper-left X"]), int(values["Absolute upper-left Y"]),
            int(values["Width"]), int(values["Height"]))


def command_bar_index(run):
    system = read_ini(os.path.join(run.settings, "system.dat"))
    return system.get("SYSTEM", {}).get("BarQuickShowIndex")


def save_wav_with_ctrl_s(d, path):
    """Ctrl+S, then the WAV settings as they are; waits until `path` is written."""
    before = d.s.visible_windows()
    d.s.key("ctrl+s")
    settings = d.dialog(r"^Wave File Setup$", before, FORMAT_SETUP_SIZE)
    d.s.shot("wave_settings")
    d.s.key("Return")
    d.s.wait_gone(settings)
    wait_file_written(d, path, "Ctrl+S")


def favourite_by_click(run):
    d = run.d
    check(command_bar_index(run) == "1",
          "after the first start the command bar's group is %s, not 1 (Quick Edit)" % command_bar_index(run))
    song = window_steps.open_copy(run, "favourite.wav")
    x, y, width, height = client_area(d.s, d.main)
    d.s.activate(d.main)
    d.s.click(x + BAR_X, y + height - FAVORITES_BUTTON_FROM_BOTTOM)
    d.wait_drawn("the Favorites group")
    d.s.shot("favorites_group_open")
    d.s.click(x + BAR_X, y + FADE_OUT_LINK_Y)  # "Fade Out", the fourth favourite
    d.wait_drawn("the faded waveform")
    d.s.shot("fade_out_by_click")

    # The favourite changed the document: saving it (Ctrl+S, then the WAV settings as they are)
    # writes a tone that ends in silence.
    save_wav_with_ctrl_s(d, song)
    levels = block_levels(song)
    source = block_levels(run.tone)
    check(levels[-2] < source[-2] * 0.1, "the end of the saved file is not faded: %s" % levels[-4:])
    check(levels[2] > source[2] * 0.8, "the start of the saved file is faded too: %s" % levels[:4])
    d.exit_program("Return")
    check(command_bar_index(run) == "0",
          "the Favorites group shown at exit was kept as %s, not 0" % command_bar_index(run))
    run.results["favourite by click"] = "faded"


EDIT_MENU = (58, 13)
PASTE_MIX_ENTRY = (6, 1)  # Undo, Redo, -, Cut, Copy, Copy to New, Paste above it
PASTE_MIX_SIZE = (300, 210)


def samples(path):
    raw = subprocess.run(["ffmpeg", "-v", "error", "-i", path, "-f", "s16le", "-ac", "2", "-ar", str(RATE), "-"],
                         stdout=subprocess.PIPE, check=True).stdout
    values = array.array("h")
    values.frombytes(raw[: len(raw) // 2 * 2])
    return values


def paste_mix_at_a_cursor(run):
    """A stretch copied with Ctrl+C, a click further on that leaves only the cursor there, then
    Edit > Paste Mix by mouse with its "Increase selection" as it stands: the copied stretch is mixed
    in whole from the cursor, and Ctrl+S saves it."""
    d = run.d
    song = window_steps.open_copy(run, "mixed.wav")
    window_steps.select_stretch(d, 0.25, 0.4)
    d.s.key("ctrl+c")
    x, y, width, height = d.s.geometry(d.main)
    d.s.click(x + int(width * 0.6), y + height // 2 - 75)
    d.wait_drawn("the cursor alone")
    before = wm_steps.click_menu_entry(d, EDIT_MENU, PASTE_MIX_ENTRY)
    dialog = d.dialog(r"^Paste Mix$", before, PASTE_MIX_SIZE)
    d.s.shot("paste_mix_dialog")
    d.s.key("Return")
    d.s.wait_gone(dialog)
    d.wait_drawn("the mixed waveform")
    d.s.shot("paste_mix_at_the_cursor")

    save_wav_with_ctrl_s(d, song)
    saved, source = samples(song), samples(run.tone)
    check(len(saved) == len(source), "the mix changed the length: %d values, not %d" % (len(saved), len(source)))
    changed = [i for i in range(0, len(saved), 2) if saved[i] != source[i]]
    check(changed, "the saved file is the tone as it was: the mix changed nothing")
    first, last = changed[0] / 2 / RATE, changed[-1] / 2 / RATE
    length = probe_seconds(source)
    # The cursor at 60 % of the waveform's width, the stretch about 15 % of it.
    check(0.45 * length < first < 0.65 * length, "the mix begins at %.2f s, not at the cursor" % first)
    check(0.08 * length < last - first < 0.25 * length,
          "the mix lasts %.2f s, not the copied stretch's length" % (last - first))
    d.exit_program("Return")
    run.results["paste mix at a cursor"] = "%.2f s from %.2f s" % (last - first, first)


def probe_seconds(values):
    return len(values) / 2 / RATE


def unreadable_favourites_reported(run):
    """A favourites file larger than a settings file can be: the start says, in a box titled with
    the program's name, that it was not read; a click on the box's OK goes on to the main window,
    and after File > Exit the file is as it was."""
    d = run.d
    os.makedirs(run.settings, exist_ok=True)
    favourites = os.path.join(run.settings, "Favorite.dat")
    size = 64 * 1024 * 1024 + 1
    with open(favourites, "wb") as f:
        f.truncate(size)  # sparse: it takes no room
    song = os.path.join(run.work, "favourites.wav")
    shutil.copyfile(run.tone, song)
    d.starts += 1
    d.s.start_program([run.exe, song], run.env, "run-%d.log" % d.starts)
    box = d.s.wait_window(r"^Quillon$", 30)
    d.s.wait_still(box, "the box")
    d.s.shot("favourites_not_read")
    bx, by, bw, bh = d.s.geometry(box)
    d.s.click(bx + bw - window_steps.BOX_OK_FROM_BOTTOM_RIGHT[0], by + bh - window_steps.BOX_OK_FROM_BOTTOM_RIGHT[1])
    d.s.wait_gone(box, 10)
    d.main = d.s.wait_window(r"favourites\.wav - \[ PCM.* - Quillon$", 30)
    d.wait_splash_closed()
    d.wait_drawn("the main window without favourites")
    d.s.shot("main_window_without_favourites")
    d.exit_program("Return")
    check(os.path.getsize(favourites) == size,
          "the favourites file is %d bytes after the run, not the %d it had" % (os.path.getsize(favourites), size))
    os.remove(favourites)
    run.results["unreadable favourites"] = "reported, left as they were"


# Places in the main window (from its area's top left): the large Record button, the large Effect
# button's face and its arrow.
RECORD_BUTTON = (254, 53)
EFFECT_FACE = (470, 47)
EFFECT_ARROW = (498, 51)
NEW_SAMPLE_MONO, NEW_SAMPLE_OK = (97, 74), (50, 102)
RECORDING_SIZE = (502, 382)
RECORDING_DISCARD = (375, 360)
MIX_FILE_ENTRY = (7, 1)  # Undo, Redo, -, Cut, Copy, Copy To New, Paste, Paste Mix above it
FILE_MENU = (21, 13)
CONVERT_ENTRY = (7, 2)  # New, Open, Load CD, -, Save, Save As, Save Region, Close, - above it
UNDO_ENTRY = (0, 0)
CONVERT_SIZE = (250, 176)
# In the conversion dialog: its rate list, the list's 11025 Hz when it is open, Mono and OK.
CONVERT_RATE, CONVERT_11025, CONVERT_MONO, CONVERT_OK = (172, 40), (150, 125), (23, 103), (122, 154)
# The two status bars at the foot of the main window's area: their height, and where the first
# one's hint panel starts from the window's left.
STATUS_BARS_HEIGHT = 40
HINT_PANEL_LEFT = 530


def system_settings(run):
    path = os.path.join(run.settings, "system.dat")
    return read_ini(path).get("SYSTEM", {}) if os.path.isfile(path) else {}


def start_without_document(run):
    """Starts the program with no file; closes the welcome window when the settings show it."""
    d = run.d
    shows_welcome = system_settings(run).get("ShowStartDialog", "1") == "1"
    run.start([], r"^Quillon")
    d.wait_splash_closed()
    if shows_welcome:
        welcome = d.dialog(r"^Welcome", [d.main], (590, 284))
        d.s.activate(welcome)
        d.s.key("Escape")
        d.s.wait_gone(welcome)
    d.wait_drawn("the main window without a document")


def record_keeps_new_files_choice(run):
    """Record by mouse with no document open: its new-file question comes up, Mono is chosen and
    OK clicked, the recording window comes up and is discarded; after File > Exit the new-file
    choice that New File keeps is what it was."""
    d = run.d
    # New File's last choice, or its first: 44,100 Hz (index 3), stereo (0).
    defaults = {"DefNewFileSampleRate": "3", "DefNewFileChannels": "0"}
    kept = {key: system_settings(run).get(key, value) for key, value in defaults.items()}
    start_without_document(run)
    before = d.s.visible_windows()
    input_steps.click_in(d, d.main, RECORD_BUTTON)
    question = d.dialog(r"^New Sample$", before, (262, 122))
    d.s.shot("record_new_file_question")
    input_steps.click_in(d, question, NEW_SAMPLE_MONO)
    before = d.s.visible_windows()
    input_steps.click_in(d, question, NEW_SAMPLE_OK)
    console = d.dialog(r"^Recording$", before, RECORDING_SIZE)
    d.s.wait_still(console, "the recording window")
    d.s.shot("recording_window_for_a_new_document")
    input_steps.click_in(d, console, RECORDING_DISCARD)
    d.s.wait_gone(console)
    d.exit_program("Return")
    now = {key: system_settings(run).get(key) for key in kept}
    check(now == kept, "Record's new-file question changed New File's choice from %s to %s" % (kept, now))
    run.results["record's new-file question"] = "kept nothing"


def mix_file_keeps_the_folder(run):
    """Edit > Mix File by mouse, a damaged file in another folder chosen and the mix confirmed:
    the file is reported, and after File > Exit that folder is where the next Open dialog starts."""
    d = run.d
    folder = os.path.join(run.work, "to-mix")
    os.makedirs(folder, exist_ok=True)
    damaged = os.path.join(folder, "noise.wav")
    with open(damaged, "wb") as noise:
        noise.write(bytes(range(256)) * 12)
    window_steps.open_copy(run, "mixinto.wav")
    before = wm_steps.click_menu_entry(d, EDIT_MENU, MIX_FILE_ENTRY)
    chooser = d.dialog(r"^Open", before, input_steps.OPEN_SIZE)
    d.s.type_text(damaged)
    before = d.s.visible_windows()
    d.s.key("Return")
    mix = d.dialog(r"^Paste Mix$", before + [chooser], PASTE_MIX_SIZE)
    before = d.s.visible_windows()
    d.s.key("Return")
    box = d.dialog(r"^Quillon$", before, QUESTION_SIZE)
    d.s.wait_gone(mix)
    d.s.shot("damaged_file_to_mix")
    d.s.key("Return")
    d.s.wait_gone(box)
    d.exit_program("Return")
    where = system_settings(run).get("LastOpenDir")
    check(where == folder + "/", "after the damaged file's mix the Open dialog starts in %s, not %s/" % (where, folder))
    run.results["mix file's folder"] = "kept after a damaged file"


def effect_button_face_does_nothing(run):
    """With a document open, a click on the large Effect button's face brings up nothing and
    changes nothing; a click on its arrow drops the effects down."""
    d = run.d
    window_steps.open_tone(run)
    title = d.s.window_name(d.main)
    before = d.s.visible_windows()
    input_steps.click_in(d, d.main, EFFECT_FACE)
    d.s.settle("the click on the Effect button's face")
    new = [d.s.window_name(w) for w in d.s.visible_windows() if w not in before]
    check(not new, "a click on the Effect button's face brought up %s" % new)
    check(d.s.window_name(d.main) == title, "the Effect button's face changed the document: %s" % d.s.window_name(d.main))
    d.s.shot("effect_face_clicked")
    input_steps.click_in(d, d.main, EFFECT_ARROW)
    menu = wm_steps.menu_after(d, before)
    d.s.shot("effect_arrow_clicked")
    d.s.key("Escape")
    d.s.wait_gone(menu)
    d.exit_program("Return")
    run.results["effect button"] = "face does nothing, arrow drops the effects"


# The Add Command dialog's rows are 13 pixels apart: Amplify is its third, Echo its seventh.
ADD_COMMAND_ROW = 13
SECOND_COMMAND = (input_steps.COMMAND_LIST[0] + 60, input_steps.COMMAND_LIST[1] + 20 + 8)
COMMAND_SETTINGS = input_steps.centre(input_steps.PAGE[0] + 444, input_steps.PAGE[1] + 84, 84, 25)


def add_command_by_mouse(d, wizard, row):
    before = d.s.visible_windows()
    input_steps.click_in(d, wizard, input_steps.ADD_COMMAND)
    picker = d.dialog(r"^Add Command$", before, input_steps.ADD_COMMAND_SIZE)
    x, y, _, _ = d.s.geometry(picker)
    first_x, first_y = input_steps.FIRST_COMMAND
    d.s.xdotool("mousemove", "--sync", x + first_x, y + first_y + row * ADD_COMMAND_ROW)
    d.s.xdotool("click", "--repeat", 2, "--delay", 80, 1)
    d.s.wait_gone(picker)
    d.s.wait_still(wizard, "the wizard after Add Command closed")


def batch_settings_of_the_focused_row(run):
    """In the batch converter: Amplify and Echo added by mouse, a click on Amplify and Shift+Down
    select both with the focus on Echo; Settings opens Echo's dialog."""
    d = run.d
    window_steps.open_tone(run)
    wizard = input_steps.open_batch_converter(d)
    input_steps.add_files_by_mouse(d, wizard, run.work, ["tone.wav"])
    input_steps.next_by_mouse(d, wizard, "after the file was added")
    add_command_by_mouse(d, wizard, 2)  # Amplify
    add_command_by_mouse(d, wizard, 6)  # Echo
    input_steps.click_in(d, wizard, SECOND_COMMAND)
    d.s.key("shift+Down")
    d.s.shot("batch_two_commands_selected")
    before = d.s.visible_windows()
    input_steps.click_in(d, wizard, COMMAND_SETTINGS)
    settings = d.dialog(r"^(Echo|Amplify)$", before, (0, 0))
    name = d.s.window_name(settings)
    d.s.shot("batch_settings_of_the_focused_row")
    check(name == "Echo", "Settings opened %s, not the focused row's Echo" % name)
    d.s.key("Escape")
    d.s.wait_gone(settings)
    d.s.activate(wizard)
    d.s.key("Escape")
    d.s.wait_gone(wizard)
    d.s.stop_program()
    run.results["batch settings"] = "the focused row's"


def shows_expand_arrow(d, mx, my, width, height):
    """Whether a menu ends in the arrow that shows it whole: something drawn in the middle of its
    foot, on the menu's ground, with nothing where an entry's caption would be (a short menu can be
    as tall as the entry's place when it lists recent files)."""
    rows = range(my + height - 12, my + height - 3)
    ground = d.s.pixel(mx + width - 12, my + height - 8)

    def drawn(x, y):
        return d.s.pixel(x, y) != ground

    middle = any(drawn(x, y) for y in rows for x in range(mx + width // 2 - 6, mx + width // 2 + 7))
    caption = any(drawn(x, y) for y in rows for x in range(mx + 26, mx + 70, 2))
    return middle and not caption


def click_full_menu_entry(d, menu, entry, opens_submenu=False):
    """As wm_steps.click_menu_entry, for a menu that may show only the commands used lately (after
    a few starts): when it is too short to hold the entry, a click on its foot's arrow shows it
    whole first; the entry is clicked once the menu has been drawn. An entry that `opens_submenu`
    leaves the menu up: gives the windows shown before and the menu."""
    x, y, _, _ = d.s.geometry(d.main)
    d.s.activate(d.main)
    before = d.s.visible_windows()
    d.s.click(x + menu[0], y + menu[1])
    popup = wm_steps.menu_after(d, before)
    d.s.wait_still(popup, "the menu")
    items, separators = entry
    entry_height = window_steps.MENU_ENTRY_HEIGHT
    place = 2 + entry_height // 2 + entry_height * items + 5 * separators
    mx, my, width, height = d.s.geometry(popup)
    if height < place + entry_height or shows_expand_arrow(d, mx, my, width, height):
        d.s.click(mx + width // 2, my + height - 9)
        popup = d.s.wait_for(lambda: next((w for w in d.s.visible_windows()
                                           if w not in before and d.s.geometry(w)[3] > height), None),
                             "the menu shown whole", 10)
        d.s.wait_still(popup, "the menu shown whole")
        mx, my, width, height = d.s.geometry(popup)
    d.s.click(mx + 40, my + place)
    if opens_submenu:
        return before, popup
    d.s.wait_gone(popup)
    return before


def status_bars(d):
    """The two status bars but the first one's hint panel, which shows the hint of whatever the
    pointer rests on (a menu entry closed under it leaves it on a button)."""
    x, y, width, height = d.s.geometry(d.main)
    top = y + height - STATUS_BARS_HEIGHT
    first = STATUS_BARS_HEIGHT // 2
    return (d.s.screen.read(x, top, HINT_PANEL_LEFT, first),
            d.s.screen.read(x, top + first, width, STATUS_BARS_HEIGHT - first))


def undo_shows_the_format_given_back(run):
    """A deletion, then File > Convert Sample Rate and Channels to 11025 Hz mono and Edit > Undo,
    all by mouse: the status bars show again what they showed before the conversion (stereo at
    44,100 Hz, the whole document in view)."""
    d = run.d
    window_steps.open_copy(run, "convert.wav")
    window_steps.select_stretch(d, 0.4, 0.5)
    d.s.key("Delete")
    d.wait_drawn("the waveform after the deletion")
    shown = status_bars(d)
    before = click_full_menu_entry(d, FILE_MENU, CONVERT_ENTRY)
    convert = d.dialog(r"^Convert Sample Rate$", before, CONVERT_SIZE)
    input_steps.click_in(d, convert, CONVERT_RATE)
    d.s.settle("the click on the rate list")
    input_steps.click_in(d, convert, CONVERT_11025)
    input_steps.click_in(d, convert, CONVERT_MONO)
    input_steps.click_in(d, convert, CONVERT_OK)
    d.s.wait_gone(convert)
    d.wait_drawn("the converted document")
    d.s.shot("converted_to_11025_mono")
    check(status_bars(d) != shown, "the status bars show the same after the conversion")
    click_full_menu_entry(d, EDIT_MENU, UNDO_ENTRY)
    d.wait_drawn("the document after Undo")
    d.s.shot("conversion_undone")
    check(status_bars(d) == shown, "after Undo the status bars do not show the document as it was before the conversion")
    d.exit_program("n")
    run.results["undo of a conversion"] = "status as before"


# The "Select Start" panel of the lower status bar: from the main window's client area's left edge,
# and up from its foot.
SELECT_START_PANEL = (170, 10)
SET_SELECTION_SIZE = (270, 134)


def double_click_on_a_selection_panel(run):
    """A double click on the "Select Start" panel: its first click pops up the selection menu under
    the pointer, and the second press, which lands on that menu, closes it and opens Set Selection
    instead; Escape closes that and leaves no menu up."""
    d = run.d
    window_steps.open_copy(run, "panel.wav")
    x, y, width, height = client_area(d.s, d.main)
    before = d.s.visible_windows()
    d.s.xdotool("mousemove", "--sync", x + SELECT_START_PANEL[0], y + height - SELECT_START_PANEL[1])
    d.s.xdotool("click", "--repeat", 2, "--delay", 80, 1)
    dialog = d.dialog(r"^Set Selection$", before, SET_SELECTION_SIZE)
    d.s.shot("set_selection_by_double_click")
    d.s.key("Escape")
    d.s.wait_gone(dialog)
    d.wait_drawn("the main window after Set Selection")
    left = [w for w in d.s.visible_windows() if w not in before]
    check(not left, "after Set Selection closed, windows are still up: %s" % left)
    d.s.stop_program()
    run.results["double click on a selection panel"] = "asked for a time"
