#!/usr/bin/python3
"""Makes Vexmoor's GUI images: menus, overlays, buttons, the cursor and the objective card.

Run from anywhere after a build: python3 tools/make_gui_images.py [BUILD_DIR] (default: build).
The output is deterministic (fixed random seeds, no timestamps) and is committed under
assets/textures/gui/. Every image is made at the size the GUI screen files in assets/data/GUI/
draw it: the sizes and paths come from the game's own parse of those files, which the built
vexmoor_gui_layout prints.
Pure magenta (255, 0, 255) is the game's colour key: such pixels are drawn transparent, so no
anti-aliased edge ever touches them.
"""
import json
import math
import random
import subprocess
import sys
from pathlib import Path

from PIL import Image, ImageDraw, ImageFilter, ImageFont


ROOT = Path(__file__).resolve().parent.parent
ASSETS = ROOT / "assets"
FONT_DIR = Path("/usr/share/fonts/truetype/dejavu")

KEY = (255, 0, 255)
SKY_TOP = (9, 12, 20)
SKY_LOW = (34, 42, 52)
MOOR = (24, 29, 22)
FOG = (150, 165, 170)
PANEL = (16, 22, 24)
EDGE = (104, 132, 116)
TEXT = (214, 222, 204)
DIM = (150, 160, 146)
AMBER = (232, 192, 104)
BLOOD = (196, 64, 52)
WARNING_RED = (236, 40, 32)  # the threat marks: brighter than BLOOD, to read on dark fog

def font(size, mono=False):
    name = "DejaVuSansMono-Bold.ttf" if mono else "DejaVuSans-Bold.ttf"
    return ImageFont.truetype(str(FONT_DIR / name), size)


def gui_layout(build_dir):
    """The shipped GUI as the game parses it: each screen's image and buttons, the cursor and the
    objective card, with their paths and sizes."""
    tool = Path(build_dir).resolve() / "vexmoor_gui_layout"
    return json.loads(subprocess.run([str(tool)], cwd=ASSETS, check=True, capture_output=True, text=True).stdout)


def size_of(entry):
    return entry["width"], entry["height"]


def save(image, relative):
    path = ASSETS / relative
    path.parent.mkdir(parents=True, exist_ok=True)
    image.save(path, optimize=True)


def noise(size, cells, seed, blur):
    """Smooth value noise in 0..255: random cells scaled up and softened."""
    rng = random.Random(seed)
    grid = Image.new("L", cells)
    grid.putdata([rng.randrange(256) for _ in range(cells[0] * cells[1])])
    return grid.resize(size, Image.BICUBIC).filter(ImageFilter.GaussianBlur(blur))


def moor(size, seed):
    """Night sky over a dark moor with standing stones, hills and drifting fog."""
    width, height = size
    horizon = int(height * 0.62)
    image = Image.new("RGB", size)
    draw = ImageDraw.Draw(image)
    for y in range(height):
        t = min(1.0, y / horizon)
        colour = tuple(int(a + (b - a) * t) for a, b in zip(SKY_TOP, SKY_LOW))
        draw.line([(0, y), (width, y)], fill=colour)
    rng = random.Random(seed)
    # Far hills, then the near moor.
    for depth, shade in ((0, (26, 32, 34)), (1, MOOR)):
        points = [(0, height)]
        base = horizon + depth * 40
        for x in range(0, width + 32, 32):
            points.append((x, base - int(30 * math.sin(x / 170 + seed + depth) + rng.randrange(12))))
        points.append((width, height))
        draw.polygon(points, fill=shade)
    for _ in range(5):
        x = rng.randrange(40, width - 40)
        tall = rng.randrange(50, 110)
        base = horizon + 30 + rng.randrange(60)
        draw.polygon([(x - 14, base), (x - 10, base - tall), (x + 6, base - tall - 8), (x + 14, base)],
                     fill=(12, 15, 14))
    for octave, (cells, blur, strength) in enumerate((((12, 9), 30, 0.55), ((40, 30), 8, 0.25))):
        mist = noise(size, cells, seed * 10 + octave, blur)
        # Fog thickens towards the ground.
        ramp = Image.linear_gradient("L").resize(size)
        mist = Image.composite(mist, Image.new("L", size, 0), ramp).point(lambda v: int(v * strength))
        image = Image.composite(Image.new("RGB", size, FOG), image, mist)
    return image


def centred(draw, box, text, face, fill, shadow=None):
    left, top, right, bottom = box
    x0, y0, x1, y1 = draw.textbbox((0, 0), text, font=face)
    x = left + (right - left - (x1 - x0)) // 2 - x0
    y = top + (bottom - top - (y1 - y0)) // 2 - y0
    if shadow:
        draw.text((x + 3, y + 3), text, font=face, fill=shadow)
    draw.text((x, y), text, font=face, fill=fill)


def wrap(draw, text, face, width):
    lines, line = [], ""
    for word in text.split():
        trial = (line + " " + word).strip()
        if draw.textlength(trial, font=face) <= width or not line:
            line = trial
        else:
            lines.append(line)
            line = word
    return lines + [line]


def panel(size, edge=EDGE):
    """A dark panel with cut corners; the corners are the colour key."""
    width, height = size
    image = Image.new("RGB", size, KEY)
    draw = ImageDraw.Draw(image)
    cut = 14
    outline = [(cut, 0), (width - 1 - cut, 0), (width - 1, cut), (width - 1, height - 1 - cut),
               (width - 1 - cut, height - 1), (cut, height - 1), (0, height - 1 - cut), (0, cut)]
    draw.polygon(outline, fill=PANEL)
    draw.line(outline + [outline[0]], fill=edge, width=3)
    return image, draw


def button(size, label, hover):
    image, draw = panel(size, AMBER if hover else EDGE)
    if hover:
        inner = [(6, 6), (size[0] - 7, size[1] - 7)]
        draw.rectangle(inner, fill=(44, 62, 54))
    centred(draw, (0, 0) + size, label, font(26, mono=True), AMBER if hover else TEXT)
    return image


def dawn(image):
    """The moor with a warm light rising behind the hills."""
    width, height = image.size
    glow = Image.new("L", image.size)
    draw = ImageDraw.Draw(glow)
    for y in range(height):
        draw.line([(0, y), (width, y)], fill=int(150 * max(0.0, 1.0 - abs(y - height * 0.6) / (height * 0.45))))
    return Image.composite(Image.new("RGB", image.size, (214, 150, 88)), image, glow.point(lambda v: v // 2))


def journey(image, seed):
    """The campaign on the moor: a road winding from the near heather through the pale fen to a
    ring of standing stones on the horizon, under a red glow."""
    width, height = image.size
    horizon = int(height * 0.62)
    rng = random.Random(seed)
    glow = Image.new("L", image.size)
    ImageDraw.Draw(glow).ellipse([width * 0.55, horizon - 150, width * 0.95, horizon + 60], fill=120)
    image = Image.composite(Image.new("RGB", image.size, (120, 34, 44)), image, glow.filter(ImageFilter.GaussianBlur(60)))
    draw = ImageDraw.Draw(image)
    # The road: a band narrowing towards the stones, swinging left and right.
    for step in range(120):
        t = step / 119
        x = width * (0.3 + 0.45 * t) + math.sin(t * 9) * 90 * (1 - t)
        y = height - (height - horizon - 30) * t ** 0.7
        half = 34 * (1 - t) + 2
        draw.ellipse([x - half, y - half * 0.3, x + half, y + half * 0.3], fill=(62, 58, 54))
    # The circle of stones, seen from afar: a ring of dark teeth on the horizon.
    centre_x, centre_y = width * 0.75, horizon + 24
    for index in range(13):
        angle = index * 2 * math.pi / 13 + rng.uniform(-0.1, 0.1)
        x, y = centre_x + 120 * math.cos(angle), centre_y + 26 * math.sin(angle)
        tall = rng.randrange(34, 58) * (1.1 if math.sin(angle) > 0 else 0.8)
        draw.polygon([(x - 9, y), (x - 7, y - tall), (x + 5, y - tall - 5), (x + 9, y)], fill=(10, 8, 12))
    return image


def main_menu(size):
    image = journey(moor(size, 1), 1)
    draw = ImageDraw.Draw(image)
    centred(draw, (0, 90, size[0], 230), "VEXMOOR", font(112), TEXT, shadow=(0, 0, 0))
    centred(draw, (0, 230, size[0], 280), "the fog remembers", font(24), DIM)
    return image


def titled_backdrop(size, seed, title, centre_x):
    image = moor(size, seed)
    draw = ImageDraw.Draw(image)
    centred(draw, (centre_x - 300, 30, centre_x + 300, 110), title, font(56), TEXT, shadow=(0, 0, 0))
    return image


# The game draws the key list's panel at a fixed place and size, whatever the screen's size, and
# writes the list on it at run time, so that it shows the player's keys.
KEY_LIST_X, KEY_LIST_Y, KEY_LIST_SIZE = 200, 125, (704, 488)


def controls_list(screen_width):
    """The key list's panel: centred on the screen, the image's right part the colour key."""
    width = 2 * (screen_width // 2 - KEY_LIST_X)
    card, _ = panel((width, KEY_LIST_SIZE[1]))
    image = Image.new("RGB", KEY_LIST_SIZE, KEY)
    image.paste(card, (0, 0))
    return image


ABOUT = [
    "Vexmoor is a top-down action game: one crossing of",
    "a moor the fog never leaves, in nine levels.",
    "",
    "Act I, the Edge: the moor, the sunken causeway and",
    "the ruins of Vex. Act II, the Drowned Fen: islands,",
    "a flooded village, a maze of reeds. Act III, the",
    "Heart: the bone road, the barrow halls and the last",
    "stand at the standing stones.",
    "",
    "Some bots wander in packs; others hunt from the dark.",
]


def about_page(size):
    image = titled_backdrop(size, 3, "ABOUT", size[0] // 2)
    card, draw = panel((760, 460))
    face = font(22)
    for index, line in enumerate(ABOUT):
        draw.text((40, 30 + index * 40), line, font=face, fill=TEXT)
    image.paste(card, ((size[0] - 760) // 2, 150), mask=key_mask(card))
    return image


def key_mask(image):
    """Opaque everywhere but on the colour key, for pasting a panel onto a backdrop."""
    return Image.frombytes("L", image.size, bytes(0 if p == KEY else 255 for p in image.getdata()))


def framed_overlay(size, title, colour, line=None, hint=None):
    image, draw = panel(size)
    centred(draw, (0, 30, size[0], 110), title, font(52), colour, shadow=(0, 0, 0))
    if line:
        # Wrapped to the panel, a line under the other.
        for index, part in enumerate(wrap(draw, line, font(20), size[0] - 48)):
            centred(draw, (0, 110 + index * 30, size[0], 140 + index * 30), part, font(20), DIM)
    if hint:
        centred(draw, (0, size[1] - 60, size[0], size[1] - 20), hint, font(18), DIM)
    return image


# The objective screen's card: the panel alone. The game writes the objective's words on it at run
# time, wrapped to it and naming the keys the player has bound; every level's script names it.
OBJECTIVE_CARD = "textures/gui/objectives/objective_card.png"


def crosshair(size):
    image = Image.new("RGB", size, KEY)
    draw = ImageDraw.Draw(image)
    cx, cy = size[0] // 2, size[1] // 2
    radius = size[0] // 2 - 6
    # A dark outline under the light strokes keeps the crosshair visible on fog and on stone.
    for colour, width in (((10, 12, 10), 4), ((200, 240, 190), 2)):
        draw.ellipse([cx - radius, cy - radius, cx + radius, cy + radius], outline=colour, width=width)
        for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
            draw.line([(cx + dx * 4, cy + dy * 4), (cx + dx * (radius + 5), cy + dy * (radius + 5))],
                      fill=colour, width=width)
    draw.rectangle([cx - 1, cy - 1, cx, cy], fill=(240, 80, 60))
    return image


# The arrow that points towards the next objective's marker, one image per direction: the GUI
# draws its images unturned, so the game picks the nearest of these. Direction n points n * 15
# degrees clockwise from right (screen y grows downwards); the game reads them at these paths.
GUIDE_ARROW_SIZE, GUIDE_ARROW_DIRECTIONS = (40, 40), 24


def guide_arrow_path(direction):
    return f"textures/gui/guide_arrows/guide_arrow_{direction * 360 // GUIDE_ARROW_DIRECTIONS:03d}.png"


def dart(size, degrees, inset, fill, edge):
    """A dart, dark-edged to stand out on fog, pointing `degrees` clockwise from right. `inset` is
    (tip, barbs' x, barbs' y, notch) in pixels from the image's edges; the tip is farther from
    the dart's middle than its barbs, so its direction reads at a glance. The outline is turned,
    not the picture, so no resampled edge blends into the colour key."""
    image = Image.new("RGB", size, KEY)
    draw = ImageDraw.Draw(image)
    w, h = size
    cx, cy = w / 2, h / 2
    tip, barb_x, barb_y, notch = inset
    head = [(w / 2 - tip, 0), (-w / 2 + barb_x, -h / 2 + barb_y), (-w / 2 + notch, 0), (-w / 2 + barb_x, h / 2 - barb_y)]
    turn = math.radians(degrees)
    cos, sin = math.cos(turn), math.sin(turn)
    points = [(cx + x * cos - y * sin, cy + x * sin + y * cos) for x, y in head]
    draw.polygon(points, fill=fill, outline=edge)
    return image


def guide_arrow(size, degrees):
    """The guide's long amber dart."""
    return dart(size, degrees, (2, 8, 10, 12), AMBER, (20, 16, 8))


THREAT_MARK_SIZE = (32, 32)  # as the threat marks draw them, one for each guide arrow direction


def threat_mark_path(direction):
    return f"textures/gui/threat_marks/threat_mark_{direction * 360 // GUIDE_ARROW_DIRECTIONS:03d}.png"


def threat_mark(size, degrees):
    """A warning: a smaller red dart than the guide's amber one, so the two never read as each other."""
    return dart(size, degrees, (1, 4, 9, 9), WARNING_RED, (24, 6, 6))


OPTIONS_BUTTON_SIZE = (240, 60)  # as the GUI builder places it
RESULTS_CARD_SIZE = (520, 240)  # as the results card draws it

# The label each button shows, by the command it gives.
BUTTON_LABELS = {"Exit": "EXIT", "Go To About Menu": "ABOUT", "Go To Controls Menu": "CONTROLS", "Start": "START",
                 "Go To Main Menu": "BACK", "Resume": "RESUME", "Quit": "QUIT"}


def main():
    layout = gui_layout(sys.argv[1] if len(sys.argv) > 1 else ROOT / "build")
    main_menu_image = layout["main_menu"]["image"]
    controls_image = layout["controls"]["image"]
    about_image = layout["about"]["image"]
    pause_image = layout["pause"]["image"]

    save(main_menu(size_of(main_menu_image)), main_menu_image["path"])
    controls_size = size_of(controls_image)
    save(titled_backdrop(controls_size, 2, "CONTROLS", controls_size[0] // 2), controls_image["path"])
    save(controls_list(controls_size[0]), "textures/gui/overlays/vexmoor_controls_overlay2.png")
    save(about_page(size_of(about_image)), about_image["path"])
    pause_size = size_of(pause_image)
    save(framed_overlay(pause_size, "PAUSED", TEXT, hint="Tab or Escape resumes"), pause_image["path"])
    save(framed_overlay(pause_size, "GAME OVER", BLOOD, line="The moor has claimed you."),
         "textures/gui/overlays/vexmoor_game_over_overlay.png")
    # The end screen's own panel, and the moor at first light behind it (the pause file names both).
    save(framed_overlay(pause_size, "VICTORY", AMBER, line="The stones are silent. The fog lifts from Vexmoor, and for the first time in an age the road across the moor lies open."),
         "textures/gui/overlays/vexmoor_game_end_overlay.png")
    save(dawn(journey(moor(size_of(main_menu_image), 5), 5)), "textures/gui/overlays/vexmoor_game_end_backdrop.png")

    save(titled_backdrop(controls_size, 3, "OPTIONS", controls_size[0] // 2),
         "textures/gui/overlays/vexmoor_options_backdrop.png")
    save(titled_backdrop(controls_size, 4, "KEY BINDINGS", controls_size[0] // 2),
         "textures/gui/overlays/vexmoor_key_bindings_backdrop.png")
    # The Options button the main menu and the pause screen add at a fixed place.
    save(button(OPTIONS_BUTTON_SIZE, "OPTIONS", False), "textures/gui/buttons/vexmoor_options_button.png")
    save(button(OPTIONS_BUTTON_SIZE, "OPTIONS", True), "textures/gui/buttons/vexmoor_options_button_mo.png")

    # The buttons the GUI builder adds at fixed places beside the files' own (the main menu's and
    # the game-over screen's Try again), and the Records screen's backdrop (its table is text the
    # game draws).
    for name, label in (("continue", "CONTINUE"), ("new_game", "NEW GAME"), ("records", "RECORDS"),
                        ("try_again", "TRY AGAIN")):
        save(button(OPTIONS_BUTTON_SIZE, label, False), f"textures/gui/buttons/vexmoor_{name}_button.png")
        save(button(OPTIONS_BUTTON_SIZE, label, True), f"textures/gui/buttons/vexmoor_{name}_button_mo.png")
    save(titled_backdrop(controls_size, 4, "RECORDS", controls_size[0] // 2),
         "textures/gui/overlays/vexmoor_records_backdrop.png")
    # The results card under "Level complete", at the size the game draws it.
    card, _ = panel(RESULTS_CARD_SIZE)
    save(card, "textures/gui/overlays/vexmoor_results_card.png")

    for screen in ("main_menu", "controls", "about", "pause"):
        for entry in layout[screen]["buttons"]:
            label = BUTTON_LABELS[entry["command"]]
            save(button(size_of(entry), label, False), entry["path"])
            save(button(size_of(entry), label, True), entry["mouse_over_path"])

    save(crosshair(size_of(layout["cursor"])), layout["cursor"]["path"])
    for direction in range(GUIDE_ARROW_DIRECTIONS):
        save(guide_arrow(GUIDE_ARROW_SIZE, direction * 360 / GUIDE_ARROW_DIRECTIONS), guide_arrow_path(direction))
        save(threat_mark(THREAT_MARK_SIZE, direction * 360 / GUIDE_ARROW_DIRECTIONS), threat_mark_path(direction))
    card, _ = panel(size_of(layout["objective"]), AMBER)
    save(card, OBJECTIVE_CARD)


if __name__ == "__main__":
    main()
