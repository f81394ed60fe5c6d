#!/bin/bash
# Installs the Debian 12 packages the program and its tests need. Runs apt through sudo when not root.
set -euo pipefail
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
PACKAGES=(
  g++ cmake pkg-config make
  libsdl2-dev libx11-dev libfreetype-dev libfontconfig1-dev libpng-dev libcairo2-dev
  fonts-ipafont-gothic fonts-ipafont-mincho
  cups-client xdg-utils
)
if [ "${1:-}" = "--tests" ]; then
  PACKAGES+=(python3 clang-format libgtest-dev googletest xvfb xdotool x11-apps poppler-utils libx11-dev)
  # The function length check measures every function, head to closing brace, with ctags.
  PACKAGES+=(universal-ctags)
  # The install's test: the icon cache its uninstall refreshes.
  PACKAGES+=(gtk-update-icon-cache)
  # The kanji data check reads the school kanji list and a dictionary's readings.
  PACKAGES+=(kanjidic-xml edict zlib1g-dev)
  # The real input method: Mozc under IBus and under Fcitx 5, on a D-Bus session of the test's own.
  PACKAGES+=(dbus-x11 ibus ibus-mozc fcitx5 fcitx5-mozc)
fi
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  $SUDO apt-get update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi
