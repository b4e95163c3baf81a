#!/usr/bin/env python3
"""Checks that the includes of src/ point one way.

The layers, bottom up:

    data < platform < text < graphics < script < audio < sprites < world < gui < app < game < checker

and inside game/, its rooms, bottom up:

    save < bots < rules < replay < hud < content < screens < controls < program

A file may include headers of its own folder and of the folders below it, never above. The
framework folders (data to gui) know nothing of this game, nor of the program: they take the
services they use. app/ holds the program (Game), the state manager, the play context and the
entry point; game/ holds every rule of this game; checker/ is the level designers' checker, which
the game does not link. script/ is the level scripts' Lua sandbox. One exception: app/main.cpp,
the entry point, wires the game's own classes into the program and may include game/. A room of
game/ includes its own headers and those of the rooms below it, so no two rooms depend on each
other.

The game layer works with the play context, not the program: outside app/, only the files that put
the program together (PROGRAM_FILES: the game's program, the replay run and its viewer and
playback) may include "app/Game.h".

Usage: check_includes.py [SRC_FOLDER]  (default: the src/ beside this tools/ folder). Prints one
line per violation as file:line: message and exits 1 when there is one.
"""
import pathlib
import re
import sys

LAYERS = ["data", "platform", "text", "graphics", "script", "audio", "sprites", "world", "gui", "app", "game", "checker"]
GAME_ROOMS = ["save", "bots", "rules", "replay", "hud", "content", "screens", "controls", "program"]

ENTRY_POINT = "app/main.cpp"
PROGRAM_HEADER = "app/Game.h"
PROGRAM_FILES = {
    "game/program/VexmoorProgram.h",
    "game/program/VexmoorProgram.cpp",
    "game/program/ReplayRun.cpp",
    "game/program/ReplayViewer.cpp",
    "game/replay/ReplayPlayback.cpp",
}
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def rank(folder):
    return LAYERS.index(folder) if folder in LAYERS else None


def game_room(path):
    """The room of a game/ path ("game/hud/X.h" -> "hud"), or None outside game/."""
    parts = path.split("/")
    return parts[1] if len(parts) > 2 and parts[0] == "game" else None


def room_violation(relative, header):
    own, target = game_room(relative), game_room(header)
    if own is None or target is None:
        return None
    for room in (own, target):
        if room not in GAME_ROOMS:
            return f"game/{room}/ is not one of the rooms {GAME_ROOMS}"
    if GAME_ROOMS.index(target) > GAME_ROOMS.index(own):
        return f"game/{own}/ may not include \"{header}\" (a room above it)"
    return None


def violations(src):
    found = []
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".h", ".cpp"):
            continue
        relative = path.relative_to(src).as_posix()
        folder = relative.split("/")[0]
        own = rank(folder)
        if own is None:
            found.append(f"{relative}:1: folder '{folder}' is not one of the layers {LAYERS}")
            continue
        for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            header = match.group(1)
            target = rank(header.split("/")[0])
            if target is None:
                found.append(f"{relative}:{number}: includes \"{header}\" outside the layers")
            elif target > own and relative != ENTRY_POINT:
                found.append(f"{relative}:{number}: {folder}/ may not include \"{header}\" (an upper layer)")
            elif room_violation(relative, header):
                found.append(f"{relative}:{number}: {room_violation(relative, header)}")
            elif header == PROGRAM_HEADER and folder != "app" and relative not in PROGRAM_FILES:
                found.append(f"{relative}:{number}: only the files that put the program together include "
                             f"\"{header}\"; take the play context")
    return found


def main():
    src = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent / "src"
    found = violations(src)
    for line in found:
        print(line)
    if found:
        print(f"{len(found)} include(s) point upwards; layers bottom up: {' < '.join(LAYERS)}; "
              f"game's rooms: {' < '.join(GAME_ROOMS)}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
