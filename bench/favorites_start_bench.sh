#!/bin/bash
# The program's start with a "Favorite.dat" of 16,000 favourites against its start with the
# default ones, each to the main window painted and the program asleep (favorites_start_bench.py).
# Builds the program in Release unless QUILLON_EXE names one.
#
#   bench/favorites_start_bench.sh [scratch-folder] [favourites]
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
WORK=${1:-$(mktemp -d /tmp/favorites_start_bench.XXXXXX)}
BUILD=${BUILD_DIR:-$ROOT/build/bench-release}
mkdir -p "$WORK"

if [ -z "${QUILLON_EXE:-}" ]; then
    cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUILLON_BUILD_BENCH=ON \
          -DQUILLON_BUILD_TESTS=OFF > "$WORK/cmake.log"
    ninja -C "$BUILD" -j2 quillon > "$WORK/build.log"
    QUILLON_EXE=$BUILD/app/quillon
fi
python3 "$ROOT/bench/favorites_start_bench.py" "$QUILLON_EXE" "$WORK" "${2:-16000}"
