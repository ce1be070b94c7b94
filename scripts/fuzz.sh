#!/usr/bin/env bash
# Builds the settings file fuzz target with clang in build-fuzz/, then either replays the seed
# corpus once (--replay; non-zero exit on a crash) or fuzzes for a bounded time (--seconds N).
set -euo pipefail
cd "$(dirname "$0")/.."

usage() {
    echo "usage: $0 --replay | --seconds N" >&2
    exit 2
}

mode=${1:-}
case "$mode" in
--replay) ;;
--seconds) [[ ${2:-} =~ ^[0-9]+$ ]] || usage ;;
*) usage ;;
esac

scripts/deps.sh
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++ -DQUILLMERE_BUILD_FUZZ=ON -DQUILLMERE_BUILD_TESTS=OFF >/dev/null
cmake --build build-fuzz --target fuzz_settings_file

target=build-fuzz/fuzz/fuzz_settings_file
export ASAN_OPTIONS=${ASAN_OPTIONS:-abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

if [[ $mode == --replay ]]; then
    "$target" fuzz/corpus/*
else
    mkdir -p fuzz/corpus-run
    "$target" -max_total_time="$2" -timeout=10 -rss_limit_mb=2048 fuzz/corpus-run fuzz/corpus
fi
