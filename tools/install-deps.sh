#!/usr/bin/env bash
# Installs the Debian packages that are missing: with no argument what building and playing the game
# need; with --test also what testing, fuzzing, benchmarking and packaging need (the browser build
# and the browser it is tested in among them); with --web only what the browser build needs.
set -euo pipefail
packages=(build-essential cmake pkg-config ccache
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev libfontconfig-dev fonts-dejavu-core
  libbox2d-dev liblua5.1-0-dev libpugixml-dev)
if [ "${1:-}" = "--test" ]; then
  packages+=(libgtest-dev libbenchmark-dev
    xvfb xauth xdotool imagemagick openbox python3 python3-pil
    x11-utils dpkg-dev file desktop-file-utils appstream lintian
    clang libclang-rt-dev tiled
    emscripten zip chromium python3-websocket)
elif [ "${1:-}" = "--web" ]; then
  packages=(cmake ccache dpkg-dev python3 emscripten zip fonts-dejavu-core)
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
