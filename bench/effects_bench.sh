#!/bin/bash
# Speed of every effect against SoX on the same ten-minute 44.1 kHz stereo file, in one run.
# Builds the driver in Release, makes the file in a scratch folder (pink noise under a sweep, as
# 16-bit WAV) and prints, per effect, our time on the whole document in memory (through the
# editor, and the bare processor), SoX's time for `sox in.wav -n <effect>`, and the ratio; then
# the effect and saving as 16-bit WAV against `sox in.wav out.wav <effect>`, and the effect and
# the first second played. Last, an hour faded in and read through in the player's blocks: the
# longest block against the block's time. Each figure is the best of EFFECTS_BENCH_ROUNDS rounds
# (3 unless set; a round goes through every effect), ours and SoX's alike; every save writes a
# new file, ours and SoX's alike, put on the disk and removed untimed. Run it twice on a quiet
# machine and give both runs.
#
#   bench/effects_bench.sh [scratch-folder] [effect-name-filter]
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
WORK=${1:-$(mktemp -d /tmp/effects_bench.XXXXXX)}
FILTER=${2:-}
BUILD=${BUILD_DIR:-$ROOT/build/bench-effects}
mkdir -p "$WORK"

command -v sox > /dev/null || { echo "sox is not installed" >&2; exit 1; }
cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUILLON_BUILD_BENCH=ON \
      -DQUILLON_BUILD_TESTS=OFF > "$WORK/cmake.log"
ninja -C "$BUILD" -j2 effects_bench > "$WORK/build.log"

IN="$WORK/in.wav"
[ -f "$IN" ] || sox -n -r 44100 -c 2 -b 16 "$IN" synth 600 pinknoise synth 600 sine mix 100-8000 vol 0.5
# Warm the page cache so that SoX reads from memory, as our document is.
cat "$IN" > /dev/null

echo "load: $(uptime)"
EFFECTS_BENCH_ROUNDS=${EFFECTS_BENCH_ROUNDS:-3} "$BUILD/bench/effects_bench" "$IN" "$FILTER"
echo "load: $(uptime)"
HOUR="$WORK/hour.wav"
[ -f "$HOUR" ] || sox -n -r 44100 -c 2 -b 16 "$HOUR" synth 3600 pinknoise vol 0.5
cat "$HOUR" > /dev/null
"$BUILD/bench/effects_bench" --play-hour "$HOUR"
echo "load: $(uptime)"
