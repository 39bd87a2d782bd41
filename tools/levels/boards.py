"""Boards of the level tool: shapes, colour patterns and the things placed on them.

A board is rows of cell tokens on the game's hexagonal grid: even rows hold 11
cells, odd rows 10, and odd rows sit half a cell to the right, so the cell
(r, c) stands at x = c + 0.5 * (r % 2), from 0 to 10. Mirroring x about 5 maps
(r, c) to (r, width(r) - 1 - c), which keeps boards symmetric.

Cell tokens (as the level files write them, see levels.py):
  .            empty (no record)       _          empty record
  R G B P Y    colour bubble           1 ... 5    random colour class 1 ... 5
  I            iron blocker            W          spider-web cell
  K            chameleon blocker       $          recipe collectable
  *B *H *D *F *T *C   special: Bomb, HorizontalBomb, DirectionalLineBlast,
                      FireCrackers, TintBomb, ColorBomb
Suffixes on colour, random and special cells: i ice, c cloud, w web,
f flying wings, h chameleon (colour and random cells only).
"""
import math

COLOUR_LETTERS = "RGBPY"


class Rng:
    """A small repeatable random stream (xorshift32), the same on every Python."""

    def __init__(self, seed):
        self.s = (seed * 2654435761 + 0x9E3779B9) & 0xFFFFFFFF or 1
        self.next()

    def next(self):
        s = self.s
        s ^= (s << 13) & 0xFFFFFFFF
        s ^= s >> 17
        s ^= (s << 5) & 0xFFFFFFFF
        self.s = s
        return s

    def unit(self):
        return (self.next() >> 8) / 16777216.0

    def pick(self, seq):
        return seq[self.next() % len(seq)]

    def range(self, lo, hi):
        """A whole number from lo to hi, both included."""
        return lo + self.next() % (hi - lo + 1)

    def shuffle(self, seq):
        seq = list(seq)
        for i in range(len(seq) - 1, 0, -1):
            j = self.next() % (i + 1)
            seq[i], seq[j] = seq[j], seq[i]
        return seq


def width(r):
    return 11 if r % 2 == 0 else 10


def xpos(r, c):
    return c + 0.5 * (r % 2)


def mirror(r, c):
    return r, width(r) - 1 - c


def neighbours(r, c, rows):
    """Cells touching (r, c), as the game's hexagonal grid has them."""
    if r % 2 == 0:
        cand = [(r - 1, c - 1), (r - 1, c), (r, c - 1), (r, c + 1), (r + 1, c - 1), (r + 1, c)]
    else:
        cand = [(r - 1, c), (r - 1, c + 1), (r, c - 1), (r, c + 1), (r + 1, c), (r + 1, c + 1)]
    return [(a, b) for a, b in cand if 0 <= a < rows and 0 <= b < width(a)]


class Board:
    def __init__(self, rows):
        self.rows = rows
        self.cells = [[None] * width(r) for r in range(rows)]

    def each(self):
        for r in range(self.rows):
            for c in range(width(r)):
                yield r, c

    def get(self, r, c):
        return self.cells[r][c]

    def set(self, r, c, tok):
        self.cells[r][c] = tok

    def set_pair(self, r, c, tok):
        self.set(r, c, tok)
        self.set(*mirror(r, c), tok)

    def filled(self, r, c):
        t = self.cells[r][c]
        return t is not None and t != "_"

    def is_colour(self, r, c):
        t = self.cells[r][c]
        return t is not None and (t[0] in COLOUR_LETTERS or t[0].isdigit())

    def colour_cells(self):
        return [(r, c) for r, c in self.each() if self.is_colour(r, c)]

    def count(self, pred):
        return sum(1 for r, c in self.each() if pred(self.cells[r][c]))

    def hanging(self):
        """Filled cells joined to the top row through filled cells."""
        seen = set()
        todo = [(0, c) for c in range(width(0)) if self.filled(0, c)]
        seen.update(todo)
        while todo:
            r, c = todo.pop()
            for n in neighbours(r, c, self.rows):
                if n not in seen and self.filled(*n):
                    seen.add(n)
                    todo.append(n)
        return seen

    def drop_loose(self):
        """Empties every cell that would not hang from the top row."""
        keep = self.hanging()
        for r, c in self.each():
            if self.filled(r, c) and (r, c) not in keep:
                self.cells[r][c] = None

    def trim(self):
        """Drops empty rows at the bottom (a board keeps at least one row)."""
        while self.rows > 1 and all(t is None for t in self.cells[-1]):
            self.cells.pop()
            self.rows -= 1

    def mark_gaps(self):
        """Gaps inside a row get empty records (the same as no record in play)."""
        for r in range(self.rows):
            full = [c for c in range(width(r)) if self.filled(r, c)]
            for c in range(full[0] + 1, full[-1]) if full else []:
                if self.cells[r][c] is None:
                    self.cells[r][c] = "_"

    def lines(self):
        out = []
        for r in range(self.rows):
            toks = [t if t is not None else "." for t in self.cells[r]]
            out.append((" " if r % 2 else "") + " ".join(toks))
        return out


# ---- shapes: which cells hold bubbles ---------------------------------------------------
# Each takes (r, x, rows, p) with p the shape's parameters and answers True for a
# filled cell. Every shape is symmetric about x = 5.

def _full(r, x, rows, p):
    return True


def _taper(r, x, rows, p):
    # Wide at the top, narrowing downwards (an inverted triangle).
    half = 5.6 - r * p.get("step", 0.45)
    return abs(x - 5) <= max(half, p.get("min", 1.0))


def _diamond(r, x, rows, p):
    mid = (rows - 1) / 2
    half = 5.6 - abs(r - mid) * p.get("step", 0.9)
    return r == 0 or abs(x - 5) <= max(half, 0.6)


def _arch(r, x, rows, p):
    # A full band on top, two legs below with a gap between them.
    top = p.get("top", 3)
    gap = p.get("gap", 2.0)
    return r < top or abs(x - 5) >= gap + (r - top) * p.get("open", 0.3)


def _towers(r, x, rows, p):
    # Columns hanging from a full top band.
    top = p.get("top", 2)
    n = p.get("n", 3)
    if r < top:
        return True
    centres = [5 + (i - (n - 1) / 2) * (10.0 / n) * p.get("spread", 1.0) for i in range(n)]
    return any(abs(x - cx) <= p.get("half", 1.2) for cx in centres)


def _zigzag(r, x, rows, p):
    period = p.get("period", 4.0)
    depth = p.get("depth", 3)
    tri = abs(((abs(x - 5) / period) % 1.0) * 2 - 1)  # 1 at the teeth's tips
    return r <= rows - 1 - round((1 - tri) * depth)


def _drips(r, x, rows, p):
    # Stalactites hanging from a top band; lengths from the middle out to the sides.
    lengths = p.get("lengths", [1.0, 0.7, 0.85, 0.5])
    i = min(int(abs(x - 5) / (5.6 / len(lengths))), len(lengths) - 1)
    return r < p.get("top", 2) or r <= lengths[i] * (rows - 1)


def _heart(r, x, rows, p):
    # Two lobes on top, a point at the bottom.
    u = (x - 5) / 5.5
    v = 1 - 2 * r / max(rows - 1, 1)  # 1 at the top row, -1 at the bottom
    v = v * 1.15 + 0.25
    return (u * u + v * v - 1) ** 3 - u * u * v ** 3 <= 0.0 or r == 0


def _hourglass(r, x, rows, p):
    mid = (rows - 1) / 2
    half = 1.6 + abs(r - mid) * p.get("step", 1.1)
    return abs(x - 5) <= half


def _wave(r, x, rows, p):
    base = p.get("base", rows - 2.5)
    amp = p.get("amp", 2.0)
    return r <= base + amp * math.cos((x - 5) / 5.5 * math.pi * p.get("waves", 1.5))


def _window(r, x, rows, p):
    # A frame with a hollow middle (held by the sides).
    inner = p.get("inner", 2.5)
    top = p.get("top", 2)
    return r < top or r >= rows - p.get("bottom", 1) or abs(x - 5) >= inner


SHAPES = {
    "full": _full, "taper": _taper, "diamond": _diamond, "arch": _arch, "towers": _towers,
    "zigzag": _zigzag, "drips": _drips, "heart": _heart, "hourglass": _hourglass, "wave": _wave,
    "window": _window,
}


# ---- colour patterns: which colour class a cell gets --------------------------------------
# Each splits the board into regions (tuples) of about w x h cells; neighbouring
# regions get different classes, so the size of a region is the size of a
# group the player pops, the main knob of a level's difficulty. Patterns are
# symmetric about x = 5 unless they say otherwise.

def _bricks(r, x, rows, p):
    w, h = p.get("w", 3.0), p.get("h", 2)
    j = r // h
    return int((abs(x - 5) + (j % 2) * w / 2) / w), j


def _stripes(r, x, rows, p):
    w, h = p.get("w", 2.0), p.get("h", 3)
    return int(abs(x - 5) / w), r // h


def _diagonal(r, x, rows, p):
    # Slanting bands, broken every h rows (not mirrored).
    w, h = p.get("w", 2.0), p.get("h", 3)
    return int((x + r * 0.5) / w), r // h


def _chevron(r, x, rows, p):
    w, cw = p.get("w", 1.5), p.get("cw", 2.5)
    return int((abs(x - 5) * 0.5 + r) / w), int(abs(x - 5) / cw)


def _rings(r, x, rows, p):
    cy = p.get("cy", (rows - 1) / 2)
    dx, dy = (x - 5) * 0.9, (r - cy) * 0.85
    ring = int(math.hypot(dx, dy) / p.get("w", 1.6))
    sector = int((math.atan2(dy, abs(dx)) + math.pi) / (math.pi / max(1, p.get("sectors", 2) + ring)))
    return ring, sector


def _patches(r, x, rows, p, _cache={}):
    # Voronoi patches around mirrored seeds on a jittered grid: lumps of about `g` cells.
    g, seed = p.get("g", 6), p.get("seed", 1)
    key = (rows, g, seed)
    if key not in _cache:
        rng = Rng(seed * 977 + rows * 31)
        side = math.sqrt(g)
        cols, nrows = max(1, int(round(5.5 / side))), max(1, int(round(rows / side)))
        sx, sy = 5.5 / cols, rows / nrows
        _cache[key] = [((i + 0.2 + 0.6 * rng.unit()) * sx, (j + 0.2 + 0.6 * rng.unit()) * sy - 0.5)
                       for j in range(nrows) for i in range(cols)]
    seeds = _cache[key]
    ax = abs(x - 5)
    best = min(range(len(seeds)), key=lambda i: (ax - seeds[i][0]) ** 2 + ((r - seeds[i][1]) * 0.9) ** 2)
    return (best,)


PATTERNS = {
    "bricks": _bricks, "stripes": _stripes, "diagonal": _diagonal, "chevron": _chevron,
    "rings": _rings, "patches": _patches,
}


def colour_regions(cells, k, rng):
    """A class per region, different from the regions it touches where it can be."""
    touching = {}
    for (r, c), reg in cells.items():
        touching.setdefault(reg, set())
        for n in neighbours(r, c, 1000):
            other = cells.get(n)
            if other is not None and other != reg:
                touching[reg].add(other)
    out = {}
    # Regions in board order, the first of each colour class spread by a shuffled start.
    order = sorted(touching, key=lambda reg: min(rc for rc, g in cells.items() if g == reg))
    start = rng.next() % k
    for i, reg in enumerate(order):
        used = {out[o] for o in touching[reg] if o in out}
        choices = [(start + i + j) % k for j in range(k)]
        free = [ch for ch in choices if ch not in used]
        out[reg] = free[0] if free else choices[0]
    return out


def draw(rows, shape, pattern, colours, random_classes=False, shape_p=None, pattern_p=None, seed=1):
    """A board of `rows` rows in `shape`, coloured by `pattern` over `colours`
    (letters, or classes '1' ... when random_classes)."""
    shape_p = shape_p or {}
    pattern_p = pattern_p or {}
    b = Board(rows)
    k = len(colours)
    regions = {}
    for r, c in b.each():
        x = xpos(r, c)
        if SHAPES[shape](r, x, rows, shape_p):
            regions[(r, c)] = PATTERNS[pattern](r, x, rows, pattern_p)
    classes = colour_regions(regions, k, Rng(seed))
    # Mirrored cells share a region (the patterns read |x - 5|), so the board stays symmetric.
    for (r, c), reg in regions.items():
        i = classes[reg]
        b.set(r, c, str(i + 1) if random_classes else colours[i])
    b.drop_loose()
    b.trim()
    b.mark_gaps()
    return b


# ---- placing things -----------------------------------------------------------------------

def region(b, where):
    """Cells of a part of the board: "top", "upper", "middle", "lower", "bottom", "any"."""
    lo, hi = {"top": (0, 0.25), "upper": (0.1, 0.5), "middle": (0.3, 0.75), "lower": (0.5, 1.0),
              "bottom": (0.75, 1.0), "any": (0, 1.0), "inner": (0.15, 0.85)}[where]
    rows = max(b.rows - 1, 1)
    return [(r, c) for r, c in b.each() if lo <= r / rows <= hi]


def place(b, rng, count, where, accept, make, pairs=True, spacing=1):
    """Puts `count` things on cells of `where` that `accept` takes, in mirrored
    pairs (a single one on a centre cell), `spacing` cells apart; `make` turns
    the cell's token into the new one. Answers how many were placed."""
    cand = [(r, c) for r, c in region(b, where) if accept(b.get(r, c))]
    if pairs:
        cand = [(r, c) for r, c in cand if xpos(r, c) <= 5]
    cand = rng.shuffle(cand)
    placed = []

    def far(r, c):
        return all(max(abs(r - a), abs(xpos(r, c) - xpos(a, d))) > spacing - 0.01 for a, d in placed)

    n = 0
    for r, c in cand:
        if n >= count:
            break
        centre = xpos(r, c) == 5
        need = 1 if centre or not pairs else 2
        if pairs and n + need > count and not centre:
            continue
        if not far(r, c):
            continue
        b.set(r, c, make(b.get(r, c)))
        placed.append((r, c))
        if need == 2:
            mr, mc = mirror(r, c)
            b.set(mr, mc, make(b.get(mr, mc)))
            placed.append((mr, mc))
        n += need
    return n


def plain_colour(tok):
    return tok is not None and (tok[0] in COLOUR_LETTERS or tok[0].isdigit()) and len(tok) == 1


def filled(tok):
    return tok is not None


def bird_blocked(b):
    """True when a bird starting below the board cannot reach row 0 through empty cells."""
    rows = b.rows
    seen = set()
    todo = [(rows - 1, c) for c in range(width(rows - 1)) if not b.filled(rows - 1, c)]
    # Below the board everything is open: every empty cell of the last row is reachable.
    seen.update(todo)
    while todo:
        r, c = todo.pop()
        if r == 0:
            return False
        for n in neighbours(r, c, rows):
            if n not in seen and not b.filled(*n):
                seen.add(n)
                todo.append(n)
    return True
