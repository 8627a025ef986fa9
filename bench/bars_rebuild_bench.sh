#!/bin/bash
# How much of the bar library one changed painter header recompiles: builds the library in its own
# normal build folder (build/dev, configured if missing), touches the header and times the rebuild of
# ui_bars alone, with the compiler cache off for it so that each recompiled file is really compiled. Prints the files recompiled, the CPU and wall time,
# and the machine's load. Run it twice and give both runs.
#
#   bench/bars_rebuild_bench.sh [header] [jobs]      (default: ui/bars/painters/office11_painter.h, 8)
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
HEADER=${1:-ui/bars/painters/office11_painter.h}
JOBS=${2:-8}
BUILD=$ROOT/build/dev

cd "$ROOT"
[ -f "$BUILD/build.ninja" ] || cmake --preset dev > /dev/null
ninja -C "$BUILD" -j"$JOBS" ui_bars > /dev/null
touch "$ROOT/$HEADER"
export CCACHE_DISABLE=1
echo "load before: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) CPUs"
LOG=$(mktemp)
/usr/bin/time -f "cpu %U s user + %S s system, wall %e s" -o "$LOG.time" \
    ninja -C "$BUILD" -j"$JOBS" ui_bars > "$LOG"
echo "header: $HEADER"
echo "files recompiled: $(grep -c 'Building CXX' "$LOG" || true)"
cat "$LOG.time"
rm -f "$LOG" "$LOG.time"
