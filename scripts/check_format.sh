#!/usr/bin/env bash
# Fails when a C++ file differs from what .clang-format makes of it, naming each such file.
# scripts/format.sh applies the rules.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
if ! scripts/format_files.sh | xargs -0 -r -n 64 clang-format --dry-run --Werror; then
    echo "check_format: the files above differ from .clang-format; run scripts/format.sh" >&2
    exit 1
fi
