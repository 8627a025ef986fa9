#!/bin/bash
# Speed of the batch converter against the ffmpeg tool: ten one-minute 44.1 kHz stereo WAV files
# through Amplify and Echo to 128 kbit/s MP3, once by the batch run and once file by file with
# `ffmpeg -af volume,aecho`. Prints both wall times and the ratio (target: at most 1.2).
#
#   bench/batch_bench.sh [scratch-folder]
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
WORK=${1:-$(mktemp -d /tmp/batch_bench.XXXXXX)}
BUILD=${BUILD_DIR:-$ROOT/build/bench-batch}
mkdir -p "$WORK/in" "$WORK/out"

command -v ffmpeg > /dev/null || { echo "ffmpeg is not installed" >&2; exit 1; }
cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUILLON_BUILD_BENCH=ON \
      -DQUILLON_BUILD_TESTS=OFF > "$WORK/cmake.log"
ninja -C "$BUILD" -j4 batch_bench > "$WORK/build.log"

for i in 0 1 2 3 4 5 6 7 8 9; do
    f="$WORK/in/song$i.wav"
    [ -f "$f" ] || ffmpeg -v error -f lavfi -i "sine=frequency=$((220 + 40 * i)):duration=60" \
        -f lavfi -i "anoisesrc=duration=60:amplitude=0.1:seed=$i" -filter_complex amix=inputs=2 \
        -ar 44100 -ac 2 -c:a pcm_s16le "$f"
done
cat "$WORK"/in/*.wav > /dev/null
rm -f "$WORK"/out/*

echo "load: $(uptime)"
"$BUILD/bench/batch_bench" "$WORK/in" "$WORK/out"
