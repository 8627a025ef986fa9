#!/usr/bin/env bash
# Runs the threaded tests of the engine and of audio_io (playback, the recorder, the lease
# watcher, the summaries, the previews and every test beside them) under ThreadSanitizer: a clang
# build of their two test binaries in build/tsan. Not part of scripts/test.sh (a third full
# compile of those modules); run it before committing any change to the threads.
#
# Usage: scripts/tsan.sh [gtest filter]
# By default every test of both binaries runs except those that start ffmpeg or ffprobe: the
# sanitizer's runtime stops on the fork Qt makes for a process while other threads run.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
forking="Codec.*:EditorTest.SaveWritesEveryFormatAndAFailedSaveKeepsTheOldFile:AudioFile.*"
forking+=":SpeechTest.BlankTextGivesAnEmptyWav:BatchConverterFormTest.*:BatchRunTest.*"
forking+=":Mp3Stretches.*:PacketStretches.*:*CutShortFiles.*:*LeftOutDamage.*:SampleFormats.EveryFormatGivesFfmpegsValuesFromAnyFrame"
forking+=":WaveSave.SixteenBitFilesHoldTheValuesOfEveryKindOfBlock:BatchMatchesEditorTest.*:BatchCommand*"
filter="${1:-*-$forking}"
cmake -S . -B build/tsan -G Ninja \
    -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_CXX_FLAGS_DEBUG="-g1 -O1" \
    -DQUILLON_SANITIZE=thread \
    -DQUILLON_WERROR=OFF -DQUILLON_PCH=OFF -DQUILLON_BUILD_BENCH=OFF >/dev/null
cmake --build build/tsan --target audio_engine_tests audio_io_tests
export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:die_after_fork=0:suppressions=$root/testing/tsan.supp"
export QT_QPA_PLATFORM=offscreen
status=0
for binary in build/tsan/audio_engine/audio_engine_tests build/tsan/audio_io/audio_io_tests; do
    echo "== $binary"
    "$binary" --gtest_filter="$filter" --gtest_brief=1 || status=1
done
exit $status
