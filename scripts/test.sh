#!/usr/bin/env bash
# Sets up, checks and tests everything, stopping at the first failure:
#  1. the format check (scripts/check_format.sh);
#  2. the normal build compiles the program and the benchmarks, and the program runs end to end
#     under a virtual X display (testing/e2e/; screenshots and output in build/e2e/), and its
#     installed desktop entry starts it;
#  3. the fuzz build (clang, libFuzzer) compiles every fuzz harness and runs each one for a short
#     time on its seed corpus, so a harness that no longer links or an input that crashes fails;
#  4. the sanitizer build compiles everything and runs the whole test suite through CTest.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
cd "$root"
scripts/check_format.sh
cmake --preset dev >/dev/null
cmake --build --preset dev --target quillon all_benchmarks
rm -rf build/e2e
python3 testing/e2e/quillon_e2e.py build/dev/app/quillon build/e2e
python3 testing/e2e/desktop_entry.py build/dev build/e2e/desktop
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz
ctest --preset fuzz --no-label-summary
cmake --preset asan >/dev/null
cmake --build --preset asan
ctest --preset asan --no-label-summary
