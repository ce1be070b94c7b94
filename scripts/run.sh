#!/usr/bin/env bash
# Command A: installs what building and running need, builds Quillmere in
# build-run/ and starts it. Needs a graphical session.
set -euo pipefail
cd "$(dirname "$0")/.."
if [[ -z ${DISPLAY:-} && -z ${WAYLAND_DISPLAY:-} ]]; then
    echo "$0: no graphical session (neither DISPLAY nor WAYLAND_DISPLAY is set); run it from a desktop session" >&2
    exit 1
fi
scripts/deps.sh run
cmake --preset run >/dev/null
cmake --build --preset run
exec build-run/src/app/quillmere "$@"
