#!/bin/bash
# Installs the built program, its data files, the icon and the desktop entry.
#   tools/install.sh [BUILD_FOLDER]        (default: build)
# PREFIX chooses where (default ~/.local, so no root is needed): PREFIX/bin/pomorika,
# PREFIX/share/pomorika/ (sounds, help, icon), PREFIX/share/applications/pomorika.desktop and
# the icon under PREFIX/share/icons/hicolor/. The drill folder c:\pk of a first start (drive C,
# PK_DRIVE_C or ~/.local/share/pomorika/c) gets the sounds in box\ and the help in help\ when
# they are missing; nothing else there (settings, records) is touched.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD="${1:-build}"
PREFIX="${PREFIX:-$HOME/.local}"
SHARE="$BUILD/share/pomorika"

if [ ! -x "$BUILD/pomorika" ] || [ ! -d "$SHARE" ]; then
  echo "install.sh: build the program first (no $BUILD/pomorika or $SHARE)" >&2
  exit 1
fi

install -d "$PREFIX/bin" "$PREFIX/share/pomorika" "$PREFIX/share/applications"
install -m 755 "$BUILD/pomorika" "$PREFIX/bin/pomorika"
cp -R "$SHARE/." "$PREFIX/share/pomorika/"

for size in 32 64; do
  icon="$SHARE/icon/pk32_${size}.png"
  if [ -f "$icon" ]; then
    install -d "$PREFIX/share/icons/hicolor/${size}x${size}/apps"
    install -m 644 "$icon" "$PREFIX/share/icons/hicolor/${size}x${size}/apps/pomorika.png"
  fi
done

# The entry starts the installed program by its full path: PREFIX/bin need not be on PATH.
sed -e "s|^Exec=.*|Exec=$PREFIX/bin/pomorika|" resources/pomorika.desktop \
  > "$PREFIX/share/applications/pomorika.desktop"
chmod 644 "$PREFIX/share/applications/pomorika.desktop"
if command -v update-desktop-database >/dev/null 2>&1; then
  update-desktop-database -q "$PREFIX/share/applications" || true
fi
if command -v gtk-update-icon-cache >/dev/null 2>&1; then
  gtk-update-icon-cache -q -t "$PREFIX/share/icons/hicolor" 2>/dev/null || true
fi

# The first start offers c:\pk as the drill folder: give it the sounds and the help pages.
DRIVE_C="${PK_DRIVE_C:-${XDG_DATA_HOME:-$HOME/.local/share}/pomorika/c}"
for part in box help; do
  if [ -d "$SHARE/$part" ]; then
    install -d "$DRIVE_C/pk/$part"
    cp -R -n "$SHARE/$part/." "$DRIVE_C/pk/$part/"
  fi
done

echo "installed: $PREFIX/bin/pomorika, $PREFIX/share/pomorika, $PREFIX/share/applications/pomorika.desktop"
