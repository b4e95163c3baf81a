#!/usr/bin/env bash
# Plays the built game in a virtual X display, as a player would: clicks Start,
# taps Left Ctrl+I three times, jumps to the third level with Left Ctrl+3, walks with D A S W,
# shoots, reloads with R, summons a helper with Space, pauses and resumes with Tab and with Escape,
# pauses again and quits to the menu, resizes the window to 1600 x 1200, then exits with the scaled Exit button. After each step
# it reads the screen back and checks what must have changed: the menu backdrop, the player
# sprite's place, the HUD lines, the helper on screen, the pause overlay, the player's message, the
# menu scaled to the window. A second, short run on a 1280 x 800 screen with a window manager
# switches to full screen with F11 and checks the game fills the height between bars left and
# right, then exits with the scaled Exit button. A third plays a copy of the content, its markers
# just right of each start, through every level to the end screen, reads the victory there,
# quits to the menu and exits. A fourth opens the Options screen, lowers the music volume, exits,
# starts the game again and finds the lowered volume shown on the Options screen. Each run must end
# with exit code 0 and nothing on stderr; the runs keep their settings in folders of their own.
#
#   tests/e2e/run.sh build/vexmoor
#
# Screenshots of every step land in e2e-screenshots/ next to the game binary. Needs xvfb-run,
# xauth, xdotool, ImageMagick and openbox (tools/install-deps.sh --test installs them).
set -euo pipefail

if [ $# -ne 1 ] || [ ! -x "$1" ]; then
  echo "usage: $0 path/to/vexmoor (the built game)" >&2
  exit 2
fi
game=$(realpath "$1")
repo=$(cd "$(dirname "$0")/../.." && pwd)
shots="$(dirname "$game")/e2e-screenshots"

# ---------------------------------------------------------------- outside the virtual display

if [ -z "${VEXMOOR_E2E_DISPLAY:-}" ]; then
  for tool in xvfb-run xauth xdotool import convert compare timeout openbox; do
    command -v "$tool" >/dev/null || { echo "e2e: FAILED: $tool is not installed (run tools/install-deps.sh --test)" >&2; exit 1; }
  done
  rm -rf "$shots"
  mkdir -p "$shots"
  echo "e2e: screenshots in $shots"
  status=0
  # Every step below has its own time limit; this one only stops a hung display server.
  # Large enough for the window resized to 1600 x 1200.
  VEXMOOR_E2E_DISPLAY=window timeout -k 5 120 xvfb-run -a -s '-screen 0 1920x1280x24' "$0" "$game" || status=$?
  [ "$status" -eq 124 ] && echo "e2e: FAILED: the run took longer than 120 s" >&2
  if [ "$status" -eq 0 ]; then
    # The screen of a handheld; full screen needs a window manager to honour it.
    VEXMOOR_E2E_DISPLAY=fullscreen timeout -k 5 60 xvfb-run -a -s '-screen 0 1280x800x24' "$0" "$game" || status=$?
    [ "$status" -eq 124 ] && echo "e2e: FAILED: the full-screen run took longer than 60 s" >&2
  fi
  if [ "$status" -eq 0 ]; then
    # The whole game to its end, on a copy of the content whose markers lie just right of each start.
    VEXMOOR_E2E_DISPLAY=ending timeout -k 5 360 xvfb-run -a -s '-screen 0 1280x1024x24' "$0" "$game" || status=$?
    [ "$status" -eq 124 ] && echo "e2e: FAILED: the run to the end took longer than 360 s" >&2
  fi
  if [ "$status" -eq 0 ]; then
    # The settings last: a volume changed on the Options screen shows there after a restart.
    VEXMOOR_E2E_DISPLAY=options timeout -k 5 60 xvfb-run -a -s '-screen 0 1280x1024x24' "$0" "$game" || status=$?
    [ "$status" -eq 124 ] && echo "e2e: FAILED: the options run took longer than 60 s" >&2
  fi
  [ "$status" -eq 0 ] && echo "e2e: passed"
  exit "$status"
fi

# ---------------------------------------------------------------- inside it

# test.sh runs the unit tests headless; the game here draws to the virtual display like a player's.
unset SDL_VIDEODRIVER SDL_RENDER_DRIVER
export SDL_AUDIODRIVER=dummy
# Settings and progress of their own, so that the player's are never read or changed, and every
# run starts from the defaults.
playerFolders=$(mktemp -d)
export XDG_CONFIG_HOME="$playerFolders/config" XDG_DATA_HOME="$playerFolders/data"

assets="$repo/assets"
if [ "$VEXMOOR_E2E_DISPLAY" = ending ]; then
  # A player's own copy of the content, played from its folder: each level's three markers one,
  # two and three tiles right of the tile the player starts on, where the ground is open.
  fixture=$(mktemp -d)
  cp -r "$assets/." "$fixture"
  assets="$fixture"
  writeScript() {  # level first-column row
    local columns="$(($2 + 1)), $(($2 + 2)), $(($2 + 3))"
    local card='"textures/gui/objectives/objective_card.png"'
    printf 'xCoors = {%s}\nyCoors = {%s, %s, %s}\npaths = {%s, %s, %s}\n' \
      "$columns" "$3" "$3" "$3" "$card" "$card" "$card" >"$fixture/TileEventScript$1.lua"
  }
  # Level n's script belongs to the n-th level in the list's order (LEVEL_ONE, LEVEL_THREE,
  # LEVEL_TWO, then LEVEL_4, LEVEL_5, ...); the player's start tile is where the middle of its
  # 32-pixel image stands, the player being the point of class player in the level's map.
  levels=0
  for key in LEVEL_ONE LEVEL_THREE LEVEL_TWO LEVEL_4 LEVEL_5 LEVEL_6 LEVEL_7 LEVEL_8 LEVEL_9; do
    levelFile=$(grep "^$key:" "$fixture/data/levels/VexmoorLevelPaths.txt" | tail -n1 | cut -d: -f2- | tr -d '\r')
    [ -n "$levelFile" ] || break
    map=$(grep "^TILED_MAP_PATH:" "$fixture/$levelFile" | tail -n1 | cut -d: -f2- | tr -d '\r')
    read -r startPixelX startPixelY < <(sed -nE 's/.*type="player" x="([0-9]+)" y="([0-9]+)".*/\1 \2/p' "$fixture/$map")
    levels=$((levels + 1))
    writeScript "$levels" $(((startPixelX + 16) / 32)) $(((startPixelY + 16) / 32))
  done
  # The maps' own markers would stand in place of the scripts' coordinates: taken out.
  for map in "$fixture"/data/levels/*/*.tmx; do sed -i '/type="marker"/,/<\/object>/d' "$map"; done
fi
step="starting the game"
pid=""
wid=""
winX=0
winY=0

fail() {
  echo "e2e: FAILED at step \"$step\" after ${SECONDS} s: $*" >&2
  # Once only: the check below may itself fail.
  [ -n "${failing:-}" ] && exit 1
  failing=1
  if [ -n "$lastShot" ] && [ -s "$lastShot" ] && gameOverShown "$lastShot"; then
    echo "e2e: the game-over screen is shown: bots killed the player" >&2
  fi
  echo "e2e: screenshots in $shots" >&2
  if [ -s "$shots/stderr.txt" ]; then
    echo "e2e: the game's stderr:" >&2
    sed 's/^/  /' "$shots/stderr.txt" >&2
  fi
  exit 1
}

stopGame() {
  if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then kill "$pid" 2>/dev/null || true; fi
}
trap 'stopGame; rm -rf "${fixture:-}" "$playerFolders"' EXIT

# Runs a command with a time limit so a stuck X client cannot hang the test.
bounded() { timeout -k 2 10 "$@"; }

gameAlive() { kill -0 "$pid" 2>/dev/null; }

lastShot=""
shoot() {  # name: a screenshot of the game's window
  gameAlive || fail "the game has ended (see its stderr)"
  lastShot="$shots/$1.png"
  bounded import -window "$wid" "$lastShot" || fail "no screenshot of the window"
}

# The number of pixels that differ (by more than 3 % in colour) between a region of a screenshot and
# a region of another image, both given as WxH+X+Y.
differingPixels() {  # image geometry other-image other-geometry
  local out
  out=$(bounded compare -metric AE -fuzz 3% "$1[$2]" "$3[$4]" null: 2>&1) || true
  out=${out%% *}
  [[ "$out" =~ ^[0-9.e+]+$ ]] || fail "compare failed on $1 and $3: $out"
  printf '%.0f' "$out"
}

# A region of a screenshot shows the region of an image: at most 3 % of its pixels differ.
regionShows() {  # screenshot geometry image image-geometry width height
  local differing
  differing=$(differingPixels "$1" "$2" "$3" "$4")
  [ "$differing" -le $(($5 * $6 * 3 / 100)) ]
}

# A region of a screenshot no longer shows the region of an image: more than half its pixels differ.
regionGone() {
  local differing
  differing=$(differingPixels "$1" "$2" "$3" "$4")
  [ "$differing" -gt $(($5 * $6 / 2)) ]
}

# How many pixels of one colour (within 1 %) a region of a screenshot holds.
colourCount() {  # screenshot geometry colour
  bounded convert "$1" -crop "$2" +repage -fuzz 1% -fill black +opaque "$3" -fill white -opaque "$3" \
    -format '%[fx:round(mean*w*h)]' info: || fail "cannot count the $3 pixels of $1"
}

# Polls: takes a screenshot named $1 until the check ($2 and its arguments, given the screenshot's
# path) holds, for at most $WAIT seconds.
WAIT=8
until_screen() {
  local name=$1
  shift
  local deadline=$((SECONDS + WAIT))
  while true; do
    shoot "$name"
    if "$@" "$shots/$name.png"; then return 0; fi
    [ "$SECONDS" -ge "$deadline" ] && return 1
    sleep 0.3
  done
}

# Input is polled once a frame, so a key or button is held across several frames.
holdKey() {  # key seconds
  bounded xdotool keydown "$1"
  sleep "$2"
  bounded xdotool keyup "$1"
}

pointAt() {  # x y in game pixels
  bounded xdotool mousemove $((winX + $1)) $((winY + $2))
  sleep 0.15
}

clickAt() {  # x y in game pixels
  pointAt "$1" "$2"
  bounded xdotool mousedown 1
  sleep 0.2
  bounded xdotool mouseup 1
}

# ---------------------------------------------------------------- content the checks read

value() {  # file key: a value of a property file of the content
  local found
  # The last line of the key wins, as in the game.
  found=$(grep "^$2:" "$assets/$1" | tail -n1 | cut -d: -f2- | tr -d '\r')
  [ -n "$found" ] || fail "$2 is missing in $1"
  echo "$found"
}

guiValue() {  # file key: a value of a GUI file
  value "data/GUI/$1" "$2"
}

# The centre of a button, from its GUI file.
buttonCentre() {  # file prefix
  echo $(($(guiValue "$1" "${2}X") + $(guiValue "$1" "${2}WIDTH") / 2)) \
    $(($(guiValue "$1" "${2}Y") + $(guiValue "$1" "${2}HEIGHT") / 2))
}

menuImage="$assets/$(guiValue VexmoorMainMenuInit.txt MAIN_MENU_PATH)"
pauseImage="$assets/$(guiValue VexmoorPauseInit.txt PAUSE_MENU_PATH)"
# The game-over screen shows this image where the pause image is.
gameOverImage="$assets/textures/gui/overlays/vexmoor_game_over_overlay.png"
pauseX=$(guiValue VexmoorPauseInit.txt PAUSE_MENU_X)
pauseY=$(guiValue VexmoorPauseInit.txt PAUSE_MENU_Y)
read -r startX startY <<<"$(buttonCentre VexmoorMainMenuInit.txt START_)"
read -r exitX exitY <<<"$(buttonCentre VexmoorMainMenuInit.txt EXIT_)"
read -r quitX quitY <<<"$(buttonCentre VexmoorPauseInit.txt QUIT_)"

# The menu's title band, above every button: 1024 x 300 at the top of the screen.
menuBand="1024x300+0+0"
# The pause overlay's inside, away from its corners and buttons: 440 x 110 from 20, 20 in.
pauseBand="440x110+20+20"
pauseOnScreen="440x110+$((pauseX + 20))+$((pauseY + 20))"
# The HUD lines (see VexmoorTextGenerator): "Bots: n" at 50, 60 in light green, "Ammo: c/r" at
# 50, 75 in light yellow.
botsLine="200x14+50+62"
botsColour="#80FF80"
ammoLine="200x16+50+77"
ammoColour="#FFFF80"

menuShown() { regionShows "$1" "$menuBand" "$menuImage" "$menuBand" 1024 300; }
menuGone() { regionGone "$1" "$menuBand" "$menuImage" "$menuBand" 1024 300; }
pauseShown() { regionShows "$1" "$pauseOnScreen" "$pauseImage" "$pauseBand" 440 110; }
gameOverShown() { regionShows "$1" "$pauseOnScreen" "$gameOverImage" "$pauseBand" 440 110; }
pauseGone() { regionGone "$1" "$pauseOnScreen" "$pauseImage" "$pauseBand" 440 110; }
hudShown() { [ "$(colourCount "$1" "$ammoLine" "$ammoColour")" -gt 20 ]; }
hudGone() { [ "$(colourCount "$1" "$ammoLine" "$ammoColour")" -eq 0 ]; }

# The player's sprite on screen: the centre of its body, or nothing when it cannot be seen. Its
# orange (214, 140, 40 in textures/world/sprites/player.png) counts as it is, and as dimmed by the
# fog of the cells beside the player's clear one (alpha 60 and 100 over the fog's dark blue); a
# wandering bot's orange is further off. Searched below the HUD lines.
playerX=0
playerY=0
belowHud="1024x668+0+100"
findPlayer() {  # screenshot
  local box
  box=$(bounded convert "$1" -crop "$belowHud" +repage -fuzz 4% -fill black -opaque white \
    -fill white -opaque '#D68C28' -opaque '#A97127' -opaque '#8C6026' -fuzz 0 -fill black +opaque white \
    -format '%[fx:round(mean*w*h)] %@' info: 2>/dev/null) || fail "cannot look for the player in $1"
  read -r -a box <<<"${box//[x+]/ }"
  [ "${box[0]}" -gt 60 ] || return 1
  playerX=$((box[3] + box[1] / 2))
  playerY=$((100 + box[4] + box[2] / 2))
}

# The pixels of the helper bot's cyan body (40, 200, 210 in
# textures/world/sprites/directionIndependentHelperSprite.png) within 200 pixels of the player, also
# where the fog beside the player's clear cell dims them; not the event marker's blues.
cyanNearPlayer() {  # screenshot
  local left=$((playerX > 200 ? playerX - 200 : 0)) top=$((playerY > 200 ? playerY - 200 : 0))
  bounded convert "$1" -crop "400x400+$left+$top" +repage \
    -fx '(g > 0.35 && b > 0.35 && r < 0.5 * g && abs(g - b) < 0.15) ? 1 : 0' -format '%[fx:round(mean*w*h)]' info: ||
    fail "cannot read the cyan pixels of $1"
}

levelShown() { menuGone "$1" && hudShown "$1" && findPlayer "$1"; }

# A HUD line differs from the one in an earlier screenshot: compared by its text pixels only, so the
# world scrolling behind it does not count.
lineChanged() {  # earlier-screenshot line colour screenshot
  [ "$(colourCount "$4" "$2" "$3")" -gt 20 ] && [ "$(textMask "$1" "$2" "$3")" != "$(textMask "$4" "$2" "$3")" ]
}

textMask() {  # screenshot line colour: a digest of where the line's text pixels are
  bounded convert "$1" -crop "$2" +repage -fuzz 3% -fill black +opaque "$3" -fill white -opaque "$3" pgm:- | md5sum
}

moved() {  # axis (x or y) sign (+ or -) screenshot: the player moved 16 pixels or more that way
  local fromX=$playerX fromY=$playerY
  findPlayer "$3" || return 1
  local delta=$((playerX - fromX))
  [ "$1" = y ] && delta=$((playerY - fromY))
  if [ "$2" = - ]; then delta=$((-delta)); fi
  if [ "$delta" -ge 16 ]; then return 0; fi
  playerX=$fromX
  playerY=$fromY
  return 1
}

# ---------------------------------------------------------------- the play

cd "$assets"
if [ "$VEXMOOR_E2E_DISPLAY" = fullscreen ]; then
  openbox >/dev/null 2>&1 &
  sleep 1
fi
readGeometry() {
  eval "$(bounded xdotool getwindowgeometry --shell "$wid" | grep -E '^(X|Y|WIDTH|HEIGHT)=')"
  winX=$X
  winY=$Y
}

launchGame() {
  "$game" >"$shots/stdout.txt" 2>"$shots/stderr.txt" &
  pid=$!
  step="waiting for the window"
  deadline=$((SECONDS + 15))
  until wid=$(xdotool search --name '^Vexmoor$' 2>/dev/null | head -n1) && [ -n "$wid" ]; do
    gameAlive || fail "the game ended before its window opened"
    [ "$SECONDS" -ge "$deadline" ] && fail "no window named Vexmoor within 15 s"
    sleep 0.2
  done
  readGeometry
  { [ "$WIDTH" -eq 1024 ] && [ "$HEIGHT" -eq 768 ]; } || fail "the window is ${WIDTH}x$HEIGHT, not 1024x768"
  # Keys go to the window under the pointer; keep the pointer on the window.
  pointAt 900 720
}
launchGame

# Clicks the Exit button where the game's pixels are scaled to, and checks the game ends well.
exitAt() {  # x y in screen pixels
  closeAt "$1" "$2"
  exit 0
}

closeAt() {  # x y in screen pixels: Exit clicked there, the game ends well
  step="Exit"
  bounded xdotool mousemove "$1" "$2"
  sleep 0.15
  bounded xdotool mousedown 1
  sleep 0.2
  bounded xdotool mouseup 1
  deadline=$((SECONDS + 10))
  while gameAlive; do
    [ "$SECONDS" -ge "$deadline" ] && fail "the game still runs 10 s after Exit"
    sleep 0.2
  done
  status=0
  wait "$pid" || status=$?
  pid=""
  [ "$status" -eq 0 ] || fail "the game exited with code $status"
  if [ -s "$shots/stderr.txt" ]; then fail "the game wrote on stderr"; fi
}

# How many pixels of a region of a screenshot are black, as the bars beside the game are.
blackPixels() {  # screenshot geometry
  bounded convert "$1" -crop "$2" +repage -fx 'max(r, max(g, b)) < 0.01 ? 1 : 0' -format '%[fx:round(mean*w*h)]' info: ||
    fail "cannot count the black pixels of $1"
}

# The menu, scaled to the screenshot's region, shows as drawn in game pixels.
scaledMenuShown() {  # geometry screenshot
  bounded convert "$2" -crop "$1" +repage -resize '1024x768!' "$shots/scaled.png" || fail "cannot scale $2"
  menuShown "$shots/scaled.png"
}

if [ "$VEXMOOR_E2E_DISPLAY" = fullscreen ]; then
  step="main menu"
  until_screen fs-01-menu menuShown || fail "the main menu's backdrop is not on screen"
  step="full screen (F11)"
  holdKey F11 0.2
  # 800 / 768 screen pixels a game pixel: the game is 1067 pixels wide between black bars of 106
  # or 107 pixels; the full height is the game's.
  barsLeftAndRight() {
    [ "$(blackPixels "$1" 100x800+0+0)" -eq 80000 ] && [ "$(blackPixels "$1" 100x800+1180+0)" -eq 80000 ] &&
      scaledMenuShown 1066x800+107+0 "$1"
  }
  until_screen fs-02-full-screen barsLeftAndRight || fail "the full-screen game is not scaled to the height between bars"
  readGeometry
  exitAt $((winX + 107 + exitX * 800 / 768)) $((winY + exitY * 800 / 768))
fi

if [ "$VEXMOOR_E2E_DISPLAY" = options ]; then
  # The Options button (added beside the main menu file's buttons) and the screen's first row,
  # the music volume: the game's own fixed places.
  optionsX=668
  optionsY=360
  musicRow="400x40+312+170"
  optionsImage="$assets/textures/gui/overlays/vexmoor_options_backdrop.png"
  optionsShown() { regionShows "$1" "1024x120+0+0" "$optionsImage" "1024x120+0+0" 1024 120; }
  openOptions() {  # screenshot name
    step="Options"
    until_screen "$1-menu" menuShown || fail "the main menu's backdrop is not on screen"
    clickAt "$optionsX" "$optionsY"
    until_screen "$1" optionsShown || fail "the Options screen does not show"
  }
  rowDiffers() { [ "$(differingPixels "$1" "$musicRow" "$2" "$musicRow")" -gt 50 ]; }
  rowSame() { [ "$(differingPixels "$1" "$musicRow" "$2" "$musicRow")" -le 40 ]; }
  openOptions op-01-options
  step="music volume down (Left)"
  holdKey Left 0.2
  until_screen op-02-music-lower rowDiffers "$shots/op-01-options.png" || fail "the music volume's row did not change"
  grep -qx "MUSIC_VOLUME:7" "$XDG_CONFIG_HOME/vexmoor/settings.txt" || fail "the settings file does not hold MUSIC_VOLUME:7"
  step="leaving Options (Escape)"
  holdKey Escape 0.2
  until_screen op-03-menu menuShown || fail "Escape did not go back to the main menu"
  closeAt $((winX + exitX)) $((winY + exitY))
  step="restart"
  launchGame
  openOptions op-04-options-again
  rowSame "$shots/op-02-music-lower.png" "$shots/op-04-options-again.png" ||
    fail "after a restart the music volume's row does not show the lowered volume"
  step="leaving Options again (Escape)"
  holdKey Escape 0.2
  until_screen op-05-menu-again menuShown || fail "Escape did not go back to the main menu"
  exitAt $((winX + exitX)) $((winY + exitY))
fi

step="main menu"
until_screen 01-menu menuShown || fail "the main menu's backdrop is not on screen"

if [ "$VEXMOOR_E2E_DISPLAY" = ending ]; then
  objectiveX=$(guiValue VexmoorObjectiveInit.txt OBJECTIVE_X)
  objectiveY=$(guiValue VexmoorObjectiveInit.txt OBJECTIVE_Y)
  # The objective card: its left margin, where no word is written, is the plain card's, and the
  # words written over its top lines are not.
  objectiveCard="$assets/textures/gui/objectives/objective_card.png"
  objectiveShown() {  # screenshot
    regionShows "$1" "20x200+$((objectiveX + 6))+$((objectiveY + 30))" "$objectiveCard" 20x200+6+30 20 200 &&
      ! regionShows "$1" "400x60+$((objectiveX + 32))+$((objectiveY + 20))" "$objectiveCard" 400x60+32+20 400 60
  }
  endPanel="$assets/$(guiValue VexmoorPauseInit.txt GAME_END_PATH)"
  endBackdrop="$assets/$(guiValue VexmoorPauseInit.txt GAME_END_BACKDROP_PATH)"
  # The victory panel where the pause image is, and the moor round it; the game over's is not shown.
  endShown() {
    regionShows "$1" "$pauseOnScreen" "$endPanel" "$pauseBand" 440 110 &&
      regionShows "$1" 200x300+20+300 "$endBackdrop" 200x300+20+300 200 300 && ! gameOverShown "$1"
  }
  # Walks right in short steps until the check holds (an objective screen or the end), at most 15 s.
  walkRightUntil() {  # name check...
    local name=$1 deadline=$((SECONDS + 15))
    shift
    while true; do
      holdKey d 0.08
      shoot "$name"
      if "$@" "$shots/$name.png"; then return 0; fi
      [ "$SECONDS" -ge "$deadline" ] && return 1
    done
  }
  step="Start"
  clickAt "$startX" "$startY"
  until_screen e01-level levelShown || fail "no level after Start"
  pointAt 900 720
  for level in $(seq 1 "$levels"); do
    for marker in 1 2 3; do
      step="level $level, marker $marker"
      if [ "$marker" -lt 3 ]; then
        walkRightUntil "e-$level-$marker" objectiveShown ||
          fail "no objective $((marker + 1)) of level $level after walking onto marker $marker"
      elif [ "$level" -lt "$levels" ]; then
        # "Level complete" holds a moment, then the next level opens on its first objective.
        walkRightUntil "e-$level-$marker" objectiveShown ||
          fail "level $((level + 1)) did not open on its first objective after level $level's last marker"
      else
        walkRightUntil "e-$level-$marker" endShown || fail "no victory over the moor after the last marker"
        break
      fi
      holdKey Tab 0.2
    done
  done
  step="Quit from the end screen"
  clickAt "$quitX" "$quitY"
  pointAt 900 720
  until_screen e02-menu menuShown || fail "the main menu did not come back after Quit on the end screen"
  exitAt $((winX + exitX)) $((winY + exitY))
fi

step="Start"
clickAt "$startX" "$startY"
until_screen 02-level levelShown || fail "no level after Start (menu still shown, or no HUD, or no player)"

# The player's message starts 120 pixels left of and 50 above the player's position: white, fading.
# Its bright pixels only: the HUD's lines are dimmer in some channel.
step="invincible (Left Ctrl+I held for half a second)"
# The view first settles on the player.
sleep 1.5
# The message fades by 2 of 255 a frame, so it is read while the keys are still held: a shot taken
# after the release came too late on a loaded machine, when the faded strokes fell under the
# threshold below. A key that flipped every frame it is held would still show here, in the next tap.
tapInvincibility() {  # name: holds Left Ctrl+I half a second, then a mask of the message's pixels
  bounded xdotool keydown Control_L i
  sleep 0.25
  shoot "$1"
  sleep 0.25
  bounded xdotool keyup i Control_L
  sleep 0.1
  # The view may still drift: each mask is cut to the message's own box.
  findPlayer "$shots/$1.png" || fail "no player in $1"
  local messageRegion="300x110+$((playerX > 150 ? playerX - 150 : 0))+$((playerY > 110 ? playerY - 110 : 0))"
  bounded convert "$shots/$1.png" -crop "$messageRegion" +repage -fx 'min(r, min(g, b)) > 0.65 ? 1 : 0' \
    -trim +repage -background black -extent 300x50 "$shots/$1-mask.png" || fail "cannot read the message in $1"
}
maskPixels() { bounded convert "$1" -format '%[fx:round(mean*w*h)]' info:; }
# The fewest pixels two 300 x 50 masks differ by when one is moved up to a pixel either way: a faded
# glyph's edge may cross the threshold in one shot and not the other, and the trim then moves it.
leastDiffering() {  # mask other-mask
  local least="" dx dy differing
  for dx in 0 1 2; do
    for dy in 0 1 2; do
      differing=$(differingPixels "$1" 298x48+1+1 "$2" "298x48+$dx+$dy")
      [ -z "$least" ] || [ "$differing" -lt "$least" ] && least=$differing
    done
  done
  echo "$least"
}
tapInvincibility 02a-invincible
[ "$(maskPixels "$shots/02a-invincible-mask.png")" -gt 40 ] || fail "no player message after Left Ctrl+I"
tapInvincibility 02b-vulnerable
tapInvincibility 02c-invincible-again
# One flip a tap: the second tap's word differs from the first, the third's is the first's again.
changed=$(leastDiffering "$shots/02a-invincible-mask.png" "$shots/02b-vulnerable-mask.png")
same=$(leastDiffering "$shots/02a-invincible-mask.png" "$shots/02c-invincible-again-mask.png")
[ "$changed" -gt $((2 * same + 20)) ] ||
  fail "Left Ctrl+I did not flip once a tap ($changed pixels changed by the second tap, $same by the third)"

# The third level starts the player in the world's top-left corner, further from every bot than the
# first: no bot reaches it while the test plays. The view stays in that corner, so the player is
# drawn where it stands, its body centred about 16 pixels in from its position.
step="jump to level 3 (Left Ctrl+3)"
# The level is a Tiled map; its player is the point of class player.
thirdMap=$(value "$(value data/levels/VexmoorLevelPaths.txt LEVEL_TWO)" TILED_MAP_PATH)
read -r thirdX thirdY < <(sed -nE 's/.*type="player" x="([0-9]+)" y="([0-9]+)".*/\1 \2/p' "$assets/$thirdMap")
[ -n "$thirdY" ] || fail "no player in $thirdMap"
thirdX=$((thirdX + 16))
thirdY=$((thirdY + 16))
atThirdStart() {
  findPlayer "$1" && [ $((playerX - thirdX)) -ge -24 ] && [ $((playerX - thirdX)) -le 24 ] &&
    [ $((playerY - thirdY)) -ge -24 ] && [ $((playerY - thirdY)) -le 24 ]
}
bounded xdotool keydown Control_L 3
sleep 0.3
bounded xdotool keyup 3 Control_L
until_screen 03-level-three atThirdStart || fail "the player is not at level 3's start ($thirdX, $thirdY) but near $playerX, $playerY"

# key, screenshot number, axis, sign, direction
for move in "d 04 x + right" "a 05 x - left" "s 06 y + down" "w 07 y - up"; do
  read -r key number axis sign direction <<<"$move"
  step="move $direction (${key^^})"
  holdKey "$key" 0.8
  until_screen "$number-moved-$direction" moved "$axis" "$sign" ||
    fail "the player did not move $direction (still near $playerX, $playerY)"
done
# Walked up, the player stands beneath the HUD, which then fades to a third; back down, it does not.
step="move back down (S)"
holdKey s 0.8
until_screen 07b-moved-back-down moved y + || fail "the player did not move back down (still near $playerX, $playerY)"

step="shoot (left click)"
shoot 08-before-shot
clickAt $((playerX + 200)) "$playerY"
pointAt 900 720
lineChanged08() { lineChanged "$shots/08-before-shot.png" "$ammoLine" "$ammoColour" "$1"; }
until_screen 09-shot lineChanged08 || fail "the ammunition line did not change after a shot"

step="reload (R)"
holdKey r 0.2
lineChanged09() { lineChanged "$shots/09-shot.png" "$ammoLine" "$ammoColour" "$1"; }
until_screen 10-reloaded lineChanged09 || fail "the ammunition line did not change after R"

step="summon the helper (Space)"
holdKey space 0.2
helperShown() {
  lineChanged "$shots/10-reloaded.png" "$botsLine" "$botsColour" "$1" && [ "$(cyanNearPlayer "$1")" -gt 30 ]
}
until_screen 11-helper helperShown || fail "the Bots line did not change, or no helper bot on screen"

step="pause (Tab)"
holdKey Tab 0.2
paused() { pauseShown "$1" && hudGone "$1"; }
until_screen 12-paused paused || fail "no pause overlay after Tab"

step="resume (Tab)"
holdKey Tab 0.2
# The helper may push the player up beneath the HUD, which then fades to a third: in play, the HUD
# shows in full unless the player is not below it (where findPlayer looks).
resumed() { pauseGone "$1" && { hudShown "$1" || ! findPlayer "$1"; }; }
until_screen 13-resumed resumed || fail "the pause overlay stayed after a second Tab"

step="pause (Escape)"
holdKey Escape 0.2
until_screen 14-paused-escape paused || fail "no pause overlay after Escape"

step="resume (Escape)"
holdKey Escape 0.2
until_screen 15-resumed-escape resumed || fail "the pause overlay stayed after a second Escape"

step="pause again (Tab)"
holdKey Tab 0.2
until_screen 19-paused-again paused || fail "no pause overlay after Tab"

step="Quit to the menu"
clickAt "$quitX" "$quitY"
pointAt 900 720
until_screen 20-menu-again menuShown || fail "the main menu did not come back after Quit"

# 1600 x 1200 has the game's aspect ratio: the game fills the window, no bars.
step="resize to 1600 x 1200"
# Moved first so that all of it is on the screen.
bounded xdotool windowmove "$wid" 0 0
bounded xdotool windowsize "$wid" 1600 1200
sleep 0.5
readGeometry
{ [ "$WIDTH" -eq 1600 ] && [ "$HEIGHT" -eq 1200 ]; } || fail "the window is ${WIDTH}x$HEIGHT, not 1600x1200"
noBars() {
  [ "$(blackPixels "$1" 4x1200+0+0)" -lt 100 ] && [ "$(blackPixels "$1" 1600x4+0+0)" -lt 100 ] &&
    scaledMenuShown 1600x1200+0+0 "$1"
}
until_screen 21-resized noBars || fail "the menu does not fill the 1600 x 1200 window"

exitAt $((winX + exitX * 1600 / 1024)) $((winY + exitY * 1200 / 768))
