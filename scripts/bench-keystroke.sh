#!/usr/bin/env bash
# Times keystrokes in pane 1 of the real window restored from a settings file
# with three samples of LINES lines (default 100000), each until the sample
# has painted it, against three QPlainTextEdits shown with the same texts and
# typed into alike: the first keystroke, as soon as the text is painted, then
# 11 more (their median and their slowest). Each measurement runs in a process
# of its own, so that every first keystroke is a first one; the programs take
# turns in an order rotated every round, after one warm-up round. Three runs
# of ROUNDS rounds (default 7) print their medians and ratios to the floor,
# then the spread of the three runs (minimum / median / maximum).
# BEFORE=path/to/another/build-bench/bench/keystroke/keystroke adds that
# build's window to the same rounds.
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${ROUNDS:-7}
lines=${LINES:-100000}
scripts/deps.sh bench
cmake --preset bench >/dev/null
cmake --build --preset bench --target keystroke >/dev/null

source scripts/xsession.sh
start_xsession 1024x768

bench=build-bench/bench/keystroke/keystroke
file="$tmp/samples.INI"
"$bench" make "$file" "$lines"
programs=(floor window)
if [[ -n ${BEFORE:-} ]]; then programs+=(before); fi
count=${#programs[@]}

measure() {
    case $1 in
    floor) "$bench" floor "$file" ;;
    window) "$bench" window "$file" ;;
    before) "$BEFORE" window "$file" ;;
    esac
}

median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
column() { awk -v p="$2" -v c="$3" '$1 == p {print $c}' "$1" | median; }
spread() { sort -n | awk '{a[NR]=$1} END {printf "%.2fx / %.2fx / %.2fx", a[1], a[2], a[3]}'; }

echo "== three samples of $lines lines, keystrokes in pane 1, medians of $rounds rounds" \
    "(load $(cut -d' ' -f1-3 /proc/loadavg))"
: >"$tmp/ratios"
for run in 1 2 3; do
    out="$tmp/run$run"
    : >"$out"
    for round in $(seq 0 "$rounds"); do
        for i in $(seq 0 $((count - 1))); do
            p=${programs[$(((round + i) % count))]}
            result=$(measure "$p" 2>/dev/null)
            # Round 0 warms the caches and is not counted.
            if ((round > 0)); then echo "$p $result" >>"$out"; fi
        done
    done
    echo "run $run (load $(cut -d' ' -f1 /proc/loadavg)): first / later median / later slowest, ms"
    for p in "${programs[@]}"; do
        printf '  %-6s %7.2f %7.2f %7.2f' "$p" "$(column "$out" "$p" 2)" "$(column "$out" "$p" 3)" \
            "$(column "$out" "$p" 4)"
        if [[ $p != floor ]]; then
            awk -v p="$p" -v a="$(column "$out" "$p" 2)" -v b="$(column "$out" "$p" 3)" \
                -v c="$(column "$out" "$p" 4)" -v fa="$(column "$out" floor 2)" \
                -v fb="$(column "$out" floor 3)" -v fc="$(column "$out" floor 4)" \
                'BEGIN {printf "   floor ratio %.2fx %.2fx %.2fx", a / fa, b / fb, c / fc;
                        printf "%s %f %f %f\n", p, a / fa, b / fb, c / fc >> "'"$tmp/ratios"'"}'
        fi
        echo
    done
done
for p in "${programs[@]}"; do
    [[ $p == floor ]] && continue
    echo "spread of the three runs, $p / floor (min / median / max):" \
        "first $(awk -v p="$p" '$1 == p {print $2}' "$tmp/ratios" | spread)," \
        "later median $(awk -v p="$p" '$1 == p {print $3}' "$tmp/ratios" | spread)," \
        "slowest $(awk -v p="$p" '$1 == p {print $4}' "$tmp/ratios" | spread)"
done
echo "load at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
