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

start_x 1024x768
start_app
wmctrl -r Quillmere -e 0,100,60,600,500
for _ in $(seq 1 100); do [[ $(frame_of | cut -d' ' -f1-2) == "100 60" ]] && break; sleep 0.05; done
# Drag Splitter1 (the bar below pane 1 at y 113) down by 85 pixels.
xdotool mousemove --window "$WINDOW" 200 115 mousedown 1
xdotool mousemove --window "$WINDOW" 200 160 mousemove --window "$WINDOW" 200 200 mouseup 1
sleep 0.2
read -r _ _ width height < <(frame_of)
close_app 0
expect_value TfrmMain NormPos "100,60,$((100 + width)),$((60 + height))"
expect_value TfrmMain 'NormPos(1024x768)' "100,60,$((100 + width)),$((60 + height))"
expect_value TfrmMain Panel1_Height 198
expect_value TfrmMain ShowCmd 1

start_app
[[ $(frame_of) == "100 60 $width $height" ]] || fail "frame is $(frame_of), expected 100 60 $width $height"
wmctrl -r Quillmere -b add,maximized_vert,maximized_horz
sleep 0.3
close_app 0
expect_value TfrmMain ShowCmd 3
expect_value TfrmMain NormPos "100,60,$((100 + width)),$((60 + height))"
expect_value TfrmMain Panel1_Height 198

start_app
xprop -id "$WINDOW" _NET_WM_STATE | grep -q MAXIMIZED_HORZ || fail "not maximised after the restart"
wmctrl -r Quillmere -b remove,maximized_vert,maximized_horz
for _ in $(seq 1 100); do [[ $(frame_of) == "100 60 $width $height" ]] && break; sleep 0.05; done
[[ $(frame_of) == "100 60 $width $height" ]] || fail "restored to $(frame_of), expected 100 60 $width $height"
close_app 0
expect_value TfrmMain ShowCmd 1
echo "PASS"
