"""What the end-to-end run checks in the files the program writes: their streams (ffprobe), their
samples against the source (decoded by ffmpeg, compared in plain Python), and the settings files."""

import array
import json
import math
import operator
import subprocess

from x_session import TestFailure

RATE = 44100
BLOCK = RATE // 100  # 10 ms, in frames


def check(condition, message):
    if not condition:
        raise TestFailure(message)


def make_tone(path, seconds):
    subprocess.run(
        ["ffmpeg", "-v", "error", "-y", "-f", "lavfi", "-i",
         "sine=frequency=440:sample_rate=%d:duration=%d" % (RATE, seconds),
         "-ac", "2", "-c:a", "pcm_s16le", path],
        check=True,
    )


def probe(path):
    """(codec, sample rate, channels, duration in seconds) of the file's first audio stream."""
    out = subprocess.run(
        ["ffprobe", "-v", "error", "-select_streams", "a:0",
         "-show_entries", "stream=codec_name,sample_rate,channels:format=duration", "-of", "json", path],
        stdout=subprocess.PIPE, check=True, text=True,
    ).stdout
    data = json.loads(out)
    check(data.get("streams"), "%s has no audio stream" % path)
    stream = data["streams"][0]
    return stream["codec_name"], int(stream["sample_rate"]), int(stream["channels"]), float(data["format"]["duration"])


def block_levels(path):
    """The RMS level of each 10 ms block of the file, both channels together."""
    raw = subprocess.run(
        ["ffmpeg", "-v", "error", "-i", path, "-f", "s16le", "-ac", "2", "-ar", str(RATE), "-"],
        stdout=subprocess.PIPE, check=True,
    ).stdout
    samples = array.array("h")
    samples.frombytes(raw[: len(raw) // 2 * 2])
    step = BLOCK * 2
    levels = []
    for start in range(0, len(samples) - step + 1, step):
        block = samples[start:start + step]
        levels.append(math.sqrt(sum(map(operator.mul, block, block)) / step))
    return levels


def scaled_stretch(source_levels, levels, gain, tolerance=0.08):
    """The blocks (first, end) where `levels` is `gain` times the source, the rest unchanged.

    Lossy coding changes every level a little and blurs the edges of the stretch, so blocks near
    an edge may be either; every other block must be one or the other, and the scaled blocks
    must be one run."""
    count = min(len(source_levels), len(levels))
    kinds = []
    for i in range(count):
        if source_levels[i] < 100:
            kinds.append("?")
            continue
        ratio = levels[i] / source_levels[i]
        kinds.append("s" if abs(ratio - gain) < tolerance else "u" if abs(ratio - 1) < tolerance else "?")
    scaled = [i for i, kind in enumerate(kinds) if kind == "s"]
    check(scaled, "no stretch at %.2f of the source's level" % gain)
    first, last = scaled[0], scaled[-1]
    stray = [i for i in range(first, last + 1) if kinds[i] == "u"]
    check(not stray, "the scaled stretch %.2f-%.2f s holds unchanged blocks at %s" % (
        first / 100, (last + 1) / 100, [i / 100 for i in stray[:5]]))
    unsure = [i for i, kind in enumerate(kinds) if kind == "?" and not (first - 3 <= i <= last + 3)]
    # The coder's own start and end blocks are left out.
    unsure = [i for i in unsure if 3 <= i < count - 3]
    check(not unsure, "blocks at %s s are neither the source nor scaled by %.2f" % ([i / 100 for i in unsure[:5]], gain))
    return first, last + 1


def read_ini(path):
    """{section: {key: value}} of a settings file (keys as written)."""
    sections = {}
    current = sections.setdefault("", {})
    with open(path, encoding="utf-8", errors="replace") as text:
        for line in text:
            line = line.strip()
            if line.startswith("[") and line.endswith("]"):
                current = sections.setdefault(line[1:-1], {})
            elif "=" in line:
                key, value = line.split("=", 1)
                current[key] = value
    return sections


def read_lines(path):
    with open(path, encoding="utf-8", errors="replace") as text:
        return [line.rstrip("\r\n") for line in text if line.strip()]


def tone_levels(path, channels, frequencies, seconds=0.5):
    """The amplitude (in 16-bit steps) of each of `frequencies` (Hz) in each channel of the file's
    first `seconds`, decoded as `channels` channels at RATE: one list a channel. The window holds
    whole cycles of every frequency that is a multiple of 1 / `seconds` Hz."""
    count = int(RATE * seconds)
    raw = subprocess.run(
        ["ffmpeg", "-v", "error", "-i", path, "-t", str(seconds), "-f", "s16le", "-ac", str(channels),
         "-ar", str(RATE), "-"],
        stdout=subprocess.PIPE, check=True,
    ).stdout
    samples = array.array("h")
    samples.frombytes(raw[: len(raw) // 2 * 2])
    check(len(samples) >= count * channels, "%s holds less than %.2f s" % (path, seconds))
    levels = []
    for channel in range(channels):
        values = samples[channel:count * channels:channels]
        row = []
        for frequency in frequencies:
            # Goertzel's recurrence for the one frequency.
            coefficient = 2 * math.cos(2 * math.pi * frequency / RATE)
            before, older = 0.0, 0.0
            for value in values:
                before, older = value + coefficient * before - older, before
            power = before * before + older * older - coefficient * before * older
            row.append(2 * math.sqrt(max(power, 0.0)) / count)
        levels.append(row)
    return levels
