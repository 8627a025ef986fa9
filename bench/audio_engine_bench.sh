#!/bin/bash
# Speed and memory of the audio engine against ffmpeg on the same files, in one run.
# Makes its own test files (one minute and one hour of 44.1 kHz stereo sine as WAV, the hour also
# as 128 kbit/s MP3) in a scratch folder, builds the driver in Release, and prints each figure
# with its ratio and target. Open and save compare CPU time (user + system, each also shown apart),
# which a busy machine disturbs far less than wall time; edits are wall-clock medians of several
# rounds. The machine's load is printed first: on a crowded machine even CPU time grows.
#
#   bench/audio_engine_bench.sh [scratch-folder]
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
WORK=${1:-$(mktemp -d /tmp/audio_engine_bench.XXXXXX)}
BUILD=${BUILD_DIR:-$ROOT/build/bench-release}
mkdir -p "$WORK"

cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUILLON_BUILD_BENCH=ON \
      -DQUILLON_BUILD_TESTS=OFF > "$WORK/cmake.log"
ninja -C "$BUILD" -j4 audio_engine_bench > "$WORK/build.log"
DRIVER="$BUILD/bench/audio_engine_bench"

make_files() {
    [ -f "$WORK/minute.wav" ] || ffmpeg -v error -y -f lavfi -i "sine=frequency=440:duration=60:sample_rate=44100" \
        -ac 2 "$WORK/minute.wav"
    [ -f "$WORK/hour.wav" ] || ffmpeg -v error -y -f lavfi -i "sine=frequency=440:duration=3600:sample_rate=44100" \
        -ac 2 "$WORK/hour.wav"
    [ -f "$WORK/hour.mp3" ] || ffmpeg -v error -y -i "$WORK/hour.wav" -c:a libmp3lame -b:a 128k "$WORK/hour.mp3"
}
make_files
# Warm the page cache so both sides read from memory.
cat "$WORK/hour.wav" "$WORK/hour.mp3" > /dev/null

# Each side's CPU time as "user system" seconds.
times_of() { # command... -> user and system seconds of the command
    local TIMEFORMAT='%U %S'
    { time "$@" > /dev/null 2>&1; } 2>&1 | awk '{ printf "%.3f %.3f", $1, $2 }'
}
value() { "$DRIVER" "$@" | awk '/_user / {u = $2} /_sys / {s = $2} END {printf "%.3f %.3f", u, s}'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }'; }
report() { # name "our-user our-sys" "their-user their-sys" target
    local ou os fu fs
    read -r ou os <<< "$2"
    read -r fu fs <<< "$3"
    local ours theirs
    ours=$(awk -v a="$ou" -v b="$os" 'BEGIN { printf "%.3f", a + b }')
    theirs=$(awk -v a="$fu" -v b="$fs" 'BEGIN { printf "%.3f", a + b }')
    printf "%-22s ours %7.3f (user %6.3f sys %6.3f)  ffmpeg %7.3f (user %6.3f sys %6.3f)  ratio %5s  (target %s)\n" \
        "$1" "$ours" "$ou" "$os" "$theirs" "$fu" "$fs" "$(ratio "$ours" "$theirs")" "$4"
}

echo "load: $(uptime)"
ff_open_wav=$(times_of ffmpeg -v error -i "$WORK/hour.wav" -f null -)
our_open_wav=$(value open "$WORK/hour.wav")
report "open WAV (1 h)" "$our_open_wav" "$ff_open_wav" "<= 1.5"

ff_open_mp3=$(times_of ffmpeg -v error -i "$WORK/hour.mp3" -f null -)
our_open_mp3=$(value open "$WORK/hour.mp3")
report "open MP3 (1 h)" "$our_open_mp3" "$ff_open_mp3" "<= 1.3"

ff_save_wav=$(times_of ffmpeg -v error -y -i "$WORK/hour.wav" -c:a pcm_s16le "$WORK/ff_out.wav")
# ours: the driver's figure covers SaveAs of the open document (opening it is not timed)
our_save_wav=$(value save "$WORK/hour.wav" "$WORK/our_out.wav" 1)
report "save WAV (1 h)" "$our_save_wav" "$ff_save_wav" "<= 1.5"

ff_save_mp3=$(times_of ffmpeg -v error -y -i "$WORK/hour.wav" -c:a libmp3lame -b:a 128k "$WORK/ff_out.mp3")
our_save_mp3=$(value save "$WORK/hour.wav" "$WORK/our_out.mp3" 2)
report "save MP3 128k (1 h)" "$our_save_mp3" "$ff_save_mp3" "<= 1.2"
rm -f "$WORK/ff_out.wav" "$WORK/our_out.wav" "$WORK/ff_out.mp3" "$WORK/our_out.mp3"

echo
echo "edits (ms; target < 10 each, one hour <= 3x one minute):"
"$DRIVER" edits "$WORK/minute.wav" > "$WORK/edits_minute.txt"
"$DRIVER" edits "$WORK/hour.wav" > "$WORK/edits_hour.txt"
join <(sort "$WORK/edits_minute.txt") <(sort "$WORK/edits_hour.txt") |
    awk '{ printf "  %-10s minute %8.3f  hour %8.3f  hour/minute %5.2f\n", $1, $2, $3, ($2 > 0 ? $3 / $2 : 0) }'

echo
"$DRIVER" memory "$WORK/hour.wav" > "$WORK/memory.txt"
floats=$(awk '/floats_bytes/ {print $2}' "$WORK/memory.txt")
peak=$(awk '/peak_open_bytes/ {print $2}' "$WORK/memory.txt")
after=$(awk '/peak_after_edit_bytes/ {print $2}' "$WORK/memory.txt")
echo "memory: document as floats $((floats / 1048576)) MiB, peak RSS open $((peak / 1048576)) MiB" \
     "(ratio $(ratio "$peak" "$floats"), target <= 1.25), after edit+undo $((after / 1048576)) MiB" \
     "(+$(awk -v a="$after" -v b="$peak" 'BEGIN { printf "%.2f", 100 * (a - b) / b }')%, target < 1%)"
