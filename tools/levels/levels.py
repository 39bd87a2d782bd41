"""Level definitions from level specs: the board, its goals and the level file.

A spec (plan.py) says what a level is; build() draws its board and puts
together the document the game's loader reads (board/model/LevelInfoLoader.h).
"""
import json

import boards

COLOURS = {"R": "Red", "G": "Green", "B": "Blue", "P": "Purple", "Y": "Yellow"}
SPECIALS = {"B": "Bomb", "H": "HorizontalBomb", "D": "DirectionalLineBlast",
            "F": "FireCrackers", "T": "TintBomb", "C": "ColorBomb"}

# Colour sets by size; a level takes the set its number points at, so
# neighbouring levels look different.
COLOUR_SETS = {
    3: ["RGB", "RYB", "GPY", "RPB", "BGY", "PGR", "YBP", "RGY"],
    4: ["RGBY", "RGBP", "GBPY", "RBPY", "RGPY"],
    5: ["RGBPY"],
}


def cell(tok):
    if tok == ".":
        return None
    if tok == "_":
        return {"kind": "Empty"}
    if tok == "I":
        return {"kind": "Blocker", "BubbleType": "IronBubble"}
    if tok == "W":
        return {"kind": "Blocker", "BubbleType": "SpiderWeb"}
    if tok == "K":
        return {"kind": "Blocker", "BubbleType": "Chameleon"}
    if tok == "$":
        return {"kind": "Collectable", "Type": "Recipe"}
    head, mods = tok[0], tok[1:]
    if head == "*":
        t = {"kind": "Booster", "BubbleType": SPECIALS[tok[1]]}
        mods = tok[2:]
    elif head in COLOURS:
        t = {"kind": "Bubble", "Type": COLOURS[head]}
    elif head.isdigit():
        t = {"kind": "RandomBubble", "Type": "Random%d" % (int(head) or 10)}
    else:
        raise ValueError("bad token " + tok)
    for m in mods:
        if m == "i":
            t["CoverType"] = "Ice"
        elif m == "c":
            t["CoverType"] = "Cloud"
        elif m == "w":
            t["hasSpiderWeb"] = True
        elif m == "f":
            t["isFlyingBubble"] = True
        elif m == "h":
            t["hasChameleon"] = True
        else:
            raise ValueError("bad suffix in " + tok)
    return t


# ---- features: what a spec may place on its board -------------------------------------------

def _suffix(s):
    return lambda tok: tok + s


FEATURES = {
    # name: (where, accepts, makes)
    "ice": ("any", boards.plain_colour, _suffix("i")),
    "cloud": ("lower", boards.plain_colour, _suffix("c")),
    "web": ("lower", boards.plain_colour, _suffix("w")),
    "wings": ("lower", boards.plain_colour, _suffix("f")),
    "chamflag": ("middle", boards.plain_colour, _suffix("h")),
    "iron": ("middle", boards.plain_colour, lambda tok: "I"),
    "webcell": ("middle", boards.plain_colour, lambda tok: "W"),
    "cham": ("middle", boards.plain_colour, lambda tok: "K"),
    "recipe": ("lower", boards.plain_colour, lambda tok: "$"),
}
for _k in SPECIALS:
    FEATURES[_k] = ("middle", boards.plain_colour, (lambda k: lambda tok: "*" + k)(_k))


def colour_letters(spec):
    k = spec["colours"]
    if isinstance(k, str):
        return k
    sets = COLOUR_SETS[k]
    return sets[spec["n"] % len(sets)]


def board_of(spec):
    letters = colour_letters(spec)
    shape, shape_p = spec["shape"]
    pattern, pattern_p = spec["pattern"]
    b = boards.draw(spec["rows"], shape, pattern, letters, spec.get("random", False), shape_p, pattern_p, spec["n"])
    rng = boards.Rng(spec["n"] * 7331 + 17)
    for name, count, *where in spec.get("feats", []):
        area, accepts, makes = FEATURES[name]
        if where:
            area = where[0]
        placed = boards.place(b, rng, count, area, accepts, makes, spacing=1 if count > 6 else 2)
        if placed < count:  # a crowded area: look wider (recipes stay clear of the top, where nothing falls)
            wider = "middle" if name == "recipe" else "any"
            placed += boards.place(b, rng, count - placed, wider, accepts, makes, spacing=1)
        if placed == count - 1:  # no free centre cell for the odd one: a pair instead
            placed += boards.place(b, rng, 2, area, accepts, makes, spacing=1) - 1
        if placed != count:
            raise ValueError("level %d: placed %d of %d %s" % (spec["n"], placed, count, name))
    if spec["kind"] == "bird" and not boards.bird_blocked(b):
        raise ValueError("level %d: the bird could fly out at once" % spec["n"])
    for fix in spec.get("cells", []):  # hand-placed cells: (row, column, token), mirrored
        r, c, tok = fix
        b.set_pair(r, c, tok)
    return b


def goals_of(spec, b):
    recipes = b.count(lambda t: t == "$")
    collect = {"kind": "CollectObjects", "collectibleType": "Recipe", "Amount": recipes}
    kinds = {
        "clear": [{"kind": "ClearAllBubbles"}],
        "timer": [{"kind": "Timer", "Speed": spec.get("speed", 4)}],
        "collect": [collect],
        "collect+clear": [collect, {"kind": "ClearAllBubbles"}],
        "bird": [{"kind": "BirdEscape"}],
    }
    if spec["kind"].startswith("collect") and recipes == 0:
        raise ValueError("level %d: a collect level without recipes" % spec["n"])
    return kinds[spec["kind"]]


def build(spec, tuned=None):
    """The level document of `spec`; `tuned` carries the bot's NumBubbles, Speed and stars."""
    tuned = tuned or {}
    spec = dict(spec)
    if "speed" in tuned:
        spec["speed"] = tuned["speed"]
    b = board_of(spec)
    letters = colour_letters(spec)
    colours = [COLOURS[ch] for ch in letters]
    bubbles = tuned.get("bubbles", spec.get("bubbles", 40))
    stars = tuned.get("stars", [1000, 2000, 3000])
    doc = {
        "Number": spec["n"], "Rows": b.rows, "Columns": 11, "NumBubbles": bubbles,
        "Star1Score": stars[0], "Star2Score": stars[1], "Star3Score": stars[2],
        "chargedShotMatchFillRate": spec.get("charge", (0.1, 0.05))[0],
        "chargedShotBubbleFillRate": spec.get("charge", (0.1, 0.05))[1],
        "BackgroundSprite": "backgrounds/" + spec["scene"],
        "Tiles": [{"Tiles": [cell(t if t is not None else ".") for t in row]} for row in b.cells],
        "AvailableColors": colours, "Goals": goals_of(spec, b),
        "areStartingBubbleSet": False, "startingBubbleFirst": colours[0], "startingBubbleSecond": colours[-1],
        "arePlayerBubblesDefined": False, "fixedPlayerBubbles": [],
    }
    return doc, b


def dump(doc):
    """The document as the level files lay it out: one line per field, one per row of tiles."""
    lines = ["{"]
    items = list(doc.items())
    for i, (k, v) in enumerate(items):
        comma = "," if i < len(items) - 1 else ""
        if k == "Tiles":
            lines.append('  "Tiles": [')
            for r, row in enumerate(v):
                rc = "," if r < len(v) - 1 else ""
                lines.append('    {"Tiles": [' + ", ".join(json.dumps(c) for c in row["Tiles"]) + "]}" + rc)
            lines.append("  ]" + comma)
        else:
            lines.append("  " + json.dumps(k) + ": " + json.dumps(v) + comma)
    lines.append("}")
    return "\n".join(lines) + "\n"
