#!/bin/bash
# Reading "Favorite.dat" files of 1,000, 16,000 and 160,000 favourites, as the favourites list
# reads them: time per section of each, and how the largest file's figure compares with the
# smallest's (target: at most twice). Builds the driver in Release and makes the files in a
# scratch folder. Run it twice and give both runs, with the machine's load.
#
#   bench/ini_bench.sh [scratch-folder] [rounds]
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
WORK=${1:-$(mktemp -d /tmp/ini_bench.XXXXXX)}
ROUNDS=${2:-5}
BUILD=${BUILD_DIR:-$ROOT/build/bench-release}
mkdir -p "$WORK"

cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUILLON_BUILD_BENCH=ON \
      -DQUILLON_BUILD_TESTS=OFF > "$WORK/cmake.log"
ninja -C "$BUILD" -j3 ini_bench > "$WORK/build.log"

FILES=()
for n in 1000 16000 160000; do
    f="$WORK/Favorite-$n.dat"
    # Favourites as the program writes them: one section each, four keys, CR LF line ends.
    [ -f "$f" ] || awk -v n="$n" 'BEGIN {
        for (i = 1; i <= n; i++) {
            printf "[Favourite %d]\r\nShortCut=Ctrl+%d\r\nEffect=%d,50,70\r\nFlag=Echo\r\nShowDialog=0\r\n", i, i % 10, i
        }
    }' > "$f"
    FILES+=("$f")
done

echo "load: $(uptime)"
ls -l "${FILES[@]}" | awk '{print $5, $NF}'
"$BUILD/bench/ini_bench" "$ROUNDS" "${FILES[@]}"
