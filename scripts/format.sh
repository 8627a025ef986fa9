#!/usr/bin/env bash
# Applies .clang-format to every C++ file of the tree (scripts/check_format.sh checks it).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
scripts/format_files.sh | xargs -0 -r -n 64 clang-format -i
