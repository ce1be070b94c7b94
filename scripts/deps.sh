#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Quillmere
# need, when any of them is missing. Uses sudo when not run as root.
set -euo pipefail

packages=(
    # build
    cmake ninja-build g++ pkg-config qt6-base-dev qt6-base-dev-tools libgl-dev
    libfontconfig-dev libfreetype-dev libxcb1-dev
    # tests and benchmarks
    xvfb openbox xdotool wmctrl imagemagick x11-xserver-utils x11-utils
    fonts-dejavu-core libbenchmark-dev hyperfine libx11-dev libxdamage-dev
    # fuzzing
    clang libclang-rt-14-dev
    # packaging checks
    desktop-file-utils appstream dpkg-dev file dex
)

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done

if ((${#missing[@]} == 0)); then
    exit 0
fi

echo "Installing: ${missing[*]}"
sudo=()
if [[ $(id -u) -ne 0 ]]; then
    sudo=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
