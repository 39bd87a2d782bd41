"""The plan of all levels: what each of the 200 levels is, chapter by chapter.

Chapters 1 to 3 are laid out level by level around the lessons (the tutorial
levels of assets/config/GameConfiguration.json): each mechanic first shows on
the level that teaches it, then mixes with the others. Chapters 4 to 11 are
drawn from a difficulty that rises within each chapter and from chapter to
chapter: more colours, more rows, smaller patches of one colour, more blockers,
and fewer spare shots (the bot's win rate the tuning aims at falls, tune.py).
"""
import boards

# Levels per chapter; chapters 1 to 5 ship with the game, 6 to 11 are downloaded.
CHAPTER_SIZES = [10, 15, 15, 20, 20, 20, 20, 20, 20, 20, 20]
SCENES = ["kitchen", "market", "orchard", "bakery", "dairy", "harbour", "bazaar", "vineyard", "patisserie",
          "forest", "banquet"]


def first_level(chapter):
    return 1 + sum(CHAPTER_SIZES[:chapter - 1])


def chapter_of(level):
    for c in range(1, len(CHAPTER_SIZES) + 1):
        if level < first_level(c) + CHAPTER_SIZES[c - 1]:
            return c
    raise ValueError(level)


LEVEL_COUNT = sum(CHAPTER_SIZES)

# The level where each board mechanic first shows. Those with a lesson follow
# GameConfiguration's tutorial levels; the content test holds them to it.
FIRST = {
    "random": 2, "collect": 4, "ice": 5, "C": 8, "web": 9, "webcell": 9, "D": 10, "iron": 11, "bird": 12,
    "cloud": 13, "H": 16, "timer": 18, "wings": 19, "T": 22, "B": 25, "cham": 27, "chamflag": 27, "F": 31,
}


def difficulty(level):
    """0 for the first level, 1 for the last: chapters step up, levels climb within them."""
    c = chapter_of(level)
    t = (level - first_level(c)) / max(CHAPTER_SIZES[c - 1] - 1, 1)
    return min(1.0, (c - 1 + 1.2 * t) / 11.2)


def target_win_rate(level):
    """The bot's win rate (without boosters) the shot count is tuned to: 95 % down to 65 %."""
    return round(0.95 - 0.30 * difficulty(level), 3)


def S(kind, colours, rows, shape, pattern, *feats, **kw):
    spec = {"kind": kind, "colours": colours, "rows": rows, "feats": list(feats)}
    spec["shape"] = shape if isinstance(shape, tuple) else (shape, {})
    spec["pattern"] = pattern if isinstance(pattern, tuple) else (pattern, {})
    spec.update(kw)
    return spec


# ---- chapters 1 to 3, level by level --------------------------------------------------------

HAND = [
    # Chapter 1, the kitchen: aiming, swapping, the charge orb, the first specials.
    S("clear", 3, 6, "full", ("stripes", {"w": 2.5, "h": 3}), note="first shots: big blocks of three colours"),
    S("clear", 3, 7, ("zigzag", {"depth": 2}), ("stripes", {"w": 2.2, "h": 4}), random=True,
      note="colour classes: every attempt paints the board anew"),
    S("clear", 3, 7, "heart", ("patches", {"g": 8, "seed": 3}), note="the swap lesson"),
    S("collect", 3, 8, "diamond", ("chevron", {"w": 1.6, "cw": 3}), ("recipe", 3, "lower"),
      note="the first recipes"),
    S("clear", 3, 8, ("arch", {"top": 3, "gap": 1.6}), ("bricks", {"w": 2.5, "h": 3}), ("ice", 4),
      note="the charged shot; the first ice"),
    S("collect", 3, 8, ("towers", {"n": 3, "top": 2}), ("stripes", {"w": 1.6, "h": 4}), ("recipe", 4, "lower"),
      ("ice", 2), random=True, note="filling the charge"),
    S("clear", 4, 8, "full", ("diagonal", {"w": 2.5, "h": 3}), note="extra bubbles before the start"),
    S("clear", 4, 8, ("taper", {"step": 0.4}), ("rings", {"w": 1.6}), ("C", 2, "middle"),
      note="the colour bomb special"),
    S("clear", 3, 8, ("drips", {"lengths": [1.0, 0.7, 0.85, 0.5]}), ("stripes", {"w": 2, "h": 3}),
      ("web", 4, "lower"), ("webcell", 2, "middle"), note="webs hold what hangs from them"),
    S("collect", 4, 9, ("window", {"inner": 2.4, "top": 2, "bottom": 2}), ("bricks", {"w": 2.0, "h": 3}),
      ("D", 2, "middle"), ("recipe", 3, "lower"), ("ice", 2), note="the directional blast"),
    # Chapter 2, the market: iron, the bird, clouds, the timer, wings, more specials.
    S("clear", 4, 8, "full", ("stripes", {"w": 2, "h": 3}), ("iron", 4, "middle"), note="iron does not pop"),
    S("bird", 3, 10, "full", ("stripes", {"w": 2.2, "h": 3}), note="the bird's first escape"),
    S("clear", 4, 9, ("hourglass", {"step": 1.0}), ("bricks", {"w": 2.0, "h": 3}), ("cloud", 4), ("C", 1),
      note="clouds hide colours; super swap"),
    S("clear", 4, 9, "full", ("stripes", {"w": 2.5, "h": 5}), note="big groups for the colour bomb booster"),
    S("collect", 4, 9, "heart", ("patches", {"g": 7, "seed": 5}), ("recipe", 4, "lower"), ("web", 2),
      random=True, note="charge fill before the start"),
    S("clear", 4, 9, "full", ("diagonal", {"w": 2.2, "h": 3}), ("H", 2, "middle"), note="the horizontal bomb"),
    S("clear", 4, 9, ("wave", {"amp": 2.0}), ("chevron", {"w": 1.5, "cw": 2.5}), ("ice", 4), ("D", 1),
      note="the rainbow booster"),
    S("timer", 3, 10, "full", ("stripes", {"w": 2.2, "h": 4}), note="the board comes down"),
    S("clear", 4, 9, ("towers", {"n": 3, "top": 2, "half": 1.4}), ("stripes", {"w": 1.6, "h": 3}), ("wings", 4),
      note="wings carry bubbles back up"),
    S("collect", 4, 10, "full", ("diagonal", {"w": 2.0, "h": 4}), ("recipe", 4, "lower"), ("cloud", 2), ("H", 1),
      note="the horizontal bomb booster"),
    S("bird", 4, 10, ("zigzag", {"depth": 2, "period": 3.0}), ("patches", {"g": 7, "seed": 8}),
      ("iron", 2), ("C", 1)),
    S("clear", 4, 9, "diamond", ("rings", {"w": 1.5}), ("T", 2, "middle"), note="the tint bomb"),
    S("clear", 4, 10, ("towers", {"n": 3, "top": 3, "half": 1.4}), ("bricks", {"w": 1.6, "h": 3}),
      ("iron", 2), ("webcell", 2), note="the hammer booster"),
    S("timer", 4, 10, ("zigzag", {"depth": 2}), ("stripes", {"w": 2.0, "h": 3}), ("ice", 2), ("H", 1)),
    S("clear", 4, 10, "full", ("patches", {"g": 6, "seed": 11}), ("B", 3, "middle"), ("cloud", 2), ("wings", 2),
      note="the bomb"),
    # Chapter 3, the orchard: chameleons and fire crackers, then everything mixed.
    S("clear", 4, 10, ("towers", {"n": 3, "top": 3, "half": 1.3}), ("stripes", {"w": 1.5, "h": 5}), ("iron", 2),
      note="the beam booster"),
    S("clear", 4, 9, "full", ("stripes", {"w": 2, "h": 3}), ("cham", 2), ("chamflag", 2),
      note="chameleons change colour each turn"),
    S("collect", 4, 10, "diamond", ("patches", {"g": 6, "seed": 13}), ("recipe", 5, "lower"), ("web", 2),
      ("ice", 2)),
    S("clear", 4, 9, ("arch", {"top": 4, "gap": 1.6}), ("chevron", {"w": 1.5, "cw": 2.2}), ("iron", 2),
      ("wings", 2), note="the hook booster"),
    S("bird", 4, 11, ("wave", {"amp": 1.2, "waves": 2.0}), ("bricks", {"w": 2.0, "h": 3}), ("cloud", 4),
      ("T", 1)),
    S("clear", 4, 10, ("taper", {"step": 0.35}), ("diagonal", {"w": 2.0, "h": 3}), ("F", 2, "middle"), ("ice", 2),
      note="fire crackers"),
    S("timer", 4, 11, "full", ("diagonal", {"w": 2.2, "h": 2}), ("cloud", 4), ("B", 1)),
    S("collect+clear", 4, 9, "heart", ("chevron", {"w": 1.4, "cw": 2.0}), ("recipe", 3, "lower"), ("cham", 1), ("D", 1)),
    S("clear", 4, 10, ("hourglass", {"step": 1.1}), ("patches", {"g": 6, "seed": 17}), ("web", 2),
      ("C", 1)),
    S("bird", 4, 11, ("taper", {"step": 0.25, "min": 2.0}), ("stripes", {"w": 1.8, "h": 3}),
      ("iron", 2), ("F", 1)),
    S("collect", 4, 11, ("window", {"inner": 2.0, "top": 3, "bottom": 2}), ("bricks", {"w": 1.6, "h": 3}),
      ("recipe", 4, "lower"), ("wings", 2), ("ice", 4), random=True),
    S("timer", 4, 11, ("wave", {"amp": 1.5}), ("bricks", {"w": 2.0, "h": 3}), ("chamflag", 2), ("H", 1)),
    S("clear", 5, 9, "full", ("stripes", {"w": 1.6, "h": 3}), ("ice", 4), ("cloud", 2), ("iron", 2), ("T", 1)),
    S("bird", 4, 11, "full", ("patches", {"g": 6, "seed": 19}), ("web", 2),
      ("cham", 1), ("B", 1)),
    S("collect", 5, 11, "diamond", ("chevron", {"w": 1.4, "cw": 2.2}), ("recipe", 5, "lower"), ("iron", 2),
      ("C", 1), ("F", 1)),
]

# ---- chapters 4 to 11, drawn from the difficulty ----------------------------------------------

# Mechanics each chapter leans on (the others still show).
FOCUS = {
    4: ["ice", "cloud", "C", "H"],
    5: ["web", "webcell", "iron", "B"],
    6: ["wings", "cloud", "D", "H"],
    7: ["cham", "chamflag", "T", "F"],
    8: ["iron", "ice", "F", "B"],
    9: ["cloud", "ice", "C", "T"],
    10: ["web", "wings", "webcell", "B"],
    11: ["cham", "iron", "web", "wings", "F", "C"],
}
# Kinds through a chapter of 20; a chapter's own leaning swaps a few.
KINDS = ["clear", "collect", "clear", "bird", "timer", "clear", "collect", "bird", "clear", "timer",
         "collect", "clear", "bird", "collect+clear", "clear", "timer", "collect", "bird", "clear", "collect"]
LEANING = {6: {3: "timer", 12: "timer"}, 8: {2: "bird", 15: "bird"}, 9: {0: "collect", 11: "collect"},
           10: {8: "bird"}, 11: {19: "collect+clear"}}

SHAPES = [
    ("full", {}), ("taper", {"step": 0.3}), ("diamond", {"step": 0.8}), ("arch", {"top": 4, "gap": 1.6}),
    ("towers", {"n": 3, "top": 3, "half": 1.3}), ("zigzag", {"depth": 2, "period": 3.0}),
    ("drips", {"lengths": [1.0, 0.75, 0.9, 0.6], "top": 3}), ("heart", {}), ("hourglass", {"step": 1.0}),
    ("wave", {"amp": 1.6, "waves": 2.0}), ("window", {"inner": 2.2, "top": 3, "bottom": 2}),
    ("towers", {"n": 2, "top": 3, "half": 2.0, "spread": 1.15}),
]
# Shapes that hold the bird in: a full band on top.
BIRD_SHAPES = [("full", {}), ("zigzag", {"depth": 2, "period": 3.0}), ("wave", {"amp": 1.2, "waves": 2.0}),
               ("taper", {"step": 0.25, "min": 2.0}), ("heart", {}), ("zigzag", {"depth": 3, "period": 2.5})]
SPECIAL_NAMES = ["C", "D", "H", "T", "B", "F"]
BLOCKERS = ["ice", "cloud", "web", "webcell", "iron", "wings", "cham", "chamflag"]


def pattern_for(rng, d, n):
    """Harder levels get smaller patches of one colour: about 8 cells down to 3.
    Patches reach down the board, so every colour can be hit from below."""
    g = 8.0 - 5.0 * d
    h = 3 if g > 4 else 2
    w = round(max(g / h, 1.1), 2)
    choices = [
        ("bricks", {"w": w, "h": h}),
        ("stripes", {"w": w, "h": h}),
        ("diagonal", {"w": w, "h": h}),
        ("chevron", {"w": round(max(g / 5, 1.0), 2), "cw": round(max(g / 3, 1.5), 2)}),
        ("patches", {"g": round(g, 1), "seed": n}),
        ("patches", {"g": round(g, 1), "seed": n + 1000}),
    ]
    return rng.pick(choices)


def generated(n, variant=0):
    """Level n of chapters 4 to 11; `variant` draws another board of the same kind
    (the tuning takes the first variant the bot plays within bounds)."""
    c = chapter_of(n)
    i = n - first_level(c)
    d = difficulty(n)
    rng = boards.Rng(n * 104729 + 7 + variant * 7919)
    kind = LEANING.get(c, {}).get(i, KINDS[i])
    # Five colours on a growing share of each chapter's levels, its last levels first.
    five = min(1.0, max(0.0, (c - 3.5) / 6))
    colours = 5 if i >= CHAPTER_SIZES[c - 1] - round(five * CHAPTER_SIZES[c - 1]) else 4
    rows = min(12, 9 + int(round(d * 3)) + (1 if kind in ("timer", "bird") else 0) + rng.range(0, 1))
    shape = rng.pick(BIRD_SHAPES if kind == "bird" else SHAPES)
    spec = S(kind, colours, rows, shape, pattern_for(rng, d, n), random=rng.unit() < 0.3)
    # Blockers: the chapter's own first, then others; more of them later on.
    budget = 3 + int(round(9 * d)) + rng.range(0, 2)
    focus = [f for f in FOCUS[c] if f not in SPECIAL_NAMES]
    others = [f for f in BLOCKERS if f not in focus]
    picked = []
    for f in rng.shuffle(focus)[:2] + rng.shuffle(others)[:1 + int(d > 0.6)]:
        if f in picked:
            continue
        picked.append(f)
    for j, f in enumerate(picked):
        share = budget // len(picked) + (1 if j < budget % len(picked) else 0)
        share = max(share - share % 2, 2)  # mirrored pairs
        if f in ("cham", "webcell", "wings", "iron"):
            share = min(share, 4 + 2 * int(d > 0.7))
        spec["feats"].append((f, share))
    specials = [s for s in FOCUS[c] if s in SPECIAL_NAMES]
    for s in rng.shuffle(specials)[:1 + int(d > 0.5)] + ([rng.pick(SPECIAL_NAMES)] if d > 0.75 else []):
        spec["feats"].append((s, 1 + int(rng.unit() < d * 0.6)))
    if kind.startswith("collect"):
        spec["feats"].append(("recipe", 3 + int(round(3 * d)) + rng.range(0, 1), "lower"))
    if d > 0.5:
        spec["charge"] = (0.08, 0.04)
    return spec


def timer_speed_cap(level):
    """The fastest descent a timer level gets, 2 to 8 (Speed / 1000 rows a frame):
    the bot shoots far faster than a player aims, so its own limit is not taken."""
    return int(round(2 + 6 * difficulty(level)))


def shot_bounds(level, kind):
    """The bot's median shots to win a level should fall in: not a walk-over, not a slog."""
    d = difficulty(level)
    lo = (5 if kind == "bird" else 6) + 10 * d
    return lo, 32 + 18 * d


def spec(n, variant=0):
    s = dict(HAND[n - 1]) if n <= len(HAND) else generated(n, variant)
    s["n"] = n
    s["variant"] = variant if n > len(HAND) else 0
    s["chapter"] = chapter_of(n)
    s["scene"] = SCENES[s["chapter"] - 1]
    return s


def variants(n):
    """How many boards the tuning may try for level n."""
    return 1 if n <= len(HAND) else 10


def all_specs(chosen=None):
    """Every level's spec; `chosen` maps a level to the variant the tuning took."""
    chosen = chosen or {}
    return [spec(n, chosen.get(n, 0)) for n in range(1, LEVEL_COUNT + 1)]
