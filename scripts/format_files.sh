#!/usr/bin/env bash
# Prints, NUL-separated, every C++ source and header of the tree that the format rules cover:
# everything but the build folders and git's own.
set -euo pipefail
cd "$(dirname "$0")/.."
find . \( -path ./.git -o -path ./build -o -path './build-*' \) -prune \
    -o -type f \( -name '*.cpp' -o -name '*.h' \) -print0
