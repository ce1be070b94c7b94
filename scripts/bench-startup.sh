#!/usr/bin/env bash
# Times Quillmere from exec to its first painted window under Xvfb + openbox,
# side by side with a bare Qt window built the same way, and compares their
# peak memory. Prints medians over RUNS runs (default 15) and the ratios.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${RUNS:-15}
scripts/deps.sh
cmake --preset default -DQUILLMERE_BUILD_BENCH=ON >/dev/null
cmake --build --preset default --target quillmere firstpaint bare_window dropdown >/dev/null

source scripts/xsession.sh
start_xsession 1024x768
export XDG_CONFIG_HOME="$tmp/config"
mkdir -p "$XDG_CONFIG_HOME"

measure() { # name program [args] -> "median_ms median_kb"
    local out="$tmp/$1" i
    shift
    : >"$out"
    for i in $(seq "$runs"); do
        rm -f "$XDG_CONFIG_HOME/quillmere.INI"
        build/bench/startup/firstpaint Quillmere "$@" >>"$out"
    done
    local ms kb
    ms=$(awk '{print $1}' "$out" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}')
    kb=$(awk '{print $2}' "$out" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}')
    echo "$ms $kb"
}

families=$(fc-list : family | sort -fu | wc -l)
read -r bare_ms bare_kb < <(measure bare build/bench/startup/bare_window)
read -r text_ms text_kb < <(measure text build/bench/startup/bare_window text)
read -r app_ms app_kb < <(measure app build/src/app/quillmere)
echo "font families installed: $families"
printf 'bare Qt window       : %8.1f ms to first paint, %7d KiB peak\n' "$bare_ms" "$bare_kb"
printf 'same with one label  : %8.1f ms to first paint, %7d KiB peak\n' "$text_ms" "$text_kb"
printf 'quillmere            : %8.1f ms to first paint, %7d KiB peak\n' "$app_ms" "$app_kb"
awk -v a="$app_ms" -v b="$bare_ms" -v t="$text_ms" -v am="$app_kb" -v bm="$bare_kb" \
    'BEGIN {printf "ratio to bare window : %8.2fx time, %8.2fx memory\nratio to label window: %8.2fx time\n", a / b, am / bm, a / t}'

drops=()
for _ in $(seq "$runs"); do drops+=("$(build/bench/startup/dropdown)"); done
printf 'first drop-down      : %8.1f ms (median) from showPopup to the painted list\n' \
    "$(printf '%s\n' "${drops[@]}" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}')"
