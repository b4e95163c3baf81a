#!/usr/bin/env bash
# Builds the browser build into BUILD_FOLDER/game (the libraries first, once) and packs the page,
# its script, the WebAssembly and the data into BUILD_FOLDER/vexmoor-web.zip, as a game site takes it.
# Usage: tools/web/build.sh BUILD_FOLDER
set -euo pipefail
cd "$(dirname "$0")/../.."
build=$(realpath -m "$1")
source tools/web/env.sh "$build"
tools/web/deps.sh "$build"
emcmake cmake -S . -B "$build/game" -DCMAKE_BUILD_TYPE=Release -DVEXMOOR_WEB_DEPS="$build/deps/prefix" \
  -DCMAKE_CXX_COMPILER_LAUNCHER=ccache >"$build/game-configure.log"
cmake --build "$build/game" -j 2
rm -f "$build/vexmoor-web.zip"
(cd "$build/game" && zip -q -9 "$build/vexmoor-web.zip" index.html vexmoor.js vexmoor.wasm vexmoor.data)
echo "The browser build: $build/game (packed for a game site: $build/vexmoor-web.zip)"
