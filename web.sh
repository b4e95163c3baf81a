#!/usr/bin/env bash
# Builds Vexmoor for a browser and serves it on this machine: installs what is missing (Debian's
# emscripten among it), builds the libraries from Debian's source packages once into build-web/,
# builds the game, then serves the page on 127.0.0.1 until stopped (Ctrl+C). The same page packed
# for a game site is build-web/vexmoor-web.zip.   Usage: ./web.sh [--no-serve] [PORT]
set -euo pipefail
cd "$(dirname "$0")"
serve=1
if [ "${1:-}" = "--no-serve" ]; then serve=0; shift; fi
port=${1:-8080}
tools/install-deps.sh --web
tools/web/build.sh build-web
[ "$serve" = 1 ] || exit 0
echo "Play at http://127.0.0.1:$port/ (Ctrl+C stops the server)"
exec python3 -m http.server --bind 127.0.0.1 --directory build-web/game "$port"
