#!/usr/bin/env bash
# Times Quillmere opening 0, 1, 10, 100 and 1,000 font files given on its
# command line, at a large installed font set (the installed fonts plus
# GENERATED_FAMILIES generated families, about 2,040 in all), until the last
# file's face is in the lists and the panes show their faces: the program's
# "font files opened" log line, which also gives the time it spent opening
# them (a figure that start-up's own spread does not blur). The files are
# generated, each a family of its own, PADDING_KIB KiB each (default 200, the
# size of a real font). The five counts run interleaved, in an order rotated
# every round, after one warm-up round; each of three runs takes the medians of
# ROUNDS rounds (default 5). Prints per run the times and peak memory per
# count, the cost of one file, the cost of each further file from 1 to 10, 10
# to 100 and 100 to 1,000 files, the linearity (the last of these over the one
# before: 1.00x when opening is linear), and the peak memory added over the
# files' total size, with the load average at the end of the run; then the
# time per file in each tenth of 1,000 files opened in one process without a
# window, three times; the first paint with none and with 1,000 files, three
# runs of ROUNDS rounds in turns; then the spread (minimum, median, maximum) of
# the three runs.
# QUILLMERE=PATH times another build of the program (to compare two builds).
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${ROUNDS:-5}
app=${QUILLMERE:-build-bench/src/app/quillmere}
generated=${GENERATED_FAMILIES:-2022}
padding=${PADDING_KIB:-200}
counts=(0 1 10 100 1000)
scripts/deps.sh bench
cmake --preset bench >/dev/null
cmake --build --preset bench --target quillmere until_line open_font_files make_fonts firstpaint >/dev/null

source scripts/xsession.sh
start_xsession 1024x768
export XDG_CONFIG_HOME="$tmp/config"
mkdir -p "$XDG_CONFIG_HOME"
export QT_LOGGING_RULES="quillmere.fonts.files.info=true"

source scripts/generated-fonts.sh
FONTCONFIG_FILE=$(generated_font_set "$tmp/installed" "$generated")
export FONTCONFIG_FILE
families=$(fc-list : family | sort -fu | wc -l)

opened="$tmp/opened"
build-bench/bench/startup/make_fonts "$opened" 1000 "Opened Face" "$padding"
mapfile -t files < <(find "$opened" -name '*.ttf' | sort)

run_one() { # count -> "ms kb"
    rm -f "$XDG_CONFIG_HOME"/*.INI
    build-bench/bench/font_files/until_line "font files opened" "$app" "${files[@]:0:$1}"
}

median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
# The total size of the first COUNT files, in KiB.
size_kib() { du -cbk "${files[@]:0:$1}" 2>/dev/null | tail -1 | awk '{print $1}'; }

summary="$tmp/summary"
: >"$summary"
for run in 1 2 3; do
    out="$tmp/times$run"
    : >"$out"
    for round in $(seq 0 "$rounds"); do
        for i in "${!counts[@]}"; do
            n=${counts[$(((round + i) % ${#counts[@]}))]}
            # "ms kb" and the log line, whose ninth field is the program's own opening time.
            result=$(run_one "$n" | awk '{print $1, $2, $9}')
            # Round 0 warms the caches and is not counted.
            if ((round > 0)); then echo "$n $result" >>"$out"; fi
        done
    done
    declare -A ms kb open
    echo "== run $run: $families installed families, $padding KiB files, medians of $rounds rounds;" \
        "$(uptime | sed 's/.*load/load/')"
    for n in "${counts[@]}"; do
        ms[$n]=$(awk -v n="$n" '$1 == n {print $2}' "$out" | median)
        kb[$n]=$(awk -v n="$n" '$1 == n {print $3}' "$out" | median)
        open[$n]=$(awk -v n="$n" '$1 == n {print $4}' "$out" | median)
        printf '%5d files: %8.1f ms from exec, %8.1f ms opening them, %7d KiB peak\n' \
            "$n" "${ms[$n]}" "${open[$n]}" "${kb[$n]}"
    done
    awk -v t0="${ms[0]}" -v t1000="${ms[1000]}" -v o1="${open[1]}" -v o10="${open[10]}" \
        -v o100="${open[100]}" -v o1000="${open[1000]}" -v k0="${kb[0]}" -v k1000="${kb[1000]}" \
        -v s="$(size_kib 1000)" 'BEGIN {
            # Each further file, between the counts: the first file pays for the lists
            # taking the new families, the first three for the panes taking their faces.
            m10 = (o10 - o1) / 9; m100 = (o100 - o10) / 90; m1000 = (o1000 - o100) / 900
            printf "each further file: %.3f ms from 1 to 10, %.3f from 10 to 100, %.3f from 100 to 1000\n",
                m10, m100, m1000
            printf "linearity, each further file from 100 to 1000 / from 10 to 100: %.2fx\n", m1000 / m100
            printf "one file: %.1f ms; 1000 files: %.1f ms opening, %.1f ms more from exec than none\n",
                o1, o1000, t1000 - t0
            printf "peak memory added by 1000 files: %.2fx their %d KiB\n", (k1000 - k0) / s, s
            print o1, m10, m100, m1000, m1000 / m100, o1000,
                t1000 - t0, (k1000 - k0) / s >>"/dev/stderr"
        }' 2>>"$summary"
done

# The first paint with none and with 1,000 files, the panes showing the first three
# files' faces, which lack most of the samples' hints.
painted="$tmp/painted"
: >"$painted"
for run in 1 2 3; do
    : >"$tmp/paint$run"
    for round in $(seq 0 "$rounds"); do
        for n in $( ((round % 2)) && echo 0 1000 || echo 1000 0); do
            rm -f "$XDG_CONFIG_HOME"/*.INI
            result=$(build-bench/bench/startup/firstpaint Quillmere "$app" "${files[@]:0:$n}")
            if ((round > 0)); then echo "$n $result" >>"$tmp/paint$run"; fi
        done
    done
    echo "$(awk '$1 == 0 {print $2}' "$tmp/paint$run" | median)" \
        "$(awk '$1 == 1000 {print $2}' "$tmp/paint$run" | median)" >>"$painted"
done
echo "== first paint, medians of $rounds rounds: none and 1000 files, ms; $(uptime | sed 's/.*load/load/')"
cat "$painted"

# Opening alone, in one process without a window: the first tenth also reads
# the installed families once, so the second and the last tenth are compared.
alone="$tmp/alone"
for run in 1 2 3; do
    QT_QPA_PLATFORM=offscreen build-bench/bench/font_files/open_font_files "$opened" 1000
done >"$alone"
echo "== opening alone, 1000 files in one process: ms per file in each tenth, then the total ms"
cat "$alone"

echo "== spread of the three runs (minimum, median, maximum); load: $(uptime | sed 's/.*load/load/')"
spread() { # column label
    awk -v c="$1" '{print $c}' "$summary" | sort -n | paste -sd' ' |
        awk -v l="$2" '{printf "%-36s %8.3f %8.3f %8.3f\n", l, $1, $2, $3}'
}
spread 1 "one file, ms"
spread 2 "each further file, 1 to 10, ms"
spread 3 "each further file, 10 to 100, ms"
spread 4 "each further file, 100 to 1000, ms"
spread 5 "linearity: 100-1000 / 10-100 files"
spread 6 "1000 files, ms"
spread 7 "1000 files, more from exec, ms"
spread 8 "memory added / files' size"
awk '{print $1, $2}' "$painted" >"$painted.columns"
column() { # file column label
    awk -v c="$2" '{print $c}' "$1" | sort -n | paste -sd' ' |
        awk -v l="$3" '{printf "%-36s %8.3f %8.3f %8.3f\n", l, $1, $2, $3}'
}
awk '{print $0, $10 / $2}' "$alone" >"$alone.ratio"
column "$alone.ratio" 2 "alone: per file, files 101-200, ms"
column "$alone.ratio" 10 "alone: per file, files 901-1000, ms"
column "$alone.ratio" 12 "alone: last tenth / second"
column "$painted.columns" 1 "first paint, no files, ms"
column "$painted.columns" 2 "first paint, 1000 files, ms"
