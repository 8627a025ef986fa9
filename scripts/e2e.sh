#!/usr/bin/env bash
# Runs the program end to end as a user does: the normal build's executable on a private virtual X
# display with a fresh home folder, driven by real keys and clicks (testing/e2e/). Screenshots of
# every step and the program's output land in build/e2e/, or in the folder QUILLON_E2E_OUT names
# (so that runs side by side keep their own). Then the desktop entry, installed into a scratch
# prefix, starts the program with a file as a file manager does.
# The arguments go to testing/e2e/quillon_e2e.py: --stress keeps every CPU busy meanwhile (one busy
# loop each), --only TEXT runs the scenarios whose names hold TEXT, --passes with-wm or bare one pass.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
cd "$root"
out="${QUILLON_E2E_OUT:-build/e2e}"
cmake --preset dev >/dev/null
cmake --build --preset dev --target quillon
rm -rf "$out"
python3 testing/e2e/quillon_e2e.py build/dev/app/quillon "$out" "$@"
python3 testing/e2e/desktop_entry.py build/dev "$out/desktop"
