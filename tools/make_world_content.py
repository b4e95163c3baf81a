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
FOG_FREQUENCIES = (1, 5)     # whole waves across a cell, fewest and most
FOG_FALL_OFF = 1.6           # a wave twice as long weighs 2 ** 1.6 times as much, as in cloud
FOG_THIN = (70, 77, 86)      # colour of the thinnest mist
FOG_THICK = (136, 144, 154)  # colour of the thickest


def fog_cell(rng, size=FOG_CELL):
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
            # Density is about -0.3..0.3; stretched so banks stand out from the thin mist between.
            t = min(1.0, max(0.0, 0.5 + density * 1.3))
            image.putpixel((x, y), tuple(round(a + (b - a) * t) for a, b in zip(FOG_THIN, FOG_THICK)))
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


def main():
    make_images()


if __name__ == "__main__":
    main()
