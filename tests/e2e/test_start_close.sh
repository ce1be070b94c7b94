#!/usr/bin/env bash
# The program opens a window titled Quillmere and ends with 0 when closed
# through the window manager.
source "$(dirname "$0")/lib.sh"

start_x
start_app
title=$(xdotool getwindowname "$WINDOW")
[[ "$title" == "Quillmere" ]] || fail "title is '$title'"
close_app 0
echo "PASS"
