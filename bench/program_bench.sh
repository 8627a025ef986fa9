#!/bin/bash
# The program's own speed: the real executable under a virtual X display, timed from outside and
# by its own timing lines (QUILLON_PAINT_TIMES, app/start/paint_times.h). Prints every figure beside
# its target: the main window after the splash, a one-hour WAV from the start to its painted
# waveform against ffmpeg's decode, the waveform's repaint at full view and at about one second,
# and the memory with the hour open. Builds the program in Release unless QUILLON_EXE names one.
#
# With "favorites" after the folder it times the start with a large "Favorite.dat" instead
# (favorites_start_bench.py; of 16,000 favourites unless a number follows, or "limit": as many
# of the smallest as fit under the 64 MB a settings file may hold).
#
#   bench/program_bench.sh [scratch-folder] [favorites [count | limit]]
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
WORK=${1:-$(mktemp -d /tmp/program_bench.XXXXXX)}
BUILD=${BUILD_DIR:-$ROOT/build/bench-release}
mkdir -p "$WORK"

if [ -z "${QUILLON_EXE:-}" ]; then
    cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUILLON_BUILD_BENCH=ON \
          -DQUILLON_BUILD_TESTS=OFF > "$WORK/cmake.log"
    ninja -C "$BUILD" -j2 quillon > "$WORK/build.log"
    QUILLON_EXE=$BUILD/app/quillon
fi
if [ "${2:-}" = favorites ]; then
    python3 "$ROOT/bench/favorites_start_bench.py" "$QUILLON_EXE" "$WORK" "${3:-16000}"
else
    python3 "$ROOT/bench/program_bench.py" "$QUILLON_EXE" "$WORK"
fi
