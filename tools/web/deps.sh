#!/usr/bin/env bash
# Builds the browser build's libraries from Debian's own source packages, once, into
# <build>/deps/prefix: SDL2, SDL2_image (PNG through its built-in decoder), FreeType and SDL2_ttf,
# SDL2_mixer (WAV), Box2D, Lua 5.1 compiled as C++ and pugixml. The sources come through a private
# apt source list kept in the build folder (apt checks their signatures); the system's apt
# configuration is not touched. A library already built is kept: a stamp file per library.
# Usage: tools/web/deps.sh BUILD_FOLDER   (emcc's environment set up by tools/web/env.sh)
set -euo pipefail
build=$(realpath -m "$1")
deps="$build/deps"
prefix="$deps/prefix"
mkdir -p "$deps/src" "$deps/apt/lists/partial" "$deps/stamps" "$prefix"
jobs=2
log="$deps/build.log"

fetch() {  # fetch PACKAGE: the unpacked Debian source folder of PACKAGE, printed
  local package=$1
  local found
  found=$(find "$deps/src" -maxdepth 1 -mindepth 1 -type d -name "$package-*" | head -n1)
  if [ -z "$found" ]; then
    if [ ! -f "$deps/apt/sources.list" ]; then
      sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources > "$deps/apt/debian-src.sources"
      touch "$deps/apt/sources.list"
    fi
    local apt=(-o "Dir::Etc::SourceList=$deps/apt/sources.list" -o "Dir::Etc::SourceParts=$deps/apt/parts"
      -o "Dir::State::Lists=$deps/apt/lists" -o "Dir::Cache=$deps/apt/cache")
    mkdir -p "$deps/apt/parts" "$deps/apt/cache/archives/partial"
    cp "$deps/apt/debian-src.sources" "$deps/apt/parts/"
    [ -f "$deps/apt/updated" ] || { apt-get "${apt[@]}" update -qq >>"$log" 2>&1; touch "$deps/apt/updated"; }
    (cd "$deps/src" && apt-get "${apt[@]}" source -qq "$package" >>"$log" 2>&1)
    found=$(find "$deps/src" -maxdepth 1 -mindepth 1 -type d -name "$package-*" | head -n1)
  fi
  echo "$found"
}

# cmake_library NAME PACKAGE [cmake options...]: configures, builds and installs one CMake project.
cmake_library() {
  local name=$1 package=$2
  shift 2
  [ -f "$deps/stamps/$name" ] && return 0
  local source start
  start=$(date +%s)
  source=$(fetch "$package")
  echo "building $name from $(basename "$source")"
  rm -rf "$deps/obj/$name"
  emcmake cmake -S "$source" -B "$deps/obj/$name" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" >>"$log" 2>&1
  cmake --build "$deps/obj/$name" -j "$jobs" >>"$log" 2>&1
  cmake --install "$deps/obj/$name" >>"$log" 2>&1
  echo "$name: $(( $(date +%s) - start )) s" > "$deps/stamps/$name"
}

# Lua 5.1 as C++: a Lua error is a C++ exception, as in Debian's lua5.1-c++ that the desktop uses.
lua_library() {
  [ -f "$deps/stamps/lua" ] && return 0
  local source start
  start=$(date +%s)
  source=$(fetch lua5.1)
  echo "building lua from $(basename "$source")"
  rm -rf "$deps/obj/lua" && mkdir -p "$deps/obj/lua" "$prefix/include/lua5.1" "$prefix/lib"
  # Debian's luaconf.h names the architecture's library folder; the browser has none of its own.
  echo '#define DEB_HOST_MULTIARCH "wasm32-emscripten"' > "$prefix/include/lua5.1/lua5.1-deb-multiarch.h"
  local objects=()
  for file in "$source"/src/*.c; do
    case $(basename "$file") in lua.c|luac.c|print.c) continue ;; esac
    em++ -x c++ -O2 -fexceptions -DLUA_USE_POSIX -I"$prefix/include/lua5.1" -c "$file" -o "$deps/obj/lua/$(basename "$file" .c).o" 2>>"$log"
    objects+=("$deps/obj/lua/$(basename "$file" .c).o")
  done
  emar rcs "$prefix/lib/liblua5.1-c++.a" "${objects[@]}"
  cp "$source"/src/{lua.h,luaconf.h,lualib.h,lauxlib.h} "$source"/etc/lua.hpp "$prefix/include/lua5.1/"
  echo "lua: $(( $(date +%s) - start )) s" > "$deps/stamps/lua"
}

cmake_library sdl2 libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
cmake_library sdl2_image libsdl2-image -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
  -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF \
  -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF
cmake_library freetype freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
cmake_library sdl2_ttf libsdl2-ttf -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF
cmake_library sdl2_mixer libsdl2-mixer -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
  -DSDL2MIXER_WAVE=ON -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF \
  -DSDL2MIXER_MP3=OFF -DSDL2MIXER_OGG=OFF -DSDL2MIXER_OPUS=OFF
cmake_library box2d box2d -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
cmake_library pugixml pugixml -DPUGIXML_BUILD_TESTS=OFF
lua_library
cat "$deps"/stamps/*
