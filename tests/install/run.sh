#!/usr/bin/env bash
# Installs the built game into a temporary prefix and plays it from there as a player would: as an
# ordinary user, from an unrelated folder, with the source tree's assets out of reach and a share
# folder the player cannot write. The game must reach its main menu (on a virtual display: the menu
# drawn, the window's class the desktop entry's StartupWMClass, the window icon set), play from the
# installed share folder, write DebugOutput.txt under XDG_DATA_HOME and nothing into the share
# folder, say nothing on stderr, and exit 0 on a quit request (SIGTERM, which SDL turns into a quit
# event). It also checks what is installed, validates the desktop entry and the AppStream metadata,
# builds the Debian package, checks its contents, runs lintian and plays the packaged game the same
# way, headless.
#
#   tests/install/run.sh build      (a configured and built build folder)
#
# Root runs the game as the user nobody (setpriv) in a mount namespace that hides the source tree's
# assets; anyone else runs it as themselves with the share folder made read-only. Needs xvfb-run,
# xauth, xdotool, xprop, ImageMagick, dpkg-dev and file; desktop-file-validate, appstreamcli and
# lintian are used when present (tools/install-deps.sh --test installs them all).
set -euo pipefail

fail() {
  echo "install: FAILED: $*" >&2
  exit 1
}

# ---------------------------------------------------------------- as the player

# Starts the game from the working directory, waits until it is ready, checks that it plays from
# the share folder, asks it to quit and checks that it ends by itself with exit code 0 and nothing
# on stderr. On a virtual display "ready" is the main menu on screen in a window of the desktop
# entry's class with the icon set; headless, the debug file written into the user's folder.
if [ "${1:-}" = "--play" ]; then
  mode=$2 game=$3 share=$4 menuImage=$5 windowClass=$6
  errors="$HOME/stderr-$mode.txt"
  "$game" 2>"$errors" &
  pid=$!
  trap 'kill -KILL $pid 2>/dev/null || true' EXIT
  deadline=$((SECONDS + 15))
  waitFor() {  # what, then a check to repeat until it holds
    local what=$1
    shift
    until "$@"; do
      kill -0 "$pid" 2>/dev/null || fail "$mode: the game ended before $what: $(cat "$errors")"
      [ "$SECONDS" -lt "$deadline" ] || fail "$mode: no $what after 15 s"
      sleep 0.2
    done
  }
  menuShown() {  # the menu's title band, above every button: at most 3 % of its pixels differ
    local differing
    import -window root "$HOME/screen.png" 2>/dev/null || return 1
    differing=$(compare -metric AE -fuzz 3% "$HOME/screen.png[1024x300+0+0]" "$menuImage[1024x300+0+0]" null: 2>&1) || true
    differing=$(printf '%.0f' "${differing%% *}" 2>/dev/null) || return 1
    [ "$differing" -le $((1024 * 300 * 3 / 100)) ]
  }
  if [ "$mode" = display ]; then
    windowOfClass() { wid=$(xdotool search --classname "$windowClass" 2>/dev/null | head -n1) && [ -n "$wid" ]; }
    waitFor "window of class $windowClass" windowOfClass
    class=$(xprop -id "$wid" WM_CLASS)
    [[ "$class" == *"\"$windowClass\", \"$windowClass\"" ]] || fail "the window's class is $class, not $windowClass"
    # The icon is set just after the window appears: a single look could come before it.
    iconShown() { xprop -id "$wid" _NET_WM_ICON 2>/dev/null | grep -q "Icon (128 x 128)"; }
    waitFor "128 x 128 window icon" iconShown
    waitFor "main menu on screen" menuShown
  else
    debugWritten() { [ -s "$XDG_DATA_HOME/vexmoor/DebugOutput.txt" ]; }
    waitFor "DebugOutput.txt in $XDG_DATA_HOME/vexmoor" debugWritten
  fi
  [ "$(readlink "/proc/$pid/cwd")" = "$share" ] || fail "$mode: the game plays from $(readlink "/proc/$pid/cwd"), not $share"
  kill -TERM "$pid"
  deadline=$((SECONDS + 5))
  while kill -0 "$pid" 2>/dev/null; do
    [ "$SECONDS" -lt "$deadline" ] || fail "$mode: the game did not end within 5 s of the quit request"
    sleep 0.1
  done
  status=0
  wait "$pid" || status=$?
  [ "$status" -eq 0 ] || fail "$mode: the game ended with exit code $status after the quit request"
  [ ! -s "$errors" ] || fail "$mode: the game wrote on stderr: $(cat "$errors")"
  exit 0
fi

# ---------------------------------------------------------------- the installation

[ $# -eq 1 ] && [ -f "$1/CMakeCache.txt" ] || { echo "usage: $0 path/to/build (a built build folder)" >&2; exit 2; }
build=$(realpath "$1")
repo=$(cd "$(dirname "$0")/../.." && pwd)
for tool in xvfb-run xauth xdotool xprop import compare identify dpkg-deb dpkg-shlibdeps cpack setpriv; do
  command -v "$tool" >/dev/null || fail "$tool is not installed (run tools/install-deps.sh --test)"
done
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
appId=io.github.vexmoor.Vexmoor

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
# The player must reach the installed game and this script's copy.
chmod 755 "$tmp"
cp "$0" "$tmp/run.sh"
prefix="$tmp/prefix"
share="$prefix/share/vexmoor"
cmake --install "$build" --prefix "$prefix" >/dev/null

# What is installed: the game, its content checker and map exporter, exactly the content in assets/, the desktop
# files, the documents.
for file in bin/vexmoor bin/vexmoor-check bin/vexmoor-tiled share/applications/$appId.desktop share/metainfo/$appId.metainfo.xml \
            share/icons/hicolor/scalable/apps/$appId.svg share/man/man6/vexmoor.6.gz share/man/man6/vexmoor-check.6.gz \
            share/man/man6/vexmoor-tiled.6.gz \
            share/doc/vexmoor/README.md share/doc/vexmoor/copyright; do
  [ -s "$prefix/$file" ] || fail "$file is not installed"
done
for size in 16 32 48 64 128 256; do
  icon="$prefix/share/icons/hicolor/${size}x$size/apps/$appId.png"
  [ "$(identify -format '%wx%h' "$icon" 2>/dev/null)" = "${size}x$size" ] || fail "no ${size} x ${size} icon at $icon"
done
diff <(cd "$repo/assets" && find . -type f ! -name DebugOutput.txt | sort) <(cd "$share" && find . -type f | sort) >&2 ||
  fail "share/vexmoor does not hold exactly the files of assets/ (above: < only in assets, > only installed)"
[ "$("$prefix/bin/vexmoor" --version)" = "vexmoor $version" ] || fail "--version does not print vexmoor $version"
[ "$("$prefix/bin/vexmoor-check" --version)" = "vexmoor-check $version" ] || fail "vexmoor-check --version does not print $version"
[ "$("$prefix/bin/vexmoor-tiled" --version)" = "vexmoor-tiled $version" ] || fail "vexmoor-tiled --version does not print $version"
grep -q "<release version=\"$version\"" "$prefix/share/metainfo/$appId.metainfo.xml" || fail "the metainfo lacks release $version"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$prefix/share/applications/$appId.desktop" || fail "desktop-file-validate"
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$prefix/share/metainfo/$appId.metainfo.xml" >"$tmp/appstream.txt" 2>&1 ||
    fail "appstreamcli validate: $(cat "$tmp/appstream.txt")"
fi

# ---------------------------------------------------------------- the player

home="$tmp/home"
elsewhere="$tmp/elsewhere"
mkdir -p "$home" "$elsewhere"
hidden=""
if [ "$(id -u)" -eq 0 ]; then
  chown nobody:nogroup "$home"
  # The X socket folder is root's; made here so that nobody's X server does not make it its own.
  [ -d /tmp/.X11-unix ] || install -d -m 1777 /tmp/.X11-unix
  unshare --mount --propagation private true 2>/dev/null && hidden="$repo/assets"
else
  chmod -R a-w "$share" "$elsewhere"
  trap 'chmod -R u+w "$tmp"; rm -rf "$tmp"' EXIT
fi
[ -n "$hidden" ] || echo "install: the source tree's assets stay in reach (hiding them needs root); the game's working directory shows where it plays from"

# Runs a command in the player's clean environment with the given XDG_DATA_HOME, for at most the
# given time: as nobody with the source tree's assets hidden when this is root, as the caller
# otherwise.
asPlayer() {  # seconds xdg-data-home command...
  local command=(timeout -k 5 "$1" env -i PATH="$PATH" HOME="$home" XDG_DATA_HOME="$2" SDL_AUDIODRIVER=dummy
                 SDL_RENDER_DRIVER=software)
  shift 2
  command+=("$@")
  if [ "$(id -u)" -eq 0 ]; then command=(setpriv --reuid=nobody --regid=nogroup --clear-groups "${command[@]}"); fi
  if [ -n "$hidden" ]; then
    # An empty read-only folder over the assets, in this command's own view of the mounts.
    command=(unshare --mount --propagation private -- sh -c 'mount -t tmpfs -o ro,size=4k tmpfs "$0" && exec "$@"'
             "$hidden" "${command[@]}")
  fi
  (cd "$elsewhere" && "${command[@]}")
}

listing() { (cd "$1" && find . -printf '%p %s %T@ %m\n' | sort); }
shareBefore=$(listing "$share")
menuImage="$share/$(grep '^MAIN_MENU_PATH:' "$share/data/GUI/VexmoorMainMenuInit.txt" | tail -n1 | cut -d: -f2- | tr -d '\r')"
windowClass=$(sed -n 's/^StartupWMClass=//p' "$prefix/share/applications/$appId.desktop")

asPlayer 60 "$home/data" xvfb-run -a -s '-screen 0 1024x768x24 -nolisten tcp' \
  "$tmp/run.sh" --play display "$prefix/bin/vexmoor" "$share" "$menuImage" "$windowClass" ||
  fail "the installed game, played as $(if [ "$(id -u)" -eq 0 ]; then echo nobody; else id -un; fi), failed (above)"
grep -q SUCCEEDED "$home/data/vexmoor/DebugOutput.txt" 2>/dev/null || fail "no DebugOutput.txt with the renderer's start in XDG_DATA_HOME"
[ "$(listing "$share")" = "$shareBefore" ] || fail "the game changed the share folder"
[ -z "$(ls -A "$elsewhere")" ] || fail "the game wrote into its working directory: $(ls -A "$elsewhere")"
# The installed checker finds the installed content by itself, as the game does, and passes it.
asPlayer 30 "$home/data" "$prefix/bin/vexmoor-check" >"$tmp/check.txt" 2>&1 ||
  fail "the installed vexmoor-check failed on the installed content: $(cat "$tmp/check.txt")"
[ "$(cat "$tmp/check.txt")" = "0 errors, 0 warnings" ] || fail "vexmoor-check printed: $(cat "$tmp/check.txt")"
# The installed exporter finds the installed content too, and writes a map for each level.
asPlayer 30 "$home/data" "$prefix/bin/vexmoor-tiled" export "$home/maps" >"$tmp/tiled.txt" 2>&1 ||
  fail "the installed vexmoor-tiled failed on the installed content: $(cat "$tmp/tiled.txt")"
levels=$(grep -c '^LEVEL_' "$share/data/levels/VexmoorLevelPaths.txt")
[ "$(grep -c '\.tmx$' "$tmp/tiled.txt")" -eq "$levels" ] || fail "vexmoor-tiled printed: $(cat "$tmp/tiled.txt")"
# With no display at all (no DISPLAY, no driver asked for) the installed game says so in one line
# and exits 1 at once, rather than running unseen; the runtime folder is the one a login session has.
status=0
asPlayer 5 "$home/data" env XDG_RUNTIME_DIR="$tmp" "$prefix/bin/vexmoor" >"$tmp/nodisplay.txt" 2>&1 || status=$?
[ "$status" -eq 1 ] && [ "$(wc -l <"$tmp/nodisplay.txt")" -eq 1 ] && grep -q '^no display: ' "$tmp/nodisplay.txt" ||
  fail "without a display the installed game exited $status and printed: $(cat "$tmp/nodisplay.txt")"

# ---------------------------------------------------------------- the Debian package

arch=$(dpkg --print-architecture)
package="$tmp/package/vexmoor_${version}_$arch.deb"
(cd "$build" && cpack -G DEB -B "$tmp/package" >"$tmp/cpack.txt" 2>&1) || fail "cpack: $(cat "$tmp/cpack.txt")"
[ -f "$package" ] || fail "cpack made no $(basename "$package"): $(ls "$tmp/package")"
dpkg-deb --contents "$package" | awk '{print $6}' >"$tmp/contents.txt"
for file in ./usr/games/vexmoor ./usr/games/vexmoor-check ./usr/share/vexmoor/data/VexmoorGameInit.txt ./usr/share/applications/$appId.desktop \
            ./usr/share/metainfo/$appId.metainfo.xml ./usr/share/icons/hicolor/scalable/apps/$appId.svg \
            ./usr/share/man/man6/vexmoor.6.gz ./usr/share/man/man6/vexmoor-check.6.gz ./usr/games/vexmoor-tiled \
            ./usr/share/man/man6/vexmoor-tiled.6.gz; do
  grep -qx "$file" "$tmp/contents.txt" || fail "the package lacks $file"
done
for size in 16 32 48 64 128 256; do
  grep -qx "./usr/share/icons/hicolor/${size}x$size/apps/$appId.png" "$tmp/contents.txt" || fail "the package lacks the $size px icon"
done
[ "$(dpkg-deb -f "$package" Version)" = "$version" ] || fail "the package's version is not $version"
depends=$(dpkg-deb -f "$package" Depends)
[[ "$depends" == *libsdl2-2.0-0* && "$depends" == *fonts-dejavu-core* ]] || fail "the package's dependencies lack SDL2 or the font: $depends"
if command -v lintian >/dev/null; then
  lintian --fail-on error,warning "$package" >"$tmp/lintian.txt" 2>&1 || fail "lintian: $(grep -v 'root privileges' "$tmp/lintian.txt")"
fi

# The packaged layout, /usr/games beside /usr/share/vexmoor, played headless.
dpkg-deb -x "$package" "$tmp/deb"
chmod 755 "$tmp/deb"
[ "$(id -u)" -eq 0 ] || chmod -R a-w "$tmp/deb/usr/share/vexmoor"
asPlayer 30 "$home/data-deb" env SDL_VIDEODRIVER=dummy \
  "$tmp/run.sh" --play headless "$tmp/deb/usr/games/vexmoor" "$tmp/deb/usr/share/vexmoor" "" "" ||
  fail "the packaged game failed (above)"
echo "install: passed"
