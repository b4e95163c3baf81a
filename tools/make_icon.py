#!/usr/bin/python3
"""Makes Vexmoor's icon: a standing stone in the fog under a night sky, in an amber crosshair.

Run from anywhere: python3 tools/make_icon.py. One drawing, described once as shapes on a
256 x 256 grid, becomes the PNG icons for the desktop (dist/icons/hicolor/<size>/apps/, 16 to 256
pixels), the scalable SVG beside them and the window icon the game shows (assets/textures/gui/).
The output is deterministic and committed. The colours are the menus' (tools/make_gui_images.py).
"""
from pathlib import Path

from PIL import Image, ImageDraw

from make_gui_images import AMBER, EDGE, FOG, MOOR, SKY_LOW, SKY_TOP, TEXT

ROOT = Path(__file__).resolve().parent.parent
APP_ID = "io.github.vexmoor.Vexmoor"
HICOLOR = ROOT / "dist" / "icons" / "hicolor"
WINDOW_ICON = ROOT / "assets" / "textures" / "gui" / "vexmoor_icon.png"
WINDOW_ICON_SIZE = 128
SIZES = (16, 32, 48, 64, 128, 256)

GRID = 256
CORNER = 44    # radius of the tile's rounded corners, in grid units
SUPERSAMPLE = 4  # the PNGs are drawn at 1024 x 1024 and scaled down, which smooths every edge

# Back to front: (kind, geometry in grid units, colour, opacity). A polygon is its corner points;
# an ellipse its centre and radii; a ring its centre, radius and stroke width; a bar its two ends
# and stroke width.
SHAPES = [
    ("ellipse", (184, 66, 24, 24), TEXT, 0.9),                                   # the moon
    ("polygon", [(0, 170), (40, 150), (96, 160), (150, 142), (210, 152), (256, 138),
                 (256, 256), (0, 256)], (26, 32, 34), 1.0),                      # far hills
    ("polygon", [(0, 204), (70, 190), (150, 198), (256, 184), (256, 256), (0, 256)], MOOR, 1.0),
    ("polygon", [(104, 206), (112, 84), (140, 70), (156, 206)], (40, 48, 46), 1.0),  # the stone
    ("polygon", [(104, 206), (112, 84), (126, 77), (122, 206)], EDGE, 0.55),     # its moonlit face
    ("ellipse", (128, 204, 120, 18), FOG, 0.45),                                 # fog at its foot
    ("ellipse", (70, 222, 90, 14), FOG, 0.35),
    ("ellipse", (196, 230, 80, 12), FOG, 0.3),
    ("ring", (128, 132, 78, 10), AMBER, 1.0),                                    # the crosshair
    ("bar", ((128, 36), (128, 72)), AMBER, 1.0),
    ("bar", ((128, 192), (128, 228)), AMBER, 1.0),
    ("bar", ((32, 132), (68, 132)), AMBER, 1.0),
    ("bar", ((188, 132), (224, 132)), AMBER, 1.0),
]
BAR_WIDTH = 10


def hex_colour(colour):
    return "#%02x%02x%02x" % colour


# ---------------------------------------------------------------- PNG

def layer(kind, geometry, colour, scale):
    """One shape, opaque, on a transparent layer of the drawing's full size."""
    image = Image.new("RGBA", (GRID * scale, GRID * scale), (0, 0, 0, 0))
    draw = ImageDraw.Draw(image)
    fill = colour + (255,)
    if kind == "polygon":
        draw.polygon([(x * scale, y * scale) for x, y in geometry], fill=fill)
    elif kind == "ellipse":
        cx, cy, rx, ry = geometry
        draw.ellipse([(cx - rx) * scale, (cy - ry) * scale, (cx + rx) * scale, (cy + ry) * scale], fill=fill)
    elif kind == "ring":
        cx, cy, radius, width = geometry
        outer, inner = (radius + width / 2) * scale, (radius - width / 2) * scale
        draw.ellipse([cx * scale - outer, cy * scale - outer, cx * scale + outer, cy * scale + outer], fill=fill)
        draw.ellipse([cx * scale - inner, cy * scale - inner, cx * scale + inner, cy * scale + inner],
                     fill=(0, 0, 0, 0))
    elif kind == "bar":
        (x0, y0), (x1, y1) = geometry
        draw.line([(x0 * scale, y0 * scale), (x1 * scale, y1 * scale)], fill=fill, width=BAR_WIDTH * scale)
    return image


def drawing(scale):
    side = GRID * scale
    sky = Image.new("RGBA", (side, side))
    draw = ImageDraw.Draw(sky)
    for y in range(side):
        t = y / (side - 1)
        draw.line([(0, y), (side, y)], fill=tuple(int(a + (b - a) * t) for a, b in zip(SKY_TOP, SKY_LOW)) + (255,))
    image = sky
    for kind, geometry, colour, opacity in SHAPES:
        shape = layer(kind, geometry, colour, scale)
        shape.putalpha(shape.getchannel("A").point(lambda a: int(a * opacity)))
        image = Image.alpha_composite(image, shape)
    tile = Image.new("L", (side, side), 0)
    ImageDraw.Draw(tile).rounded_rectangle([0, 0, side - 1, side - 1], radius=CORNER * scale, fill=255)
    image.putalpha(tile)
    return image


def save_png(image, path):
    path.parent.mkdir(parents=True, exist_ok=True)
    image.save(path, optimize=True)


# ---------------------------------------------------------------- SVG

def svg_shape(kind, geometry, colour, opacity):
    paint = f'fill="{hex_colour(colour)}"'
    if opacity < 1:
        paint += f' opacity="{opacity}"'
    if kind == "polygon":
        points = " ".join(f"{x},{y}" for x, y in geometry)
        return f'<polygon points="{points}" {paint}/>'
    if kind == "ellipse":
        cx, cy, rx, ry = geometry
        return f'<ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{ry}" {paint}/>'
    if kind == "ring":
        cx, cy, radius, width = geometry
        stroke = paint.replace("fill=", "stroke=")
        return f'<circle cx="{cx}" cy="{cy}" r="{radius}" fill="none" {stroke} stroke-width="{width}"/>'
    (x0, y0), (x1, y1) = geometry
    stroke = paint.replace("fill=", "stroke=")
    return f'<line x1="{x0}" y1="{y0}" x2="{x1}" y2="{y1}" {stroke} stroke-width="{BAR_WIDTH}"/>'


def svg():
    lines = [
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{GRID}" height="{GRID}" viewBox="0 0 {GRID} {GRID}">',
        "  <defs>",
        '    <linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">',
        f'      <stop offset="0" stop-color="{hex_colour(SKY_TOP)}"/>',
        f'      <stop offset="1" stop-color="{hex_colour(SKY_LOW)}"/>',
        "    </linearGradient>",
        f'    <clipPath id="tile"><rect width="{GRID}" height="{GRID}" rx="{CORNER}"/></clipPath>',
        "  </defs>",
        '  <g clip-path="url(#tile)">',
        f'    <rect width="{GRID}" height="{GRID}" fill="url(#sky)"/>',
    ]
    lines += ["    " + svg_shape(*shape) for shape in SHAPES]
    lines += ["  </g>", "</svg>", ""]
    return "\n".join(lines)


def main():
    full = drawing(SUPERSAMPLE)
    for size in SIZES:
        save_png(full.resize((size, size), Image.LANCZOS), HICOLOR / f"{size}x{size}" / "apps" / f"{APP_ID}.png")
    save_png(full.resize((WINDOW_ICON_SIZE, WINDOW_ICON_SIZE), Image.LANCZOS), WINDOW_ICON)
    scalable = HICOLOR / "scalable" / "apps" / f"{APP_ID}.svg"
    scalable.parent.mkdir(parents=True, exist_ok=True)
    scalable.write_text(svg(), encoding="utf-8")


if __name__ == "__main__":
    main()
