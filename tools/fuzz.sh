#!/usr/bin/env bash
# Runs one fuzz target for a while: tools/fuzz.sh TARGET SECONDS [more libFuzzer options]
# TARGET is one of properties, configuration, level, gui, cue_table, script, tiled, replay, cutter
# (fuzz/fuzz_TARGET.cpp).
# Builds it with clang++ and libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer in
# build-fuzz/, starts from the committed seeds (fuzz/corpus/TARGET) and keeps what it finds in
# build-fuzz/corpus/TARGET. An input that crashes, hangs past 5 seconds or trips a sanitizer is
# written to fuzz/crashes/TARGET/: fix the fault, then keep the input there (CTest replays it).
set -euo pipefail
cd "$(dirname "$0")/.."
if [ $# -lt 2 ]; then
  echo "usage: tools/fuzz.sh TARGET SECONDS [libFuzzer options]" >&2
  exit 2
fi
target=$1
seconds=$2
shift 2
[ -f "fuzz/fuzz_${target}.cpp" ] || { echo "no fuzz target '${target}' in fuzz/" >&2; exit 2; }
./tools/install-deps.sh --test
cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DVEXMOOR_FUZZ=ON \
  -DVEXMOOR_BENCH=OFF >/dev/null
cmake --build build-fuzz -j 2 --target "fuzz_${target}"
mkdir -p "build-fuzz/corpus/${target}" "fuzz/crashes/${target}"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software
# Leaks are not findings here: SDL and fontconfig keep caches for the life of the process.
export ASAN_OPTIONS=detect_leaks=0
# Absolute paths: the level and GUI targets change the working directory.
root=$(pwd)
exec "$root/build-fuzz/fuzz_${target}" "$root/build-fuzz/corpus/${target}" "$root/fuzz/corpus/${target}" \
  -dict="$root/fuzz/dict/${target}.dict" -max_total_time="${seconds}" -timeout=5 -rss_limit_mb=2048 \
  -artifact_prefix="$root/fuzz/crashes/${target}/" -print_final_stats=1 "$@"
