#!/usr/bin/env bash
# Builds the long-line benchmark in build-bench/ (optimised, without tests) and
# runs it: a sample of one 1 MB line without a blank against a plain
# QPlainTextEdit holding a 1 MB paragraph of words, laid out and typed into.
# One warm-up round, then five rounds in random interleaved order; prints the
# medians and each case's ratio to its floor.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh bench
cmake --preset bench >/dev/null
cmake --build --preset bench --target bench_long_line
bench=build-bench/bench/bench_long_line
"$bench" --benchmark_min_time=0.01 >/dev/null
out=$(mktemp)
trap 'rm -f "$out"' EXIT
"$bench" --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true \
    --benchmark_min_time=0.5 --benchmark_format=json --benchmark_out="$out" >/dev/null
python3 - "$out" <<'PY'
import json, sys
runs = json.load(open(sys.argv[1]))["benchmarks"]
median = {r["run_name"]: r["real_time"] for r in runs if r.get("aggregate_name") == "median"}
for case, floor in (("longLineLayout", "wordsLayoutFloor"), ("longLineKeystroke", "wordsKeystrokeFloor")):
    print(f"{case}: {median[case]:.1f} ms, {floor}: {median[floor]:.1f} ms, ratio {median[case] / median[floor]:.2f}")
PY
