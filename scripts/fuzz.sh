#!/usr/bin/env bash
# Builds the fuzz targets (fuzz/fuzz_NAME.cpp gives fuzz_NAME) with clang in build-fuzz/, then
# for each target, or the ones named: replays its seeds once (--replay; non-zero exit on a
# crash), or fuzzes it for N seconds (--seconds N). The seeds of NAME are fuzz/corpus/NAME/ and
# the folders listed in fuzz/corpus/NAME.dirs; what the fuzzer finds that is new goes to
# fuzz/corpus-run/NAME/, and a crash to fuzz/findings/ (add it to the seeds once mended).
set -euo pipefail
cd "$(dirname "$0")/.."

usage() {
    echo "usage: $0 --replay | --seconds N  [TARGET...]" >&2
    exit 2
}

mode=${1:-}
case "$mode" in
--replay) shift ;;
--seconds)
    [[ ${2:-} =~ ^[0-9]+$ ]] || usage
    seconds=$2
    shift 2
    ;;
*) usage ;;
esac

targets=("$@")
if ((${#targets[@]} == 0)); then
    for source in fuzz/fuzz_*.cpp; do
        name=${source#fuzz/fuzz_}
        targets+=("${name%.cpp}")
    done
fi

scripts/deps.sh fuzz
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++ -DQUILLMERE_BUILD_FUZZ=ON -DQUILLMERE_BUILD_TESTS=OFF >/dev/null
cmake --build build-fuzz --target "${targets[@]/#/fuzz_}"

export ASAN_OPTIONS=${ASAN_OPTIONS:-abort_on_error=1:detect_leaks=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
mkdir -p fuzz/findings

for name in "${targets[@]}"; do
    seeds=()
    [[ -d fuzz/corpus/$name ]] && seeds+=("fuzz/corpus/$name")
    if [[ -f fuzz/corpus/$name.dirs ]]; then
        while read -r folder; do
            [[ -n $folder ]] && seeds+=("$folder")
        done <"fuzz/corpus/$name.dirs"
    fi
    ((${#seeds[@]} > 0)) || {
        echo "fuzz_$name has no seeds" >&2
        exit 1
    }
    options=(-max_len=1048576 -timeout=30 -rss_limit_mb=4096 -artifact_prefix="fuzz/findings/$name-")
    echo "== fuzz_$name"
    if [[ $mode == --replay ]]; then
        "build-fuzz/fuzz/fuzz_$name" "${options[@]}" -runs=0 "${seeds[@]}"
    else
        mkdir -p "fuzz/corpus-run/$name"
        "build-fuzz/fuzz/fuzz_$name" "${options[@]}" -max_total_time="$seconds" \
            -print_final_stats=1 "fuzz/corpus-run/$name" "${seeds[@]}"
    fi
done
