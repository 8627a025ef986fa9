"""Files whose contents a save or an open could get wrong without a word, as a user meets them: a
6-channel WAV saved with Ctrl+S in the stored stereo format keeps what all six channels held, and an
Ogg file whose stretch of pages repeats opens with a note that says so.

Each function takes the run of quillon_e2e.py (`Run`) and is listed in its `main()`.
"""

import os
import subprocess

from audio_checks import RATE, check, probe, tone_levels
from fault_steps import MAIN_TITLE, expect_message, save, select_and_delete

# A tone a channel, each a multiple of 2 Hz so that half a second holds whole cycles of it.
SIX_TONES = [300, 500, 700, 1100, 1300, 1700]


def make_six_channels(path):
    """Two seconds of 16-bit 44,100 Hz WAV, one tone of SIX_TONES in each of its six channels."""
    sources = "".join("sine=frequency=%d:sample_rate=%d:duration=2[c%d];" % (hz, RATE, i)
                      for i, hz in enumerate(SIX_TONES))
    inputs = "".join("[c%d]" % i for i in range(len(SIX_TONES)))
    subprocess.run(
        ["ffmpeg", "-v", "error", "-y", "-filter_complex",
         sources + inputs + "amerge=inputs=%d" % len(SIX_TONES), "-c:a", "pcm_s16le", path],
        check=True,
    )


def six_channels_saved_as_stereo(run):
    """A 6-channel WAV, a stretch deleted, Ctrl+S and Return in the WAV settings, which hold the
    stored stereo format: the file is now stereo and holds every one of the six tones, not only
    the first two channels'."""
    d = run.d
    six = os.path.join(run.work, "six.wav")
    make_six_channels(six)
    source = tone_levels(six, 6, SIX_TONES)
    run.start([six], r"six\.wav - \[ PCM.* - Quillon$")
    select_and_delete(d)
    d.s.activate(d.main)
    before = d.s.visible_windows()
    d.s.key("ctrl+s")
    save(d, before)
    d.s.wait_for(lambda: d.s.idle() and probe(six)[2] == 2, "the save to make six.wav stereo", 30, 0.2)
    d.s.shot("six_channels_saved_as_stereo")
    saved = tone_levels(six, 2, SIX_TONES)
    for index, hz in enumerate(SIX_TONES):
        held = sum(saved[channel][index] ** 2 for channel in range(2))
        own = source[index][index] ** 2
        # The first two channels keep a third of their level, the four others a sixth on each
        # side; a channel left out holds nothing.
        check(held > 0.03 * own, "the stereo file holds %.1f %% of channel %d's %d Hz tone's energy"
              % (100 * held / own, index + 1, hz))
    d.exit_program("Return")
    run.results["six channels as stereo"] = "all six tones kept"


def ogg_with_repeated_pages(run, path):
    """The tone as Ogg Vorbis with its first two pages of audio copied again right after themselves."""
    whole = path + ".whole.ogg"
    subprocess.run(["ffmpeg", "-v", "error", "-y", "-i", run.tone, "-c:a", "libvorbis", "-q:a", "4", whole],
                   check=True)
    with open(whole, "rb") as source:
        data = source.read()
    os.remove(whole)
    pages = []
    at = data.find(b"OggS")
    while at >= 0:
        pages.append(at)
        at = data.find(b"OggS", at + 1)
    check(len(pages) >= 5, "the encoded tone has only %d pages" % len(pages))
    # The two pages of headers stay as they are.
    first, end = pages[2], pages[4]
    with open(path, "wb") as out:
        out.write(data[:end] + data[first:end] + data[end:])


def repeated_ogg_pages_noted(run):
    """An Ogg file whose stretch of pages repeats, from the command line: a note names the file and
    says its pages go back and hold more audio than its last page declares; what it holds opens."""
    d = run.d
    repeated = os.path.join(run.work, "repeated.ogg")
    ogg_with_repeated_pages(run, repeated)
    run.start([repeated], MAIN_TITLE)
    text = expect_message(d, [d.main], "repeated.ogg", "pages go back", "more audio than its last page declares",
                          shot="repeated_ogg_pages_note")
    check("has been opened" in text, "the note does not say what was opened: %r" % text)
    d.s.wait_window(r"repeated\.ogg - \[ ", 20)
    d.wait_splash_closed()
    d.exit_program("Return")
    run.results["repeated Ogg pages"] = "noted"


SCENARIOS = [
    ("a 6-channel file saved as stereo holds all six", six_channels_saved_as_stereo),
    ("an Ogg file whose pages repeat opens with a note", repeated_ogg_pages_noted),
]
