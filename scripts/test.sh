#!/usr/bin/env bash
# Command B: installs what building and testing need, builds Quillmere with its
# tests and runs every test. Exits non-zero when anything fails. QUILLMERE_PRESET
# picks the CMake preset (default, in build/; CI uses "ci", which makes warnings
# errors). No graphical session needed: the tests start their own X server.
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${QUILLMERE_PRESET:-default}
scripts/deps.sh test
cmake --preset "$preset" -DQUILLMERE_BUILD_TESTS=ON
cmake --build --preset "$preset"
ctest --preset "$preset" --parallel "$(nproc)"
