"""Steps of the main window's command bar as a user takes them: the favourites are reached by a
click on the bar's "Favorites" group and run by a click on one of them; the group shown last is
the one the next start shows.

Each function takes the run of quillon_e2e.py (`Run`) and is listed in its `main()`.
"""

import os
import shutil
import subprocess

from audio_checks import block_levels, check, read_ini
from window_steps import wait_file_written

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


def favourite_by_click(run):
    d = run.d
    check(command_bar_index(run) == "1",
          "after the first start the command bar's group is %s, not 1 (Quick Edit)" % command_bar_index(run))
    song = os.path.join(run.work, "favourite.wav")
    shutil.copyfile(run.tone, song)
    run.start([song], r"favourite\.wav - \[ PCM.* - Quillon$")
    # The splash stands over the main window until it has faded; a click on it is not the bar's.
    d.wait_splash_closed()
    d.wait_drawn("the waveform")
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
    before = d.s.visible_windows()
    d.s.key("ctrl+s")
    settings = d.dialog(r"^Wave File Setup$", before, FORMAT_SETUP_SIZE)
    d.s.shot("wave_settings")
    d.s.key("Return")
    d.s.wait_gone(settings)
    wait_file_written(d, song, "Ctrl+S")
    levels = block_levels(song)
    source = block_levels(run.tone)
    check(levels[-2] < source[-2] * 0.1, "the end of the saved file is not faded: %s" % levels[-4:])
    check(levels[2] > source[2] * 0.8, "the start of the saved file is faded too: %s" % levels[:4])
    d.exit_program("Return")
    check(command_bar_index(run) == "0",
          "the Favorites group shown at exit was kept as %s, not 0" % command_bar_index(run))
    run.results["favourite by click"] = "faded"
