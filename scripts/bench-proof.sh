#!/usr/bin/env bash
# Times the exact proof against the toolkit, in three runs (their spread shows the noise):
# - the first painted frame of three panes of LINES lines each (default 100000) in proof mode
#   against the same panes editable, each measurement in its own process for its peak memory,
#   the two taking turns in an order swapped every round after one warm-up round; medians of
#   ROUNDS rounds (default 7);
# - an axis drag: the first axis of FONT (default the variable fixture font) across its range in
#   50 steps over a 1,000-character paragraph in three proof views, each step timed from the new
#   font to the end of the three repaints, against HarfBuzz shaping the same three texts at the
#   same position in the same run, and against two more floors in the same steps: shaping and
#   filling each glyph's outline into images of the views' size, and three widgets of the views'
#   size that only fill their background, repainted (what presenting any changed frame costs);
#   and the proof's own layout of the same texts (runs, shaping, line breaking) timed alone;
#   medians and their ratios; the screen is tall enough for both windows, one above the other;
# - the compare window (overlay and columns) over three panes of one 1,000-character sample in
#   FONT, an axis of pane 2 and a feature of pane 3 changed in turns, each step timed from the
#   change to the end of the window's repaint; the two views take turns, a process each, in an
#   order swapped every round after one warm-up round; medians of the steps of COMPARE_ROUNDS
#   rounds (default 3) of 50 steps, then the spread of the three runs' medians.
# Usage: scripts/bench-proof.sh [--compare-only]
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${ROUNDS:-7}
lines=${LINES:-100000}
font=${FONT:-tests/fonts/data/fixture-variable.ttf}
scripts/deps.sh bench
cmake --preset bench >/dev/null
cmake --build --preset bench --target proof_bench >/dev/null

source scripts/xsession.sh
start_xsession 1024x960
bench=build-bench/bench/proof/proof_bench

median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
column() { awk -v p="$2" -v c="$3" '$1 == p {print $c}' "$1" | median; }

if [[ ${1:-} != --compare-only ]]; then
    echo "== first painted frame, three panes of $lines lines, medians of $rounds rounds"
    for run in 1 2 3; do
        out="$tmp/first$run"
        : >"$out"
        programs=(editable proof)
        for round in $(seq 0 "$rounds"); do
            for i in 0 1; do
                p=${programs[$(((round + i) % 2))]}
                result=$("$bench" first "$p" "$lines" 2>/dev/null)
                # Round 0 warms the caches and is not counted.
                if ((round > 0)); then echo "$p $result" >>"$out"; fi
            done
        done
        awk -v et="$(column "$out" editable 2)" -v pt="$(column "$out" proof 2)" \
            -v em="$(column "$out" editable 3)" -v pm="$(column "$out" proof 3)" -v run="$run" \
            'BEGIN {printf "run %d: editable %7.1f ms %7d KiB, proof %7.1f ms %7d KiB: %.2fx time, %.2fx memory\n",
                    run, et, em, pt, pm, pt / et, pm / em}'
    done

    echo "== axis drag, $(basename "$font"), 50 steps, three views of 1,000 characters"
    for run in 1 2 3; do
        out="$tmp/drag$run"
        "$bench" drag "$font" 50 2>/dev/null >"$out"
        view=$(awk '{print $1}' "$out" | median)
        floor=$(awk '{print $2}' "$out" | median)
        fill=$(awk '{print $3}' "$out" | median)
        blank=$(awk '{print $4}' "$out" | median)
        layout=$(awk '{print $5}' "$out" | median)
        awk -v v="$view" -v f="$floor" -v p="$fill" -v b="$blank" -v l="$layout" -v run="$run" \
            'BEGIN {printf "run %d: step %6.2f ms (three repaints), shaping floor %6.3f ms: %.1fx; shaping and filling %6.2f ms: %.2fx; blank repaints %6.3f ms (%.1fx the shaping floor); the proof'"'"'s layout %6.3f ms (%.1fx the shaping floor)\n",
                    run, v, f, v / f, p, v / p, b, b / f, l, l / f}'
    done
fi

echo "== compare window, $(basename "$font"), three panes of 1,000 characters, a change a step," \
    "load $(cut -d' ' -f1-3 /proc/loadavg)"
compare_rounds=${COMPARE_ROUNDS:-3}
declare -A medians
for run in 1 2 3; do
    out="$tmp/compare$run"
    : >"$out"
    views=(overlay columns)
    for round in $(seq 0 "$compare_rounds"); do
        for i in 0 1; do
            v=${views[$(((round + i) % 2))]}
            result=$("$bench" compare "$v" "$font" 50 2>/dev/null)
            if ((round > 0)); then awk -v v="$v" '{print v, $0}' <<<"$result" >>"$out"; fi
        done
    done
    line="run $run:"
    for v in "${views[@]}"; do
        m=$(column "$out" "$v" 2)
        medians[$v]+="$m "
        line+=$(printf ' %s %6.2f ms' "$v" "$m")
    done
    echo "$line (median of a step)"
done
for v in overlay columns; do
    # shellcheck disable=SC2086
    printf '%s\n' ${medians[$v]} | sort -n |
        awk -v v="$v" '{a[NR]=$1} END {printf "%s: min %.2f, median %.2f, max %.2f ms\n", v, a[1], a[2], a[3]}'
done
echo "load $(cut -d' ' -f1-3 /proc/loadavg)"
