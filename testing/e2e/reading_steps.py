"""A damaged file read where the program reads files besides File > Open, as a user meets it: an
MP3 with one broken frame inserted at the end of a document by Edit > Insert File > At End, which
reads what it can and says what it left out, as Open does; and a batch of that MP3, a file that is
no audio at all and a clean WAV, converted by mouse, which converts the two it can read, reports
the one it cannot and goes on past it, and ends with the count of files not converted, leaving no
partial output behind.

Each function takes the run of quillon_e2e.py (`Run`) and is listed in its `main()`.
"""

import os
import random
import shutil
import subprocess

from audio_checks import check
from fault_steps import message_text, new_window
import input_steps
import program_steps
import window_steps
import wm_steps

# The Edit menu's Insert File entry: Undo, Redo, -, Cut, Copy, Copy to New, Paste, Paste Mix, Mix
# File, Delete, -, Trim, Trim Start, Trim End, Silence Select Region, Repeat Loop, -, Insert Silence
# above it.
INSERT_FILE_ENTRY = (15, 3)
# Its sub-menu's third entry, At End.
AT_END = 2
# MPEG-1 Layer III bit rates (kbit/s) by index, and sample rates (Hz).
BIT_RATES = [0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320]
SAMPLE_RATES = [44100, 48000, 32000]


def frame_offsets(data):
    """Where the frames of an MPEG-1 Layer III stream begin, after an ID3v2 tag if there is one."""
    at = 0
    if data[:3] == b"ID3":
        size = data[6:10]
        at = 10 + ((size[0] << 21) | (size[1] << 14) | (size[2] << 7) | size[3])
    offsets = []
    while at + 4 <= len(data) and data[at] == 0xFF and (data[at + 1] & 0xFE) == 0xFA:
        rate = BIT_RATES[data[at + 2] >> 4] * 1000
        frequency = SAMPLE_RATES[(data[at + 2] >> 2) & 3]
        padding = (data[at + 2] >> 1) & 1
        if rate == 0:
            break
        offsets.append(at)
        at += 144 * rate // frequency + padding
    return offsets


def mp3_with_a_broken_frame(run, path):
    """The tone as a 128 kbit/s MP3 whose frame in the middle has its header's first byte zeroed."""
    whole = path + ".whole.mp3"
    subprocess.run(["ffmpeg", "-v", "error", "-y", "-i", run.tone, "-c:a", "libmp3lame", "-b:a", "128k", whole],
                   check=True)
    with open(whole, "rb") as source:
        data = bytearray(source.read())
    offsets = frame_offsets(data)
    check(len(offsets) > 20, "the encoded tone has %d frames that could be walked" % len(offsets))
    data[offsets[len(offsets) // 2]] = 0
    with open(path, "wb") as out:
        out.write(data)
    os.remove(whole)


def messages_until(d, before, last, shot):
    """Closes with Return each message box the program brings up, in turn, until one holds `last`;
    gives their texts in order."""
    texts = []
    while True:
        box = new_window(d, before, 120, "Quillon")
        text = message_text(d, box)
        texts.append(text)
        if len(texts) == 1:
            d.s.shot(shot)
        d.s.key("Return")
        d.s.wait_gone(box)
        if last in text:
            return texts
        check(len(texts) < 10, "the program brought up %d messages: %r" % (len(texts), texts))


def insert_file_reads_a_damaged_mp3(run):
    """Edit > Insert File > At End by mouse, the MP3 with a broken frame chosen: a message names the
    file as damaged with what was left out, and the document grows by what the file holds."""
    d = run.d
    damaged = os.path.join(run.work, "one-bad-frame.mp3")
    mp3_with_a_broken_frame(run, damaged)
    window_steps.open_copy(run, "insert-into.wav")
    shown = program_steps.status_bars(d)
    before, menu = program_steps.click_full_menu_entry(d, program_steps.EDIT_MENU, INSERT_FILE_ENTRY,
                                                       opens_submenu=True)
    submenu = wm_steps.menu_after(d, before + [menu])
    d.s.wait_still(submenu, "the Insert File sub-menu")
    d.s.shot("insert_file_submenu")
    sx, sy, _, _ = d.s.geometry(submenu)
    entry_height = window_steps.MENU_ENTRY_HEIGHT
    d.s.click(sx + 40, sy + 2 + entry_height // 2 + entry_height * AT_END)
    chooser = d.dialog(r"^Open", before, input_steps.OPEN_SIZE)
    d.s.type_text(damaged)
    opened = d.s.visible_windows()
    d.s.key("Return")
    d.s.wait_gone(chooser)
    texts = messages_until(d, opened, "one-bad-frame.mp3", "damaged_mp3_inserted")
    check("is damaged" in texts[-1] and "left out" in texts[-1],
          "the message after the insert does not say what was left out: %r" % texts[-1])
    d.wait_drawn("the document with the file inserted")
    check(program_steps.status_bars(d) != shown, "the status bars show the same length after the insert")
    d.s.shot("damaged_mp3_inserted_at_the_end")
    d.exit_program("n")
    run.results["insert file of a damaged MP3"] = "inserted with its note"


def batch_goes_on_past_a_damaged_file(run):
    """In the batch converter, by mouse: the MP3 with a broken frame, a file of noise named .mp3 and
    a clean WAV, no command, each file's own format in its own folder. The MP3 is converted with a
    note of what was left out, the noise is reported and the run goes on, the WAV is converted, and
    the run ends by counting the one file not converted; the folder holds the two outputs and
    nothing half written."""
    d = run.d
    folder = os.path.join(run.work, "batch")
    os.makedirs(folder)
    mp3_with_a_broken_frame(run, os.path.join(folder, "a-bad-frame.mp3"))
    with open(os.path.join(folder, "b-noise.mp3"), "wb") as noise:
        noise.write(bytes(random.Random(11).randrange(256) for _ in range(20000)))
    shutil.copyfile(run.tone, os.path.join(folder, "c-clean.wav"))
    names = sorted(os.listdir(folder))
    window_steps.open_tone(run)
    wizard = input_steps.open_batch_converter(d)
    input_steps.add_files_by_mouse(d, wizard, folder, names)
    d.s.shot("batch_three_files")
    input_steps.next_by_mouse(d, wizard, "after the files were added")
    input_steps.next_by_mouse(d, wizard, "with no command")
    before = d.s.visible_windows()
    input_steps.click_in(d, wizard, input_steps.NEXT)
    texts = messages_until(d, before, "Encoding finished.", "batch_first_message")
    d.s.shot("batch_finished")
    joined = "\n".join(texts)
    check("a-bad-frame.mp3" in joined and "left out" in joined,
          "no message said what was left out of the MP3 with a broken frame: %r" % texts)
    check("b-noise.mp3" in joined and "Something wasn't as expected" in joined,
          "the noise file was not reported as failed: %r" % texts)
    check("Encoding finished. 1 file(s) not been encoded." in texts[-1],
          "the run did not end by counting the one file not converted: %r" % texts[-1])
    now = sorted(os.listdir(folder))
    made = [name for name in now if name not in names]
    check(not [name for name in now if name.endswith(".part")], "a half-written file is left: %s" % now)
    check(any(name.startswith("a-bad-frame") and name.endswith(".mp3") for name in made)
          and any(name.startswith("c-clean") and name.endswith(".wav") for name in made)
          and not any(name.startswith("b-noise") for name in made),
          "the batch made %s, not one MP3 and one WAV" % made)
    d.s.activate(wizard)
    d.s.key("Escape")
    d.s.wait_gone(wizard)
    d.s.stop_program()
    run.results["batch past a damaged file"] = "%d converted, 1 reported" % len(made)


SCENARIOS = [
    ("Insert File reads a damaged MP3 as Open does", insert_file_reads_a_damaged_mp3),
    ("a batch goes on past a file it cannot read", batch_goes_on_past_a_damaged_file),
]
