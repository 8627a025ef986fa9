#!/usr/bin/env bash
# Runs the threaded tests of the engine and of audio_io (playback, the recorder, the lease
# watcher, the summaries, the previews and every test beside them) under ThreadSanitizer: a clang
# build of their two test binaries in build/tsan. Not part of scripts/test.sh (a third full
# compile of those modules); run it before committing any change to the threads.
#
# Usage: scripts/tsan.sh [gtest filter]
# By default every test of both binaries runs except those that start child processes (ffmpeg,
# ffprobe): the sanitizer's runtime stops on the fork Qt makes for a process while other threads
# run. Such a test says so where it is written (QUILLON_STARTS_PROCESSES(), from
# testing/support/child_process.h) and skips itself under QUILLON_TESTS_WITHOUT_PROCESSES; its
# starts go through testing_support::RunChildProcess, which fails a test without the mark.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
if grep -rln "QProcess" audio_engine/tests audio_io/tests; then
    echo "tsan.sh: the tests above start processes past testing_support::RunChildProcess" >&2
    exit 1
fi
filter="${1:-*}"
cmake -S . -B build/tsan -G Ninja \
    -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_CXX_FLAGS_DEBUG="-g1 -O1" \
    -DQUILLON_SANITIZE=thread \
    -DQUILLON_WERROR=OFF -DQUILLON_PCH=OFF -DQUILLON_BUILD_BENCH=OFF >/dev/null
cmake --build build/tsan --target audio_engine_tests audio_io_tests
export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:die_after_fork=0:suppressions=$root/testing/tsan.supp"
export QT_QPA_PLATFORM=offscreen
export QUILLON_TESTS_WITHOUT_PROCESSES=1
status=0
for binary in build/tsan/audio_engine/audio_engine_tests build/tsan/audio_io/audio_io_tests; do
    echo "== $binary"
    "$binary" --gtest_filter="$filter" --gtest_brief=1 || status=1
done
exit $status
