#!/usr/bin/env bash
# Installs what a fresh Debian 12 machine lacks to build, run and test the project.
# This is the one place where packages are added.
set -euo pipefail

PACKAGES=(
  # toolchain and test frameworks
  build-essential cmake ninja-build pkg-config clang
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  # the libraries the platform layer stands on
  qt6-base-dev libgl-dev libsqlcipher-dev sqlcipher libjpeg-dev libxcb1-dev
  # fonts: a metric-compatible Arial and a Song face with Chinese glyphs
  fonts-liberation2 fonts-arphic-uming fontconfig
  # independent references used only by tests and benchmarks
  libzbar-dev libzint-dev
  # a print server that a printer test starts on a socket of its own (skipped without it)
  cups-daemon cups-client
  # running the windows by hand and printing to PDF
  xvfb xauth poppler-utils
  # the program on a desktop in the tests: a window manager, XTEST key presses, window
  # look-ups and screenshots
  openbox xdotool x11-utils imagemagick
  # keys for characters beyond the keyboard's, set up before the program starts (xmodmap)
  x11-xserver-utils
  # Qt's own texts (preview, print dialog, message box buttons) in simplified Chinese
  qt6-translations-l10n
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
