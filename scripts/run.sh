#!/usr/bin/env bash
# Command A: installs what is missing, builds Quillmere and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake --preset default -DQUILLMERE_BUILD_TESTS=OFF >/dev/null
cmake --build --preset default
exec build/src/app/quillmere "$@"
