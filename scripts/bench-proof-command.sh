#!/usr/bin/env bash
# Times `quillmere --proof OUT.png` of a 1,000-character sample in three fonts against
# HarfBuzz's own renderer, hb-view, drawing the same text at the same size in the same fonts
# (three runs of it, one a font), each side a fresh process as a build pipeline starts it,
# without a display. The two take turns in an order swapped every round after one warm-up
# round; medians of ROUNDS rounds (default 21) and their ratio, in three runs, then the
# spread of the three ratios. FONTS (three paths) and SIZE (default 36) change the renders;
# QUILLMERE=PATH times another build of the program.
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${ROUNDS:-21}
size=${SIZE:-36}
dejavu=/usr/share/fonts/truetype/dejavu
read -r -a fonts <<<"${FONTS:-$dejavu/DejaVuSans.ttf $dejavu/DejaVuSerif.ttf $dejavu/DejaVuSansMono.ttf}"
app=${QUILLMERE:-build-bench/src/app/quillmere}
scripts/deps.sh bench
if [[ -z ${QUILLMERE:-} ]]; then
    cmake --preset bench >/dev/null
    cmake --build --preset bench --target quillmere >/dev/null
fi

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export XDG_CONFIG_HOME="$tmp/config"
mkdir -p "$XDG_CONFIG_HOME"
unset DISPLAY WAYLAND_DISPLAY
sample="$tmp/sample.txt"
pool="The quick brown fox jumps over the lazy dog. Hamburgefonstiv 0123456789 "
text=""
while ((${#text} < 1000)); do text+=$pool; done
text=${text:0:1000}
printf '%s' "$text" >"$sample"

now() { date +%s%N; }
run_quillmere() {
    QT_QPA_PLATFORM=offscreen "$app" --proof "$tmp/proof.png" --text-file "$sample" \
        --size "$size" "${fonts[@]}" >/dev/null 2>&1
}
run_hb_view() {
    local i
    for i in "${!fonts[@]}"; do
        hb-view --font-size="$size" --text-file="$sample" -o "$tmp/hb$i.png" "${fonts[$i]}"
    done
}
median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

echo "== --proof of ${#text} characters in ${#fonts[@]} fonts at $size px against hb-view," \
    "medians of $rounds rounds; load: $(cut -d' ' -f1-3 /proc/loadavg)"
ratios=()
for run in 1 2 3; do
    out="$tmp/times$run"
    : >"$out"
    programs=(quillmere hb_view)
    for round in $(seq 0 "$rounds"); do
        for i in 0 1; do
            p=${programs[$(((round + i) % 2))]}
            start=$(now)
            "run_$p"
            end=$(now)
            # Round 0 warms the caches and is not counted.
            if ((round > 0)); then echo "$p $(((end - start) / 1000))" >>"$out"; fi
        done
    done
    q=$(awk '$1 == "quillmere" {print $2 / 1000}' "$out" | median)
    h=$(awk '$1 == "hb_view" {print $2 / 1000}' "$out" | median)
    ratio=$(awk -v q="$q" -v h="$h" 'BEGIN {printf "%.2f", q / h}')
    ratios+=("$ratio")
    printf 'run %d: quillmere --proof %6.1f ms, hb-view x%d %6.1f ms: %sx\n' \
        "$run" "$q" "${#fonts[@]}" "$h" "$ratio"
done
printf '%s\n' "${ratios[@]}" | sort -n |
    awk '{a[NR]=$1} END {printf "spread of the ratios: min %sx, median %sx, max %sx\n", a[1], a[2], a[3]}'
echo "load: $(cut -d' ' -f1-3 /proc/loadavg)"
