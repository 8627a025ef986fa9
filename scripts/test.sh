#!/usr/bin/env bash
# Sets up, checks and tests everything, stopping at the first failure:
#  1. the format check (scripts/check_format.sh), and the check that the folders of ui/navbar and
#     ui/bars depend one way (scripts/folder_cycles.py finds no circle between them);
#  2. the normal build (GCC, warnings are errors) compiles the program and the benchmarks, and the
#     program runs end to end under virtual X displays (testing/e2e/; screenshots and output in
#     build/e2e/, its log in build/e2e/run.log), beside steps 3 to 5, and its installed desktop
#     entry starts it;
#  3. the ci build (clang with AddressSanitizer, UndefinedBehaviorSanitizer and libFuzzer's coverage)
#     compiles the libraries once for both the tests and the fuzz harnesses;
#  4. each fuzz harness runs for a short time on its seed corpus, so a harness that no longer links
#     or an input that crashes fails;
#  5. the whole test suite runs under the sanitizers through CTest.
# CMAKE_BUILD_PARALLEL_LEVEL limits the build jobs (all cores by default); CTEST_PARALLEL_LEVEL the
# tests running at once (the build's count by default).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
cd "$root"
export CMAKE_BUILD_PARALLEL_LEVEL="${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
test_jobs="${CTEST_PARALLEL_LEVEL:-$CMAKE_BUILD_PARALLEL_LEVEL}"
scripts/check_format.sh
python3 scripts/folder_cycles.py ui/navbar
python3 scripts/folder_cycles.py ui/bars
cmake --preset dev >/dev/null
cmake --build --preset dev --target quillon all_benchmarks
rm -rf build/e2e
mkdir -p build/e2e
# The end-to-end run waits on what the program shows, mostly idle: it goes on beside the ci build
# and the tests, which yield it the processor (nice), and its output follows theirs.
setsid python3 testing/e2e/quillon_e2e.py build/dev/app/quillon build/e2e >build/e2e/run.log 2>&1 &
e2e_pid=$!
stop_e2e() { kill -- -"$e2e_pid" 2>/dev/null || true; }
trap stop_e2e EXIT
nice -n 10 python3 testing/e2e/desktop_entry.py build/dev build/e2e/desktop
cmake --preset ci >/dev/null
nice -n 10 cmake --build --preset ci
nice -n 10 ctest --preset ci-fuzz --no-label-summary -j "$test_jobs"
nice -n 10 ctest --preset ci --no-label-summary -j "$test_jobs"
e2e_status=0
wait "$e2e_pid" || e2e_status=$?
trap - EXIT
cat build/e2e/run.log
exit "$e2e_status"
