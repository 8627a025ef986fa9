#!/usr/bin/env bash
# Sets up, builds and runs every test: the normal build's program and benchmarks are compiled,
# then the sanitizer build runs the whole test suite through CTest.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
cd "$root"
cmake --preset dev >/dev/null
cmake --build --preset dev
cmake --preset asan >/dev/null
cmake --build --preset asan
ctest --preset asan --no-label-summary
