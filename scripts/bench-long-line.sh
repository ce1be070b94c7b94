#!/usr/bin/env bash
# Builds the long-line benchmark in build-bench/ (optimised, without tests) and
# runs it: a sample of one 1 MB line without a blank against a plain
# QPlainTextEdit holding a 1 MB paragraph of words, laid out and typed into.
# Three runs, each of one warm-up round, then five rounds in random
# interleaved order; prints each run's medians and each case's ratio to its
# floor, then the spread of the three runs' ratios (minimum, median, maximum).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh bench
cmake --preset bench >/dev/null
cmake --build --preset bench --target bench_long_line
bench=build-bench/bench/bench_long_line
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
for run in 1 2 3; do
    "$bench" --benchmark_min_time=0.01 >/dev/null
    echo "load before run $run: $(cut -d' ' -f1-3 /proc/loadavg)"
    "$bench" --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true \
        --benchmark_min_time=0.5 --benchmark_format=json --benchmark_out="$out/run$run.json" >/dev/null
done
python3 - "$out"/run1.json "$out"/run2.json "$out"/run3.json <<'PY'
import json, statistics, sys
cases = (("longLineLayout", "wordsLayoutFloor"), ("longLineKeystroke", "wordsKeystrokeFloor"))
ratios = {case: [] for case, _ in cases}
for run, path in enumerate(sys.argv[1:], 1):
    runs = json.load(open(path))["benchmarks"]
    median = {r["run_name"]: r["real_time"] for r in runs if r.get("aggregate_name") == "median"}
    for case, floor in cases:
        ratio = median[case] / median[floor]
        ratios[case].append(ratio)
        print(f"run {run}: {case}: {median[case]:.1f} ms, {floor}: {median[floor]:.1f} ms, ratio {ratio:.2f}")
print("spread of the three runs' ratios (minimum / median / maximum):")
for case, _ in cases:
    r = ratios[case]
    print(f"  {case}: {min(r):.2f} / {statistics.median(r):.2f} / {max(r):.2f}")
PY
