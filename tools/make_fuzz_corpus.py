#!/usr/bin/python3
"""Makes the seed corpus and the dictionary of each fuzz target from the shipped content.

Writes fuzz/corpus/<target>/seed_* and fuzz/dict/<target>.dict. Inputs the fuzzers found and that
led to a fix are kept beside the seeds under their own names (found_*); this leaves them alone.
The output is deterministic and committed; run it again after the content changes:

    tools/make_fuzz_corpus.py
"""

import os
import re

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
ASSETS = os.path.join(ROOT, "assets")
FUZZ = os.path.join(ROOT, "fuzz")
# The shipped levels are Tiled maps; the six-level fixture keeps them in the three-file form too.
THREE_FILE_CONTENT = os.path.join(ROOT, "tests", "fixtures", "six_levels")
LEVELS = ("moor", "ruins", "causeway")
# How the whole-level and GUI targets cut their input: a few steering bytes, then files split at zero bytes.
LEVEL_STEERING = b"\x07\x40\x30\x00"
GUI_STEERING = b"\x41\x22"
# Numbers that test every range's ends and the 32-bit limits.
EDGE_NUMBERS = ["-1", "0", "255", "256", "1024", "1025", "4000001", "-4000001", "16385", "2147483647",
                "-2147483648", "99999999999", "1e39", "nan", "-0"]


def read(*parts, root=ASSETS):
    with open(os.path.join(root, *parts), "rb") as f:
        return f.read()


def write(target, name, data):
    folder = os.path.join(FUZZ, "corpus", target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


def keys_of(data):
    return sorted({line.split(b":", 1)[0] for line in data.splitlines() if b":" in line})


def write_dict(target, words):
    os.makedirs(os.path.join(FUZZ, "dict"), exist_ok=True)
    with open(os.path.join(FUZZ, "dict", target + ".dict"), "w") as f:
        for word in sorted(set(words)):
            escaped = "".join(c if 32 <= ord(c) < 127 and c not in '"\\' else "\\x%02X" % ord(c) for c in word)
            f.write('"%s"\n' % escaped)


def level_files(level):
    prefix = level.capitalize()
    folder = ("data", "levels", level)
    layer = read(*folder, prefix + "TiledLayer.txt", root=THREE_FILE_CONTENT)
    # The target writes the layer's own files beside it under these names.
    layer = re.sub(rb"TILE_GRID_FILE:.*", b"TILE_GRID_FILE:grid.txt", layer)
    layer = re.sub(rb"TILE_TEXTURES_FILE:.*", b"TILE_TEXTURES_FILE:textures.txt", layer)
    layer = re.sub(rb"COLLIDABLE_TILES_FILE:.*", b"COLLIDABLE_TILES_FILE:collidable.txt", layer)
    names = ("TileGrid", "TileTextures", "CollidableTiles", "Player", "Bots", "Events")
    return [layer] + [read(*folder, prefix + name + ".txt", root=THREE_FILE_CONTENT) for name in names]


def main():
    shipped_scripts = [read("TileEventScript%d.lua" % n) for n in (1, 2, 3)]
    numbers = [n for n in EDGE_NUMBERS]
    all_keys = []

    # The property and grid reader: every shipped data file.
    data_files = []
    for dirpath, _, files in os.walk(os.path.join(ASSETS, "data")):
        for name in sorted(files):
            if name.endswith((".tmx", ".tsx")):
                continue  # the Tiled reader's
            data_files.append(os.path.relpath(os.path.join(dirpath, name), ASSETS))
    for index, path in enumerate(sorted(data_files)):
        data = read(path)
        all_keys += keys_of(data)
        write("properties", "seed_%02d_%s" % (index, os.path.basename(path)), data)
    write_dict("properties", [k.decode() + ":" for k in all_keys] + numbers + [":", ",", "\r\n", "\n"])

    configuration = read("data", "VexmoorGameInit.txt")
    write("configuration", "seed_shipped", configuration)
    write_dict("configuration", [k.decode() + ":" for k in keys_of(configuration)] + numbers + ["true", "\n"])

    for level_index, level in enumerate(LEVELS):
        pieces = level_files(level) + [shipped_scripts[level_index]]
        write("level", "seed_%s" % level, LEVEL_STEERING + b"\0".join(pieces))
    level_keys = []
    for level in LEVELS:
        for piece in level_files(level):
            level_keys += keys_of(piece)
    write_dict("level", [k.decode() + ":" for k in level_keys] + numbers + ["\x00", "TRUE", ",", "\n",
                "grid.txt", "textures.txt", "collidable.txt", "xCoors", "yCoors", "paths"])

    gui_names = ("Cursor", "MainMenu", "Controls", "About", "Pause", "Objective")
    gui_pieces = [read("data", "GUI", "Vexmoor%sInit.txt" % name) for name in gui_names]
    write("gui", "seed_shipped", GUI_STEERING + b"\0".join(gui_pieces))
    gui_keys = []
    for piece in gui_pieces:
        gui_keys += keys_of(piece)
    write_dict("gui", [k.decode() + ":" for k in gui_keys] + numbers + ["\x00", "\n"])

    cue_keys = []
    for name in ("Music", "SoundEffects"):
        table = read("music", name + ".xsb")
        write("cue_table", "seed_%s" % name, table)
        cue_keys += keys_of(table)
    write_dict("cue_table", [k.decode() + ":" for k in cue_keys] + ["\n", ":", "\r\n"])

    for n, script in enumerate(shipped_scripts, 1):
        write("script", "seed_shipped_%d" % n, script)
    # What a hostile script tries: the fuzzer starts from these too.
    hostile = [
        b"xpcall(function() while true do end end, function() while true do end end)",
        b"local t = {} for i = 1, 8 do t[i] = string.rep('x', 2^20) end local big = table.concat(t) "
        b"while true do local c = big .. 'y' end",
        b"hoard = {} pcall(function() while true do hoard[#hoard + 1] = string.rep('x', 2^16) .. #hoard end end)",
        b"setmetatable(_G, {__index = function(t, k) return k end}) xCoors = {1, 2, 3}",
        b"local s = string.rep('a', 5000) while true do pcall(s.find, s, 'a*a*a*a*a*a*b') end",
        b"string.match(string.rep('a', 3000), string.rep('a?', 3000))",
        b"string.rep('(', 2^16):gsub('%b()', function(b) return b .. b end)",
    ]
    # Scripts that use the pattern functions as a designer would.
    patterns = [
        b"xCoors, yCoors, paths = {}, {}, {}\n"
        b"for x, y, path in ('5,3,a.png 6,3,b.png 7,4,c.png'):gmatch('(%d+),(%d+),(%S+)') do\n"
        b"  xCoors[#xCoors + 1], yCoors[#yCoors + 1], paths[#paths + 1] = tonumber(x), tonumber(y), path\n"
        b"end\n",
        b"local text = ('  Objective: (reach the gate)  '):match('^%s*(.-)%s*$')\n"
        b"local inner = text:match('%b()'):gsub('%f[%a]%a', string.upper)\n"
        b"xCoors = {text:find('gate', 1, true), 2, 3} yCoors = {#inner, 1, 1}\n"
        b"paths = {(text:gsub('(%w+)', {reach = 'find'})), ('%d'):rep(2), text:match('()gate')}\n",
    ]
    for n, script in enumerate(patterns, 1):
        write("script", "seed_patterns_%d" % n, script)
    for n, script in enumerate(hostile, 1):
        write("script", "seed_hostile_%d" % n, script)
    lua_words = ["and", "break", "do", "else", "elseif", "end", "false", "for", "function", "if", "in", "local",
                 "nil", "not", "or", "repeat", "return", "then", "true", "until", "while", "xCoors", "yCoors",
                 "paths", "string.rep", "string.format", "table.concat", "table.sort", "print", "pcall",
                 "xpcall", "error", "setmetatable", "getmetatable", "__index", "__gc", "__tostring", "tostring",
                 "unpack", "select", "rawset", "math.huge", "..", "{", "}", "(", ")", "[[", "]]", "#", "=",
                 "string.find", "string.match", "string.gmatch", "string.gfind", "string.gsub", ":find(",
                 ":match(", ":gmatch(", ":gsub(", "%a", "%c", "%d", "%l", "%p", "%s", "%u", "%w", "%x", "%z",
                 "%A", "%S", "%W", "%b()", "%f[", "%1", "%0", "()", "[^", "]", "*", "+", "-", "?", "^", "$",
                 "%%", "."]
    write_dict("script", lua_words + numbers)

    # The Tiled reader: the tests' map and the tileset it names, cut at a zero byte, and the map with
    # its layer in each other encoding it reads.
    tiled = os.path.join(ROOT, "tests", "fixtures", "tiled")
    with open(os.path.join(tiled, "moor.tmx"), "rb") as f:
        tmx = f.read()
    with open(os.path.join(tiled, "props.tsx"), "rb") as f:
        tsx = f.read()
    csv = b'<data encoding="csv">\n1,2,3,4,\n10,11,0,4,\n4,4,4,4\n</data>'
    layers = {
        "csv": csv,
        "tiles": b"<data>" + b"".join(b'<tile gid="%d"/>' % gid for gid in (1, 2, 3, 4, 10, 11, 0, 4, 4, 4, 4, 4)) + b"</data>",
        "base64": b'<data encoding="base64">AQAAAAIAAAADAAAABAAAAAoAAAALAAAAAAAAAAQAAAAEAAAABAAAAAQAAAAEAAAA</data>',
    }
    for name, layer in layers.items():
        write("tiled", "seed_%s" % name, tmx.replace(csv, layer) + b"\0" + tsx)
    xml_words = ["<map", "</map>", "<tileset", "</tileset>", "<layer", "</layer>", "<data", "</data>", "<tile",
                 "</tile>", "<image", "<objectgroup", "</objectgroup>", "<object", "</object>", "<point/>",
                 "<properties>", "</properties>", "<property", "<chunk", "<imagelayer", "<group", "/>", ">",
                 "=\"", "\"", "encoding", "compression", "csv", "base64", "zlib", "gid", "firstgid", "source",
                 "width", "height", "tilewidth", "tileheight", "tilecount", "columns", "spacing", "margin",
                 "infinite", "orientation", "orthogonal", "isometric", "class", "type", "name", "value", "id",
                 "x", "y", "player", "bot", "marker", "decoration", "kind", "wandering", "stealth", "count",
                 "order", "collidable", "true", "file", "int", "bool", "2147483649", "4294967295", "&#10;",
                 "FOG_OF_WAR_IMAGE_PATH", "BLUE_TILE_PATH", "PLAYER_PATH", "PLAYER_WIDTH", "PLAYER_HEIGHT",
                 "PLAYER_ALPHA", "OBJECTIVE_1", "TILE_EVENT_SCRIPT_PATH", "Z_LAYER", "props.tsx", "\x00"]
    write_dict("tiled", xml_words + numbers)

    # The tileset cutter: steering bytes (tile width - 1, height - 1, margin + 4, spacing, columns - 1,
    # and the tiles claimed, low byte first), then the sheet: a shipped tile cut in four, the same
    # with tiles past its edge, and bytes that are no image.
    grass = read("textures", "world", "tiles", "grass.png")
    write("cutter", "seed_quarters", bytes([15, 15, 4, 0, 1, 4, 0]) + grass)
    write("cutter", "seed_past_edge", bytes([15, 15, 5, 2, 3, 40, 0]) + grass)
    write("cutter", "seed_not_an_image", bytes([7, 7, 4, 0, 0, 10, 0]) + b"not an image")
    write_dict("cutter", ["\x89PNG\r\n\x1a\n", "IHDR", "IDAT", "IEND", "PLTE", "tRNS", "\x00\x00\x00\x0d",
                          "\x08\x06\x00\x00\x00", "\x08\x02\x00\x00\x00", "\x08\x03\x00\x00\x00"])


if __name__ == "__main__":
    main()
