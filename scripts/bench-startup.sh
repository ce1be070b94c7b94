#!/usr/bin/env bash
# Times Quillmere from exec to its first painted window under Xvfb + openbox,
# side by side with two floors built the same way: a bare Qt window, and the
# same window with one label (it loads Qt's font database, as every window
# that draws text must). Runs at the installed font set and at a large one
# (the installed fonts plus generated families, about 2,000 in all); --huge
# runs a set of about 8,000 families alone (HUGE_FAMILIES generated ones).
# The three programs run interleaved, in an order rotated every round, after
# one warm-up round; the medians of RUNS rounds (default 21), peak memory, and
# Quillmere's ratios to both floors are taken in three runs, and their spread
# is printed (minimum / median / maximum of the three runs' figures), with the
# machine's load. Quillmere starts with stored settings: a face in every
# chooser and a text in every sample; it is timed twice, with the samples
# editable and with every pane showing its exact proof. Then the face
# chooser's first drop-down and its filter's keystrokes are timed, and the
# first and a later switch of pane 1's face (SWITCH_RUNS rounds, default 7).
# --scale times Quillmere alone at the installed fonts and at SCALE_FAMILIES
# families in all (default 500 2040 4000 8000), interleaved, and prints the
# cost per family added and how far each set's is from their mean; with
# SCALE_CALLGRIND=SECONDS also the instructions of a start under callgrind.
# QUILLMERE=PATH times another build of the program; BASELINE=PATH times a
# second build in the same rounds, both ways, and sets the two side by side.
# Usage: scripts/bench-startup.sh [--small-only|--large-only|--huge|--scale]
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${RUNS:-21}
app=${QUILLMERE:-build-bench/src/app/quillmere}
baseline=${BASELINE:-}
generated=${GENERATED_FAMILIES:-2022}
huge=${HUGE_FAMILIES:-7982}
switch_runs=${SWITCH_RUNS:-7}
sets=(small large)
scale=0
scale_families=${SCALE_FAMILIES:-500 2040 4000 8000}
scale_callgrind=${SCALE_CALLGRIND:-0}
case "${1:-}" in
--small-only) sets=(small) ;;
--large-only) sets=(large) ;;
--huge) sets=(huge) ;;
--scale) scale=1 ;;
"") ;;
*) echo "usage: $0 [--small-only|--large-only|--huge|--scale]" >&2; exit 2 ;;
esac
scripts/deps.sh bench
cmake --preset bench >/dev/null
cmake --build --preset bench --target quillmere firstpaint bare_window dropdown filter_keystroke face_switch make_fonts >/dev/null

source scripts/xsession.sh
start_xsession 1024x768
export XDG_CONFIG_HOME="$tmp/config"
mkdir -p "$XDG_CONFIG_HOME"

fixture="$tmp/stored.INI"
{
    printf '[TfrmMain]\r\nfontlist1_FontName=DejaVu Sans\r\nfontlist2_FontName=DejaVu Serif\r\n'
    printf 'fontlist3_FontName=DejaVu Sans Mono\r\nSize1_Value=22\r\nSize2_Value=22\r\n'
    printf 'Size3_Value=20\r\nText2_FontStyle=[fsItalic]\r\n'
    for pane in 1 2 3; do
        printf '[TfrmMain.Text%s_Lines]\r\nCount=2\r\n' "$pane"
        printf 'Item0=The quick brown fox jumps over the lazy dog\r\nItem1=0123456789 &@?!\r\n'
    done
} >"$fixture"
proofs="$tmp/proofs.INI"
{
    cat "$fixture"
    for pane in 1 2 3; do printf '[Quillmere.Pane%s]\r\nProof=1\r\n' "$pane"; done
} >"$proofs"

source scripts/generated-fonts.sh
large_fonts() { generated_font_set "$tmp/fonts-$1" "$1"; } # count

programs=(bare label app proof)
[[ -n $baseline ]] && programs+=(base baseproof)
# Times a build with the settings given; the settings file is named after the program.
run_app() { # build settings
    cp "$2" "$XDG_CONFIG_HOME/$(basename "$1").INI"
    build-bench/bench/startup/firstpaint Quillmere "$1"
}
run_one() { # program -> "ms kb"
    case "$1" in
    bare) build-bench/bench/startup/firstpaint Quillmere build-bench/bench/startup/bare_window ;;
    label) build-bench/bench/startup/firstpaint Quillmere build-bench/bench/startup/bare_window text ;;
    app) run_app "$app" "$fixture" ;;
    proof) run_app "$app" "$proofs" ;;
    base) run_app "$baseline" "$fixture" ;;
    baseproof) run_app "$baseline" "$proofs" ;;
    esac
}

median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
# The minimum, median and maximum of the three runs' figures named KEY in FILE ("key value" lines).
spread() { # file key format
    awk -v k="$2" '$1 == k {print $2}' "$1" | sort -g |
        awk -v f="$3" '{a[NR]=$1} END {printf f " / " f " / " f, a[1], a[int((NR+1)/2)], a[NR]}'
}

# The face switches, each in a process of its own (the first switch is the one timed): typed on
# the closed chooser, picked in the open list, and picked twice to faces that lack most of the
# sample's characters (where they are installed), so that Qt draws those from other fonts.
switch_modes() {
    local modes=(type pick)
    if [[ -n $(fc-list ':family=Bench Face 0002' family) ]]; then modes+=(gap); fi
    echo "${modes[@]}"
}
run_switch() { # mode -> "first_ms later_ms"
    local program=build-bench/bench/startup/face_switch
    case $1 in
    type) "$program" type ;;
    pick) "$program" pick ;;
    gap) "$program" pick "Bench Face 0001" "Bench Face 0002" ;;
    esac
}

# One run at the font set in use: the figures, as "key value" lines, appended to FILE.
measure_set() { # file
    local out="$tmp/times" round i p
    : >"$out"
    for round in $(seq 0 "$runs"); do
        for i in "${!programs[@]}"; do
            p=${programs[$(((round + i) % ${#programs[@]}))]}
            run_one "$p" >"$tmp/one"
            # Round 0 warms the caches and is not counted.
            if ((round > 0)); then echo "$p $(cat "$tmp/one")" >>"$out"; fi
        done
    done
    declare -A ms kb
    for p in "${programs[@]}"; do
        ms[$p]=$(awk -v p="$p" '$1 == p {print $2}' "$out" | median)
        kb[$p]=$(awk -v p="$p" '$1 == p {print $3}' "$out" | median)
        echo "ms_$p ${ms[$p]}" >>"$1"
        echo "kb_$p ${kb[$p]}" >>"$1"
    done
    awk -v a="${ms[app]}" -v b="${ms[bare]}" -v t="${ms[label]}" -v p="${ms[proof]}" \
        -v am="${kb[app]}" -v tm="${kb[label]}" -v pm="${kb[proof]}" 'BEGIN {
        print "to_bare", a / b; print "to_label", a / t; print "mem_label", am / tm
        print "proof_label", p / t; print "proofmem_label", pm / tm }' >>"$1"
    if [[ -n $baseline ]]; then
        awk -v a="${ms[base]}" -v p="${ms[baseproof]}" -v t="${ms[label]}" \
            'BEGIN { print "base_label", a / t; print "baseproof_label", p / t }' >>"$1"
    fi
    echo "drop $(for _ in $(seq "$runs"); do build-bench/bench/startup/dropdown; done | median)" >>"$1"
    local keys
    # Each run prints the median key of its 50 and its slowest.
    keys=$(for _ in $(seq "$runs"); do build-bench/bench/startup/filter_keystroke; done)
    echo "key_median $(awk '{print $1}' <<<"$keys" | median)" >>"$1"
    echo "key_slowest $(awk '{print $2}' <<<"$keys" | sort -n | tail -1)" >>"$1"
    local modes m
    read -ra modes <<<"$(switch_modes)"
    : >"$out"
    for round in $(seq 0 "$switch_runs"); do
        for i in "${!modes[@]}"; do
            m=${modes[$(((round + i) % ${#modes[@]}))]}
            if ((round > 0)); then echo "$m $(run_switch "$m")" >>"$out"; else run_switch "$m" >/dev/null; fi
        done
    done
    for m in "${modes[@]}"; do
        echo "switch_${m}_first $(awk -v m="$m" '$1 == m {print $2}' "$out" | median)" >>"$1"
        echo "switch_${m}_later $(awk -v m="$m" '$1 == m {print $3}' "$out" | median)" >>"$1"
    done
}

bench_set() { # name
    local figures="$tmp/figures-$1" families
    : >"$figures"
    for _ in 1 2 3; do measure_set "$figures"; done
    families=$(fc-list : family | sort -fu | wc -l)
    echo "== $1 font set: $families families; min / median / max of three runs' medians" \
        "($runs interleaved rounds, face switches $switch_runs); load $(cut -d' ' -f1-3 /proc/loadavg)"
    printf 'bare Qt window       : %s ms to first paint, %s KiB peak\n' \
        "$(spread "$figures" ms_bare %.1f)" "$(spread "$figures" kb_bare %d)"
    printf 'same with one label  : %s ms to first paint, %s KiB peak\n' \
        "$(spread "$figures" ms_label %.1f)" "$(spread "$figures" kb_label %d)"
    printf 'quillmere            : %s ms to first paint, %s KiB peak\n' \
        "$(spread "$figures" ms_app %.1f)" "$(spread "$figures" kb_app %d)"
    printf 'quillmere, proofs on : %s ms to first paint, %s KiB peak\n' \
        "$(spread "$figures" ms_proof %.1f)" "$(spread "$figures" kb_proof %d)"
    printf 'ratio to bare window : %s time\n' "$(spread "$figures" to_bare %.2fx)"
    printf 'ratio to label window: %s time, %s memory\n' \
        "$(spread "$figures" to_label %.2fx)" "$(spread "$figures" mem_label %.2fx)"
    printf 'proofs on, to label  : %s time, %s memory\n' \
        "$(spread "$figures" proof_label %.2fx)" "$(spread "$figures" proofmem_label %.2fx)"
    if [[ -n $baseline ]]; then
        printf 'baseline             : %s ms to first paint, %s KiB peak\n' \
            "$(spread "$figures" ms_base %.1f)" "$(spread "$figures" kb_base %d)"
        printf 'baseline, proofs on  : %s ms to first paint, %s KiB peak\n' \
            "$(spread "$figures" ms_baseproof %.1f)" "$(spread "$figures" kb_baseproof %d)"
        printf 'baseline to label    : %s time, proofs on %s\n' \
            "$(spread "$figures" base_label %.2fx)" "$(spread "$figures" baseproof_label %.2fx)"
    fi
    printf 'first drop-down      : %s ms from showPopup to the painted list\n' \
        "$(spread "$figures" drop %.1f)"
    printf 'filter keystroke     : %s ms median from key to the repainted list, slowest %s ms\n' \
        "$(spread "$figures" key_median %.2f)" "$(spread "$figures" key_slowest %.2f)"
    local m label
    for m in $(switch_modes); do
        case $m in
        type) label='face typed on chooser' ;;
        pick) label='face picked in list  ' ;;
        gap) label='face lacking glyphs  ' ;;
        esac
        printf '%s: %s ms first, %s ms later, from the key to the repainted sample\n' "$label" \
            "$(spread "$figures" "switch_${m}_first" %.2f)" "$(spread "$figures" "switch_${m}_later" %.2f)"
    done
}

# The same growth without the noise: the instructions of one start at each set under callgrind
# (all sets at once, each left SCALE_CALLGRIND seconds before it is closed), per added family.
scale_instructions() { # uses bench_scale's conf and counts
    local k dir pids=() instructions=()
    for k in "${!conf[@]}"; do
        dir="$tmp/callgrind-$k"
        mkdir -p "$dir/config"
        cp "$fixture" "$dir/config/$(basename "$app").INI"
        (
            if [[ -n ${conf[$k]} ]]; then export FONTCONFIG_FILE=${conf[$k]}; fi
            export XDG_CONFIG_HOME="$dir/config"
            valgrind --tool=callgrind --callgrind-out-file="$dir/out.%p" "$app" >/dev/null 2>&1 &
            sleep "$scale_callgrind"
            kill -TERM $! 2>/dev/null || true
            wait $! || true
        ) &
        pids+=($!)
    done
    wait "${pids[@]}"
    for k in "${!conf[@]}"; do
        # The program's own process has the most; a helper it forks has a file of its own.
        instructions+=("$(cat "$tmp/callgrind-$k"/out.* | awk '/^summary:/ && $2 > m {m = $2} END {print m}')")
    done
    echo "== instructions under callgrind: a start, $scale_callgrind s idle and the close"
    awk -v ins="${instructions[*]}" -v counts="${counts[*]}" 'BEGIN {
        n = split(ins, i, " "); split(counts, c, " ")
        for (k = 2; k <= n; ++k) { per[k] = (i[k] - i[1]) / (c[k] - c[1]); sum += per[k] }
        printf "%6d families: %6.0f M instructions\n", c[1], i[1] / 1e6
        for (k = 2; k <= n; ++k)
            printf "%6d families: %6.0f M instructions, %.1f K per added family, %+.1f%% from their mean\n",
                c[k], i[k] / 1e6, per[k] / 1000, (per[k] / (sum / (n - 1)) - 1) * 100 }'
}

# Growth with the families: Quillmere's first paint at the installed fonts alone and at sets of
# SCALE_FAMILIES families in all (generated as for the large set), one interleaved run over all
# sets; the cost per family added to the installed set, and how far each is from their mean.
bench_scale() {
    unset FONTCONFIG_FILE
    local base n conf=() counts=() figures="$tmp/figures-scale" out="$tmp/times" round i k
    base=$(fc-list : family | sort -fu | wc -l)
    conf+=("") && counts+=("$base")
    for n in $scale_families; do
        conf+=("$(large_fonts $((n - base)))")
        counts+=("$(FONTCONFIG_FILE=${conf[-1]} fc-list : family | sort -fu | wc -l)")
    done
    : >"$figures"
    for _ in 1 2 3; do
        : >"$out"
        for round in $(seq 0 "$runs"); do
            for i in "${!conf[@]}"; do
                k=$(((round + i) % ${#conf[@]}))
                (if [[ -n ${conf[$k]} ]]; then export FONTCONFIG_FILE=${conf[$k]}; fi && run_one app) >"$tmp/one"
                if ((round > 0)); then echo "$k $(cat "$tmp/one")" >>"$out"; fi
            done
        done
        local medians=()
        for k in "${!conf[@]}"; do medians+=("$(awk -v k="$k" '$1 == k {print $2}' "$out" | median)"); done
        awk -v ms="${medians[*]}" -v counts="${counts[*]}" 'BEGIN {
            n = split(ms, m, " "); split(counts, c, " ")
            for (k = 2; k <= n; ++k) { per[k] = (m[k] - m[1]) * 1000 / (c[k] - c[1]); sum += per[k] }
            print "ms_1", m[1]
            for (k = 2; k <= n; ++k) {
                print "ms_" k, m[k]; print "per_" k, per[k]; print "dev_" k, (per[k] / (sum / (n - 1)) - 1) * 100
            } }' >>"$figures"
    done
    echo "== growth with the families: min / median / max of three runs' medians ($runs interleaved" \
        "rounds); load $(cut -d' ' -f1-3 /proc/loadavg)"
    printf '%6d families: %s ms to first paint\n' "${counts[0]}" "$(spread "$figures" ms_1 %.1f)"
    for k in $(seq 2 "${#conf[@]}"); do
        printf '%6d families: %s ms to first paint, %s us per added family, %s%% from their mean\n' \
            "${counts[$((k - 1))]}" "$(spread "$figures" "ms_$k" %.1f)" \
            "$(spread "$figures" "per_$k" %.1f)" "$(spread "$figures" "dev_$k" %+.0f)"
    done
    if ((scale_callgrind > 0)); then scale_instructions; fi
}

if [[ $scale == 1 ]]; then
    bench_scale
    exit 0
fi
for set in "${sets[@]}"; do
    case $set in
    large) FONTCONFIG_FILE=$(large_fonts "$generated") && export FONTCONFIG_FILE ;;
    huge) FONTCONFIG_FILE=$(large_fonts "$huge") && export FONTCONFIG_FILE ;;
    esac
    bench_set "$set"
done
