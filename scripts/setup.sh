#!/usr/bin/env bash
# Installs every Debian package that building, running and testing Quillon needs.
# Idempotent: when everything is present it only checks and returns.
set -euo pipefail

PACKAGES=(
  # build tools; clang with its libFuzzer runtime builds the fuzz harnesses
  cmake ninja-build ccache pkg-config g++ git clang libclang-rt-dev clang-format
  # user interface and painting
  qt6-base-dev qt6-base-dev-tools libgl-dev libxcb1-dev
  # audio: codecs, filters, devices, speech
  libavformat-dev libavcodec-dev libavfilter-dev libswresample-dev libavutil-dev
  portaudio19-dev libasound2-dev libespeak-ng-dev espeak-ng-data
  # the desktop sound mixer the mixer commands start
  pavucontrol
  # image and compression
  zlib1g-dev libjpeg-dev
  # tests and benchmarks
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  ffmpeg sox openssl nginx-light python3-aiosmtpd libjpeg-turbo-progs
  # the end-to-end run: a virtual X display, real input events and screenshots
  xvfb xdotool xclip x11-apps x11-utils imagemagick
  # a small window manager: the run goes once under it, as users have it, and once without
  openbox
  # the fonts the tests measure text with
  fonts-dejavu-core fonts-liberation
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "setup: installing ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
