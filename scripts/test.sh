#!/usr/bin/env bash
# Sets up, builds and runs every test: the normal build compiles the program and the benchmarks,
# then the sanitizer build compiles everything and runs the whole test suite through CTest.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
cd "$root"
cmake --preset dev >/dev/null
cmake --build --preset dev --target quillon all_benchmarks
cmake --preset asan >/dev/null
cmake --build --preset asan
ctest --preset asan --no-label-summary
