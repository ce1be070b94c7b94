#!/usr/bin/env bash
# Command B: installs what is missing, builds Quillmere with its tests and runs
# every test. Exits non-zero when anything fails.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake --preset default -DQUILLMERE_BUILD_TESTS=ON
cmake --build --preset default
ctest --preset default --parallel "$(nproc)"
