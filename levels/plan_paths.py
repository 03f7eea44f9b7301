#!/usr/bin/env python3
"""Plans the rival's lines of a stage and writes them into its "paths".

The rival paddles at the player's speed and is held near the player by its catch-up, so who
wins a stage comes down to how long its line is and what it picks up on the way: a boost is
worth about five units, a cake or tomato it throws costs the player about as much. Each line is
the cheapest way down the river over rows of candidate points, where a leg costs its length,
a sideways swing costs extra (the rival turns slowly, and a zigzag makes its line long), a leg
that comes near a hazard's solid footprint (as levelpack measures it) is not allowed, and a
pickup on the line earns the line's greed. Lines differ in greed and in the side they favour.

  levels/plan_paths.py levels/Stage_07.json "0.5:-3" "2:3"     one line per "greed:side[:weave[:throw]]"
  levels/plan_paths.py --check levels/Stage_*.json             print each line's length and pickups
"""
import json
import math
import sys

ROW_STEP = 4.0  # z between candidate rows
X_STEP = 0.5
X_LIMIT = 9.0  # levelpack keeps path nodes within |x| <= 12 - 2 * racer radius
START = (2.0, 5.0)  # where the rival starts: beside and behind the player
FIRST_Z = -10.0
PAST_GOAL = 6.0  # lines end this far beyond the stage's goal
CLEARANCE = 1.0 + 0.6  # the racer's radius as levelpack takes it, and a margin
SWING_COST = 0.35  # per unit of sideways travel, on top of the length
SIDE_COST = 0.04  # per unit away from the favoured side, per row
WEAVE_LENGTH, WEAVE_COST = 30.0, 0.2  # a weaving line swings side to side: longer, slower
PICK_RADIUS = 1.3  # the rival's trigger sphere reaches this far
RADIUS = [1.3, 1.0, 1.9, 1.2, 1.1, 0.9, 1.8, 1.3, 0.7, 1.1]  # solid footprints, as levelpack


def footprints(stage):
    out = []
    for e in stage["elements"]:
        if "hazard" not in e:
            continue
        k, (x, _, z) = e["hazard"], e["at"]
        yaw = math.radians(e.get("yaw", e.get("rot", [0, 0, 0])[1] if "rot" in e else 0))
        a = b = (x, z)
        if k in (5, 6):
            leg = 12.0 if k == 5 else 10.0
            b = (x + math.sin(yaw) * leg, z + math.cos(yaw) * leg)
        elif k == 8:
            rx, rz = math.cos(yaw), -math.sin(yaw)
            a, b = (x - rx * 3, z - rz * 3), (x + rx * 3, z + rz * 3)
        out.append((a, b, RADIUS[k]))
    return out


def pickups(stage):
    """Boosts and projectiles lying on the course: what changes the race's speeds."""
    return [(e["at"][0], e["at"][2], e["item"]) for e in stage["elements"] if e.get("item") in (4, 5, 6)]


def point_segment(p, a, b):
    dx, dz = b[0] - a[0], b[1] - a[1]
    l2 = dx * dx + dz * dz
    t = 0.0 if l2 == 0 else max(0.0, min(1.0, ((p[0] - a[0]) * dx + (p[1] - a[1]) * dz) / l2))
    return math.hypot(a[0] + dx * t - p[0], a[1] + dz * t - p[1])


def segment_segment(a, b, c, d):
    def cross(o, p, q):
        return (p[0] - o[0]) * (q[1] - o[1]) - (p[1] - o[1]) * (q[0] - o[0])

    d1, d2, d3, d4 = cross(a, b, c), cross(a, b, d), cross(c, d, a), cross(c, d, b)
    if d1 * d2 < 0 and d3 * d4 < 0:
        return 0.0
    return min(point_segment(a, c, d), point_segment(b, c, d), point_segment(c, a, b), point_segment(d, a, b))


def clear(a, b, solids):
    return all(segment_segment(a, b, f[0], f[1]) >= f[2] + CLEARANCE for f in solids)


def picked(a, b, items):
    return [i for i, (x, z, _) in enumerate(items) if point_segment((x, z), a, b) < PICK_RADIUS]


def wanted_side(side, weave, z):
    """The favoured x at z: the side, swung by the weave from bank to bank every WEAVE_LENGTH."""
    if weave == 0:
        return side
    return side + (weave if int(-z // WEAVE_LENGTH) % 2 == 0 else -weave)


def last_z(stage):
    goals = [e["at"][2] for e in stage["elements"] if e.get("item") == 0]
    return (goals[0] if goals else -200.0) - PAST_GOAL


def plan(stage, greed, side, weave=0.0, throw=None):
    LAST_Z = last_z(stage)
    solids, items = footprints(stage), pickups(stage)
    throw = greed if throw is None else throw  # greed for the cakes and tomatoes it can throw
    rows = []
    z = FIRST_Z
    while z > LAST_Z:
        rows.append(z)
        z -= ROW_STEP
    rows.append(LAST_Z)
    # Rows also at every pickup, so that a line can pass right over it.
    rows = sorted(set(rows) | {z for _, z, _ in items if LAST_Z < z < FIRST_Z}, reverse=True)
    xs = [i * X_STEP - X_LIMIT for i in range(int(2 * X_LIMIT / X_STEP) + 1)]
    side_cost = WEAVE_COST if weave else SIDE_COST
    # cost[x] = best cost to reach (x, row); back[row][x] = x of the row before
    cost = {}
    for x in xs:
        a = (x, rows[0])
        cost[x] = math.dist(START, a) + SWING_COST * abs(x - START[0]) if clear(START, a, solids) else math.inf
    back = []
    for r in range(1, len(rows)):
        new, prev = {}, {}
        for x in xs:
            b = (x, rows[r])
            best, arg = math.inf, None
            for px in xs:
                if cost[px] == math.inf or abs(px - x) > 0.9 * (rows[r - 1] - rows[r]) + 0.01:
                    continue
                a = (px, rows[r - 1])
                if not clear(a, b, solids):
                    continue
                c = cost[px] + math.dist(a, b) + SWING_COST * abs(px - x) + side_cost * abs(x - wanted_side(side, weave, rows[r]))
                c -= sum(greed if items[i][2] == 6 else throw for i in picked(a, b, items))
                if c < best:
                    best, arg = c, px
            new[x], prev[x] = best, arg
        cost = new
        back.append(prev)
    x = min(cost, key=cost.get)
    if cost[x] == math.inf:
        raise SystemExit("no clear line down " + stage["name"])
    line = [(x, rows[-1])]
    for r in range(len(rows) - 1, 0, -1):
        x = back[r - 1][x]
        line.append((x, rows[r - 1]))
    line.reverse()
    return simplify(line, solids, items)


def simplify(line, solids, items):
    """Drops points a straight leg can replace without touching a hazard or losing a pickup."""
    out = [line[0]]
    i = 0
    while i < len(line) - 1:
        j = len(line) - 1
        while j > i + 1:
            a, b = line[i], line[j]
            inner = line[i + 1 : j]
            keeps = set().union(*[picked(line[k], line[k + 1], items) for k in range(i, j)])
            if (clear(a, b, solids) and all(point_segment(p, a, b) < 0.35 for p in inner)
                    and keeps <= set(picked(a, b, items))):
                break
            j -= 1
        out.append(line[j])
        i = j
    return [[round(x, 2), round(z, 2)] for x, z in out]


def describe(stage, path):
    items = pickups(stage)
    pts = [START] + [tuple(p) for p in path]
    length = sum(math.dist(pts[i], pts[i + 1]) for i in range(len(pts) - 1))
    got = set().union(*[picked(pts[i], pts[i + 1], items) for i in range(len(pts) - 1)])
    boosts = sum(1 for i in got if items[i][2] == 6)
    return f"length {length:.1f}, boosts {boosts}, projectiles {len(got) - boosts}, nodes {len(path)}"


def main(argv):
    if argv and argv[0] == "--check":
        for f in argv[1:]:
            stage = json.load(open(f))
            for p in stage["paths"]:
                print(f, describe(stage, p))
        return
    f, plans = argv[0], argv[1:]
    stage = json.load(open(f))
    paths = []
    for s in plans:
        paths.append(plan(stage, *(float(v) for v in s.split(":"))))
        print(f, s, describe(stage, paths[-1]))
    text = open(f).read()
    start = text.index('"paths"')
    body = ",\n".join("    " + json.dumps(p).replace("], [", "], [") for p in paths)
    end = text.rindex("]", 0, text.rindex("}"))
    open(f, "w").write(text[:start] + '"paths": [\n' + body + "\n  " + text[end:])


if __name__ == "__main__":
    main(sys.argv[1:])
