#!/usr/bin/env bash
# Builds the fuzz targets with clang in build-fuzz/, then either replays their seed corpora once
# (--replay; non-zero exit on a crash) or fuzzes each for a bounded time (--seconds N).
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
cmake --build build-fuzz --target fuzz_settings_file fuzz_font_file

export ASAN_OPTIONS=${ASAN_OPTIONS:-abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

# target, a name for its working corpus, then its seed folders.
fuzz() {
    local target=build-fuzz/fuzz/$1 run=fuzz/corpus-run/$2
    shift 2
    if [[ $mode == --replay ]]; then
        local folder seeds=()
        for folder in "$@"; do
            seeds+=("$folder"/*)
        done
        "$target" "${seeds[@]}"
    else
        mkdir -p "$run"
        "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 "$run" "$@"
    fi
}
seconds=${2:-0}
fuzz fuzz_settings_file settings fuzz/corpus
# The font seeds: damaged fonts, and the tests' fixture fonts.
fuzz fuzz_font_file font_file fuzz/font_file tests/fonts/data
