#!/usr/bin/env bash
# Sets up, builds and starts Quillon. Usage: scripts/run.sh [file]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
cd "$root"
cmake --preset dev >/dev/null
cmake --build --preset dev --target quillon
# Ask for X11 when nothing else is named, so menus and floating bars can be placed on the screen.
if [ -z "${QT_QPA_PLATFORM:-}" ] && [ -n "${DISPLAY:-}" ]; then export QT_QPA_PLATFORM=xcb; fi
exec "$root/build/dev/app/quillon" "$@"
