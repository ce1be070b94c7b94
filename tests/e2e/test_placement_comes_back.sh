#!/usr/bin/env bash
# The window's place and size, a dragged splitter and the maximised state
# survive a restart; restoring from maximised gives the stored rectangle.
source "$(dirname "$0")/lib.sh"

frame_of() { # prints "x y width height" of the window's outer frame
    local extents left right top bottom x y w h
    extents=$(xprop -id "$WINDOW" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
    read -r left right top bottom <<<"$extents"
    eval "$(xwininfo -id "$WINDOW" | awk '/Absolute upper-left X/ {print "x=" $NF} /Absolute upper-left Y/ {print "y=" $NF} /Width:/ {print "w=" $NF} /Height:/ {print "h=" $NF}')"
    echo "$((x - left)) $((y - top)) $((w + left + right)) $((h + top + bottom))"
}

# Polls until the command succeeds, 5 s at most.
wait_until() {
    local _
    for _ in $(seq 1 100); do
        "$@" && return 0
        sleep 0.05
    done
    fail "timed out waiting for: $*"
}
frame_at() { [[ $(frame_of | cut -d' ' -f1-2) == "$1 $2" ]]; }
frame_is() { [[ $(frame_of) == "$*" ]]; }
maximised() { xprop -id "$WINDOW" _NET_WM_STATE | grep -q MAXIMIZED_HORZ; }

start_x 1024x768
start_app
wmctrl -r Quillmere -e 0,100,60,600,500
wait_until frame_at 100 60
# Drag Splitter1 (the bar below pane 1 at y 113) down by 85 pixels.
xdotool mousemove --window "$WINDOW" 200 115 mousedown 1
xdotool mousemove --window "$WINDOW" 200 160 mousemove --window "$WINDOW" 200 200 mouseup 1
read -r _ _ width height < <(frame_of)
close_app 0
expect_value TfrmMain NormPos "100,60,$((100 + width)),$((60 + height))"
expect_value TfrmMain 'NormPos(1024x768)' "100,60,$((100 + width)),$((60 + height))"
expect_value TfrmMain Panel1_Height 198
expect_value TfrmMain ShowCmd 1

start_app
wait_until frame_is 100 60 "$width" "$height"
wmctrl -r Quillmere -b add,maximized_vert,maximized_horz
wait_until maximised
close_app 0
expect_value TfrmMain ShowCmd 3
expect_value TfrmMain NormPos "100,60,$((100 + width)),$((60 + height))"
expect_value TfrmMain Panel1_Height 198

start_app
wait_until maximised
wmctrl -r Quillmere -b remove,maximized_vert,maximized_horz
wait_until frame_is 100 60 "$width" "$height"
close_app 0
expect_value TfrmMain ShowCmd 1
echo "PASS"
