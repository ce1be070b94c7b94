#!/usr/bin/env bash
# Starts Quillmere under Xvfb with openbox, with three panes set up from a
# sample settings file, and writes a PNG of its window (default
# docs/screenshot.png).
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-docs/screenshot.png}
scripts/deps.sh test
cmake --preset default >/dev/null
cmake --build --preset default --target quillmere >/dev/null

source scripts/xsession.sh
start_xsession 800x600
export XDG_CONFIG_HOME="$tmp/config"

mkdir -p "$XDG_CONFIG_HOME"
sample="The quick brown fox jumps over the lazy dog"
{
    printf '[TfrmMain]\r\nNormPos=40,30,640,560\r\nPanel1_Height=150\r\nPanel2_Height=150\r\n'
    printf 'fontlist1_FontName=DejaVu Sans\r\nfontlist2_FontName=DejaVu Serif\r\n'
    printf 'fontlist3_FontName=DejaVu Sans Mono\r\nSize1_Value=22\r\nSize2_Value=22\r\n'
    printf 'Size3_Value=20\r\nText2_FontStyle=[fsItalic]\r\n'
    printf 'Background3_Color=3355443\r\nBackground3_FontColor=13421772\r\nText3_Color=3355443\r\n'
    printf 'Foregrounf3_Color=13434828\r\nForegrounf3_FontColor=3342387\r\nText3_FontColor=13434828\r\n'
    for pane in 1 2 3; do
        printf '[TfrmMain.Text%s_Lines]\r\nCount=2\r\nItem0=%s\r\nItem1=0123456789 &@?!\r\n' \
            "$pane" "$sample"
    done
} >"$XDG_CONFIG_HOME/quillmere.INI"

build/src/app/quillmere >/dev/null 2>&1 &
pids+=($!)
window=""
for _ in $(seq 200); do
    window=$(xdotool search --onlyvisible --name '^Quillmere$' 2>/dev/null | head -n1 || true)
    [[ -n "$window" ]] && break
    sleep 0.05
done
[[ -n "$window" ]] || { echo "no window" >&2; exit 1; }
sleep 1
import -window root -crop 602x532+39+29 +repage "$out"
echo "wrote $out"
