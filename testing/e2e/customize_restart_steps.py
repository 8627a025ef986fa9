"""What a user changes in Customize lasts: a button dragged off its toolbar while the Customize
dialog is open is gone from the toolbar, and still gone after File > Exit and a new start with the
same settings folder (the layout is written when the program ends and read when the main window is
made). The scenario starts from a settings folder of its own, begun empty, so the toolbars are
where the program first puts them whatever earlier scenarios left. It takes the run of
quillon_e2e.py and is listed in its `main()`."""

import os

from audio_checks import check
import customize_steps

TITLE = r"tone\.wav - \[ PCM, 16 bits, 44,100 Hz, Stereo \] - Quillon$"
# From the main window's top left: the Key button, the last of the large buttons' toolbar (its
# picture and caption), and a point of the waveform, where the dragged button is let go.
KEY_BUTTON = (862, 34, 40, 44)
WAVEFORM = (600, 320)
# The registry stand-in's file in the settings folder, and the Key button's command.
REGISTRY_FILE = "registry.dat"
KEY_COMMAND = "qxBarLargeButtonToolbarKey"


def settings_folder(run):
    return os.path.join(run.env["HOME"], ".config-customize-restart")


def start_with_tone(run, what):
    d = run.d
    env = dict(run.env, XDG_CONFIG_HOME=settings_folder(run))
    os.makedirs(env["XDG_CONFIG_HOME"], mode=0o700, exist_ok=True)
    d.start(run.exe, env, [run.tone], TITLE)
    d.wait_splash_closed()
    d.wait_drawn(what)


def key_button_pixels(d):
    x, y, _, _ = d.s.geometry(d.main)
    left, top, width, height = KEY_BUTTON
    return d.s.screen.read(x + left, y + top, width, height)


def stored_links(settings):
    """The command names of the stored toolbar links, in the order stored, or None without a
    stored layout."""
    path = os.path.join(settings, REGISTRY_FILE)
    if not os.path.isfile(path):
        return None
    with open(path, encoding="utf-8") as registry:
        return [fields[2] for fields in (line.rstrip("\n").split("\t") for line in registry)
                if fields[:2] == ["S", "ItemName"] and len(fields) > 2]


def check_key_not_stored(settings, when):
    links = stored_links(settings)
    check(links, "%s no toolbar links are stored in %s" % (when, settings))
    check(KEY_COMMAND not in links, "%s the stored layout still links the Key command" % when)


def removed_button_stays_removed(run):
    """With the tone open: Customize from the toolbars' menu, the Key button dragged off its
    toolbar onto the waveform, the dialog closed, File > Exit; the next start shows the toolbar
    without it."""
    d = run.d
    start_with_tone(run, "the waveform")
    with_key = key_button_pixels(d)
    d.s.shot("key_button_on_its_toolbar")
    dialog = customize_steps.open_customize(d)
    key = customize_steps.at(d, d.main, (KEY_BUTTON[0] + KEY_BUTTON[2] // 2, KEY_BUTTON[1] + KEY_BUTTON[3] // 2))
    drop = customize_steps.at(d, d.main, WAVEFORM)
    d.s.drag(key[0], key[1], drop[0], drop[1])
    d.s.wait_still(d.main, "the toolbar after the Key button was dragged off")
    d.s.shot("key_button_dragged_off")
    without_key = key_button_pixels(d)
    check(without_key != with_key, "the Key button is still on its toolbar after it was dragged off")
    d.s.click(*customize_steps.at(d, dialog, customize_steps.CLOSE_BUTTON))
    d.s.wait_gone(dialog)
    d.wait_drawn("the main window after Customize closed")
    check(key_button_pixels(d) == without_key, "the Key button came back when Customize closed")
    d.exit_program("Return")
    settings = os.path.join(settings_folder(run), "Quillon")
    check_key_not_stored(settings, "after the exit")

    start_with_tone(run, "the waveform after the restart")
    d.s.shot("toolbar_after_restart")
    check(key_button_pixels(d) == without_key, "after the restart the Key button is on its toolbar again")
    d.exit_program("Return")
    check_key_not_stored(settings, "after the exit that followed the restart")
    run.results["button removed in Customize after a restart"] = "still removed"


SCENARIOS = [
    ("a button dragged off its toolbar in Customize stays off after a restart", removed_button_stays_removed),
]
