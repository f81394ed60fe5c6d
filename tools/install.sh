#!/bin/bash
# Installs the built program, its data files, the icon and the desktop entry.
#   tools/install.sh [BUILD_FOLDER]        (default: build)
# PREFIX chooses where (default ~/.local, so no root is needed): PREFIX/bin/pomorika,
# PREFIX/share/pomorika/ (sounds, help, icon), PREFIX/share/applications/pomorika.desktop and
# the icon under PREFIX/share/icons/hicolor/. The drill folder c:\pk of a first start (drive C,
# PK_DRIVE_C or ~/.local/share/pomorika/c) gets the sounds in box\ and the help in help\ when
# they are missing; nothing else there (settings, records) is touched.
# Every file put under PREFIX is listed in PREFIX/share/pomorika/installed-files.txt;
#   tools/install.sh --uninstall           (with the same PREFIX)
# removes exactly those and the folders they leave empty. Drive C and its records stay, also
# where drive C is PREFIX/share/pomorika/c (the default for PREFIX=~/.local).
set -euo pipefail
cd "$(dirname "$0")/.."
PREFIX="${PREFIX:-$HOME/.local}"
MANIFEST="$PREFIX/share/pomorika/installed-files.txt"

# The menu entries' and the icons' caches of PREFIX, for the desktop to find what is there now.
refresh_desktop_caches() {
  if command -v update-desktop-database >/dev/null 2>&1 && [ -d "$PREFIX/share/applications" ]; then
    update-desktop-database -q "$PREFIX/share/applications" || true
  fi
  if command -v gtk-update-icon-cache >/dev/null 2>&1 && [ -d "$PREFIX/share/icons/hicolor" ]; then
    gtk-update-icon-cache -q -f -t "$PREFIX/share/icons/hicolor" 2>/dev/null || true
  fi
}

if [ "${1:-}" = "--uninstall" ]; then
  if [ ! -f "$MANIFEST" ]; then
    echo "install.sh: nothing installed under $PREFIX (no $MANIFEST)" >&2
    exit 1
  fi
  mapfile -t installed < "$MANIFEST"
  for path in "${installed[@]}"; do
    case "$path" in
      "$PREFIX"/*) rm -f -- "$path" ;;
    esac
  done
  rm -f -- "$MANIFEST"
  # The program's own data folders, deepest first, each only when it is empty: drive C, when it
  # lies in PREFIX/share/pomorika/c, keeps that folder.
  find "$PREFIX/share/pomorika" -depth -type d -empty ! -path "$PREFIX/share/pomorika/c" \
    ! -path "$PREFIX/share/pomorika/c/*" -exec rmdir -- {} \; 2>/dev/null || true
  # The desktop reads its caches, not the folders: refreshed as the install made them, so that
  # no menu or icon names the files just removed.
  refresh_desktop_caches
  echo "uninstalled from $PREFIX; drive C and its records are left as they are"
  exit 0
fi

BUILD="${1:-build}"
SHARE="$BUILD/share/pomorika"

if [ ! -x "$BUILD/pomorika" ] || [ ! -d "$SHARE" ]; then
  echo "install.sh: build the program first (no $BUILD/pomorika or $SHARE)" >&2
  exit 1
fi

install -d "$PREFIX/bin" "$PREFIX/share/pomorika" "$PREFIX/share/applications"
install -m 755 "$BUILD/pomorika" "$PREFIX/bin/pomorika"
cp -R "$SHARE/." "$PREFIX/share/pomorika/"
# What the uninstall removes: the program, the data files copied from the build, and below the
# entry and the icons (never drive C, which is no part of the build's share folder).
{
  echo "$PREFIX/bin/pomorika"
  (cd "$SHARE" && find . -type f) | sed -e "s|^\./|$PREFIX/share/pomorika/|"
  echo "$PREFIX/share/applications/pomorika.desktop"
} > "$MANIFEST.new"

for size in 32 64; do
  icon="$SHARE/icon/pk32_${size}.png"
  if [ -f "$icon" ]; then
    install -d "$PREFIX/share/icons/hicolor/${size}x${size}/apps"
    install -m 644 "$icon" "$PREFIX/share/icons/hicolor/${size}x${size}/apps/pomorika.png"
    echo "$PREFIX/share/icons/hicolor/${size}x${size}/apps/pomorika.png" >> "$MANIFEST.new"
  fi
done

# The entry starts the installed program by its full path: PREFIX/bin need not be on PATH.
sed -e "s|^Exec=.*|Exec=$PREFIX/bin/pomorika|" resources/pomorika.desktop \
  > "$PREFIX/share/applications/pomorika.desktop"
chmod 644 "$PREFIX/share/applications/pomorika.desktop"
refresh_desktop_caches

mv -f "$MANIFEST.new" "$MANIFEST"

# The first start offers c:\pk as the drill folder: give it the sounds and the help pages.
DRIVE_C="${PK_DRIVE_C:-${XDG_DATA_HOME:-$HOME/.local/share}/pomorika/c}"
for part in box help; do
  if [ -d "$SHARE/$part" ]; then
    install -d "$DRIVE_C/pk/$part"
    cp -R -n "$SHARE/$part/." "$DRIVE_C/pk/$part/"
  fi
done

echo "installed: $PREFIX/bin/pomorika, $PREFIX/share/pomorika, $PREFIX/share/applications/pomorika.desktop"
