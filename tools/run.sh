#!/bin/bash
# Installs what the program needs (Debian packages through sudo when not root), builds the
# program and its data files, installs them for this user and starts the program.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DPK_TESTS=OFF >/dev/null
cmake --build build -j"$(nproc)" --target pk_installed
bash tools/install.sh build
exec "${PREFIX:-$HOME/.local}/bin/pomorika" "$@"
