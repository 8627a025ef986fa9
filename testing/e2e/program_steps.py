"""Steps of the main window's commands as a user takes them: the favourites are reached by a
click on the bar's "Favorites" group and run by a click on one of them, and the group shown last is
the one the next start shows; the copied audio mixed in at a bare cursor by Edit > Paste Mix is in
the file saved afterwards; a favourites file too large to read is reported at the start and left as
it was.

Each function takes the run of quillon_e2e.py (`Run`) and is listed in its `main()`.
"""

import array
import os
import shutil
import subprocess

from audio_checks import RATE, block_levels, check, read_ini
import window_steps
from window_steps import wait_file_written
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
