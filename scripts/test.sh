#!/usr/bin/env bash
# Command B: installs what is missing, builds Quillmere with its tests and runs
# every test. Exits non-zero when anything fails. QUILLMERE_PRESET picks the
# CMake preset (default; CI uses "ci", which makes warnings errors).
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${QUILLMERE_PRESET:-default}
scripts/deps.sh
cmake --preset "$preset" -DQUILLMERE_BUILD_TESTS=ON
cmake --build --preset "$preset"
ctest --preset "$preset" --parallel "$(nproc)"
