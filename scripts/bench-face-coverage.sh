#!/usr/bin/env bash
# Builds the face-coverage benchmark in build-bench/ (optimised, without tests)
# and runs it: the whole count of a 100,000-line sample, plain and with CJK and
# Arabic in one line of ten, and one keystroke with and without the count.
# Five repetitions in random interleaved order; prints the medians.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh bench
cmake --preset bench >/dev/null
cmake --build --preset bench --target bench_face_coverage >/dev/null
QT_QPA_PLATFORM=offscreen build-bench/bench/bench_face_coverage --benchmark_repetitions=5 \
    --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true \
    --benchmark_min_time=0.2 | grep -E 'median|Benchmark'
