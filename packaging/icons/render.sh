#!/usr/bin/env bash
# Renders the committed PNG icons from their SVG sources. The 16 and 32 px
# sizes have their own pixel-aligned drawings; 48 px comes from the scalable one.
set -euo pipefail
cd "$(dirname "$0")"

id=io.github.quillmere.Quillmere
render() {
    local size=$1 source=$2
    mkdir -p "hicolor/${size}x${size}/apps"
    rsvg-convert --width "$size" --height "$size" --output "hicolor/${size}x${size}/apps/$id.png" "$source"
}

render 16 quillmere-16.svg
render 32 quillmere-32.svg
render 48 quillmere.svg
