#!/usr/bin/python3
"""Makes the world art of Vexmoor.

Writes, below assets/: the tile, fog, event tile and sprite images (textures/world/). The output is
deterministic (fixed seeds) and committed; run this again after changing a painter:

    tools/make_world_content.py

The levels are not made here: their source is the Tiled maps in assets/data/levels/<level>/, which
a level designer edits in Tiled (docs/levels.md).
"""

import math
import os
import random

from PIL import Image, ImageDraw, ImageFilter

from vexmoor_constants import FOG_CELL, GRID_UNIT

ASSETS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")
TILE = GRID_UNIT
MAGENTA = (255, 0, 255)  # the game's colour key: these pixels are transparent

# The tile images, in the order of the shipped tilesets' ids.
TILE_IMAGES = ["grass", "heather", "mud", "stone_path", "wall", "water", "ruin_block", "ruin_floor"]


# ---------------------------------------------------------------- images

def save_png(image, relative_path):
    """Saves with an exact palette when the image has few colours (keeps the files small and the
    colour key exact), as plain RGB otherwise."""
    path = os.path.join(ASSETS, relative_path)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    colours = image.getcolors(256)
    if colours is None:
        image.save(path, optimize=True)
        return
    palette_image = Image.new("P", image.size)
    index = {colour: i for i, (_, colour) in enumerate(colours)}
    palette_image.putpalette([c for _, colour in colours for c in colour])
    palette_image.putdata([index[p] for p in image.getdata()])
    palette_image.save(path, optimize=True)


def scatter(rng, image, colours, count):
    for _ in range(count):
        image.putpixel((rng.randrange(TILE), rng.randrange(TILE)), rng.choice(colours))


def speckled(rng, base, colours, count):
    image = Image.new("RGB", (TILE, TILE), base)
    scatter(rng, image, colours, count)
    return image


def grass_tile(rng):
    image = speckled(rng, (44, 60, 34), [(58, 78, 42), (36, 50, 28), (50, 68, 38)], 260)
    draw = ImageDraw.Draw(image)
    for _ in range(14):
        x, y = rng.randrange(TILE), rng.randrange(3, TILE)
        draw.line([(x, y), (x + rng.choice((-1, 0, 1)), y - 3)], fill=(72, 92, 50))
    return image


def heather_tile(rng):
    image = speckled(rng, (50, 44, 48), [(74, 52, 70), (40, 52, 34), (62, 48, 60)], 300)
    draw = ImageDraw.Draw(image)
    for _ in range(10):
        x, y = rng.randrange(1, TILE - 2), rng.randrange(1, TILE - 2)
        draw.rectangle([x, y, x + 1, y + 1], fill=(96, 62, 90))
    return image


def mud_tile(rng):
    image = speckled(rng, (58, 44, 32), [(48, 36, 26), (66, 52, 38)], 220)
    draw = ImageDraw.Draw(image)
    for _ in range(3):
        x, y = rng.randrange(2, 24), rng.randrange(2, 26)
        draw.ellipse([x, y, x + rng.randrange(5, 9), y + rng.randrange(3, 6)], fill=(40, 46, 52))
    return image


def stone_path_tile(rng):
    image = Image.new("RGB", (TILE, TILE), (36, 36, 38))
    draw = ImageDraw.Draw(image)
    shades = [(96, 94, 88), (84, 82, 78), (104, 100, 92)]
    for row, offsets in ((0, (0, 16)), (1, (-8, 8, 24))):
        top = row * 16
        for left in offsets:
            draw.rectangle([left + 1, top + 1, left + 14, top + 14], fill=rng.choice(shades))
            draw.line([(left + 2, top + 1), (left + 13, top + 1)], fill=(122, 118, 108))
    return image


def wall_tile(rng):
    image = Image.new("RGB", (TILE, TILE), (22, 22, 24))
    draw = ImageDraw.Draw(image)
    shades = [(112, 110, 102), (94, 92, 88), (126, 122, 112)]
    for top in range(0, TILE, 8):
        left = -rng.randrange(0, 8)
        while left < TILE:
            width = rng.randrange(8, 15)
            draw.rectangle([left + 1, top + 1, left + width - 1, top + 6], fill=rng.choice(shades))
            draw.line([(left + 1, top + 6), (left + width - 1, top + 6)], fill=(64, 62, 60))
            left += width
    return image


def water_tile(rng):
    image = speckled(rng, (18, 40, 58), [(22, 46, 64)], 120)
    draw = ImageDraw.Draw(image)
    for _ in range(7):
        x, y = rng.randrange(-4, TILE), rng.randrange(TILE)
        draw.line([(x, y), (x + rng.randrange(4, 9), y)], fill=rng.choice([(34, 66, 88), (30, 58, 78)]))
    scatter(rng, image, [(80, 120, 140)], 3)
    return image


def ruin_block_tile(rng):
    image = Image.new("RGB", (TILE, TILE), (54, 46, 36))
    draw = ImageDraw.Draw(image)
    for top in (0, 16):
        split = rng.randrange(10, 22)
        for left, right in ((0, split), (split, TILE)):
            draw.rectangle([left + 1, top + 1, right - 2, top + 14], fill=rng.choice([(128, 112, 86), (114, 100, 78)]))
            draw.line([(left + 1, top + 1), (right - 2, top + 1)], fill=(150, 134, 104))
    x = rng.randrange(4, 28)
    draw.line([(x, 2), (x + 3, 9), (x + 1, 14)], fill=(60, 52, 40))
    scatter(rng, image, [(64, 84, 46)], 18)
    return image


def ruin_floor_tile(rng):
    image = Image.new("RGB", (TILE, TILE), (42, 40, 36))
    draw = ImageDraw.Draw(image)
    for left in (0, 16):
        for top in (0, 16):
            draw.rectangle([left + 1, top + 1, left + 14, top + 14], fill=rng.choice([(74, 70, 62), (66, 62, 56), (70, 68, 60)]))
    scatter(rng, image, [(52, 70, 40), (56, 52, 46)], 25)
    return image


TILE_PAINTERS = [grass_tile, heather_tile, mud_tile, stone_path_tile, wall_tile, water_tile,
                 ruin_block_tile, ruin_floor_tile]


FOG_WAVES = 48               # waves summed into the fog's density
FOG_FREQUENCIES = (1, 4)     # whole waves across a cell, fewest and most
FOG_FALL_OFF = 2.0           # a wave twice as long weighs 4 times as much: soft, as in mist
FOG_CONTRAST = 0.6           # how far the banks stand out from the thin mist: faint, so the cell's
                             # repeat over the fog's cells does not show as a pattern
FOG_THIN = (70, 77, 86)      # colour of the thinnest mist
FOG_THICK = (136, 144, 154)  # colour of the thickest


def fog_cell(rng, thin=FOG_THIN, thick=FOG_THICK, size=FOG_CELL):
    """Soft grey banks of mist: a sum of waves running in random directions, each a whole number of
    times across the cell, so the cell repeats without a seam and the fog's cells join into one
    cloud; having no lattice, the sum shows no squares. Longer waves weigh more."""
    waves = []
    while len(waves) < FOG_WAVES:
        kx = rng.randint(-FOG_FREQUENCIES[1], FOG_FREQUENCIES[1])
        ky = rng.randint(-FOG_FREQUENCIES[1], FOG_FREQUENCIES[1])
        length = math.hypot(kx, ky)
        if FOG_FREQUENCIES[0] <= length <= FOG_FREQUENCIES[1]:
            waves.append((kx, ky, rng.uniform(0, 2 * math.pi), length ** -FOG_FALL_OFF))
    total = sum(weight for _, _, _, weight in waves)
    image = Image.new("RGB", (size, size))
    for y in range(size):
        for x in range(size):
            density = sum(weight * math.cos(2 * math.pi * (kx * x + ky * y) / size + phase)
                          for kx, ky, phase, weight in waves) / total
            # Density is about -0.3..0.3.
            t = min(1.0, max(0.0, 0.5 + density * FOG_CONTRAST))
            image.putpixel((x, y), tuple(round(a + (b - a) * t) for a, b in zip(thin, thick)))
    return image


def event_tile():
    """A glowing blue rune disc; outside the disc is the colour key."""
    image = Image.new("RGB", (TILE, TILE), MAGENTA)
    for y in range(TILE):
        for x in range(TILE):
            r = math.hypot(x - 15.5, y - 15.5)
            if r > 15.5:
                continue
            if r < 4:
                colour = (220, 250, 255)
            elif r < 7:
                colour = (130, 215, 255)
            elif 10 <= r < 12:
                colour = (110, 200, 255)
            elif r >= 14:
                colour = (70, 150, 250)
            else:
                colour = (30, 80, 200)
            image.putpixel((x, y), colour)
    return image


def sprite_canvas():
    image = Image.new("RGB", (TILE, TILE), MAGENTA)
    return image, ImageDraw.Draw(image)


def player_sprite():
    """Amber-cloaked figure seen from above, rifle pointing right (rotation 0 faces +x)."""
    image, draw = sprite_canvas()
    draw.ellipse([5, 5, 25, 26], fill=(214, 140, 40), outline=(250, 222, 150))
    draw.rectangle([18, 13, 31, 17], fill=(58, 58, 64), outline=(170, 170, 176))
    draw.ellipse([10, 10, 20, 20], fill=(120, 72, 30), outline=(250, 222, 150))
    return image


def helper_sprite():
    """Friendly cyan drone, the same from every side."""
    image, draw = sprite_canvas()
    for box in ([14, 1, 17, 6], [14, 25, 17, 30], [1, 14, 6, 17], [25, 14, 30, 17]):
        draw.rectangle(box, fill=(200, 255, 255))
    draw.ellipse([5, 5, 26, 26], fill=(40, 200, 210), outline=(200, 255, 255))
    draw.ellipse([10, 10, 21, 21], fill=(16, 84, 96))
    draw.ellipse([13, 13, 18, 18], fill=(240, 255, 255))
    return image


def wandering_enemy_sprite():
    """Hostile red spiked orb with a yellow eye."""
    image, draw = sprite_canvas()
    points = []
    for i in range(16):
        angle = i * math.pi / 8
        radius = 15 if i % 2 == 0 else 9
        points.append((15.5 + radius * math.cos(angle), 15.5 + radius * math.sin(angle)))
    draw.polygon(points, fill=(200, 40, 30), outline=(255, 130, 90))
    draw.ellipse([9, 9, 22, 22], fill=(70, 12, 10))
    draw.ellipse([13, 13, 18, 18], fill=(255, 220, 60))
    return image


def stealth_enemy_sprite():
    """Violet diamond with pale slit eyes; the game fades it in and out."""
    image, draw = sprite_canvas()
    draw.polygon([(16, 1), (30, 16), (16, 30), (1, 16)], fill=(110, 50, 170), outline=(210, 170, 255))
    draw.polygon([(16, 8), (23, 16), (16, 23), (8, 16)], fill=(40, 16, 70))
    draw.line([(11, 14), (14, 14)], fill=(230, 230, 255))
    draw.line([(18, 14), (21, 14)], fill=(230, 230, 255))
    return image


def projectile_sprite():
    """Small bright bolt along +x with a short trail."""
    image, draw = sprite_canvas()
    draw.rectangle([7, 15, 14, 16], fill=(200, 140, 40))
    draw.ellipse([12, 13, 24, 18], fill=(255, 236, 120))
    draw.line([(15, 15), (23, 15)], fill=(255, 255, 230))
    return image


DEATH_FRAMES, DEATH_SIZE = 6, 48  # the game shows each frame for 4 game frames
SPARK_FRAMES = 3                  # 32 x 32, each shown for 3 game frames


def bot_death_frames():
    """A dying bot bursts: a white-hot core that shrinks while a ring of shards flies out, cools
    from yellow through red and thins to a few dark embers. Frames of DEATH_SIZE pixels square."""
    frames = []
    centre = (DEATH_SIZE - 1) / 2
    shard_colours = [(255, 250, 200), (255, 220, 90), (255, 150, 40), (230, 70, 30), (150, 40, 30), (70, 40, 40)]
    rng = random.Random(1874)
    shards = [(i * 2 * math.pi / 12 + rng.uniform(-0.2, 0.2), rng.uniform(0.8, 1.15)) for i in range(12)]
    for frame in range(DEATH_FRAMES):
        t = frame / (DEATH_FRAMES - 1)
        image = Image.new("RGB", (DEATH_SIZE, DEATH_SIZE), MAGENTA)
        draw = ImageDraw.Draw(image)
        if frame >= 2:
            # Smoke left behind by the burst, spreading and darkening.
            for index in range(6):
                angle = index * math.pi / 3 + 0.5
                spread = 4 + 9 * t
                puff = 4.5 - 0.6 * frame
                x, y = centre + spread * math.cos(angle), centre + spread * math.sin(angle)
                grey = 110 - 12 * frame
                draw.ellipse([x - puff, y - puff, x + puff, y + puff], fill=(grey, grey - 6, grey - 10))
        core = 11 * (1 - t) ** 1.5
        if core >= 1:
            draw.ellipse([centre - core, centre - core, centre + core, centre + core], fill=(255, 200, 80))
            inner = core * 0.55
            draw.ellipse([centre - inner, centre - inner, centre + inner, centre + inner], fill=(255, 255, 235))
        radius = 5 + 17 * t
        length = max(1.0, 5 * (1 - t) + 1)
        for index, (angle, reach) in enumerate(shards):
            # Late frames keep every other shard: the burst thins out.
            if frame >= DEATH_FRAMES - 2 and index % 2:
                continue
            r = min(radius * reach, centre - 1)
            x0, y0 = centre + r * math.cos(angle), centre + r * math.sin(angle)
            x1, y1 = centre + (r - length) * math.cos(angle), centre + (r - length) * math.sin(angle)
            draw.line([(x1, y1), (x0, y0)], fill=shard_colours[frame], width=2 if frame < 3 else 1)
        frames.append(image)
    return frames


def wall_spark_frames():
    """A shot meets a wall: a white star that opens into orange rays and falls apart into embers."""
    frames = []
    centre = 15.5
    rays = [i * math.pi / 4 for i in range(8)]
    for frame, (length, colour, tip) in enumerate(((4, (255, 255, 230), (255, 230, 120)),
                                                    (8, (255, 220, 110), (255, 140, 40)),
                                                    (11, (230, 120, 40), (150, 60, 30)))):
        image, draw = sprite_canvas()
        for index, angle in enumerate(rays):
            reach = length if index % 2 == 0 else length * 0.6
            x, y = centre + reach * math.cos(angle), centre + reach * math.sin(angle)
            if frame < SPARK_FRAMES - 1:
                draw.line([(centre, centre), (x, y)], fill=colour)
            draw.point((round(x), round(y)), fill=tip)
        if frame == 0:
            draw.ellipse([centre - 2, centre - 2, centre + 2, centre + 2], fill=(255, 255, 255))
        frames.append(image)
    return frames


def make_images():
    rng = random.Random(1871)
    for name, painter in zip(TILE_IMAGES, TILE_PAINTERS):
        save_png(painter(rng), f"textures/world/tiles/{name}.png")
    save_png(fog_cell(rng), "textures/world/fog.png")
    save_png(event_tile(), "textures/world/event_tile.png")
    sprites = {
        "player": player_sprite(), "bullet": projectile_sprite(),
        "directionIndependentHelperSprite": helper_sprite(),
        "directionIndependentSprite2": wandering_enemy_sprite(), "stealthBot": stealth_enemy_sprite(),
    }
    for name, image in sprites.items():
        save_png(image, f"textures/world/sprites/{name}.png")
    for name, frames in (("botDeath", bot_death_frames()), ("wallSpark", wall_spark_frames())):
        for number, image in enumerate(frames, 1):
            save_png(image, f"textures/world/sprites/{name}{number}.png")


# ---------------------------------------------------------------- the acts' looks
#
# The campaign crosses the moor in three acts, each with a tileset of its own: the moor at dusk
# (the tiles above), the pale drowned fen, and the dark heart of the moor at night. Every act's
# tileset holds the same kinds of tile in the same order, so a map of one act can be dressed as
# another: ACT_TILES names them, in the order of the tilesets' ids.

ACT_TILES = ["ground", "ground_b", "soft", "path", "wall", "water", "block", "floor",
             "ground_2", "ground_3", "ground_4", "ground_b_2", "ground_b_3", "soft_2",
             "decoration_1", "decoration_2", "decoration_3"]


def graded(image, gain, lift):
    """The act's palette laid over a painted tile: each channel scaled by gain and raised by lift.
    The colour key stays the colour key."""
    def grade(pixel):
        if pixel == MAGENTA:
            return pixel
        return tuple(max(0, min(255, round(c * g + l))) for c, g, l in zip(pixel, gain, lift))
    result = Image.new("RGB", image.size)
    result.putdata([grade(p) for p in image.convert("RGB").getdata()])
    return result


def reed_bed_tile(rng, stalk=(150, 156, 112), dark=(58, 66, 50)):
    """A bank of reeds too thick to walk through: tall stalks over dark water."""
    image = speckled(rng, dark, [(70, 80, 60), (48, 56, 44)], 120)
    draw = ImageDraw.Draw(image)
    for _ in range(26):
        x, y = rng.randrange(TILE), rng.randrange(8, TILE + 6)
        tall = rng.randrange(8, 18)
        draw.line([(x, y), (x + rng.choice((-2, -1, 1, 2)), y - tall)], fill=rng.choice([stalk, (122, 130, 92), (176, 170, 128)]))
    return image


def boardwalk_tile(rng):
    """Weathered planks laid across the fen, nailed across two runners."""
    image = Image.new("RGB", (TILE, TILE), (60, 58, 50))
    draw = ImageDraw.Draw(image)
    for top in range(0, TILE, 8):
        shade = rng.choice([(150, 136, 110), (138, 126, 100), (160, 146, 118)])
        draw.rectangle([0, top + 1, TILE - 1, top + 6], fill=shade)
        draw.point((5, top + 3), fill=(70, 64, 56))
        draw.point((26, top + 3), fill=(70, 64, 56))
    scatter(rng, image, [(110, 100, 80)], 30)
    return image


def bone_road_tile(rng):
    """Packed grey earth strewn with bleached fragments: the old road into the heart."""
    image = speckled(rng, (44, 40, 42), [(52, 48, 50), (36, 32, 36)], 260)
    draw = ImageDraw.Draw(image)
    for _ in range(5):
        x, y = rng.randrange(2, 28), rng.randrange(2, 28)
        draw.line([(x, y), (x + rng.randrange(-4, 5), y + rng.randrange(1, 4))], fill=(196, 188, 168), width=2)
    return image


def rune_block_tile(rng):
    """A standing stone's flank with a faint red rune cut into it."""
    image = speckled(rng, (52, 48, 58), [(60, 56, 66), (44, 40, 50)], 240)
    draw = ImageDraw.Draw(image)
    x, y = rng.randrange(8, 20), rng.randrange(6, 14)
    draw.line([(x, y), (x + 4, y + 6), (x, y + 12), (x + 8, y + 12)], fill=(170, 50, 60), width=2)
    draw.line([(0, 0), (TILE - 1, 0)], fill=(84, 80, 92))
    return image


def stones_decoration(rng, colours, count):
    """A few stones half sunk in the ground, each with a lit top edge."""
    image, draw = sprite_canvas()
    for _ in range(count):
        x, y = rng.randrange(4, 22), rng.randrange(6, 24)
        w, h = rng.randrange(5, 10), rng.randrange(4, 8)
        colour = rng.choice(colours)
        draw.ellipse([x, y, x + w, y + h], fill=colour, outline=tuple(c // 2 for c in colour))
        draw.line([(x + 2, y + 1), (x + w - 2, y + 1)], fill=tuple(min(255, c + 40) for c in colour))
    return image


def reeds_decoration(rng, colours, stalks):
    """A clump of reeds or rushes, some with dark seed heads."""
    image, draw = sprite_canvas()
    for _ in range(stalks):
        x = rng.randrange(8, 24)
        top = rng.randrange(2, 14)
        colour = rng.choice(colours)
        draw.line([(x, 30), (x + rng.randrange(-5, 6), top)], fill=colour)
        if rng.random() < 0.3:
            draw.rectangle([x - 1, top + 2, x, top + 6], fill=(70, 50, 34))
    return image


def driftwood_decoration(rng):
    """A grey branch washed up on the fen."""
    image, draw = sprite_canvas()
    draw.line([(3, 22), (28, 12)], fill=(128, 118, 102), width=3)
    draw.line([(15, 17), (20, 26)], fill=(112, 104, 90), width=2)
    draw.line([(4, 21), (27, 11)], fill=(170, 160, 140))
    return image


def bones_decoration(rng, count):
    """Bleached bones scattered where something fell."""
    image, draw = sprite_canvas()
    for _ in range(count):
        x, y = rng.randrange(4, 24), rng.randrange(4, 26)
        dx, dy = rng.randrange(-8, 9), rng.randrange(-6, 7)
        draw.line([(x, y), (x + dx, y + dy)], fill=(214, 206, 184), width=2)
        for end in ((x, y), (x + dx, y + dy)):
            draw.ellipse([end[0] - 2, end[1] - 2, end[0] + 1, end[1] + 1], fill=(232, 226, 206))
    return image


def skull_decoration():
    """A skull, seen from above, eye sockets dark."""
    image, draw = sprite_canvas()
    draw.ellipse([9, 7, 23, 21], fill=(220, 212, 190), outline=(120, 112, 98))
    draw.rectangle([12, 19, 20, 24], fill=(206, 198, 176))
    draw.ellipse([11, 12, 15, 16], fill=(30, 24, 26))
    draw.ellipse([17, 12, 21, 16], fill=(30, 24, 26))
    return image


class Act:
    """One act's look: where its tiles go, the palette laid over the painters, and its fog."""

    def __init__(self, folder, gain, lift, fog, painters, decorations):
        self.folder, self.gain, self.lift, self.fog = folder, gain, lift, fog
        self.painters, self.decorations = painters, decorations

    def tile_path(self, name):
        return f"textures/world/tiles/{self.folder}{name}.png"


# The moor at dusk keeps the shipped tiles (ids 0 to 7) and adds the rest under its own names.
MOOR_TILE_NAMES = ["grass", "heather", "mud", "stone_path", "wall", "water", "ruin_block", "ruin_floor",
                   "grass_2", "grass_3", "grass_4", "heather_2", "heather_3", "mud_2",
                   "stones", "cairn", "rushes"]
ACTS = {
    "moor": Act("", (1, 1, 1), (0, 0, 0), "textures/world/fog.png",
                dict(zip(ACT_TILES, TILE_PAINTERS)),
                [lambda rng: stones_decoration(rng, [(118, 116, 108), (98, 96, 92)], 3),
                 lambda rng: stones_decoration(rng, [(132, 128, 118), (108, 104, 98), (90, 90, 86)], 7),
                 lambda rng: reeds_decoration(rng, [(92, 106, 60), (110, 96, 70)], 12)]),
    # The drowned fen: pale, washed out, green-grey; reed banks for walls and boardwalks for paths.
    "fen": Act("fen/", (0.62, 0.66, 0.64), (78, 88, 84), "textures/world/fog_fen.png",
               dict(zip(ACT_TILES, TILE_PAINTERS), path=boardwalk_tile, wall=reed_bed_tile),
               [lambda rng: reeds_decoration(rng, [(176, 180, 120), (150, 160, 104), (196, 190, 140)], 16),
                lambda rng: reeds_decoration(rng, [(120, 140, 96), (160, 166, 110)], 9),
                driftwood_decoration]),
    # The heart of the moor at night: dark, cold violet with a red cast; the bone road and rune stones.
    "heart": Act("heart/", (0.5, 0.42, 0.52), (12, 6, 16), "textures/world/fog_heart.png",
                 dict(zip(ACT_TILES, TILE_PAINTERS), path=bone_road_tile, block=rune_block_tile),
                 [lambda rng: bones_decoration(rng, 3), lambda rng: skull_decoration(),
                  lambda rng: stones_decoration(rng, [(70, 60, 78), (58, 50, 64)], 5)]),
}
# Mist per act (thinnest, thickest): grey at dusk, pale as milk over the fen, near black in the heart.
ACT_FOG = {"fen": ((150, 162, 156), (214, 222, 214)), "heart": ((20, 14, 26), (62, 48, 70))}
# The painter of each variant and decoration in ACT_TILES, past the first eight.
VARIANT_OF = {"ground_2": "ground", "ground_3": "ground", "ground_4": "ground",
              "ground_b_2": "ground_b", "ground_b_3": "ground_b", "soft_2": "soft"}


def act_tile_paths(name):
    """The image paths of the act's tileset, in ACT_TILES order."""
    act = ACTS[name]
    return [act.tile_path(MOOR_TILE_NAMES[index] if name == "moor" else kind) for index, kind in enumerate(ACT_TILES)]


def act_tile_images(name, act, rng):
    """The act's tileset in ACT_TILES order, each image with the path it is saved at."""
    images = []
    for kind, path in zip(ACT_TILES, act_tile_paths(name)):
        if kind.startswith("decoration"):
            image = act.decorations[int(kind[-1]) - 1](rng)
        else:
            image = act.painters[VARIANT_OF.get(kind, kind)](rng)
        images.append((path, graded(image, act.gain, act.lift)))
    return images


def make_act_images():
    for seed, (name, act) in enumerate(ACTS.items(), 1901):
        rng = random.Random(seed)
        for path, image in act_tile_images(name, act, rng):
            # The moor's first eight tiles are the shipped ones, made above.
            if name == "moor" and path in {f"textures/world/tiles/{t}.png" for t in TILE_IMAGES}:
                continue
            save_png(image, path)
        if name in ACT_FOG:
            save_png(fog_cell(rng, *ACT_FOG[name]), act.fog)


def main():
    make_images()
    make_act_images()


if __name__ == "__main__":
    main()
