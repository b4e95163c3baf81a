# Sourced with the build folder as $1: emcc's environment for the browser build. Debian's emscripten
# keeps its library cache frozen and read-only, so the build gets a writable copy of its own; its
# optimizer needs Debian's acorn, which the system's node finds only through NODE_PATH.
web_build=$(realpath -m "$1")
mkdir -p "$web_build"
if [ ! -d "$web_build/em-cache" ]; then
  cp -r /usr/share/emscripten/cache "$web_build/em-cache.partial"
  chmod -R u+w "$web_build/em-cache.partial"
  mv "$web_build/em-cache.partial" "$web_build/em-cache"
fi
export EM_CACHE="$web_build/em-cache" EM_FROZEN_CACHE=0
export NODE_PATH=/usr/share/nodejs:/usr/lib/nodejs
