#!/bin/bash
# Installs what the program needs, builds it and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DPK_TESTS=OFF >/dev/null
cmake --build build -j"$(nproc)" --target pomorika
exec ./build/pomorika "$@"
