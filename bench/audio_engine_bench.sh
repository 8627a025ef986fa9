#!/bin/bash
# Speed and memory of the audio engine against ffmpeg on the same files, in one run.
# Makes its own test files (one minute and one hour of 44.1 kHz stereo sine as WAV, the hour also
# as 128 kbit/s MP3, and that MP3 again with one broken frame header) in a scratch folder, builds the driver in Release, and prints each figure
# with its ratio and target. Open and save compare wall-clock time (the engine decodes MP3 and
# encodes MP3, OGG Vorbis and WMA on every core, ffmpeg on one) with the CPU time (user + system)
# of both beside it; the WAV save is also set beside `cat` of the same file to a new one (the page
# cache's floor); edits are wall-clock medians of several rounds. The machine's load is
# printed with every figure: on a crowded machine the wall clock grows and even CPU time does.
# Run it twice and give both runs.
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

# Each side's "wall user system" seconds.
times_of() { # command... -> wall, user and system seconds of the command
    local TIMEFORMAT='%R %U %S'
    { time "$@" > /dev/null 2>&1; } 2>&1 | awk '{ printf "%.3f %.3f %.3f", $1, $2, $3 }'
}
value() { "$DRIVER" "$@" | awk '/_seconds / {w = $2} /_user / {u = $2} /_sys / {s = $2} END {printf "%.3f %.3f %.3f", w, u, s}'; }
median3() { # three "wall user system" triples -> the median of each column
    printf '%s\n' "$@" | awk '{ for (c = 1; c <= 3; ++c) v[c, NR] = $c }
        END { for (c = 1; c <= 3; ++c) { a = v[c, 1]; b = v[c, 2]; d = v[c, 3]
                  m = (a > b) ? ((b > d) ? b : ((a > d) ? d : a)) : ((a > d) ? a : ((b > d) ? d : b))
                  printf "%s%.3f", (c > 1 ? " " : ""), m } }'
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }'; }
# The ratio the target is on is the wall clock's: the engine works on every core where it can,
# ffmpeg on one. The CPU times (user + system) stand beside it; on a busy machine the wall clock
# of both sides grows, so the load is printed before and after every figure.
report() { # name "our-wall our-user our-sys" "their-wall their-user their-sys" target [their name]
    local ow ou os fw fu fs
    local them=${5:-ffmpeg}
    read -r ow ou os <<< "$2"
    read -r fw fu fs <<< "$3"
    local ocpu fcpu
    ocpu=$(awk -v a="$ou" -v b="$os" 'BEGIN { printf "%.3f", a + b }')
    fcpu=$(awk -v a="$fu" -v b="$fs" 'BEGIN { printf "%.3f", a + b }')
    printf "%-20s wall ours %7.3f %-6s %7.3f ratio %5s (target %s) | cpu ours %7.3f (user %6.3f sys %6.3f) %-6s %7.3f ratio %5s | load %s\n" \
        "$1" "$ow" "$them" "$fw" "$(ratio "$ow" "$fw")" "$4" "$ocpu" "$ou" "$os" "$them" "$fcpu" "$(ratio "$ocpu" "$fcpu")" \
        "$(cut -d' ' -f1-3 /proc/loadavg)"
}

# Each save starts with nothing waiting to be written back: the file the save before it wrote
# (635 MB for a WAV) would otherwise be written back while the next one runs, and reclaiming
# its dirty pages cost whichever side ran then up to 1.7 s of system time.
settle() { sync; }

echo "load: $(uptime)"
ff_open_wav=$(times_of ffmpeg -v error -i "$WORK/hour.wav" -f null -)
our_open_wav=$(value open "$WORK/hour.wav")
report "open WAV (1 h)" "$our_open_wav" "$ff_open_wav" "<= 1.5"

# Decoding an hour of MP3 is CPU-bound on both sides, and on this kind of machine one side's CPU
# time alone wanders by a fifth from run to run: each side runs three times, in turns, and each
# column is the median of its three.
ff_runs=() our_runs=()
for _ in 1 2 3; do
    ff_runs+=("$(times_of ffmpeg -v error -i "$WORK/hour.mp3" -f null -)")
    our_runs+=("$(value open "$WORK/hour.mp3")")
done
ff_open_mp3=$(median3 "${ff_runs[@]}")
our_open_mp3=$(median3 "${our_runs[@]}")
report "open MP3 (1 h)" "$our_open_mp3" "$ff_open_mp3" "<= 0.3"
echo "  open MP3 runs (wall user sys): ours ${our_runs[*]/%/;} ffmpeg ${ff_runs[*]/%/;}"

settle
ff_save_wav=$(times_of ffmpeg -v error -y -i "$WORK/hour.wav" -c:a pcm_s16le "$WORK/ff_out.wav")
# ours: the driver's figure covers SaveAs of the open document (opening it is not timed)
settle
our_save_wav=$(value save "$WORK/hour.wav" "$WORK/our_out.wav" 1)
report "save WAV (1 h)" "$our_save_wav" "$ff_save_wav" "<= 0.3"
# The floor: the page cache copying the same bytes to a new file, which no save beats.
settle
cat_wav=$(times_of sh -c 'cat "$1" > "$2"' cat "$WORK/hour.wav" "$WORK/cat_out.wav")
report "save WAV vs cat" "$our_save_wav" "$cat_wav" "<= 1.5" cat

settle
ff_save_mp3=$(times_of ffmpeg -v error -y -i "$WORK/hour.wav" -c:a libmp3lame -b:a 128k "$WORK/ff_out.mp3")
settle
our_save_mp3=$(value save "$WORK/hour.wav" "$WORK/our_out.mp3" 2)
report "save MP3 128k (1 h)" "$our_save_mp3" "$ff_save_mp3" "<= 0.35"
# The joined stream's length against one encoder's, to the frame.
echo "  save MP3 durations: ours $(ffprobe -v error -show_entries stream=duration_ts,duration -of csv=p=0 "$WORK/our_out.mp3")" \
     " ffmpeg $(ffprobe -v error -show_entries stream=duration_ts,duration -of csv=p=0 "$WORK/ff_out.mp3")"

settle
ff_save_ogg=$(times_of ffmpeg -v error -y -i "$WORK/hour.wav" -c:a libvorbis -q:a 5 "$WORK/ff_out.ogg")
settle
our_save_ogg=$(value save "$WORK/hour.wav" "$WORK/our_out.ogg" 6)
report "save OGG q5 (1 h)" "$our_save_ogg" "$ff_save_ogg" "<= 0.35"

settle
ff_save_wma=$(times_of ffmpeg -v error -y -i "$WORK/hour.wav" -c:a wmav2 -b:a 128k "$WORK/ff_out.wma")
settle
our_save_wma=$(value save "$WORK/hour.wav" "$WORK/our_out.wma" 11)
report "save WMA 128k (1 h)" "$our_save_wma" "$ff_save_wma" "<= 0.35"
# The joined OGG and WMA streams against one encoder's: ffprobe's duration, and what ffmpeg's
# decoder says of them (nothing when they read cleanly).
for kind in ogg wma; do
    echo "  save ${kind^^} durations: ours $(ffprobe -v error -show_entries stream=duration_ts,duration -of csv=p=0 "$WORK/our_out.$kind")" \
         " ffmpeg $(ffprobe -v error -show_entries stream=duration_ts,duration -of csv=p=0 "$WORK/ff_out.$kind")" \
         " decoder complaints: $(ffmpeg -v error -i "$WORK/our_out.$kind" -f null - 2>&1 | wc -l)"
done
rm -f "$WORK"/ff_out.* "$WORK"/our_out.* "$WORK"/cat_out.*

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

# An MP3 with one broken frame header opens as the whole file does: the damaged frame is left out
# and every other frame is read again from the file, none decoded into memory.
if [ ! -f "$WORK/hour-damaged.mp3" ]; then
    middle=$(ffprobe -v error -select_streams a:0 -read_intervals 1800%+#1 -show_entries packet=pos \
        -of csv=p=0 "$WORK/hour.mp3" | tr -d ',' | head -n 1)
    cp "$WORK/hour.mp3" "$WORK/hour-damaged.mp3"
    printf '\0' | dd of="$WORK/hour-damaged.mp3" bs=1 seek="$middle" conv=notrunc status=none
fi
mp3_whole=$("$DRIVER" memory "$WORK/hour.mp3" | awk '/peak_open_bytes/ {print $2}')
mp3_damaged=$("$DRIVER" memory "$WORK/hour-damaged.mp3" | awk '/peak_open_bytes/ {print $2}')
echo "memory: MP3 (1 h) peak RSS open $((mp3_whole / 1048576)) MiB whole," \
     "$((mp3_damaged / 1048576)) MiB with one broken frame header" \
     "(ratio $(ratio "$mp3_damaged" "$mp3_whole"), target <= 1.1)"
