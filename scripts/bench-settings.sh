#!/usr/bin/env bash
# Builds the settings file benchmark in build-bench/ (optimised, without tests) and runs it;
# arguments are passed on to Google Benchmark (--benchmark_filter=..., --benchmark_format=json).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DQUILLMERE_BUILD_BENCH=ON -DQUILLMERE_BUILD_TESTS=OFF >/dev/null
cmake --build build-bench --target bench_settings_file
exec build-bench/bench/bench_settings_file "$@"
