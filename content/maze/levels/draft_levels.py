#!/usr/bin/env python3
"""Drafts the maze maps 11 to 50 from a table of what each level brings.

Levels 1 to 10 are written by hand (the first lessons). From 11 on each row of
LEVELS below names the board's size in corridors, how many loops the maze has,
and the hazards and pickups it adds; the draft is a seeded maze carved on that
plan. The .txt maps it writes are the levels: run it again only to redraft,
then check the result with the solver test (tests/maze).

    python3 draft_levels.py        # writes 11.txt .. 50.txt here
"""
import random
from collections import deque
from pathlib import Path

# level: (title, corridors across, corridors down, loops, pits, open edge cells,
#         diamonds, chance diamonds, posts, lifts, tilt)
LEVELS = {
    11: ("Side alleys", 4, 6, 2, 0, 0, 2, 0, 0, 0, 25),
    12: ("First pit", 4, 6, 1, 1, 0, 1, 1, 0, 0, 25),
    13: ("Two pits", 4, 6, 2, 2, 0, 2, 0, 1, 0, 25),
    14: ("Lucky stones", 4, 7, 2, 1, 0, 1, 2, 0, 0, 25),
    15: ("Open side", 4, 7, 1, 1, 3, 2, 0, 1, 0, 25),
    16: ("Long way down", 4, 8, 1, 2, 0, 2, 1, 0, 0, 25),
    17: ("Gentle hands", 4, 7, 2, 2, 2, 1, 1, 2, 0, 20),
    18: ("Pit row", 5, 7, 2, 3, 0, 2, 1, 0, 0, 25),
    19: ("Crossroads", 5, 7, 4, 2, 2, 2, 1, 1, 0, 25),
    20: ("First ferry", 4, 7, 1, 1, 0, 1, 1, 0, 1, 25),
    21: ("Wide board", 5, 8, 2, 3, 2, 2, 1, 2, 0, 25),
    22: ("Edges", 5, 8, 2, 2, 6, 2, 1, 0, 0, 25),
    23: ("Ferry and pits", 5, 8, 2, 3, 0, 2, 1, 1, 1, 25),
    24: ("Slow tilt", 5, 8, 3, 3, 2, 2, 2, 2, 0, 15),
    25: ("Loops", 5, 8, 6, 3, 0, 3, 1, 0, 0, 25),
    26: ("Broken rim", 5, 9, 2, 3, 8, 2, 1, 2, 0, 25),
    27: ("Two ferries", 5, 9, 2, 2, 0, 2, 1, 0, 2, 25),
    28: ("Pit garden", 5, 9, 3, 5, 2, 3, 1, 1, 0, 25),
    29: ("Soft touch", 5, 9, 2, 4, 4, 2, 2, 0, 1, 12),
    30: ("Halfway", 6, 9, 3, 4, 4, 3, 1, 2, 1, 25),
    31: ("Deep maze", 6, 9, 1, 3, 2, 2, 2, 1, 0, 25),
    32: ("Rim walk", 6, 9, 2, 3, 10, 2, 1, 0, 1, 25),
    33: ("Many pits", 6, 9, 3, 6, 2, 3, 1, 2, 0, 25),
    34: ("Crossing", 6, 9, 5, 4, 4, 2, 2, 0, 2, 25),
    35: ("Still water", 6, 10, 2, 4, 4, 3, 1, 1, 1, 10),
    36: ("Tall board", 5, 10, 2, 5, 6, 3, 1, 2, 1, 25),
    37: ("Ferry line", 6, 10, 2, 3, 2, 2, 2, 0, 3, 25),
    38: ("Minefield", 6, 10, 4, 8, 2, 3, 1, 1, 0, 25),
    39: ("Open rim", 6, 10, 3, 4, 14, 2, 2, 2, 1, 25),
    40: ("Forty", 6, 10, 3, 6, 6, 3, 2, 2, 2, 25),
    41: ("Labyrinth", 7, 10, 1, 4, 2, 3, 1, 1, 1, 25),
    42: ("Light touch", 7, 10, 2, 6, 6, 3, 2, 0, 1, 12),
    43: ("Ferries", 7, 10, 3, 5, 4, 2, 2, 2, 3, 25),
    44: ("Traps", 7, 10, 4, 9, 4, 3, 2, 1, 1, 25),
    45: ("Edge of the world", 7, 10, 3, 6, 16, 3, 1, 2, 1, 25),
    46: ("Careful", 7, 10, 2, 8, 8, 3, 2, 0, 2, 15),
    47: ("The long road", 7, 10, 1, 6, 6, 3, 2, 2, 2, 25),
    48: ("Pits and ferries", 7, 10, 4, 9, 8, 3, 2, 1, 3, 25),
    49: ("Almost there", 7, 10, 3, 10, 12, 4, 2, 2, 3, 25),
    50: ("The last board", 7, 10, 3, 11, 16, 4, 3, 3, 4, 25),
}


def carve(w, h, rng):
    rows, cols = 2 * h + 1, 2 * w + 1
    g = [["#"] * cols for _ in range(rows)]
    stack = [(0, 0)]
    seen = {(0, 0)}
    g[1][1] = "."
    while stack:
        x, y = stack[-1]
        nbrs = [(x + dx, y + dy, dx, dy) for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1))
                if 0 <= x + dx < w and 0 <= y + dy < h and (x + dx, y + dy) not in seen]
        if not nbrs:
            stack.pop()
            continue
        nx, ny, dx, dy = rng.choice(nbrs)
        g[2 * y + 1 + dy][2 * x + 1 + dx] = "."
        g[2 * ny + 1][2 * nx + 1] = "."
        seen.add((nx, ny))
        stack.append((nx, ny))
    return g


def bfs(g, start, passable):
    rows, cols = len(g), len(g[0])
    dist = {start: 0}
    prev = {}
    q = deque([start])
    while q:
        r, c = q.popleft()
        for dr, dc in ((1, 0), (-1, 0), (0, 1), (0, -1)):
            n = (r + dr, c + dc)
            if 0 <= n[0] < rows and 0 <= n[1] < cols and n not in dist and passable(g[n[0]][n[1]]):
                dist[n] = dist[(r, c)] + 1
                prev[n] = (r, c)
                q.append(n)
    return dist, prev


def path_to(prev, start, goal):
    p = [goal]
    while p[-1] != start:
        p.append(prev[p[-1]])
    return p[::-1]


def draft(level, plan, rng, zh=""):
    title, w, h, loops, pits, edges, diamonds, chances, posts, lifts, tilt = plan
    g = carve(w, h, rng)
    rows, cols = len(g), len(g[0])
    # Loops: inner walls between two corridors knocked through.
    inner = [(r, c) for r in range(1, rows - 1) for c in range(1, cols - 1)
             if g[r][c] == "#" and ((r % 2 == 1) != (c % 2 == 1))]
    rng.shuffle(inner)
    for r, c in inner[:loops]:
        g[r][c] = "."
    start = (1, 1)
    floor = lambda ch: ch in ".S*?"
    dist, prev = bfs(g, start, floor)
    goal = max(dist, key=lambda p: (dist[p], p))
    way = path_to(prev, start, goal)
    on_way = set(way)
    g[start[0]][start[1]] = "S"
    g[goal[0]][goal[1]] = "G"
    # Lifts: a straight run of the way, four cells long, becomes a ferry over a
    # hole: the platform, two lane cells and the floor it lands on.
    used = set()
    for _ in range(lifts):
        runs = []
        for i in range(1, len(way) - 4):
            a, b, c, d, e = way[i - 1:i + 4]
            dr, dc = b[0] - a[0], b[1] - a[1]
            straight = all((q[0] - p[0], q[1] - p[1]) == (dr, dc) for p, q in zip(way[i - 1:i + 4], way[i:i + 4]))
            if straight and not used & {a, b, c, d, e} and g[e[0]][e[1]] == ".":
                runs.append((b, c, d))
        if not runs:
            break
        b, c, d = rng.choice(runs)
        g[b[0]][b[1]] = "L"
        g[c[0]][c[1]] = "="
        g[d[0]][d[1]] = "="
        used |= {b, c, d}
        for p in (b, c, d):
            for dr in (-1, 0, 1):
                for dc in (-1, 0, 1):
                    used.add((p[0] + dr, p[1] + dc))
    # Pits: dead ends and corners off the way fall away.
    off = [(r, c) for r in range(1, rows - 1) for c in range(1, cols - 1)
           if g[r][c] == "." and (r, c) not in on_way and (r, c) not in used]
    dead = [p for p in off if sum(g[p[0] + dr][p[1] + dc] in ".*?" for dr, dc in ((1, 0), (-1, 0), (0, 1), (0, -1))) == 1]
    rng.shuffle(dead)
    rest = [p for p in off if p not in dead]
    rng.shuffle(rest)
    # Pits on the way's side: a wall beside the way gives way to a hole.
    beside = [(r, c) for r in range(1, rows - 1) for c in range(1, cols - 1)
              if g[r][c] == "#" and ((r % 2 == 1) != (c % 2 == 1)) and (r, c) not in used
              and any((r + dr, c + dc) in on_way for dr, dc in ((1, 0), (-1, 0), (0, 1), (0, -1)))]
    rng.shuffle(beside)
    pit_cells = (dead[:pits // 2] + beside)[:pits]
    for r, c in pit_cells:
        g[r][c] = "~"
    # Diamonds at the remaining dead ends, then anywhere off the way.
    spots = [p for p in dead[pits // 2:] + rest if g[p[0]][p[1]] == "."]
    for r, c in spots[:diamonds]:
        g[r][c] = "*"
    for r, c in spots[diamonds:diamonds + chances]:
        g[r][c] = "?"
    # Open edges: stretches of the rim fall away.
    rim = [(0, c) for c in range(1, cols - 1)] + [(rows - 1, c) for c in range(1, cols - 1)] + \
          [(r, 0) for r in range(1, rows - 1)] + [(r, cols - 1) for r in range(1, rows - 1)]
    rng.shuffle(rim)
    for r, c in rim[:edges]:
        g[r][c] = "~"
    # Posts: wall junctions with a spinning top.
    junctions = [(r, c) for r in range(2, rows - 2, 2) for c in range(2, cols - 2, 2) if g[r][c] == "#"]
    rng.shuffle(junctions)
    for r, c in junctions[:posts]:
        g[r][c] = "P"
    lines = [f"title: {title}"]
    if zh:
        lines.append(f"title.zh: {zh}")
    if tilt != 25:
        lines.append(f"tilt: {tilt}")
    lines.append("grid:")
    lines += ["".join(row) for row in g]
    return "\n".join(lines) + "\n"


def main():
    here = Path(__file__).parent
    for level, plan in LEVELS.items():
        rng = random.Random(1000 + level)
        path = here / f"{level}.txt"
        # The Chinese title is written by hand: a redraft keeps it.
        old = path.read_text(encoding="utf-8").splitlines() if path.exists() else []
        zh = next((l.split(":", 1)[1].strip() for l in old if l.startswith("title.zh:")), "")
        path.write_text(draft(level, plan, rng, zh), encoding="utf-8")


if __name__ == "__main__":
    main()
