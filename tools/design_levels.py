#!/usr/bin/env python3
"""Writes the season's level files (assets/levels/level_NN.json) and their track lengths
(PlatformLengths in assets/game_config.json) from the plan below.

Each level is laid along a "way": a line across the track, one point per platform slot, that the
level keeps clear, so that a route through it always exists. Content is placed around the way by
patterns (a trail of food, a larger fish beside it, a corridor, a wall with one way through, a
funnel, gates, pick-ups), chosen by the level's difficulty and the mechanics known by then. Runs of
platforms have a fixed length per level, so the slots on either side of a gap are known and kept
free of danger near the gap: whatever side its connector lands on, it can be reached.

Run it after changing the plan, then play the levels with the level report and the seed sweep:

    tools/design_levels.py            # writes every level file and the lengths
"""
import json
import math
import os
import random

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
LEVELS = os.path.join(ROOT, "assets", "levels")

SLOT = 10.0
SPEED = 14.0
BODY = 0.45
SWOLLEN = BODY * 1.5  # an eaten fish swells the body by half for a moment
BOUND = 2.2           # content stays this far from the centre line at most
FORMS = ["nemo", "dorry", "slam", "dolphine", "shark", "whale"]
RADIUS = [l * 0.35 for l in (0.8, 1.0, 1.25, 1.5, 1.8, 2.2)]
GATE_HALF = 1.3

# Themes: six levels each.
THEMES = ["shallows", "kelp", "wreck", "twilight", "abyss"]

# The season. new: the mechanic the level brings in (with its hint); d: difficulty 0..1; seconds:
# the length aimed at; run: platforms per run between gaps (None: no gaps); cx: connector range;
# pairs: chance of a pair of connectors.
PLAN = [
    # shallows
    dict(name="First Splash", new="eat", d=0.00, seconds=26, run=None),
    dict(name="Bigger Fish", new="bigger", hint="BIGGER FISH EAT YOU", d=0.06, seconds=28, run=None),
    dict(name="Sandbar Gaps", new="gaps", hint="STAY ON THE BRIDGE", d=0.00, seconds=30, run=5, cx=(-1.6, 1.6)),
    dict(name="Green Gates", new="upgrade", hint="GREEN GATES GROW YOU", d=0.39, seconds=30, run=6),
    dict(name="Lagoon Loop", d=0.00, seconds=32, run=5),
    dict(name="Red Gates", new="degrade", hint="RED GATES SHRINK YOU", d=0.34, seconds=33, run=5),
    # kelp
    dict(name="Twin Bridges", new="pairs", hint="TWO BRIDGES: PICK ONE", d=0.09, seconds=34, run=4, pairs=0.7),
    dict(name="Kelp Current", new="speedUp", hint="ARROW BUBBLES PUSH YOU", d=0.70, seconds=34, run=5),
    dict(name="Kelp Walls", new="walls", hint="FIND THE WAY THROUGH", d=0.36, seconds=35, run=6),
    dict(name="Green Maze", d=0.21, seconds=36, run=5),
    dict(name="Big Bite", new="sizedUp", hint="GROW BUBBLES: EAT ALL", d=0.64, seconds=37, run=5),
    dict(name="Kelp Zigzag", d=0.27, seconds=38, run=4, pairs=0.3),
    # wreck
    dict(name="Frozen Hull", new="freezScreen", hint="ICE BUBBLES FREEZE YOU", d=0.85, seconds=38, run=5),
    dict(name="Wreck Corridor", d=0.53, seconds=39, run=5, pairs=0.3),
    dict(name="Swirl Deck", new="invertControls", hint="SWIRLS FLIP YOUR STEERING", d=1.00, seconds=40, run=6),
    dict(name="Cargo Hold", d=0.52, seconds=40, run=5, pairs=0.3),
    dict(name="Broken Mast", d=0.29, seconds=41, run=4, pairs=0.4),
    dict(name="Rusted Funnel", d=1.00, seconds=42, run=5, pairs=0.3),
    # twilight
    dict(name="Dusk Drop", d=0.97, seconds=42, run=5, pairs=0.3),
    dict(name="Glow Lanes", d=0.89, seconds=43, run=4, pairs=0.3),
    dict(name="Lantern Reef", d=0.98, seconds=44, run=5, pairs=0.4),
    dict(name="Violet Narrows", d=0.87, seconds=44, run=5, pairs=0.3),
    dict(name="Starless Shelf", d=0.82, seconds=45, run=4, pairs=0.4),
    dict(name="Night Swarm", d=1.00, seconds=46, run=5, pairs=0.3),
    # abyss
    dict(name="Abyss Mouth", d=0.86, seconds=46, run=5, pairs=0.4),
    dict(name="Black Trench", d=0.81, seconds=47, run=4, pairs=0.4),
    dict(name="Pressure Walls", d=0.85, seconds=48, run=5, pairs=0.3),
    dict(name="Whale Shadow", d=0.77, seconds=48, run=4, pairs=0.4),
    dict(name="Deep Gauntlet", d=0.91, seconds=50, run=4, pairs=0.4),
    dict(name="The Last Light", d=0.80, seconds=52, run=4, pairs=0.4),
]

ORDER = ["eat", "bigger", "gaps", "upgrade", "degrade", "pairs", "speedUp", "walls", "sizedUp",
         "freezScreen", "invertControls"]

SCENERY = {
    "shallows": ["fish", "coral", "starfish", "shell", "bubbles", "light", "coral"],
    "kelp": ["fish", "fish", "starfish", "bubbles", "light", "shell"],
    "wreck": ["urchin", "shell", "fish", "bubbles", "urchin", "light"],
    "twilight": ["coral", "fish", "light", "light", "starfish", "urchin"],
    "abyss": ["urchin", "urchin", "fish", "bubbles", "light"],
}
PATROLLERS = {"shallows": "turtle", "kelp": "turtle", "wreck": "ray", "twilight": "ray", "abyss": "ray"}


def slots_for(seconds, run):
    # Time is about the track's length over the speed, plus the start; each gap adds about 6.5.
    per_slot = SLOT + (6.5 / run if run else 0.0)
    return max(12, int(round(1.15 * (seconds - 1.5) * SPEED / per_slot)))


class Level:
    def __init__(self, number, plan, known):
        self.n = number
        self.plan = plan
        self.known = known
        self.d = plan["d"]
        self.rng = random.Random(7919 * number + 17)
        self.run = plan.get("run")
        self.slots = slots_for(plan["seconds"], self.run)
        self.fish, self.gates, self.pickups = [], [], []
        self.form = 0

    def slot_rng(self, slot, stage):
        return random.Random((self.n * 1000 + slot) * 10 + stage)

    # Slots next to a gap: the end platform of a run (its far half) and the start of the next one
    # (its near half) keep no danger, so that a connector on either side can be reached.
    def near_gap(self, slot, z):
        if not self.run:
            return False
        pos = slot % (self.run)
        last_slot = slot == self.slots - 1
        if pos == self.run - 1 and not last_slot and z > -1.0:
            return True
        if pos == 0 and slot > 0 and z < 1.0:
            return True
        return False

    def add_fish(self, kind, slot, x, z):
        self.fish.append({"kind": FORMS[kind], "slot": slot, "x": round(x, 2), "z": round(z, 2)})

    def clearance(self, radius):
        # Room between the way and a danger of this half-width: the swollen body, and more the
        # easier the level.
        return radius + SWOLLEN + 1.1 - 0.5 * self.d

    def threat_kind(self):
        top = min(5, self.form + 1 + (1 if self.rng.random() < 0.3 + 0.5 * self.d else 0))
        return self.rng.randint(self.form + 1, max(self.form + 1, top)) if self.form < 5 else None

    def build(self):
        d = self.d
        way = []
        x = self.rng.choice([-1.3, 1.3])
        max_shift = 1.0 + 0.6 * d
        for s in range(self.slots):
            self.rng = self.slot_rng(s, 1)
            if s <= 1:
                way.append(0.0 if s == 0 else x)
                continue
            if self.run and (s % self.run in (0, self.run - 1)):
                x = max(-1.0, min(1.0, x + self.rng.uniform(-0.8, 0.8)))
            else:
                pattern_zig = self.rng.random() < 0.35 + 0.3 * d
                if pattern_zig:
                    x = -math.copysign(self.rng.uniform(0.8, BOUND - 0.2), x if x else 1)
                    if abs(x - way[-1]) > max_shift:
                        x = way[-1] + math.copysign(max_shift, x - way[-1])
                else:
                    x = max(-BOUND + 0.2, min(BOUND - 0.2, x + self.rng.uniform(-max_shift, max_shift)))
            # From the second level on a larger fish stands on the centre line at slot 3, to stop a
            # fish that is left alone: the way keeps to one side there.
            if self.n > 1 and s in (2, 3, 4):
                x = math.copysign(1.9, way[1] if way[1] else 1)
            way.append(round(x, 2))
        self.way = way
        self.fill()
        self.feed()
        return way

    def feed(self):
        """Health drains 4 a second and each fish eaten gives 4: walking the way, wherever a fish that
        ate all the food on it would fall low, more food goes on the way."""
        health = 50.0
        for s in range(1, self.slots):
            gap = 6.5 if self.run and s % self.run == 0 else 0.0
            health -= 4.0 * (SLOT + gap) / SPEED
            on_way = [f for f in self.fish if f["slot"] == s and f["kind"] == "nemo"]
            health = min(100.0, health + 4.0 * len(on_way))
            z = 3.5
            while health < 45.0 and z > -4.0:
                if not any(abs(f["z"] - z) < 0.9 for f in on_way):
                    self.add_fish(0, s, self.way_at(s, z), z)
                    health += 4.0
                z -= 1.0

    def way_at(self, slot, z):
        a = self.way[slot]
        if z >= 0 and slot + 1 < len(self.way):
            b = self.way[slot + 1]
            return a + (b - a) * z / SLOT
        if z < 0 and slot > 0:
            b = self.way[slot - 1]
            return a + (b - a) * (-z) / SLOT
        return a

    def safe(self, slot, x, z, half):
        """A danger of half-width `half` at (x, z) keeps clear of the way and of any gap."""
        if abs(x) > 2.4 or self.near_gap(slot, z):
            return False
        # No narrow lane between the danger and the track's edge: one that looks just wide enough
        # tempts a route it takes a perfect line to follow.
        reach = half + SWOLLEN + 0.1
        for lane in (x - reach + 2.3, 2.3 - (x + reach)):
            if 0.0 < lane < 0.8:
                return False
        return abs(x - self.way_at(slot, z)) >= self.clearance(half)

    def fill(self):
        d, rng, k = self.d, self.rng, self.known
        new = self.plan.get("new")
        feature_every = 3  # the new mechanic shows this often
        for s in range(1, self.slots):
            # Each slot draws from its own generator: a change of difficulty changes the slots it
            # touches, not every slot after them.
            rng = self.rng = self.slot_rng(s, 2)
            w = self.way[s]
            # Food along the way: plenty early on, scarcer later, where health then matters (the
            # health budget below keeps enough on the way for a fish that eats all of it).
            expected = 3.0 - 2.7 * d
            food = int(expected) + (1 if rng.random() < expected - int(expected) else 0)
            if s <= 2:
                food = 3
            for i in range(food):
                z = -2.5 + 2.5 * i
                fx = self.way_at(s, z) + rng.uniform(-0.2, 0.2)
                if self.n == 1:
                    # The first level: the fish starts in the middle; food lies to the sides, so a
                    # fish that never steers goes hungry.
                    fx = math.copysign(max(1.1, abs(fx)), fx if fx else 1)
                self.add_fish(0, s, fx, z)
            if s == 1:
                continue
            if s == 3 and "bigger" in k:
                self.add_fish(1, s, 0.0, 0.0)
                continue
            roll = rng.random()
            featured = new is not None and new not in ("eat", "bigger") and s % feature_every == 0
            if featured:
                self.feature(new, s)
            elif roll < 0.5 - 0.4 * d:
                pass  # a rest
            else:
                self.pattern(s)

    def feature(self, name, s):
        if name in ("gaps", "pairs"):
            self.pattern(s)
        elif name == "upgrade":
            self.gate("upgrade", s)
        elif name == "degrade":
            self.gate("degrade", s)
        elif name == "walls":
            self.wall(s)
        else:
            self.pickup(name, s)

    def pattern(self, s):
        k, rng, d = self.known, self.rng, self.d
        choices = []
        if "bigger" in k:
            choices += ["beside"] * 3 + ["corridor"] * (1 + int(3 * d)) + ["funnel"] * (1 + int(2 * d))
        if "walls" in k:
            choices += ["wall"] * (1 + int(4 * d))
        if "upgrade" in k and self.form < 5:
            choices += ["upgrade"] * 2
        if "degrade" in k:
            choices += ["degrade"] * (1 + int(2 * d))
        for p in ("speedUp", "sizedUp", "freezScreen", "invertControls"):
            if p in k:
                choices += [p] * (1 + int(2 * d) if p in ("freezScreen", "invertControls") else 1)
        if not choices:
            return
        c = rng.choice(choices)
        if c == "beside":
            self.beside(s)
        elif c == "corridor":
            self.beside(s, both=True)
        elif c == "funnel":
            self.funnel(s)
        elif c == "wall":
            self.wall(s)
        elif c in ("upgrade", "degrade"):
            self.gate(c, s)
        else:
            self.pickup(c, s)

    def beside(self, s, both=False):
        for z in ([-1.5, 1.5] if both and self.d > 0.4 else [self.rng.uniform(-1.5, 1.5)]):
            kind = self.threat_kind()
            if kind is None:
                return
            r = RADIUS[kind]
            w = self.way_at(s, z)
            sides = [-1, 1] if both else [self.rng.choice([-1, 1])]
            for side in sides:
                x = w + side * (self.clearance(r) + self.rng.uniform(0.0, 0.3))
                if abs(x) > BOUND + 0.2:
                    continue
                if self.safe(s, x, z, r):
                    self.add_fish(kind, s, x, z)

    def funnel(self, s):
        kind = self.threat_kind()
        if kind is None:
            return
        r = RADIUS[kind]
        for z in (-2.0, 2.0):
            w = self.way_at(s, z)
            for side in (-1, 1):
                x = w + side * (self.clearance(r) + (0.6 if z < 0 else 0.0))
                if self.safe(s, x, z, r):
                    self.add_fish(kind, s, x, z)

    def wall(self, s):
        kind = self.threat_kind()
        if kind is None:
            return
        r = RADIUS[kind]
        z = 0.0
        w = self.way_at(s, z)
        placed = []
        step = 2 * r + 2 * BODY - 0.15  # closer than a body fits between
        x = -2.3
        while x <= 2.31:
            if self.safe(s, x, z, r):
                placed.append(x)
            x += step
        # Close the sides of the hole too.
        for side in (-1, 1):
            hx = w + side * self.clearance(r)
            if self.safe(s, hx, z, r) and all(abs(hx - p) > 0.3 for p in placed):
                placed.append(hx)
        if len(placed) >= 3:
            for x in placed:
                self.add_fish(kind, s, x, z)
        else:
            self.beside(s)

    def gate(self, kind, s):
        z = self.rng.choice([-1.0, 0.0, 1.0])
        if self.near_gap(s, z):
            z = 0.0
            if self.near_gap(s, z):
                return
        w = self.way_at(s, z)
        if kind == "upgrade":
            if self.form >= 5:
                return
            self.gates.append({"type": "upgrade", "slot": s, "x": round(w, 2), "z": z})
            self.form += 1
            # A degrade gate beside it, when there is room, makes it a choice.
            if "degrade" in self.known:
                self.gate_beside("degrade", s, w, z)
        else:
            self.gate_beside("degrade", s, w, z)

    def gate_beside(self, kind, s, w, z):
        # A degrade gate is met within 1.3 of its centre, and the body is half a unit across: keep
        # its centre that far and more from the way, on the wider side first.
        room = GATE_HALF + BODY + 0.5 + 0.4 * (1 - self.d)
        for side in sorted([-1, 1], key=lambda side: -side * w):
            for x in (w + side * room, side * 2.0, side * 1.4):
                if abs(x) <= 2.3 and abs(x - w) >= room and not self.near_gap(s, z):
                    self.gates.append({"type": kind, "slot": s, "x": round(x, 2), "z": z})
                    return

    def pickup(self, kind, s):
        z = self.rng.uniform(-1.5, 1.5)
        w = self.way_at(s, z)
        if kind in ("speedUp", "sizedUp"):
            if not self.near_gap(s, z):
                self.pickups.append({"type": kind, "slot": s, "x": round(w, 2), "z": round(z, 2)})
            return
        # Hindering bubbles stand near the way, to be steered round.
        for side in self.rng.sample([-1, 1], 2):
            x = w + side * (0.6 + BODY + 0.45 + 0.5 * (1 - self.d))
            if abs(x) <= 2.3 and not self.near_gap(s, z):
                self.pickups.append({"type": kind, "slot": s, "x": round(x, 2), "z": round(z, 2)})
                return

    def scenery(self, theme):
        rng = random.Random(31 * self.n + 5)
        movers, chains = [], []
        kinds = SCENERY[theme]
        for s in range(1, self.slots, 3):
            kind = rng.choice(kinds)
            side = rng.choice([-1, 1])
            m = {"kind": kind, "slot": s, "x": round(side * rng.uniform(6.0 if kind == "fish" else 5.0, 9.0), 1)}
            if kind == "fish":
                m.update({"y": round(rng.uniform(-2.2, -0.6), 1), "z": rng.choice([-3, 0, 2]), "yaw": 4 * side,
                          "size": 1.6, "count": rng.randint(3, 5), "distanceOffSet": rng.choice([28, 32, 36])})
            elif kind in ("bubbles",):
                m.update({"y": round(rng.uniform(0.5, 2.0), 1), "size": 1.5})
            elif kind == "light":
                m.update({"y": -8.5, "size": 1.2})
            elif kind in ("starfish", "shell"):
                m.update({"y": -8.5, "size": 2.0, "speed": rng.choice([-35, 25, 45])})
            elif kind == "coral":
                m.update({"y": -8.5, "size": 2.6, "yAngle": round(rng.uniform(-0.5, 0.5), 2)})
            else:
                m.update({"y": -8.5, "size": 1.8})
            movers.append(m)
        for c in range(1 + self.slots // 25):
            side = rng.choice([-1, 1])
            slot = rng.randint(2, self.slots - 3)
            name = f"{PATROLLERS[theme]}{c}"
            pts = [[round(side * p[0], 1), p[1], p[2]] for p in
                   ([5.6, -2.4, -6], [6, -1.8, 5], [8.5, -2.8, 9], [10, -3.4, -3], [7.5, -2.4, -9])]
            chains.append({"name": name, "slot": slot, "points": pts})
            movers.append({"kind": PATROLLERS[theme], "chain": name, "speed": 2.0, "size": 2.0})
        return {"chains": chains, "movers": movers}


def main():
    known = []
    lengths = [100]  # the loader's entry
    for i, plan in enumerate(PLAN):
        number = i + 1
        new = plan.get("new")
        if new:
            known.append(new)
        if new == "pairs":
            known_gaps = True
        level = Level(number, plan, list(known))
        level.build()
        theme = THEMES[i // 6]
        data = {"name": plan["name"], "theme": theme}
        if new and new != "eat":
            data["introduces"] = new
            data["hint"] = plan["hint"]
        elif new == "eat":
            data["introduces"] = "eat"
        run = plan.get("run")
        track = {}
        if run is None:
            track["runs"] = [level.slots, level.slots]
        else:
            track["runs"] = [run - 1, run - 1]  # a start platform, run - 2 middle ones and an end
            track["connectorX"] = list(plan.get("cx", (-2.0, 2.0)))
            track["pairs"] = plan.get("pairs", 0.0) if "pairs" in known else 0.0
        data["track"] = track
        data["fish"] = level.fish
        data["gates"] = level.gates
        data["pickups"] = level.pickups
        data["scenery"] = level.scenery(theme)
        with open(os.path.join(LEVELS, f"level_{number:02d}.json"), "w") as f:
            f.write(dump(data))
        lengths.append(int(level.slots * SLOT))
    config_path = os.path.join(ROOT, "assets", "game_config.json")
    with open(config_path) as f:
        text = f.read()
    start = text.index('"PlatformLengths": [')
    end = text.index("]", start)
    text = text[:start] + '"PlatformLengths": [' + ", ".join(str(n) for n in lengths) + text[end:]
    with open(config_path, "w") as f:
        f.write(text)
    print(f"wrote {len(PLAN)} levels; lengths {lengths[1:]}")


def dump(data):
    """One entry a line, as the hand-written levels were."""
    lines = ["{"]
    keys = list(data.keys())
    for n, key in enumerate(keys):
        value = data[key]
        comma = "," if n + 1 < len(keys) else ""
        if key in ("fish", "gates", "pickups"):
            if not value:
                lines.append(f'  "{key}": []{comma}')
                continue
            lines.append(f'  "{key}": [')
            lines += [f"    {json.dumps(e)}" + ("," if j + 1 < len(value) else "") for j, e in enumerate(value)]
            lines.append(f"  ]{comma}")
        elif key == "scenery":
            lines.append('  "scenery": {')
            for m, sub in enumerate(("chains", "movers")):
                lines.append(f'    "{sub}": [')
                items = value[sub]
                lines += [f"      {json.dumps(e)}" + ("," if j + 1 < len(items) else "") for j, e in enumerate(items)]
                lines.append("    ]" + ("," if m == 0 else ""))
            lines.append(f"  }}{comma}")
        else:
            lines.append(f'  "{key}": {json.dumps(value)}{comma}')
    lines.append("}")
    return "\n".join(lines) + "\n"


if __name__ == "__main__":
    main()
