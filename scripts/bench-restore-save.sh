#!/usr/bin/env bash
# Times the restore and the save of three big samples through the real window
# (the settings file read while the window is first shown, written when it is
# closed) against the toolkit's floor: three QPlainTextEdits given and asked
# for the same three texts, plus reading and writing the same bytes through a
# plain file with the same sync and rename. Both run under Xvfb + openbox,
# alternately with the order swapped every round, after one warm-up round.
# Three runs: each prints the medians of RUNS rounds (default 11), peak memory
# and the ratios; then the spread of the three runs' ratios (minimum, median,
# maximum). LINES sets the lines per sample (default 100000).
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${RUNS:-11}
lines=${LINES:-100000}
scripts/deps.sh bench
cmake --preset bench >/dev/null
cmake --build --preset bench --target restore_save >/dev/null

source scripts/xsession.sh
start_xsession 1024x768

bench=build-bench/bench/restore_save/restore_save
file="$tmp/samples.INI"
"$bench" make "$file" "$lines"

median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
column() { awk -v p="$1" -v c="$2" '$1 == p {print $c}' "$out" | median; }
programs=(floor window)
ratios="$tmp/ratios"
: >"$ratios"
for run in 1 2 3; do
    out="$tmp/times$run"
    : >"$out"
    load=$(cut -d' ' -f1-3 /proc/loadavg)
    for round in $(seq 0 "$runs"); do
        for i in 0 1; do
            p=${programs[$(((round + i) % 2))]}
            result=$("$bench" "$p" "$file" 2>/dev/null)
            # Round 0 warms the caches and is not counted.
            if ((round > 0)); then echo "$p $result" >>"$out"; fi
        done
    done
    echo "== run $run: three samples of $lines lines ($(du -h "$file" | cut -f1)), medians of $runs rounds, load $load"
    for p in floor window; do
        label=$([[ $p == floor ]] && echo "toolkit floor" || echo "quillmere window")
        printf '%-17s: restore %8.1f ms, save %8.1f ms, total %8.1f ms, %7d KiB peak\n' "$label" \
            "$(column "$p" 2)" "$(column "$p" 3)" "$(column "$p" 4)" "$(column "$p" 5)"
    done
    awk -v wt="$(column window 4)" -v ft="$(column floor 4)" -v wm="$(column window 5)" \
        -v fm="$(column floor 5)" \
        'BEGIN {printf "ratio to the floor : %8.2fx time, %5.2fx peak memory\n", wt / ft, wm / fm}' |
        tee -a "$ratios"
done
spread() { sort -n | awk '{a[NR]=$1} END {printf "%.2fx / %.2fx / %.2fx", a[1], a[int((NR+1)/2)], a[NR]}'; }
echo "== spread of the three runs (minimum / median / maximum)"
echo "ratio to the floor : $(awk '{print $6}' "$ratios" | tr -d x | spread) time," \
    "$(awk '{print $8}' "$ratios" | tr -d x | spread) peak memory"
