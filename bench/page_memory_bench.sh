#!/bin/bash
# How fast this machine makes new memory present in small pages and in pages advised as huge, the
# choice behind the sample memory (audio_engine/document/sample_memory.cpp). Run it on a freshly
# started machine as well as on one that has worked a while: on the virtual machines measured,
# memory the host has yet to back costs far more, and huge pages come from such memory first.
#
#   bench/page_memory_bench.sh [MiB per region] [rounds]
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${BUILD_DIR:-$ROOT/build/bench-release}
LOG=$(mktemp -d /tmp/page_memory_bench.XXXXXX)

cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUILLON_BUILD_BENCH=ON \
      -DQUILLON_BUILD_TESTS=OFF > "$LOG/cmake.log"
ninja -C "$BUILD" -j4 page_memory_bench > "$LOG/build.log"

echo "load: $(uptime)"
echo "transparent huge pages: $(cat /sys/kernel/mm/transparent_hugepage/enabled 2>/dev/null || echo unknown)"
"$BUILD/bench/page_memory_bench" "${1:-256}" "${2:-3}"
