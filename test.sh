#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: a normal build and the game installed
# and packaged from it, then an AddressSanitizer + UndefinedBehaviorSanitizer build, then the
# end-to-end test when present.
set -euo pipefail
cd "$(dirname "$0")"
./tools/install-deps.sh --test
jobs=$(nproc)
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software

# Includes point one way; the check itself must catch a planted upward include, the program's own
# header in the framework or in the game's HUD, and a game room's include of a room above it.
python3 tools/check_includes.py
for planted in 'world/World.cpp:#include "game/bots/BotFactory.h"' 'world/World.cpp:#include "app/Game.h"' \
               'game/hud/PlayOverlay.cpp:#include "app/Game.h"' 'game/rules/PlayerAim.cpp:#include "game/hud/Dialog.h"'; do
  plant=$(mktemp -d)
  cp -r src "$plant/"
  echo "${planted#*:}" >> "$plant/src/${planted%%:*}"
  if python3 tools/check_includes.py "$plant/src" >/dev/null 2>&1; then
    echo "the include check missed a planted upward include: $planted" >&2
    exit 1
  fi
  rm -rf "$plant"
done

cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DVEXMOOR_TESTS=ON >/dev/null
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"
tests/install/run.sh build

cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DVEXMOOR_SANITIZE=ON -DVEXMOOR_BENCH=OFF >/dev/null
cmake --build build-asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=0 ctest --test-dir build-asan --output-on-failure -j "$jobs"
# The script tests again with leak detection: a Lua error (every budget's failure among them) must
# unwind the C++ objects it crosses, never jump over them. The suppressions name the system
# libraries' own leaks, if any.
ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS="suppressions=$PWD/tools/lsan.supp" \
  ctest --test-dir build-asan --output-on-failure -j "$jobs" -R '^(HostileScript|TileEventScriptTest|PatternFunctions|LuaErrors)\.'

if [ -x tests/e2e/run.sh ]; then
  tests/e2e/run.sh build/vexmoor
fi
# The browser build (its libraries built once into build-web/ and kept there) played in headless
# chromium; the desktop game verifies the replay the page recorded.
tools/web/build.sh build-web
tests/web/browser_test.py build-web/game build/vexmoor
echo "All tests passed."
