#!/usr/bin/env bash
# Installs the Debian packages Kinovo needs to build, run and test. Safe to run again: apt is only
# called when a package is missing.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config
    libgsl-dev libeigen3-dev libcli11-dev
    qt6-base-dev libqt6opengl6-dev libgl-dev libegl-dev libgl1-mesa-dri libassimp-dev
    qt6-charts-dev qt6-tools-dev qt6-l10n-tools qt6-translations-l10n
    libavformat-dev libavcodec-dev libswscale-dev libavutil-dev
    fonts-ipafont-gothic
    xvfb xauth xclip
    libgtest-dev libgmock-dev libbenchmark-dev
    nlohmann-json3-dev
)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# Node.js and npm run the Khronos glTF validator in the tests. A Node.js of another origin that
# brings its own npm is used as it is: Debian's npm package would conflict with it.
if ! command -v node >/dev/null 2>&1 || ! command -v npm >/dev/null 2>&1; then
    missing+=(nodejs npm)
fi
if [ ${#missing[@]} -gt 0 ]; then
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    export DEBIAN_FRONTEND=noninteractive
    $sudo apt-get update
    $sudo apt-get install -y "${missing[@]}"
fi
