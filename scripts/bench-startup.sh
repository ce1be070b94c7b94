#!/usr/bin/env bash
# Times Quillmere from exec to its first painted window under Xvfb + openbox,
# side by side with two floors built the same way: a bare Qt window, and the
# same window with one label (it loads Qt's font database, as every window
# that draws text must). Runs at the installed font set and at a large one
# (the installed fonts plus generated families, about 2,000 in all); --huge
# runs a set of about 8,000 families alone (HUGE_FAMILIES generated ones).
# The three programs run interleaved, in an order rotated every round, after
# one warm-up round; prints the medians of RUNS rounds (default 21), peak
# memory, and Quillmere's ratios to both floors. Quillmere starts with stored
# settings: a face in every chooser and a text in every sample; it is timed
# twice, with the samples editable and with every pane showing its exact proof.
# Then the face chooser's first drop-down and its filter's keystrokes are timed.
# QUILLMERE=PATH times another build of the program; BASELINE=PATH times a
# second build in the same rounds, both ways, and sets the two side by side.
# Usage: scripts/bench-startup.sh [--small-only|--large-only|--huge]
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${RUNS:-21}
app=${QUILLMERE:-build-bench/src/app/quillmere}
baseline=${BASELINE:-}
generated=${GENERATED_FAMILIES:-2022}
huge=${HUGE_FAMILIES:-7982}
sets=(small large)
case "${1:-}" in
--small-only) sets=(small) ;;
--large-only) sets=(large) ;;
--huge) sets=(huge) ;;
"") ;;
*) echo "usage: $0 [--small-only|--large-only|--huge]" >&2; exit 2 ;;
esac
scripts/deps.sh bench
cmake --preset bench >/dev/null
cmake --build --preset bench --target quillmere firstpaint bare_window dropdown filter_keystroke make_fonts >/dev/null

source scripts/xsession.sh
start_xsession 1024x768
export XDG_CONFIG_HOME="$tmp/config" XDG_RUNTIME_DIR="$tmp/runtime"
mkdir -p "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"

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

# A private fontconfig set-up: the system's fonts plus COUNT generated ones,
# with their cache built before the first timed run.
large_fonts() { # count
    local dir="$tmp/fonts-$1"
    mkdir -p "$dir"
    build-bench/bench/startup/make_fonts "$dir/files" "$1"
    cat >"$dir/fonts.conf" <<EOF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <include ignore_missing="yes">/etc/fonts/fonts.conf</include>
  <dir>$dir/files</dir>
  <cachedir>$dir/cache</cachedir>
</fontconfig>
EOF
    FONTCONFIG_FILE="$dir/fonts.conf" fc-cache "$dir/files" >/dev/null
    echo "$dir/fonts.conf"
}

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

bench_set() { # name
    local out="$tmp/times-$1" round i p
    : >"$out"
    for round in $(seq 0 "$runs"); do
        for i in "${!programs[@]}"; do
            p=${programs[$(((round + i) % ${#programs[@]}))]}
            run_one "$p" >"$tmp/one"
            # Round 0 warms the caches and is not counted.
            if ((round > 0)); then echo "$p $(cat "$tmp/one")" >>"$out"; fi
        done
    done
    local families
    families=$(fc-list : family | sort -fu | wc -l)
    declare -A ms kb
    for p in "${programs[@]}"; do
        ms[$p]=$(awk -v p="$p" '$1 == p {print $2}' "$out" | median)
        kb[$p]=$(awk -v p="$p" '$1 == p {print $3}' "$out" | median)
    done
    local drop
    drop=$(for _ in $(seq "$runs"); do build-bench/bench/startup/dropdown; done | median)
    local keys
    # Each run prints the median key of its 50 and its slowest.
    keys=$(for _ in $(seq "$runs"); do build-bench/bench/startup/filter_keystroke; done)
    echo "== $1 font set: $families families, medians of $runs interleaved rounds"
    printf 'bare Qt window       : %8.1f ms to first paint, %7d KiB peak\n' "${ms[bare]}" "${kb[bare]}"
    printf 'same with one label  : %8.1f ms to first paint, %7d KiB peak\n' "${ms[label]}" "${kb[label]}"
    printf 'quillmere            : %8.1f ms to first paint, %7d KiB peak\n' "${ms[app]}" "${kb[app]}"
    printf 'quillmere, proofs on : %8.1f ms to first paint, %7d KiB peak\n' "${ms[proof]}" "${kb[proof]}"
    awk -v a="${ms[app]}" -v b="${ms[bare]}" -v t="${ms[label]}" -v am="${kb[app]}" -v tm="${kb[label]}" \
        'BEGIN {printf "ratio to bare window : %8.2fx time\nratio to label window: %8.2fx time, %5.2fx memory\n", a / b, a / t, am / tm}'
    awk -v a="${ms[proof]}" -v t="${ms[label]}" -v am="${kb[proof]}" -v tm="${kb[label]}" \
        'BEGIN {printf "proofs on, to label  : %8.2fx time, %5.2fx memory\n", a / t, am / tm}'
    if [[ -n $baseline ]]; then
        printf 'baseline             : %8.1f ms to first paint, %7d KiB peak\n' "${ms[base]}" "${kb[base]}"
        printf 'baseline, proofs on  : %8.1f ms to first paint, %7d KiB peak\n' "${ms[baseproof]}" "${kb[baseproof]}"
        awk -v a="${ms[base]}" -v p="${ms[baseproof]}" -v t="${ms[label]}" \
            'BEGIN {printf "baseline to label    : %8.2fx time, proofs on %.2fx\n", a / t, p / t}'
    fi
    printf 'first drop-down      : %8.1f ms from showPopup to the painted list\n' "$drop"
    printf 'filter keystroke     : %8.2f ms median from key to the repainted list, slowest %.2f ms\n' \
        "$(awk '{print $1}' <<<"$keys" | median)" "$(awk '{print $2}' <<<"$keys" | sort -n | tail -1)"
}

for set in "${sets[@]}"; do
    case $set in
    large) FONTCONFIG_FILE=$(large_fonts "$generated") && export FONTCONFIG_FILE ;;
    huge) FONTCONFIG_FILE=$(large_fonts "$huge") && export FONTCONFIG_FILE ;;
    esac
    bench_set "$set"
done
