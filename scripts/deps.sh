#!/usr/bin/env bash
# Installs the Debian packages that a task needs, when any of them is missing:
#   scripts/deps.sh run      build and run the program
#   scripts/deps.sh test     run + the test tools + the packaging tools
#   scripts/deps.sh package  run + what cpack needs to make the Debian package, and lintian
#   scripts/deps.sh fuzz     run + clang for the fuzz targets
#   scripts/deps.sh bench    run + the X session tools + the benchmarks' libraries
# With no task, everything. Uses sudo when not root; without sudo it names the
# packages and the command to install them, and exits 1.
set -euo pipefail

# build and run
run=(
    cmake ninja-build g++ pkg-config qt6-base-dev qt6-base-dev-tools libgl-dev
    libfontconfig-dev libfreetype-dev libxcb1-dev fonts-dejavu-core qt6-wayland
    # Qt's SVG icon and image plugins draw the window icon at every size
    libqt6svg6
    # comparisons written as SVG (Qt's SVG generator); the Debian name of libqt6svg6-dev
    qt6-svg-dev
    # the exact proofs: shaping with OpenType features and axes, and bidirectional text
    libharfbuzz-dev libfribidi-dev
    # Qt's private font database headers: its fallback lists built fast
    qt6-base-private-dev
    # the translations: lupdate, lrelease and their CMake functions; Qt's own
    # translations for its dialogs' buttons
    qt6-tools-dev qt6-l10n-tools qt6-translations-l10n
)
# the end-to-end tests' X server, window manager and input
test=(xvfb openbox xdotool wmctrl imagemagick x11-xserver-utils x11-utils
    # hb-shape: the proof tests compare our shaping with HarfBuzz's own
    libharfbuzz-bin
    # a screen reader's view of the window: the accessibility bus and its Python reader
    dbus-daemon at-spi2-core python3-pyatspi
    # pdftoppm: the export tests render the PDF to compare it with the PNG
    poppler-utils)
# cpack's Debian package (dpkg-shlibdeps, file) and lintian's check of it; then
# the other packaging checks
package=(dpkg-dev file lintian)
package_checks=(desktop-file-utils appstream dex man-db groff-base)
fuzz=(clang libclang-rt-14-dev)
bench=(libbenchmark-dev hyperfine libx11-dev)

tasks=("$@")
((${#tasks[@]})) || tasks=(test fuzz bench)
packages=("${run[@]}")
for task in "${tasks[@]}"; do
    case "$task" in
    run) ;;
    test) packages+=("${test[@]}" "${package[@]}" "${package_checks[@]}") ;;
    package) packages+=("${package[@]}") ;;
    fuzz) packages+=("${fuzz[@]}") ;;
    bench) packages+=("${test[@]}" "${bench[@]}") ;;
    *)
        echo "usage: $0 [run|test|package|fuzz|bench]..." >&2
        exit 2
        ;;
    esac
done

missing=()
declare -A seen
for package in "${packages[@]}"; do
    [[ -n ${seen[$package]:-} ]] && continue
    seen[$package]=1
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done

if ((${#missing[@]} == 0)); then
    exit 0
fi

install=(apt-get install -y --no-install-recommends "${missing[@]}")
# $1 why they cannot be installed here.
by_hand() {
    echo "$0: $1. Missing Debian packages: ${missing[*]}" >&2
    echo "Install them as root, then run this again:" >&2
    echo "  apt-get update && ${install[*]}" >&2
    exit 1
}
sudo=()
if [[ $(id -u) -ne 0 ]]; then
    command -v sudo >/dev/null || by_hand "Not root, and there is no sudo"
    sudo=(sudo)
fi
echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get update -qq || by_hand "Installing failed"
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive "${install[@]}" -qq || by_hand "Installing failed"
