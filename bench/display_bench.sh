#!/bin/bash
# Speed of the editor control's waveform display: repaint, scrolling and zooming of one hour of
# 44.1 kHz stereo at a 1280-pixel width (and of one minute, to show that the cost follows the
# width and not the document's length), the spectral view of a 10 s range, and the memory of the
# display summaries. Each figure is a median in wall-clock milliseconds, with the thread's CPU time
# beside it (the _cpu lines), which a crowded machine disturbs far less. Builds the driver in
# Release and makes the files in a scratch folder.
#
#   bench/display_bench.sh [scratch-folder] [width]
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
WORK=${1:-$(mktemp -d /tmp/display_bench.XXXXXX)}
WIDTH=${2:-1280}
BUILD=${BUILD_DIR:-$ROOT/build/bench-release}
mkdir -p "$WORK"

cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUILLON_BUILD_BENCH=ON \
      -DQUILLON_BUILD_TESTS=OFF > "$WORK/cmake.log"
ninja -C "$BUILD" -j4 display_bench > "$WORK/build.log"

# Sine tones, as the engine benchmark uses.
[ -f "$WORK/minute.wav" ] || ffmpeg -v error -y -f lavfi -i "sine=frequency=440:duration=60:sample_rate=44100" \
    -ac 2 "$WORK/minute.wav"
[ -f "$WORK/hour.wav" ] || ffmpeg -v error -y -f lavfi -i "sine=frequency=440:duration=3600:sample_rate=44100" \
    -ac 2 "$WORK/hour.wav"

echo "load: $(uptime)"
echo "targets: repaint, scroll and zoom < 16 ms at any zoom; the hour's full-view repaint <= 1.2 x"
echo "the minute's; spectral 10 s < 100 ms; summaries < 2 %"
# One file after the other (side by side, the hour's opening and the minute's timing would share
# the memory bandwidth and caches, and the ratio would measure that), each RUNS times in turn; a
# figure is the median of the runs' medians, as one run on a shared machine may land on a busier
# core than the next.
RUNS=${RUNS:-3}
for f in minute hour; do : > "$WORK/$f.runs"; done
for ((i = 0; i < RUNS; ++i)); do
    for f in minute hour; do
        QT_QPA_PLATFORM=offscreen "$BUILD/bench/display_bench" "$WORK/$f.wav" "$WIDTH" >> "$WORK/$f.runs"
    done
done
median() {
    sort -k1,1 -k2,2g "$1" |
        awk '{ v[$1] = v[$1] " " $2; n[$1]++ }
             END { for (k in v) { split(substr(v[k], 2), a, " "); print k, a[int((n[k] + 1) / 2)] } }' |
        sort
}
join <(median "$WORK/minute.runs") <(median "$WORK/hour.runs") |
    awk 'BEGIN { printf "  %-28s %12s %12s %12s  %s\n", "figure", "one minute", "one hour", "hour/minute", "target" }
         { target = "< 16 ms"
           if ($1 ~ /_cpu$/) target = "(cpu)"
           if ($1 == "repaint_full" || $1 == "repaint_full_new") target = "< 16 ms; hour/minute <= 1.2"
           if ($1 == "frames" || $1 == "wave_width" || $1 == "summary_bytes" || $1 ~ /_faults$/) target = "-"
           if ($1 ~ /^spectral/) target = "< 100 ms"
           if ($1 ~ /ratio/) target = "< 2 (%)"
           printf "  %-28s %12s %12s %12.2f  %s\n", $1, $2, $3, ($2 > 0 ? $3 / $2 : 0), target }'
echo "load: $(uptime)"
