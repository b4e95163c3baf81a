#!/usr/bin/python3
"""Drafts the campaign's Tiled content: one tileset per act and the maps of levels 4 to 9.

Writes, below assets/: data/levels/tilesets/<act>.tsx (the tiles of tools/make_world_content.py,
walls, water and ruins marked collidable), and for each level of the second and third acts its
folder under data/levels/ (the level file and the .tmx map) and its script TileEventScriptN.lua.
The output is deterministic; the maps are the levels' source from then on, opened and edited in
Tiled like the first act's. The scripts name the one objective card of tools/make_gui_images.py,
on which the game writes the maps' objective texts.

Each level is drafted from a plan (its layout painted on a tile grid, then the player, bots and
markers) and kept only when it holds the rules every level keeps (docs/levels.md): markers
reachable, every objective text naming the true compass point of its marker, no bot near the
start, no stealth bot near the walk to the first marker. A plan that misses a rule is drawn again
with the next seed.
"""

import collections
import math
import os
import random
from xml.sax.saxutils import quoteattr

from make_gui_images import OBJECTIVE_CARD
from make_world_content import ACT_TILES, ACTS, act_tile_paths
from vexmoor_constants import GRID_UNIT

ASSETS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")
TILE = {name: index for index, name in enumerate(ACT_TILES)}
COLLIDABLE = {TILE["wall"], TILE["water"], TILE["block"]}
GROUND_VARIANTS = {TILE["ground"]: [TILE["ground"], TILE["ground_2"], TILE["ground_3"], TILE["ground_4"]],
                   TILE["ground_b"]: [TILE["ground_b"], TILE["ground_b_2"], TILE["ground_b_3"]],
                   TILE["soft"]: [TILE["soft"], TILE["soft_2"]]}
DECORATIONS = [TILE["decoration_1"], TILE["decoration_2"], TILE["decoration_3"]]

START_CLEARANCE = 20      # tiles: no bot nearer the start (the rule is 12; a wandering bot drifts)
STEALTH_NOTICE = 500      # pixels along both axes: a stealth bot's chase radius
STEALTH_MARGIN = 4 * GRID_UNIT  # pixels kept beyond it, for another walk of the same length
WALK_SLACK = 8            # tiles a walk to the first marker may be longer than the shortest
COMPASS_MARGIN = 6.0      # degrees: a marker's bearing stays this far inside its compass point
COMPASS = ["east", "south-east", "south", "south-west", "west", "north-west", "north", "north-east"]


class Plan:
    """A level's tile grid and objects while it is drafted, in tiles."""

    def __init__(self, width, height, rng, fill):
        self.width, self.height, self.rng = width, height, rng
        self.grid = [[fill] * width for _ in range(height)]
        self.wall_in(fill if fill in COLLIDABLE else TILE["wall"])
        self.start = None
        self.markers = []
        self.bots = []         # (column, row, kind, count)
        self.decorations = []  # (column, row, tile)

    def inside(self, x, y):
        return 0 <= x < self.width and 0 <= y < self.height

    def paint(self, x, y, tile):
        if 0 < x < self.width - 1 and 0 < y < self.height - 1:
            self.grid[y][x] = tile

    def rect(self, x0, y0, x1, y1, tile):
        """Tiles from (x0, y0) to (x1, y1), both included."""
        for y in range(min(y0, y1), max(y0, y1) + 1):
            for x in range(min(x0, x1), max(x0, x1) + 1):
                self.paint(x, y, tile)

    def disc(self, cx, cy, radius, tile, ragged=0.0):
        for y in range(int(cy - radius - 2), int(cy + radius + 3)):
            for x in range(int(cx - radius - 2), int(cx + radius + 3)):
                if math.hypot(x - cx, y - cy) <= radius + self.rng.uniform(-ragged, ragged):
                    self.paint(x, y, tile)

    def ring(self, cx, cy, radius, thickness, tile):
        for y in range(int(cy - radius - 2), int(cy + radius + 3)):
            for x in range(int(cx - radius - 2), int(cx + radius + 3)):
                if radius - thickness < math.hypot(x - cx, y - cy) <= radius:
                    self.paint(x, y, tile)

    def walk_line(self, a, b, half_width, tile):
        """A straight band between two tiles, 2 * half_width + 1 tiles wide."""
        steps = max(abs(b[0] - a[0]), abs(b[1] - a[1]), 1)
        for step in range(steps + 1):
            x = round(a[0] + (b[0] - a[0]) * step / steps)
            y = round(a[1] + (b[1] - a[1]) * step / steps)
            self.rect(x - half_width, y - half_width, x + half_width, y + half_width, tile)

    def open(self, x, y):
        return self.inside(x, y) and self.grid[y][x] not in COLLIDABLE

    def wall_in(self, tile):
        for x in range(self.width):
            self.grid[0][x] = self.grid[self.height - 1][x] = tile
        for y in range(self.height):
            self.grid[y][0] = self.grid[y][self.width - 1] = tile

    def vary_ground(self, seed):
        """Mixes each ground with its variants and lays patches of the second ground over the first
        by a smooth noise, so that a large field shows neither a repeat nor a straight edge."""
        noise = smooth_noise(self.width, self.height, 9, seed)
        for y in range(self.height):
            for x in range(self.width):
                tile = self.grid[y][x]
                if tile == TILE["ground"] and noise[y][x] > 0.62:
                    tile = TILE["ground_b"]
                if tile in GROUND_VARIANTS:
                    self.grid[y][x] = self.rng.choice(GROUND_VARIANTS[tile])

    def scatter_decorations(self, count, tiles=DECORATIONS):
        placed = 0
        while placed < count:
            x, y = self.rng.randrange(1, self.width - 1), self.rng.randrange(1, self.height - 1)
            if self.grid[y][x] in COLLIDABLE or self.grid[y][x] in (TILE["path"], TILE["floor"]):
                continue
            self.decorations.append((x, y, self.rng.choice(tiles)))
            placed += 1

    def distances(self, source):
        """Steps from the source tile to every open tile, walking to the four neighbours."""
        seen = {source: 0}
        queue = collections.deque([source])
        while queue:
            x, y = queue.popleft()
            for nx, ny in ((x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1)):
                if (nx, ny) not in seen and self.open(nx, ny):
                    seen[(nx, ny)] = seen[(x, y)] + 1
                    queue.append((nx, ny))
        return seen

    def route(self, source, goal):
        """A shortest walk from source to goal, as tiles, or None."""
        back = self.distances(goal)
        if source not in back:
            return None
        walk = [source]
        while walk[-1] != goal:
            x, y = walk[-1]
            walk.append(min(((x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1)), key=lambda t: back.get(t, 1 << 30)))
        return walk

    def open_near(self, x, y):
        """The open tile nearest (x, y)."""
        for reach in range(0, max(self.width, self.height)):
            for dy in range(-reach, reach + 1):
                for dx in range(-reach, reach + 1):
                    if max(abs(dx), abs(dy)) == reach and self.open(x + dx, y + dy):
                        return x + dx, y + dy
        raise ValueError("no open ground")


def smooth_noise(width, height, cell, seed):
    """Value noise in 0..1: random values on a coarse lattice, blended smoothly between."""
    rng = random.Random(seed)
    lattice = [[rng.random() for _ in range(width // cell + 2)] for _ in range(height // cell + 2)]
    def blend(a, b, t):
        t = t * t * (3 - 2 * t)
        return a + (b - a) * t
    result = []
    for y in range(height):
        row = []
        for x in range(width):
            gx, gy = x / cell, y / cell
            ix, iy = int(gx), int(gy)
            top = blend(lattice[iy][ix], lattice[iy][ix + 1], gx - ix)
            bottom = blend(lattice[iy + 1][ix], lattice[iy + 1][ix + 1], gx - ix)
            row.append(blend(top, bottom, gy - iy))
        result.append(row)
    return result


def compass_point(source, target):
    """The compass point nearest the bearing from source to target (tiles, y down), and how many
    degrees the bearing lies inside that point's sector."""
    bearing = math.degrees(math.atan2(target[1] - source[1], target[0] - source[0])) % 360
    index = round(bearing / 45) % 8
    return COMPASS[index], 22.5 - abs((bearing - index * 45 + 180) % 360 - 180)


# ---------------------------------------------------------------- the rules a plan must keep

def broken_rule(plan):
    """What the plan breaks of the rules every level keeps, or None."""
    start = plan.start
    reach = plan.distances(start)
    for x, y in plan.markers:
        if (x, y) not in reach:
            return f"marker {x}, {y} unreachable"
    if len(set(plan.markers)) != len(plan.markers):
        return "two markers share a tile"
    where = start
    for marker in plan.markers:
        if compass_point(where, marker)[1] < COMPASS_MARGIN:
            return f"marker {marker} lies near the edge of its compass point"
        where = marker
    walks = first_walks(plan)
    for x, y, kind, _ in plan.bots:
        if (x, y) not in reach:
            return f"bots at {x}, {y} unreachable"
        if math.hypot(x - start[0], y - start[1]) < START_CLEARANCE:
            return f"bots at {x}, {y} near the start"
        if kind == "stealth" and notices_first_walk((x, y), walks):
            return f"stealth bot at {x}, {y} near the walk to the first marker"
    return None


def walk_length(plan):
    """Tiles walked from the start through the three markers."""
    total, where = 0, plan.start
    for marker in plan.markers:
        total += len(plan.route(where, marker)) - 1
        where = marker
    return total


# ---------------------------------------------------------------- the levels

def place_bots(plan, spots, kind, count_range):
    """Bot groups on the open tiles nearest each spot."""
    for x, y in spots:
        plan.bots.append(plan.open_near(x, y) + (kind, plan.rng.randint(*count_range)))


def first_walks(plan):
    """Every tile on a walk from the start to the first marker no more than a few tiles longer than
    the shortest: the walk a player (or another path finder) may take."""
    from_start, to_marker = plan.distances(plan.start), plan.distances(plan.markers[0])
    shortest = from_start.get(plan.markers[0], 0)
    return [tile for tile, steps in from_start.items()
            if tile in to_marker and steps + to_marker[tile] <= shortest * 1.1 + WALK_SLACK]


def out_of_first_walk(plan, spots):
    """The spots a stealth bot may take: far enough from the walks to the first marker (the markers
    are placed first)."""
    walks = first_walks(plan)
    return [spot for spot in spots if not notices_first_walk(spot, walks)]


def notices_first_walk(spot, walks):
    reach = (STEALTH_NOTICE + STEALTH_MARGIN) / GRID_UNIT
    return any(abs(spot[0] - wx) < reach and abs(spot[1] - wy) < reach for wx, wy in walks)


def reedwater_crossing(rng):
    """Islands in a pale fen joined by boardwalks, one after another; packs drift on the islands."""
    plan = Plan(116, 86, rng, TILE["water"])
    columns, rows = 4, 3
    centres = {}
    for row in range(rows):
        for column in range(columns):
            centres[column, row] = (16 + column * 28 + rng.randint(-3, 3), 14 + row * 29 + rng.randint(-3, 3))
            plan.disc(*centres[column, row], rng.uniform(7, 10), TILE["ground"], ragged=1.5)
    order = [(c if row % 2 == 0 else columns - 1 - c, row) for row in range(rows) for c in range(columns)]
    for a, b in zip(order, order[1:]):
        # Each boardwalk bends once, well off the straight line.
        (ax, ay), (bx, by) = centres[a], centres[b]
        bend = ((ax + bx) // 2 + rng.randint(-5, 5), (ay + by) // 2 + rng.choice((-9, 9)))
        plan.walk_line((ax, ay), bend, 1, TILE["path"])
        plan.walk_line(bend, (bx, by), 1, TILE["path"])
    plan.vary_ground(rng.random())
    plan.start = centres[order[0]]
    plan.markers = [plan.open_near(*centres[order[3]]), plan.open_near(*centres[order[8]]),
                    plan.open_near(*centres[order[11]])]
    place_bots(plan, [centres[i] for i in order[2:] if i not in (order[3], order[8], order[11])], "wandering", (2, 2))
    place_bots(plan, [centres[order[6]], centres[order[9]]], "stealth", (1, 1))
    plan.scatter_decorations(260)
    return plan, ("Cross the fen by the boardwalks to the heron island to the {}",
                  "The boardwalk turns back: reach the drowned shrine to the {}",
                  "The last island holds the way out of the fen, to the {}")


def drowned_village(rng):
    """A flooded village cut by canals: cross it street by street, bridge by bridge; houses hide
    stealth bots."""
    plan = Plan(104, 82, rng, TILE["ground"])
    canals = [18, 38, 58]
    for index, y in enumerate(canals):
        plan.rect(1, y, plan.width - 2, y + 2, TILE["water"])
        bridge = plan.width - 9 if index % 2 == 0 else 5
        plan.rect(bridge, y, bridge + 3, y + 2, TILE["path"])
    houses = []
    strips = [(2, canals[0] - 1), (canals[0] + 3, canals[1] - 1), (canals[1] + 3, canals[2] - 1), (canals[2] + 3, plan.height - 3)]
    for top, bottom in strips:
        x = 16
        while x < plan.width - 22:
            w, h = rng.randint(7, 10), rng.randint(5, 6)
            y = rng.randint(top + 2, bottom - h - 5)
            plan.rect(x, y, x + w, y + h, TILE["block"])
            plan.rect(x + 1, y + 1, x + w - 1, y + h - 1, TILE["floor"])
            door = rng.randint(x + 2, x + w - 3)
            plan.rect(door, y + h, door + 1, y + h, TILE["floor"])
            houses.append((x + w // 2, y + h // 2))
            x += w + rng.randint(4, 8)
        plan.rect(2, bottom - 3, plan.width - 3, bottom - 2, TILE["path"])
    for _ in range(14):
        plan.disc(rng.randrange(4, plan.width - 4), rng.randrange(4, plan.height - 4), rng.uniform(1.5, 3), TILE["soft"])
    plan.vary_ground(rng.random())
    plan.start = plan.open_near(4, strips[0][0] + 5)
    plan.markers = [plan.open_near(6, strips[1][1] - 3), plan.open_near(plan.width - 6, strips[2][1] - 3),
                    plan.open_near(8, strips[3][1] - 2)]
    late = out_of_first_walk(plan, houses)
    place_bots(plan, rng.sample(late, min(6, len(late))), "stealth", (1, 1))
    place_bots(plan, [(rng.randrange(24, plan.width - 6), bottom - 3) for top, bottom in strips for _ in range(2)],
               "wandering", (2, 3))
    plan.scatter_decorations(220)
    return plan, ("The village drowned long ago: find its chapel to the {}",
                  "Cross the second canal to the mill to the {}",
                  "Reach the bell tower to the {}: from there the road leads on")


def maze_cells(columns, rows, rng, loops):
    """A maze on a grid of cells: the open passages between neighbouring cells, every cell joined
    to every other, plus a few loops so that no corner is a trap."""
    passages = set()
    seen = {(0, 0)}
    stack = [(0, 0)]
    while stack:
        x, y = stack[-1]
        unseen = [(x + dx, y + dy) for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1))
                  if 0 <= x + dx < columns and 0 <= y + dy < rows and (x + dx, y + dy) not in seen]
        if not unseen:
            stack.pop()
            continue
        cell = rng.choice(unseen)
        passages.add(frozenset(((x, y), cell)))
        seen.add(cell)
        stack.append(cell)
    while loops:
        x, y = rng.randrange(columns - 1), rng.randrange(rows - 1)
        cell = (x + 1, y) if rng.random() < 0.5 else (x, y + 1)
        if frozenset(((x, y), cell)) not in passages:
            passages.add(frozenset(((x, y), cell)))
            loops -= 1
    return passages


def carve_cells(plan, columns, rows, size, passages, tile):
    """Opens each cell (size - 1 tiles square inside a one-tile wall) and each passage."""
    for y in range(rows):
        for x in range(columns):
            plan.rect(1 + x * size, 1 + y * size, x * size + size - 1, y * size + size - 1, tile)
    for passage in passages:
        (ax, ay), (bx, by) = sorted(passage)
        plan.rect(1 + ax * size, 1 + ay * size, bx * size + size - 1, by * size + size - 1, tile)


def cell_centre(cell, size):
    return cell[0] * size + size // 2, cell[1] * size + size // 2


def reed_maze(rng):
    """A maze of reed banks taller than a man, where stealth bots hunt from the dark."""
    size, columns, rows = 6, 17, 13
    plan = Plan(columns * size + 1, rows * size + 1, rng, TILE["wall"])
    carve_cells(plan, columns, rows, size, maze_cells(columns, rows, rng, 30), TILE["ground"])
    plan.vary_ground(rng.random())
    # At the west side of its cell, with open ground to the east.
    plan.start = (2, cell_centre((0, rows - 1), size)[1])
    plan.markers = [cell_centre((columns - 1, rows - 1), size), cell_centre((rng.randrange(0, 4), rng.randrange(0, 4)), size),
                    cell_centre((columns - 1, rng.randrange(0, 3)), size)]
    cells = [(x, y) for x in range(columns) for y in range(rows)]
    place_bots(plan, [cell_centre(c, size) for c in rng.sample([c for c in cells if c[0] + rows - 1 - c[1] > 4], 9)], "wandering", (1, 1))
    hidden = out_of_first_walk(plan, [cell_centre(c, size) for c in cells])
    place_bots(plan, rng.sample(hidden, min(5, len(hidden))), "stealth", (1, 1))
    plan.scatter_decorations(200)
    return plan, ("Find a way through the reed maze to the keeper's hut to the {}",
                  "The keeper's map marks a cairn in the maze to the {}",
                  "Leave the maze by the eel gate to the {}")


def bone_road(rng):
    """One road winds down through the bone fields, switchback after switchback, and a pack
    waits at every bend."""
    plan = Plan(112, 88, rng, TILE["wall"])
    lanes = [7 + index * 15 for index in range(6)]
    for index, y in enumerate(lanes):
        plan.rect(2, y - 2, plan.width - 3, y + 2, TILE["ground"])
        plan.rect(4, y - 1, plan.width - 5, y + 1, TILE["path"])
        if index + 1 < len(lanes):
            x = plan.width - 6 if index % 2 == 0 else 5
            plan.rect(x - 1, y, x + 1, lanes[index + 1], TILE["ground"])
            plan.rect(x - 1, y, x + 1, lanes[index + 1], TILE["path"])
        # Rocks along the lane, to walk round.
        for _ in range(8):
            plan.disc(rng.randrange(14, plan.width - 14), y + rng.choice((-2, 2)), rng.uniform(0.5, 1.2), TILE["block"])
    plan.vary_ground(rng.random())
    plan.start = (6, lanes[0])
    ends = [(plan.width - 8 if index % 2 == 0 else 7, y) for index, y in enumerate(lanes)]
    plan.markers = [ends[1], ends[3], ends[5]]
    # The packs wait round the bends, in the turn between two lanes.
    place_bots(plan, [(x, y + 8) for x, y in ends[1:-1]], "wandering", (5, 6))
    place_bots(plan, [(plan.width // 2, y) for y in lanes[1:]], "wandering", (2, 3))
    hidden = out_of_first_walk(plan, [(plan.width // 2 + rng.randint(-30, 30), y - 3) for y in lanes[2:] for _ in range(2)])
    place_bots(plan, hidden, "stealth", (1, 2))
    plan.scatter_decorations(340)
    return plan, ("Follow the bone road into the heart, down to the first bend to the {}",
                  "The road doubles back: the second waystone stands to the {}",
                  "At the road's end, the gate of the barrows lies to the {}")


def barrow_halls(rng):
    """Halls under the barrows: dark rooms joined by narrow passages, stealth bots waiting in the
    side chambers."""
    size, columns, rows = 16, 6, 5
    plan = Plan(columns * size + 1, rows * size + 1, rng, TILE["wall"])
    passages = maze_cells(columns, rows, rng, 4)
    for y in range(rows):
        for x in range(columns):
            w, h = rng.randint(9, 13), rng.randint(8, 12)
            cx, cy = cell_centre((x, y), size)
            plan.rect(cx - w // 2, cy - h // 2, cx + w // 2, cy + h // 2, TILE["floor"])
            for _ in range(3):
                plan.disc(cx + rng.randint(-w // 2, w // 2), cy + rng.randint(-h // 2, h // 2), 1.5, TILE["ground"])
    for passage in passages:
        a, b = sorted(passage)
        plan.walk_line(cell_centre(a, size), cell_centre(b, size), 1, TILE["path"])
    plan.vary_ground(rng.random())
    plan.start = cell_centre((0, 0), size)
    plan.start = (plan.start[0], plan.start[1] + 2)
    plan.markers = [cell_centre((columns - 1, 1), size), cell_centre((1, rows - 1), size), cell_centre((columns - 1, rows - 1), size)]
    cells = [(x, y) for x in range(columns) for y in range(rows) if x + y >= 2]
    place_bots(plan, [cell_centre(c, size) for c in rng.sample(cells, 12)], "wandering", (1, 2))
    hidden = out_of_first_walk(plan, [cell_centre(c, size) for c in cells])
    place_bots(plan, rng.sample(hidden, min(9, len(hidden))), "stealth", (1, 1))
    plan.scatter_decorations(260, [TILE["decoration_1"], TILE["decoration_2"]])
    return plan, ("Go down into the barrows and find the first burial hall to the {}",
                  "The halls run on under the hill: the bone altar lies to the {}",
                  "The deepest hall opens onto the stones, to the {}")


def standing_stones(rng):
    """A last stand at the standing stones: three rings of stones, each gate on the far side of the
    one before, and every kind of bot between them."""
    plan = Plan(104, 104, rng, TILE["ground"])
    centre = (52, 52)
    gates = [rng.uniform(-0.5, 0.5), math.pi + rng.uniform(-0.5, 0.5), rng.uniform(-0.6, 0.6) - math.pi / 2]
    radii = [44, 31, 18]
    for radius, gate in zip(radii, gates):
        plan.ring(*centre, radius, 2, TILE["block"])
        gx, gy = centre[0] + (radius - 1) * math.cos(gate), centre[1] + (radius - 1) * math.sin(gate)
        plan.disc(gx, gy, 2.5, TILE["path"])
    plan.disc(*centre, 3, TILE["floor"])
    # Fallen and leaning stones crowd the ground between the rings.
    for _ in range(90):
        angle, radius = rng.uniform(0, 2 * math.pi), rng.uniform(6, radii[0] - 3)
        plan.disc(centre[0] + radius * math.cos(angle), centre[1] + radius * math.sin(angle), rng.uniform(0.5, 1.5), TILE["block"])
    for _ in range(20):
        plan.disc(rng.randrange(6, 98), rng.randrange(6, 98), rng.uniform(1, 3), TILE["soft"])
    plan.vary_ground(rng.random())
    plan.start = (6, 97)
    plan.markers = [plan.open_near(round(centre[0] + (radii[0] + 3) * math.cos(gates[0])), round(centre[1] + (radii[0] + 3) * math.sin(gates[0]))),
                    plan.open_near(round(centre[0] + (radii[1] + 3) * math.cos(gates[1])), round(centre[1] + (radii[1] + 3) * math.sin(gates[1]))),
                    centre]
    between = []
    for inner, outer in ((radii[1], radii[0]), (radii[2], radii[1]), (4, radii[2])):
        for _ in range(6):
            angle, radius = rng.uniform(0, 2 * math.pi), (inner + outer) / 2
            between.append((round(centre[0] + radius * math.cos(angle)), round(centre[1] + radius * math.sin(angle))))
    outside = [(rng.randrange(60, 98), rng.randrange(4, 20)) for _ in range(3)] + [(rng.randrange(80, 99), rng.randrange(70, 99)) for _ in range(2)]
    inside_gates = [(round(centre[0] + (radius - 5) * math.cos(gate)), round(centre[1] + (radius - 5) * math.sin(gate)))
                    for radius, gate in zip(radii, gates)]
    place_bots(plan, between[:12] + outside, "wandering", (2, 4))
    place_bots(plan, inside_gates, "wandering", (5, 6))
    place_bots(plan, out_of_first_walk(plan, between[6:]), "stealth", (1, 2))
    plan.scatter_decorations(320)
    return plan, ("The stones call the last of them: reach the outer gate to the {}",
                  "Fight round between the rings to the inner gate to the {}",
                  "Stand at the heart of the stones, to the {}, and end it")


# The levels past the first act: (folder, script number, act, name, plan).
LEVELS = [
    ("reedwater", 4, "fen", "Reedwater Crossing", reedwater_crossing),
    ("village", 5, "fen", "The Drowned Village", drowned_village),
    ("reedmaze", 6, "fen", "The Reed Maze", reed_maze),
    ("boneroad", 7, "heart", "The Bone Road", bone_road),
    ("barrows", 8, "heart", "The Barrow Halls", barrow_halls),
    ("stones", 9, "heart", "The Standing Stones", standing_stones),
]


def draft(planner, first_seed):
    """The first plan from first_seed on that keeps every rule, with its objective texts."""
    for seed in range(first_seed, first_seed + 500):
        plan, texts = planner(random.Random(seed))
        if broken_rule(plan) is None:
            where, named = plan.start, []
            for text, marker in zip(texts, plan.markers):
                named.append(text.format(compass_point(where, marker)[0]))
                where = marker
            return plan, named
    raise RuntimeError(f"{planner.__name__}: no seed from {first_seed} keeps the rules")


# ---------------------------------------------------------------- Tiled files

def tileset_xml(act):
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             f'<tileset version="1.8" tiledversion="1.8.2" name="{act}" tilewidth="{GRID_UNIT}" tileheight="{GRID_UNIT}" tilecount="{len(ACT_TILES)}" columns="0">',
             ' <grid orientation="orthogonal" width="1" height="1"/>']
    for index, path in enumerate(act_tile_paths(act)):
        lines.append(f' <tile id="{index}">')
        if index in COLLIDABLE:
            lines += ['  <properties>', '   <property name="collidable" type="bool" value="true"/>', '  </properties>']
        lines += [f'  <image width="{GRID_UNIT}" height="{GRID_UNIT}" source="../../../{path}"/>', ' </tile>']
    return "\n".join(lines + ["</tileset>", ""])


def map_xml(plan, act, script, texts):
    properties = [
        ("BLUE_TILE_PATH", "file", "../../../textures/world/event_tile.png"),
        ("FOG_OF_WAR_IMAGE_PATH", "file", "../../../" + ACTS[act].fog),
        ("OBJECTIVE_1", None, texts[0]), ("OBJECTIVE_2", None, texts[1]), ("OBJECTIVE_3", None, texts[2]),
        ("PLAYER_ALPHA", "int", "255"), ("PLAYER_HEIGHT", "int", str(GRID_UNIT)),
        ("PLAYER_PATH", "file", "../../../textures/world/sprites/player.png"), ("PLAYER_WIDTH", "int", str(GRID_UNIT)),
        ("TILE_EVENT_SCRIPT_PATH", None, script),
    ]
    objects = [f'  <object id="1" type="player" x="{plan.start[0] * GRID_UNIT}" y="{plan.start[1] * GRID_UNIT}" name="start">\n   <point/>\n  </object>']
    for x, y, kind, count in plan.bots:
        objects.append(f'  <object id="{len(objects) + 1}" type="bot" x="{x * GRID_UNIT}" y="{y * GRID_UNIT}">\n   <point/>\n'
                       f'   <properties>\n    <property name="count" type="int" value="{count}"/>\n'
                       f'    <property name="kind" value="{kind}"/>\n   </properties>\n  </object>')
    for order, (x, y) in enumerate(plan.markers, 1):
        objects.append(f'  <object id="{len(objects) + 1}" type="marker" x="{x * GRID_UNIT + GRID_UNIT // 2}" y="{y * GRID_UNIT + GRID_UNIT // 2}">\n'
                       f'   <point/>\n   <properties>\n    <property name="order" type="int" value="{order}"/>\n   </properties>\n  </object>')
    decorations = [f'  <object id="{len(objects) + 1 + index}" type="decoration" gid="{tile + 1}" x="{x * GRID_UNIT}" y="{(y + 1) * GRID_UNIT}" width="{GRID_UNIT}" height="{GRID_UNIT}"/>'
                   for index, (x, y, tile) in enumerate(plan.decorations)]
    rows = [",".join(str(tile + 1) for tile in row) for row in plan.grid]
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             f'<map version="1.8" tiledversion="1.8.2" orientation="orthogonal" renderorder="right-down" width="{plan.width}" height="{plan.height}" '
             f'tilewidth="{GRID_UNIT}" tileheight="{GRID_UNIT}" infinite="0" nextlayerid="4" nextobjectid="{len(objects) + len(decorations) + 1}">',
             ' <properties>']
    for name, kind, value in properties:
        typed = f' type="{kind}"' if kind else ""
        lines.append(f'  <property name="{name}"{typed} value={quoteattr(value)}/>')
    lines += [' </properties>', f' <tileset firstgid="1" source="../tilesets/{act}.tsx"/>',
              f' <layer id="1" name="Ground" width="{plan.width}" height="{plan.height}">', '  <data encoding="csv">',
              ",\n".join(rows), '</data>', ' </layer>', ' <objectgroup id="2" name="Decorations">'] + decorations
    lines += [' </objectgroup>', ' <objectgroup id="3" name="Objects">'] + objects + [' </objectgroup>', '</map>', '']
    return "\n".join(lines)


def script_lua(name, plan):
    xs = ", ".join(str(x) for x, _ in plan.markers)
    ys = ", ".join(str(y) for _, y in plan.markers)
    paths = ", ".join(f'"{OBJECTIVE_CARD}"' for _ in plan.markers)
    return (f"-- {name}: the tiles of the level's three objectives, in the order they are reached.\n"
            f"-- The event marker of objective n is drawn at (xCoors[n] * 32, yCoors[n] * 32); the\n"
            f"-- objective screen writes objective n's words (the map's OBJECTIVE_n) on the card paths[n].\n"
            f"xCoors = {{{xs}}}\nyCoors = {{{ys}}}\npaths = {{{paths}}}\n")


def write(relative, text):
    path = os.path.join(ASSETS, relative)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="ascii", newline="\n") as f:
        f.write(text)


def main():
    for act in ("moor", "fen", "heart"):
        write(f"data/levels/tilesets/{act}.tsx", tileset_xml(act))
    for folder, number, act, name, planner in LEVELS:
        plan, texts = draft(planner, number * 1000)
        write(f"data/levels/{folder}/{folder}.tmx", map_xml(plan, act, f"TileEventScript{number}.lua", texts))
        write(f"data/levels/{folder}/LevelInit.txt", f"TILED_MAP_PATH:data/levels/{folder}/{folder}.tmx\n")
        write(f"TileEventScript{number}.lua", script_lua(name, plan))
        print(f"{name}: {plan.width} x {plan.height} tiles, walk {walk_length(plan)} tiles, "
              f"{sum(b[3] for b in plan.bots)} bots ({sum(b[3] for b in plan.bots if b[2] == 'stealth')} stealth)")


if __name__ == "__main__":
    main()
