"""Faults a user meets, through the real program: damaged files opened from the command line and
from File > Open, saving onto a full disk and into a read-only folder, the program killed in the
middle of saving an hour-long document over its own source, and the open file truncated and
rewritten by another program. Every step checks the files on disk afterwards.

The full disk and the read-only folder are real file systems: the program runs in a mount
namespace of its own (unshare) where a small tmpfs and a read-only bind mount stand in its work
folder; the checks look into that namespace (nsenter) while the program runs. Where the machine
does not allow a mount namespace (it needs root), those two are left out with a note."""

import hashlib
import os
import random
import re
import signal
import subprocess

import input_steps
from audio_checks import block_levels, check, make_tone, probe
from x_session import TestFailure

WAV_SETUP_NAME = "Wave File Setup"
# The main window's title, never a message box's (those are titled "Quillon" alone): the program's
# name with its version, or a document's name before it.
MAIN_TITLE = r"^Quillon .|. - Quillon"
# The damaged files: name, bytes (None: a folder of that name, or made from the tone).
DAMAGED = [
    ("short.wav", None),  # cut short: its header promises more than it holds
    ("short.mp3", None),  # cut short inside a frame
    ("short.ogg", None),  # cut short inside a page
    ("huge.wav", None),  # a tag list of 2 GB in a file of a few hundred bytes
    ("noise.mp3", bytes(random.Random(7).randrange(256) for _ in range(20000))),
    ("empty.wav", b""),
    ("folder.wav", None),
    ("noise.ogg", bytes(random.Random(8).randrange(256) for _ in range(5000))),
]
# The tone encoded whole before it is cut short, by extension: ffmpeg's output options.
CUT_SHORT_CODECS = {
    ".wav": [],
    ".mp3": ["-c:a", "libmp3lame", "-b:a", "128k"],
    ".ogg": ["-c:a", "libvorbis", "-q:a", "4"],
}


def digest(path):
    with open(path, "rb") as data:
        return hashlib.sha256(data.read()).hexdigest()


def listing(folder):
    """Every file under `folder` with its digest (folders by name)."""
    found = {}
    for base, dirs, files in os.walk(folder):
        for name in dirs:
            found[os.path.relpath(os.path.join(base, name), folder)] = "folder"
        for name in files:
            path = os.path.join(base, name)
            found[os.path.relpath(path, folder)] = digest(path) if os.access(path, os.R_OK) else "unreadable"
    return found


def new_window(d, before, seconds=20, name=None):
    """The first window of the program's that comes up and was not in `before` (the splash window
    aside), with `name` when given."""

    def found():
        for window in d.s.visible_windows():
            title = d.s.window_name(window)
            if window not in before and title != "FormSplash" and (name is None or title == name):
                return window
        return None

    try:
        return d.s.wait_for(found, "a new window%s" % (" '%s'" % name if name else ""), seconds)
    except TestFailure as failure:
        raise TestFailure("%s; windows: %s" % (failure, d.s.window_names()))


def message_text(d, box):
    """The text of a message box, as its Ctrl+C copies it."""
    # The splash may come up over the box after it; it fades within seconds.
    d.wait_splash_closed()

    def copied():
        d.s.activate(box)
        x, y, _, _ = d.s.geometry(box)
        # A click into the text, then select all and copy, as a user takes the text along.
        d.s.click(x + 70, y + 18)
        d.s.key("ctrl+a", "ctrl+c")
        result = subprocess.run(["xclip", "-o", "-selection", "clipboard"], env=d.s.env,
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, timeout=10)
        return result.stdout

    return d.s.wait_for(copied, "the message's text on the clipboard after Ctrl+A, Ctrl+C", 20, 0.2)


def expect_message(d, before, *parts, shot):
    """A message box comes up naming every one of `parts`; it is closed with Return."""
    box = new_window(d, before, name="Quillon")
    d.s.shot(shot)
    text = message_text(d, box)
    for part in parts:
        check(part in text, "the message does not name '%s': %r" % (part, text))
    d.s.key("Return")
    d.s.wait_gone(box)
    return text


def file_dialog(d, before, path):
    """Types `path` into the file dialog that comes up and takes it; returns the dialog and the
    windows there were before it was taken."""
    dialog = new_window(d, before)
    d.s.activate(dialog)
    d.s.key("ctrl+a")
    d.s.type_text(path)
    taken = d.s.visible_windows()
    d.s.key("Return")
    return dialog, taken


def save(d, before, path=None):
    """Saves through the WAV settings (and the Save dialog when `path` is given); returns the
    windows before the result (an error box or nothing)."""
    if path is not None:
        _, before = file_dialog(d, before, path)
    settings = new_window(d, before)
    check(d.s.window_name(settings) in (WAV_SETUP_NAME, "quillon"),
          "the save showed '%s', not the WAV settings" % d.s.window_name(settings))
    d.s.activate(settings)
    after = d.s.visible_windows()
    d.s.key("Return")
    return after


def select_and_delete(d):
    # The splash stands over the window until it has faded; the waveform paints after the title.
    d.wait_splash_closed()
    d.wait_drawn("the waveform")
    x, y, width, height = d.s.geometry(d.main)
    d.s.activate(d.main)
    # Right of the middle, where the splash does not reach should it still stand there.
    d.s.drag(x + width * 3 // 4, y + height // 2, x + width * 9 // 10, y + height // 2)
    d.s.key("Delete")


def decoded_frames(path):
    """The stereo frames ffmpeg decodes from a file read from start to end."""
    result = subprocess.run(["ffmpeg", "-v", "quiet", "-i", path, "-ac", "2", "-f", "f32le", "-"],
                            stdout=subprocess.PIPE, timeout=60)
    return len(result.stdout) // 8


def make_damaged(work, tone):
    """The damaged files in a folder of their own; returns the folder, the names to open, and for
    the files cut short the texts their message must hold besides the name."""
    folder = os.path.join(work, "damaged")
    os.makedirs(folder)
    with open(tone, "rb") as source:
        whole = source.read()
    cut_short = {}
    for name, content in DAMAGED:
        path = os.path.join(folder, name)
        if name.startswith("short."):
            extension = os.path.splitext(name)[1]
            encoded = os.path.join(work, "whole" + extension)
            subprocess.run(["ffmpeg", "-v", "error", "-y", "-i", tone] + CUT_SHORT_CODECS[extension] + [encoded],
                           check=True)
            with open(encoded, "rb") as source:
                content = source.read()
            # A third of the WAV; the middle of the others, a little way into a frame or page.
            content = content[: len(content) // 3] if extension == ".wav" else content[: len(content) // 2 + 37]
        elif name == "huge.wav":
            content = whole[:40] + (0x7FFF0000).to_bytes(4, "little") + whole[44:600]
        if name == "folder.wav":
            os.makedirs(path)
            continue
        with open(path, "wb") as out:
            out.write(content)
        if name.startswith("short."):
            # An Ogg stream declares no length; the others lack what the whole file has more.
            missing = decoded_frames(encoded) - decoded_frames(path)
            check(missing > 0, "%s lacks nothing" % name)
            cut_short[name] = ["cannot be told" if name.endswith(".ogg") else "(%d samples)" % missing]
    unreadable = os.path.join(folder, "locked.wav")
    with open(unreadable, "wb") as out:
        out.write(whole[:2000])
    os.chmod(unreadable, 0)
    names = [name for name, _ in DAMAGED]
    # The owner of every file (root) reads a file without read permission regardless.
    if os.geteuid() != 0:
        names.append("locked.wav")
    return folder, names, cut_short


def damaged_files(run):
    """Each damaged file from the command line, then each through File > Open in one run: a
    message box names the file and the reason, the program stays usable, nothing is written. A
    file cut short opens with what it holds, after a message naming it and how much is missing.
    A half-written recording left in the temporary folder by a killed run is in place meanwhile."""
    d, exe, env, work, tone = run.d, run.exe, fault_env(run), run.work, run.tone
    folder, names, cut_short = make_damaged(work, tone)
    for recordings in (os.path.join(env["XDG_CACHE_HOME"], "Quillon", "temp"), os.path.join(env["TMPDIR"], "Quillon-%d" % os.getuid())):
        os.makedirs(recordings, exist_ok=True)
        with open(tone, "rb") as source, open(os.path.join(recordings, "Recording.wav"), "wb") as out:
            out.write(source.read()[:3000])
    before_all = listing(folder)

    def opened_or_not(name):
        title = d.s.window_name(d.main)
        if name in cut_short:
            # The document is what the file holds; the exit that follows asks no save question,
            # as the document is not modified.
            d.s.wait_window(r"%s - \[ " % re.escape(name), 10)
        else:
            check(name not in title, "the main window is titled '%s' after the damaged file" % title)

    for name in names:
        path = os.path.join(folder, name)
        d.start(exe, env, [path], MAIN_TITLE)
        if name == "folder.wav":
            # The command line opens only a file that exists: a folder is passed over quietly.
            d.wait_splash_closed()
            d.s.settle("its start with a folder named")
            check([w for w in d.s.visible_windows() if d.s.window_name(w) == "Quillon"] == [],
                  "a folder on the command line brought up a message")
        else:
            expect_message(d, [d.main], name, *cut_short.get(name, []),
                           shot="damaged_%s_command_line" % name.replace(".", "_"))
        opened_or_not(name)
        d.wait_splash_closed()
        d.exit_program("Return")
    d.start(exe, env, [], MAIN_TITLE)
    welcome = d.s.wait_window(r"^Welcome", 20)
    d.wait_splash_closed()
    d.s.activate(welcome)
    d.s.key("Escape")
    d.s.wait_gone(welcome)
    # A folder's name typed into the Open dialog takes the dialog into the folder: it never
    # reaches the program.
    for name in [name for name in names if name != "folder.wav"]:
        d.s.activate(d.main)
        before = d.s.visible_windows()
        d.s.key("ctrl+o")
        dialog, _ = file_dialog(d, before, os.path.join(folder, name))
        d.s.wait_gone(dialog)
        expect_message(d, [w for w in before], name, *cut_short.get(name, []),
                       shot="damaged_%s_open_dialog" % name.replace(".", "_"))
        if name in cut_short:
            opened_or_not(name)
    # Still usable: a good file opens after them.
    d.s.activate(d.main)
    before = d.s.visible_windows()
    d.s.key("ctrl+o")
    file_dialog(d, before, tone)
    d.s.wait_window(r"tone\.wav - \[ PCM", 30)
    d.s.shot("good_file_after_damaged")
    d.exit_program("Return")
    check(listing(folder) == before_all, "opening the damaged files changed the folder")


class Namespace:
    """The program in a mount namespace of its own where `full` is a small tmpfs holding a copy of
    the source (with `free` bytes left) and `readonly` is mounted read-only."""

    SCRIPT = r"""
set -e
base=$1; size=$2; fill=$3; shift 3
mount -t tmpfs -o size=$size quillon-full "$base/full"
cp "$base/tone.wav" "$base/full/tone.wav"
head -c "$fill" /dev/zero > "$base/full/filler"
mount --bind "$base/readonly" "$base/readonly"
mount -o remount,bind,ro "$base/readonly"
exec "$@"
"""

    @staticmethod
    def available():
        try:
            return subprocess.run(["unshare", "--mount", "--propagation", "private", "true"],
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=10).returncode == 0
        except (OSError, subprocess.SubprocessError):
            return False

    def __init__(self, base, source):
        self.base = base
        for folder in ("full", "readonly"):
            os.makedirs(os.path.join(base, folder), exist_ok=True)
        with open(source, "rb") as data, open(os.path.join(base, "tone.wav"), "wb") as out:
            out.write(data.read())
        self.size = os.path.getsize(source)

    def argv(self, exe, args):
        # Room for the source and a third of a second copy: a save of the whole runs out of it.
        size = 1024 * 1024 * (2 * self.size // (1024 * 1024) + 2)
        fill = size - self.size - self.size // 3 - 64 * 1024
        return ["unshare", "--mount", "--propagation", "private", "sh", "-c", self.SCRIPT, "sh",
                self.base, str(size), str(fill), exe] + args

    def run(self, d, *command):
        """A command inside the program's namespace."""
        result = subprocess.run(["nsenter", "--target", str(d.s.program.pid), "--mount", "--"] + list(command),
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, timeout=30)
        check(result.returncode == 0, "%s failed in the program's namespace: %s" % (command, result.stderr))
        return result.stdout

    def digest(self, d, path):
        return self.run(d, "sha256sum", path).split()[0]

    def names(self, d, folder):
        return sorted(self.run(d, "ls", "-A", folder).split())


def save_faults(run):
    """Saving onto a full disk and into a read-only folder: a message names the file and the
    cause, the old file is unchanged byte for byte, no temporary file is left, the document stays
    modified and saves elsewhere."""
    d, exe, env, work, tone = run.d, run.exe, fault_env(run), run.work, run.tone
    base = os.path.join(work, "faults")
    source_digest = digest(tone)
    elsewhere = os.path.join(work, "saved_elsewhere.wav")
    if not Namespace.available():
        d.s.notes.append("no mount namespace here: the full disk and read-only folder steps were left out")
        return
    space = Namespace(base, tone)
    full = os.path.join(base, "full")
    readonly = os.path.join(base, "readonly")
    d.start("unshare", env, space.argv(exe, [os.path.join(full, "tone.wav")])[1:],
            r"tone\.wav - \[ PCM, 16 bits")
    select_and_delete(d)
    d.s.shot("full_disk_edited")

    # The full disk: File > Save over the source.
    d.s.activate(d.main)
    before = d.s.visible_windows()
    d.s.key("ctrl+s")
    after = save(d, before)
    text = expect_message(d, after, "No space left on device", shot="full_disk_message")
    check(os.path.join(full, "tone.wav") in text and ".part" not in text,
          "the message does not name the file saved: %r" % text)
    check(space.digest(d, os.path.join(full, "tone.wav")) == source_digest, "the failed save changed the source on the full disk")
    check(space.names(d, full) == ["filler", "tone.wav"], "the full disk holds %s after the failed save" % space.names(d, full))

    # The read-only folder: Save As into it.
    d.s.activate(d.main)
    before = d.menu_command("File", "a")
    after = save(d, before, os.path.join(readonly, "copy.wav"))
    expect_message(d, after, "copy.wav", "Read-only file system", shot="read_only_message")
    check(space.names(d, readonly) == [], "the read-only folder holds %s" % space.names(d, readonly))

    # Still modified: saved elsewhere, where there is room.
    d.s.activate(d.main)
    before = d.menu_command("File", "a")
    save(d, before, elsewhere)
    d.s.wait_window(r"saved_elsewhere\.wav - Quillon$", 30)
    d.s.shot("saved_elsewhere")
    codec, rate, channels, duration = probe(elsewhere)
    check((codec, rate, channels) == ("pcm_s16le", 44100, 2), "the file saved elsewhere is %s %d Hz %d channels" % (codec, rate, channels))
    check(duration < 3.9, "the file saved elsewhere lasts %.2f s: the deletion is missing" % duration)
    check(space.digest(d, os.path.join(full, "tone.wav")) == source_digest, "the source changed")
    d.exit_program("Return")


class BatchNamespace(Namespace):
    """The program in a mount namespace where `full` is a small tmpfs holding copies of the source
    named `names` and room for a little over two more: the first converted file (its audio, then
    the copy that carries its tags) fits, the second does not."""

    SCRIPT = r"""
set -e
base=$1; size=$2; fill=$3; names=$4; shift 4
mount -t tmpfs -o size=$size quillon-full "$base/full"
for name in $names; do cp "$base/tone.wav" "$base/full/$name"; done
head -c "$fill" /dev/zero > "$base/full/filler"
exec "$@"
"""

    def __init__(self, base, source, copies):
        super().__init__(base, source)
        self.copies = copies

    def argv(self, exe, args):
        size = 1024 * 1024 * ((len(self.copies) + 4) * self.size // (1024 * 1024) + 2)
        fill = size - (len(self.copies) + 2) * self.size - self.size // 5
        return ["unshare", "--mount", "--propagation", "private", "sh", "-c", self.SCRIPT, "sh",
                self.base, str(size), str(fill), " ".join(self.copies), exe] + args


def full_disk_batch(run):
    """A batch onto a disk that fills after its first file: the run stops at the file the disk
    refuses with the system's reason, says how many files were and were not converted, and the
    wizard stays on its first step holding the files not converted; no partial output is left."""
    d, exe, work, tone = run.d, run.exe, run.work, run.tone
    if not Namespace.available():
        d.s.notes.append("no mount namespace here: the batch onto a full disk was left out")
        return
    # Settings of its own: the batch keeps the source's format and folder, as on a first start.
    env = dict(fault_env(run), XDG_CONFIG_HOME=os.path.join(run.env["HOME"], ".config-full-batch"))
    os.makedirs(env["XDG_CONFIG_HOME"], mode=0o700, exist_ok=True)
    names = ["b1.wav", "b2.wav", "b3.wav", "b4.wav"]
    space = BatchNamespace(os.path.join(work, "batch-faults"), tone, names)
    full = os.path.join(space.base, "full")
    # Opened with a file, the program shows no welcome window over the main one.
    d.start("unshare", env, space.argv(exe, [os.path.join(full, names[0])])[1:], r"b1\.wav - \[ PCM, 16 bits")
    d.wait_splash_closed()
    wizard = input_steps.open_batch_converter(d)
    input_steps.add_files_by_mouse(d, wizard, full, names)
    input_steps.next_by_mouse(d, wizard, "after the files were added")
    input_steps.next_by_mouse(d, wizard, "to the output step")
    d.s.shot("full_batch_output_step")

    before = d.s.visible_windows()
    input_steps.click_in(d, wizard, input_steps.NEXT)  # Finish
    text = expect_message(d, before, "No space left on device", shot="full_batch_reason")
    check("b2(1).wav" in text and ".part" not in text, "the message does not name the output refused: %r" % text)
    summary = expect_message(d, before, "Encoding stopped. 1 file(s) encoded, 3 file(s) not been encoded.",
                             shot="full_batch_summary")
    d.s.notes.append("the batch onto a full disk said: %r, then %r" % (text, summary))
    d.s.wait_still(wizard, "the wizard after the run")
    d.s.shot("full_batch_back_at_step_one")
    check(wizard in d.s.visible_windows(), "the batch window closed after the run stopped")
    check(space.names(d, full) == sorted(["b1(1).wav", "filler"] + names),
          "the full disk holds %s after the batch" % space.names(d, full))
    d.s.activate(wizard)
    d.s.key("Escape")
    d.s.wait_gone(wizard)
    d.exit_program("Return")


def killed_save(run):
    """The program killed while it saves an hour-long document over its own source: the source is
    intact; the next start, opening it again, removes the temporary file the save left."""
    d, exe, env, work = run.d, run.exe, fault_env(run), run.work
    hour = os.path.join(work, "hour.wav")
    subprocess.run(["sox", "-n", "-r", "8000", "-c", "1", "-b", "16", hour, "synth", "3600", "sine", "300", "vol", "0.3"],
                   check=True)
    source_digest = digest(hour)
    d.start(exe, env, [hour], r"hour\.wav - \[ PCM, 16 bits")
    select_and_delete(d)
    d.s.activate(d.main)
    before = d.s.visible_windows()
    d.s.key("ctrl+s")
    settings = new_window(d, before)
    d.s.activate(settings)
    # The save is watched as it goes: the keys' sender does not wait for the program to be done.
    d.s.key("Return", settle=False)
    d.s.wait_for(lambda: [name for name in os.listdir(work) if name.startswith(".hour.wav.") and name.endswith(".part")],
                 "the save's temporary file to appear", 30, 0.005)
    os.kill(d.s.program.pid, signal.SIGKILL)
    d.s.program.wait(timeout=10)
    left = [name for name in os.listdir(work) if name.endswith(".part")]
    check(digest(hour) == source_digest, "the source changed when the program was killed in its save")
    d.s.notes.append("killed the save with %s in the folder" % left)

    d.start(exe, env, [hour], r"hour\.wav - \[ PCM, 16 bits")
    d.s.shot("hour_reopened_after_kill")
    left = [name for name in os.listdir(work) if name.endswith(".part")]
    check(not left, "the temporary files %s are still there after the next start opened the file" % left)
    d.wait_splash_closed()
    d.exit_program("Return")
    os.remove(hour)


def vanished_source(run):
    """The open file truncated, then rewritten with other bytes, by another program: the document
    keeps every sample, plays, edits and saves."""
    d, exe, env, work, tone = run.d, run.exe, fault_env(run), run.work, run.tone
    source = os.path.join(work, "vanishing.wav")
    with open(tone, "rb") as data, open(source, "wb") as out:
        out.write(data.read())
    levels = block_levels(source)
    d.start(exe, env, [source], r"vanishing\.wav - \[ PCM, 16 bits")
    with open(source, "r+b") as other:
        other.truncate(100)
    with open(source, "wb") as other:
        other.write(bytes(random.Random(3).randrange(256) for _ in range(50000)))
    d.s.activate(d.main)
    d.s.key("F9")
    d.s.key("Escape")
    select_and_delete(d)
    d.s.shot("vanished_source_edited")
    saved = os.path.join(work, "kept.wav")
    before = d.menu_command("File", "a")
    save(d, before, saved)
    d.s.wait_window(r"kept\.wav - Quillon$", 30)
    _, _, _, duration = probe(saved)
    check(1.0 < duration < 3.95, "the document saved after its file was rewritten lasts %.2f s" % duration)
    kept = block_levels(saved)
    check(kept[:20] == levels[:20], "the start of the saved document differs from the file as it was opened")
    d.exit_program("Return")


# The settings files a start reads, and the status bars at the foot of the main window (their
# height, and where the first one's hint panel starts, which shows whatever hint is current).
SETTINGS_FILES = ("system.dat", "MRUList.dat", "Shortcut.dat", "Favorite.dat")
STATUS_BARS_HEIGHT = 40
HINT_PANEL_LEFT = 530


def own_home(run, name):
    """The program's environment with a home of its own, so that the settings made unusable here
    are no other step's; returns it and the settings folder in it."""
    home = os.path.join(run.work, name)
    env = dict(run.env, HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"),
               XDG_DATA_HOME=os.path.join(home, ".local/share"), XDG_CACHE_HOME=os.path.join(home, ".cache"),
               TMPDIR=os.path.join(home, "tmp"))
    for folder in ("XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "TMPDIR"):
        os.makedirs(env[folder], exist_ok=True)
    return env, os.path.join(env["XDG_CONFIG_HOME"], "Quillon")


def settings_listing(settings):
    """The settings files a start reads, with their digests (folders by name); the bar layout's
    file beside them is the toolbars' business."""
    return {name: entry for name, entry in listing(settings).items() if name.split(os.sep)[0] in SETTINGS_FILES}


def status_bars(d):
    """The pixels of the two status bars but the first one's hint panel."""
    x, y, width, height = d.s.geometry(d.main)
    top = y + height - STATUS_BARS_HEIGHT
    first = STATUS_BARS_HEIGHT // 2
    return (d.s.screen.read(x, top, HINT_PANEL_LEFT, first),
            d.s.screen.read(x, top + first, width, STATUS_BARS_HEIGHT - first))


def close_welcome(d):
    welcome = d.s.wait_window(r"^Welcome", 20)
    d.wait_splash_closed()
    d.s.activate(welcome)
    d.s.key("Escape")
    d.s.wait_gone(welcome)
    d.wait_drawn("the main window without a document")


def normal_start(d, exe, env, settings):
    """A start and exit that make the settings files, with one recent file; returns the status
    bars as a normal start shows them."""
    d.start(exe, env, [], MAIN_TITLE)
    close_welcome(d)
    shown = status_bars(d)
    d.exit_program("Return")
    with open(os.path.join(settings, "MRUList.dat"), "w") as recent:
        recent.write("/music/song.wav\r\n")
    return shown


def exit_answering_yes(d):
    """File > Exit, and Yes to its question; gives the windows shown besides the question, against
    which the message that follows is found."""
    d.menu_command("File", "x")
    question = d.s.wait_window(r"^Quillon$", 20)
    d.s.activate(question)
    after = [w for w in d.s.visible_windows() if w != question]
    d.s.key("Return")
    d.s.wait_gone(question)
    return after


def unreadable_settings(run):
    """Every settings file a start reads made unreadable (a folder in its place, which stops root
    as well; without root, read permission taken away): one message names each file and the
    system's reason, and after it the window is built whole, its status bars as a normal start
    shows them. The exit that follows says once that the settings could not be saved, and ends
    the program; nothing is written over the files it could not read."""
    d, exe = run.d, run.exe
    env, settings = own_home(run, "unreadable-home")
    shown = normal_start(d, exe, env, settings)
    as_root = os.geteuid() == 0
    for name in SETTINGS_FILES:
        path = os.path.join(settings, name)
        if as_root:
            os.remove(path)
            os.makedirs(path)
        else:
            os.chmod(path, 0)
    reason = "It is a folder." if as_root else "Permission denied"
    before_all = settings_listing(settings)

    d.starts += 1
    d.s.start_program([exe], env, "run-%d.log" % d.starts)
    box = d.s.wait_window(r"^Quillon$", 30)
    d.s.wait_still(box, "the message about the settings")
    d.s.shot("unreadable_settings_message")
    text = message_text(d, box)
    for name in SETTINGS_FILES:
        check(os.path.join(settings, name) in text, "the message does not name %s: %r" % (name, text))
    check(text.count(reason) == len(SETTINGS_FILES), "the message does not give '%s' for each file: %r" % (reason, text))
    d.s.key("Return")
    d.s.wait_gone(box)
    d.main = d.s.wait_window(MAIN_TITLE, 30)
    close_welcome(d)
    d.s.shot("unreadable_settings_window")
    check([w for w in d.s.visible_windows() if d.s.window_name(w) == "Quillon"] == [],
          "a second message came up after the settings' one")
    check(status_bars(d) == shown, "the status bars differ from a normal start's: the window is not built whole")

    after = exit_answering_yes(d)
    expect_message(d, after, "The settings could not be saved", os.path.join(settings, "system.dat"),
                   shot="unreadable_settings_exit_message")
    code = d.s.wait_program_exit(30)
    check(code == 0, "the program ended with code %d" % code)
    after_all = settings_listing(settings)
    check(after_all == before_all, "the exit wrote over settings files it could not read: %s, was %s" % (after_all, before_all))
    for name in SETTINGS_FILES:
        path = os.path.join(settings, name)
        if not as_root:
            os.chmod(path, 0o600)
    run.results["unreadable settings"] = "one message, whole window, exit ends"


class ReadOnlySettings:
    """The program in a mount namespace of its own where its settings folder is mounted read-only,
    which stops root as well; without root and without namespaces, write permission is taken from
    the folder and its files instead."""

    SCRIPT = r"""
set -e
folder=$1; shift
mount --bind "$folder" "$folder"
mount -o remount,bind,ro "$folder"
exec "$@"
"""

    def __init__(self, settings):
        self.settings = settings
        self.namespace = Namespace.available()
        self.reason = "Read-only file system" if self.namespace else "Permission denied"

    def usable(self):
        return self.namespace or os.geteuid() != 0

    def start(self, d, exe, env):
        if self.namespace:
            argv = ["--mount", "--propagation", "private", "sh", "-c", self.SCRIPT, "sh", self.settings, exe]
            return d.start("unshare", env, argv, MAIN_TITLE)
        os.chmod(self.settings, 0o500)
        for name in os.listdir(self.settings):
            os.chmod(os.path.join(self.settings, name), 0o400)
        return d.start(exe, env, [], MAIN_TITLE)

    def restore(self):
        if not self.namespace:
            os.chmod(self.settings, 0o700)


def unwritable_settings_exit(run):
    """Exit with settings that cannot be written ends the program: the start with readable
    settings in a folder that cannot be written is a normal one; File > Exit and Yes bring up one
    message that the settings could not be saved, naming the file and the reason, and after it
    the program ends. The files are as they were."""
    d, exe = run.d, run.exe
    env, settings = own_home(run, "read-only-home")
    normal_start(d, exe, env, settings)
    folder = ReadOnlySettings(settings)
    if not folder.usable():
        d.s.notes.append("no mount namespace here and root writes anywhere: the exit with settings that cannot be written was left out")
        return
    before_all = settings_listing(settings)
    folder.start(d, exe, env)
    try:
        close_welcome(d)
        check([w for w in d.s.visible_windows() if d.s.window_name(w) == "Quillon"] == [],
              "a start with readable settings in a read-only folder brought up a message")
        after = exit_answering_yes(d)
        expect_message(d, after, "The settings could not be saved", os.path.join(settings, "system.dat"),
                       folder.reason, shot="unwritable_settings_exit_message")
        code = d.s.wait_program_exit(30)
        check(code == 0, "the program ended with code %d" % code)
    finally:
        folder.restore()
    check(settings_listing(settings) == before_all, "the settings files changed though they could not be written")
    run.results["unwritable settings"] = "one message, exit ends"


def fault_env(run):
    """The program's environment with a temporary folder inside the run's home."""
    env = dict(run.env, TMPDIR=os.path.join(run.env["HOME"], "tmp"))
    os.makedirs(env["TMPDIR"], exist_ok=True)
    return env


# (what the step is called in a failure, the function that takes the run), in the order they run
SCENARIOS = [
    ("open damaged files", damaged_files),
    ("save onto a full disk and into a read-only folder", save_faults),
    ("keep a document whose file another program rewrites", vanished_source),
    ("kill the program while it saves an hour over its source", killed_save),
    ("start with settings files that cannot be read", unreadable_settings),
    ("Exit with settings that cannot be written ends the program", unwritable_settings_exit),
    ("a batch onto a disk that fills stops with the reason and a summary", full_disk_batch),
]
