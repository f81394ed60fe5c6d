#!/bin/bash
# Installs what the tests need, checks the sources' format, builds everything with the sanitizers
# and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh --tests
# Every tracked source as the repository's .clang-format lays it out (clang-format -i mends it).
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  git ls-files -z -- '*.cpp' '*.h'
else
  find bench drill_common main platform records state tests tools units \
    \( -name '*.cpp' -o -name '*.h' \) -print0
fi | xargs -0 clang-format --dry-run --Werror
cmake -S . -B build-test -DCMAKE_BUILD_TYPE=Debug -DPK_SANITIZE=ON -DPK_TESTS=ON >/dev/null
cmake --build build-test -j"$(nproc)"
cd build-test
ctest --output-on-failure -j"$(nproc)" --timeout 300
