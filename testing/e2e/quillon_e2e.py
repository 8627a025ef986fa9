#!/usr/bin/env python3
"""The program as its users meet it: the real executable on a virtual X display with a fresh home
folder, driven by real key presses and mouse clicks, the files it writes checked afterwards.

Usage: quillon_e2e.py EXECUTABLE OUT_DIR [--only TEXT] [--passes with-wm,bare] [--stress]

The scenarios run twice, side by side, each on a fresh display of its own with a fresh home folder:
once under a small window manager (openbox), as users have it, and once on a bare display, where the
stacking the program controls itself must hold on its own. The screenshots and logs of each pass go into a
folder of OUT_DIR named after it. The scenarios begin with three starts of the program:
 1. the first start: the welcome window comes up, the settings are written with their defaults,
    and File > Exit asks before it ends;
 2. a WAV named on the command line opens; a stretch is selected with the mouse, played, and
    amplified to half through Effects > Amplify and its dialog; undo and redo; File > Save File As
    writes it as MP3 through the save dialog and the MP3 settings; a deletion, then File > Exit
    asks to save the change and saves it;
 3. the welcome window lists the MP3 among the recent files, and a click on it opens it.
The checks are on files (ffprobe, the samples against the source, the settings files), on window
titles and on the windows' stacking. Each step saves a screenshot (numbered in order) and the
program's output into run-<n>.log. Exits 0 when every check passed, 1 with the failed check otherwise.

Every step waits for a state the program shows (a window, its title, its pixels, a file, the
keyboard's focus, the program asleep waiting for input), never for a fixed time, so a slow machine
only makes the run slower. With --stress the run keeps every CPU it may use busy (one busy loop
each, at normal priority) while the passes go on, to show that it holds on a loaded machine; each
pass's result line gives the load.

A scenario is a function taking the run (`Run`: the driver `d`, the executable, the environment, the
folders and what earlier scenarios left); further scenarios live in their own modules beside this one
and are added to the list in `main()`.
"""

import argparse
import contextlib
import hashlib
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from audio_checks import block_levels, check, make_tone, probe, read_ini, read_lines, scaled_stretch  # noqa: E402
from x_session import TestFailure, XSession  # noqa: E402
import audio_file_steps  # noqa: E402
import bar_layout_steps  # noqa: E402
import bar_steps  # noqa: E402
import customize_restart_steps  # noqa: E402
import customize_steps  # noqa: E402
import fault_steps  # noqa: E402
import input_steps  # noqa: E402
import pointer_steps  # noqa: E402
import popup_pixels  # noqa: E402
from cpu_load import CpuLoad, load_text  # noqa: E402
import program_steps  # noqa: E402
import reading_steps  # noqa: E402
import window_steps  # noqa: E402
import wm_steps  # noqa: E402

SECONDS = 4
# One pass, the faults' fifteen starts included, takes three to four minutes on an idle machine and
# several times that on two cores kept busy.
PASS_LIMIT_SECONDS = 1800
GAIN_PERCENT = 50
# The sizes of the dialogs, for finding those that come up without their title.
WELCOME_SIZE = (590, 284)
AMPLIFY_SIZE = (331, 115)
MP3_SETUP_SIZE = (400, 250)
QUESTION_SIZE = (302, 84)
SAVE_AS_SIZE = (624, 412)
# The menus of the main window from the left, and the middles of their titles from the window's left.
MENUS = ["File", "Edit", "View", "Control", "Effects"]
MENU_TITLES = [21, 58, 97, 146, 201]


def digest(path):
    with open(path, "rb") as data:
        return hashlib.sha256(data.read()).hexdigest()


class Driver:
    """The steps a user takes, on one session."""

    def __init__(self, session):
        self.s = session
        self.main = None
        self.starts = 0

    def start(self, exe, env, args, title_regex):
        self.starts += 1
        self.s.start_program([exe] + args, env, "run-%d.log" % self.starts)
        self.main = self.s.wait_window(title_regex, 30)
        return self.main

    def wait_splash_closed(self):
        """Waits until the splash has closed: no window of that name is left, shown or not (under a
        window manager the splash may not be shown yet when the main window already is)."""
        self.s.wait_for(lambda: not self.s.xdotool("search", "--name", r"^FormSplash$", check=False),
                        "the splash to close", 20, 0.2)

    def wait_drawn(self, what="the main window"):
        """Waits until the main window's pixels have stopped changing with the program asleep."""
        self.s.wait_still(self.main, what)

    def menu_command(self, menu, key):
        """Opens `menu` with a click on its title in the menu bar and presses `key` in it."""
        self.s.activate(self.main)
        x, y, _, _ = self.s.geometry(self.main)
        self.s.click(x + MENU_TITLES[MENUS.index(menu)], y + 13)
        before = self.s.visible_windows()
        self.s.key(key)
        return before

    def dialog(self, title_regex, before, size):
        window = self.s.wait_dialog(title_regex, before, size)
        self.s.activate(window)
        return window

    def exit_program(self, answer, expect_save=False):
        """File > Exit, the question answered with `answer`; with `expect_save` the save's MP3
        settings come up and are taken as they are."""
        before = self.menu_command("File", "x")
        question = self.dialog(r"^Quillon$", before, QUESTION_SIZE)
        self.s.shot("exit_question")
        before = self.s.visible_windows()
        self.s.key(answer)
        if expect_save:
            settings = self.dialog(r"^MP3 File Setup$", before, MP3_SETUP_SIZE)
            self.s.shot("mp3_settings_on_exit")
            self.s.key("Return")
            self.s.wait_gone(settings)
        else:
            self.s.wait_gone(question)
        code = self.s.wait_program_exit(30)
        check(code == 0, "the program ended with code %d; %s" % (code, self.s.display_state()))


class Run:
    """One pass of the scenarios: the driver, the program and its environment, the working folder,
    and `results`, where scenarios leave what later ones or the summary use."""

    def __init__(self, d, exe, home):
        self.d = d
        self.exe = exe
        self.env = {
            "HOME": home,
            "XDG_CONFIG_HOME": os.path.join(home, ".config"),
            "XDG_DATA_HOME": os.path.join(home, ".local/share"),
            "XDG_CACHE_HOME": os.path.join(home, ".cache"),
            "XDG_RUNTIME_DIR": os.path.join(home, ".runtime"),
        }
        for folder in self.env.values():
            os.makedirs(folder, mode=0o700, exist_ok=True)
        self.work = os.path.join(home, "work")
        os.makedirs(self.work)
        self.tone = os.path.join(self.work, "tone.wav")
        self.mp3 = os.path.join(self.work, "tone.mp3")
        make_tone(self.tone, SECONDS)
        self.settings = os.path.join(self.env["XDG_CONFIG_HOME"], "Quillon")
        self.results = {}

    def start(self, args, title_regex):
        return self.d.start(self.exe, self.env, args, title_regex)


def first_start(run):
    d, settings = run.d, run.settings
    run.start([], r"^Quillon")
    welcome = d.dialog(r"^Welcome", [d.main], WELCOME_SIZE)
    d.s.shot("welcome_on_first_start")
    for name in ("system.dat", "Favorite.dat", "Shortcut.dat"):
        check(os.path.isfile(os.path.join(settings, name)), "the first start wrote no %s in %s" % (name, settings))
    system = read_ini(os.path.join(settings, "system.dat"))
    check(system.get("SYSTEM", {}).get("ShowStartDialog") == "1", "system.dat does not say to show the welcome window")
    favourites = read_ini(os.path.join(settings, "Favorite.dat"))
    check(len(favourites) > 1, "Favorite.dat holds no favourites: %s" % favourites)
    # While the splash fades it stands over the welcome window; the keys are the welcome window's
    # once it has gone.
    d.wait_splash_closed()
    d.s.activate(welcome)
    d.s.key("Escape")
    d.s.wait_gone(welcome)
    d.wait_drawn("the empty main window")
    d.s.shot("main_window_empty")
    d.exit_program("Return")
    check("FormPos" in read_ini(os.path.join(settings, "system.dat")), "the window's place was not kept on exit")


def edit_and_save(run):
    d, tone, mp3 = run.d, run.tone, run.mp3
    source_digest = digest(tone)
    run.start([tone], r"tone\.wav - \[ PCM, 16 bits, 44,100 Hz, Stereo \] - Quillon$")
    # The splash stands over the waveform until it has faded; a drag on it selects nothing. The
    # waveform paints after the title is set.
    d.wait_splash_closed()
    d.wait_drawn("the waveform")
    d.s.shot("wav_opened")

    window_steps.select_stretch(d, 1 / 3, 1 / 2)
    d.s.shot("stretch_selected")
    d.s.key("F9")
    d.s.shot("playing")
    d.s.key("Escape")

    d.menu_command("Effects", "Down")  # Amplify is the menu's first command
    before = d.s.visible_windows()
    d.s.key("Return")
    amplify = d.dialog(r"^Amplify$", before, AMPLIFY_SIZE)
    d.s.shot("amplify_dialog")
    d.s.key("ctrl+a")
    d.s.type_text(str(GAIN_PERCENT))
    d.s.key("Return")
    d.s.wait_gone(amplify)
    d.s.shot("amplified")

    d.s.activate(d.main)
    d.s.key("ctrl+z")
    d.s.shot("undone")
    d.menu_command("Edit", "Down")  # Undo, greyed now; Redo is next
    d.s.key("Down", "Return")
    d.s.shot("redone")

    before = d.menu_command("File", "a")
    save = d.dialog(r"^Save As$", before, SAVE_AS_SIZE)
    d.s.shot("save_dialog")
    d.s.type_text(os.path.basename(mp3))
    before = d.s.visible_windows()
    d.s.key("Return")
    mp3_settings = d.dialog(r"^MP3 File Setup$", before + [save], MP3_SETUP_SIZE)
    d.s.shot("mp3_settings")
    d.s.key("Return")
    d.s.wait_gone(mp3_settings)
    d.s.wait_window(r"tone\.mp3 - Quillon$", 30)
    d.s.shot("saved_as_mp3")

    codec, rate, channels, duration = probe(mp3)
    check((codec, rate, channels) == ("mp3", 44100, 2), "the MP3 is %s %d Hz %d channels" % (codec, rate, channels))
    check(abs(duration - SECONDS) < 0.1, "the MP3 lasts %.3f s, the source %d s" % (duration, SECONDS))
    source_levels = block_levels(tone)
    first, end = scaled_stretch(source_levels, block_levels(mp3), GAIN_PERCENT / 100)
    stretch = (end - first) / 100
    check(stretch > 0.2, "the amplified stretch is only %.2f s" % stretch)

    # A change after the save: closing asks to save it, and Yes writes it over the MP3.
    d.s.activate(d.main)
    d.s.key("Delete")
    d.s.shot("stretch_deleted")
    d.exit_program("y", expect_save=True)

    codec, _, _, shorter = probe(mp3)
    check(codec == "mp3", "the file saved on exit is %s" % codec)
    check(abs((duration - shorter) - stretch) < 0.05,
          "saving on exit wrote %.3f s, %.3f s less than before; the deleted stretch was %.3f s"
          % (shorter, duration - shorter, stretch))
    # The rest is the source's unamplified tone.
    scaled = [i for i, level in enumerate(block_levels(mp3)[3:-3]) if abs(level / source_levels[3 + i] - 1) > 0.08]
    check(not scaled, "after the deletion, blocks at %s s differ from the source" % [(i + 3) / 100 for i in scaled[:5]])
    check(digest(tone) == source_digest, "the source WAV changed")
    run.results["amplified and deleted"] = "%.2f s" % stretch


def recent_file_reopens(run):
    d, mp3 = run.d, run.mp3
    recent = read_lines(os.path.join(run.settings, "MRUList.dat"))
    check(recent and recent[0] == mp3, "the recent files begin with %s, not %s" % (recent[:1], mp3))
    run.start([], r"^Quillon")
    welcome = d.dialog(r"^Welcome", [d.main], WELCOME_SIZE)
    d.s.shot("welcome_lists_recent")
    x, y, _, _ = d.s.geometry(welcome)
    # The splash stands over the welcome window until it has faded; a click on it is not the link's.
    d.wait_splash_closed()
    d.s.click(x + 234, y + 108)  # the first recent file's link
    d.s.wait_gone(welcome)
    d.s.wait_window(r"tone\.mp3 - \[ MPEG Layer-3.* - Quillon$", 30)
    d.wait_drawn("the MP3's waveform")
    d.s.shot("recent_mp3_opened")
    d.exit_program("Return")


def run_pass(exe, out_dir, scenarios, window_manager):
    """Runs every scenario in order on a fresh display; returns 0 or 1 and prints the outcome."""
    name = "under a window manager" if window_manager else "without a window manager"
    os.makedirs(out_dir, exist_ok=True)
    home = tempfile.mkdtemp(prefix="quillon-e2e-")

    def over_time(*_):
        raise TestFailure("the pass took longer than %d s" % PASS_LIMIT_SECONDS)

    signal.signal(signal.SIGALRM, over_time)
    signal.alarm(PASS_LIMIT_SECONDS)
    session = None
    step = "start"
    started = time.time()
    try:
        session = XSession(out_dir, window_manager=window_manager)
        run = Run(Driver(session), exe, home)
        for step, scenario in scenarios:
            scenario(run)
        for note in session.notes:
            print("end-to-end: note: %s" % note)
        summary = "".join("; %s %s" % item for item in run.results.items())
        print("end-to-end: %s: every step passed in %.0f s (%s)%s; screenshots in %s"
              % (name, time.time() - started, load_text(), summary, out_dir))
        return 0
    except (TestFailure, subprocess.CalledProcessError, subprocess.TimeoutExpired, OSError) as failure:
        if session is not None:
            session.shot("failed")
        print("end-to-end: %s: failed at '%s' after %.0f s (%s): %s"
              % (name, step, time.time() - started, load_text(), failure), file=sys.stderr)
        if session is not None:
            print("end-to-end: the keyboard is with %s; the windows: %s"
                  % (session.window_name(session.xdotool("getwindowfocus", check=False)), session.describe_windows()),
                  file=sys.stderr)
        for note in session.notes if session is not None else []:
            print("end-to-end: note: %s" % note, file=sys.stderr)
        for log_name in sorted(os.listdir(out_dir)):
            if log_name.endswith(".log"):
                with open(os.path.join(out_dir, log_name), errors="replace") as log:
                    tail = log.read()[-2000:]
                print("--- %s\n%s" % (log_name, tail), file=sys.stderr)
        return 1
    finally:
        signal.alarm(0)
        if session is not None:
            session.close()
        shutil.rmtree(home, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser(description="Runs the program end to end on a virtual display.")
    parser.add_argument("executable")
    parser.add_argument("out_dir")
    parser.add_argument("--only", help="runs only the scenarios whose names contain this text")
    parser.add_argument("--passes", default="with-wm,bare", help="the passes to run: with-wm, bare")
    parser.add_argument("--stress", action="store_true",
                        help="keeps every CPU the run may use busy meanwhile (one busy loop each)")
    args = parser.parse_args()
    exe, out_dir = os.path.abspath(args.executable), os.path.abspath(args.out_dir)
    # (what the step is called in a failure, the function that takes the run), in the order they run
    scenarios = [
        ("the first start", first_start),
        ("popups over the desktop and the main window", popup_pixels.popups_not_black),
        ("edit a WAV and save it as MP3", edit_and_save),
        ("reopen from the recent files", recent_file_reopens),
        ("a favourite by a click on the command bar", program_steps.favourite_by_click),
        ("rename, export and delete from the lists' menus", window_steps.marker_list_menus),
        ("a modal dialog holds its owner", window_steps.modal_dialog_holds_owner),
        ("a drop-down list picks by mouse", window_steps.drop_down_picks_by_mouse),
        ("a drop-down list picks a filter's preset by mouse", window_steps.high_pass_preset_by_mouse),
        ("a drop-down list picks an equalizer's preset by mouse", window_steps.equalizer_preset_by_mouse),
        ("Save As from the close question comes on top", window_steps.save_as_from_close_question_on_top),
        ("the focus goes back to the box after a range message", window_steps.focus_back_after_range_message),
        ("every window shows the program's icon", wm_steps.program_icon_on_every_window),
        ("Save As comes above the Region List", wm_steps.toolkit_dialog_over_the_region_list),
        ("dialogs without minimize and maximize boxes", wm_steps.dialogs_offer_no_minimize),
        ("owned dialogs stay above the main window", wm_steps.owned_dialogs_stay_above),
        ("a help box takes the mouse", window_steps.help_box_takes_the_mouse),
        ("Paste Mix at a cursor", program_steps.paste_mix_at_a_cursor),
        ("a favourites file too large to read", program_steps.unreadable_favourites_reported),
        ("Record's new-file question keeps New File's choice", program_steps.record_keeps_new_files_choice),
        ("Mix File keeps the folder of a damaged file", program_steps.mix_file_keeps_the_folder),
        ("the Effect button's face does nothing", program_steps.effect_button_face_does_nothing),
        ("the batch converter's Settings opens the focused row", program_steps.batch_settings_of_the_focused_row),
        ("Undo of a conversion shows the format given back", program_steps.undo_shows_the_format_given_back),
        ("a double click on a selection panel", program_steps.double_click_on_a_selection_panel),
    ] + (input_steps.SCENARIOS + fault_steps.SCENARIOS + bar_steps.SCENARIOS + bar_layout_steps.SCENARIOS
         + customize_steps.SCENARIOS + customize_restart_steps.SCENARIOS + pointer_steps.SCENARIOS
         + reading_steps.SCENARIOS + audio_file_steps.SCENARIOS)
    if args.only:
        scenarios = [scenario for scenario in scenarios if args.only in scenario[0]]
    passes = [(window_manager, folder) for window_manager, folder in ((True, "with-wm"), (False, "bare"))
              if folder in args.passes.split(",")]
    with CpuLoad() if args.stress else contextlib.nullcontext():
        return run_passes_side_by_side(exe, out_dir, scenarios, passes)


def run_passes_side_by_side(exe, out_dir, scenarios, passes):
    """Runs each pass in a process of its own, all at once, each on its own display and home folder;
    their output is held and printed pass by pass in order, so a failure reads as one block. Returns
    0 when every pass passed."""
    if len(passes) == 1:
        window_manager, folder = passes[0]
        return run_pass(exe, os.path.join(out_dir, folder), scenarios, window_manager)
    children = []
    for window_manager, folder in passes:
        output = tempfile.TemporaryFile()
        sys.stdout.flush()
        sys.stderr.flush()
        pid = os.fork()
        if pid == 0:
            code = 1
            try:
                os.dup2(output.fileno(), 1)
                os.dup2(output.fileno(), 2)
                code = run_pass(exe, os.path.join(out_dir, folder), scenarios, window_manager)
            finally:
                sys.stdout.flush()
                sys.stderr.flush()
                os._exit(code)
        children.append((pid, output))
    failed = 0
    for pid, output in children:
        _, status = os.waitpid(pid, 0)
        failed |= 0 if os.WIFEXITED(status) and os.WEXITSTATUS(status) == 0 else 1
        output.seek(0)
        sys.stdout.write(output.read().decode(errors="replace"))
        sys.stdout.flush()
    return failed


if __name__ == "__main__":
    sys.exit(main())
