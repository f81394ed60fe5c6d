#!/bin/bash
# Installs what the tests need, builds everything with the sanitizers and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh --tests
cmake -S . -B build-test -DCMAKE_BUILD_TYPE=Debug -DPK_SANITIZE=ON -DPK_TESTS=ON >/dev/null
cmake --build build-test -j"$(nproc)"
cd build-test
ctest --output-on-failure -j"$(nproc)" --timeout 300
