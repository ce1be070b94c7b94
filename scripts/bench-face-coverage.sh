#!/usr/bin/env bash
# Builds the face-coverage benchmark in build-bench/ (optimised, without tests)
# and runs it: the whole count of a 100,000-line sample, plain and with CJK and
# Arabic in one line of ten, and one keystroke with and without the count.
# Three runs, each of five repetitions in random interleaved order; prints each
# run's medians, then the spread of the three runs' medians (minimum, median,
# maximum) and of the keystroke's ratio to the keystroke without the count.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh bench
cmake --preset bench >/dev/null
cmake --build --preset bench --target bench_face_coverage >/dev/null
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
for run in 1 2 3; do
    echo "load before run $run: $(cut -d' ' -f1-3 /proc/loadavg)"
    QT_QPA_PLATFORM=offscreen build-bench/bench/bench_face_coverage --benchmark_repetitions=5 \
        --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true \
        --benchmark_min_time=0.2 --benchmark_format=json --benchmark_out="$out/run$run.json" >/dev/null
done
python3 - "$out"/run1.json "$out"/run2.json "$out"/run3.json <<'PY'
import json, statistics, sys
medians = {}
for run, path in enumerate(sys.argv[1:], 1):
    runs = json.load(open(path))["benchmarks"]
    for r in sorted(runs, key=lambda r: r["run_name"]):
        if r.get("aggregate_name") == "median":
            medians.setdefault(r["run_name"], []).append((r["real_time"], r["time_unit"]))
            print(f"run {run}: {r['run_name']}: {r['real_time']:.3f} {r['time_unit']}")
print("spread of the three runs' medians (minimum / median / maximum):")
def spread(values):
    return f"{min(values):.3f} / {statistics.median(values):.3f} / {max(values):.3f}"
for name, values in medians.items():
    print(f"  {name}: {spread([v for v, _ in values])} {values[0][1]}")
if "keystroke" in medians and "keystrokeFloor" in medians:
    ratios = [a / b for (a, _), (b, _) in zip(medians["keystroke"], medians["keystrokeFloor"])]
    print(f"  keystroke / keystrokeFloor: {min(ratios):.2f} / {statistics.median(ratios):.2f} / {max(ratios):.2f}")
PY
