#!/usr/bin/env python3
"""Writes the shipped level files in assets/levels/ from the boards drawn below.

Cell tokens (one per cell, separated by spaces; even rows 11, odd rows 10):
  .            empty (no record)       _          empty record
  R G B P Y    colour bubble          1 … 9, 0   random colour class 1 … 10
  I            iron blocker           W          spider-web cell
  K            chameleon blocker      $          recipe collectable
  *B *H *D *F *T *C   special: Bomb, HorizontalBomb, DirectionalLineBlast,
                      FireCrackers, TintBomb, ColorBomb
Suffixes on colour, random and special cells: i ice, c cloud, w web,
f flying wings, h chameleon (colour and random cells only).
Run from the repository root: tools/levels/make_levels.py
"""
import json
import os

COLOURS = {"R": "Red", "G": "Green", "B": "Blue", "P": "Purple", "Y": "Yellow"}
SPECIALS = {"B": "Bomb", "H": "HorizontalBomb", "D": "DirectionalLineBlast",
            "F": "FireCrackers", "T": "TintBomb", "C": "ColorBomb"}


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


def level(number, rows, colours, goals, bubbles, stars, background, **extra):
    board = []
    for r, line in enumerate(rows):
        toks = line.split()
        need = 11 if r % 2 == 0 else 10
        if len(toks) != need:
            raise ValueError("level %d row %d has %d cells, needs %d" % (number, r, len(toks), need))
        board.append({"Tiles": [cell(t) for t in toks]})
    doc = {
        "Number": number, "Rows": len(rows), "Columns": 11, "NumBubbles": bubbles,
        "Star1Score": stars[0], "Star2Score": stars[1], "Star3Score": stars[2],
        "chargedShotMatchFillRate": 0.1, "chargedShotBubbleFillRate": 0.05,
        "BackgroundSprite": background, "Tiles": board, "AvailableColors": colours, "Goals": goals,
        "areStartingBubbleSet": False, "startingBubbleFirst": colours[0], "startingBubbleSecond": colours[-1],
        "arePlayerBubblesDefined": False, "fixedPlayerBubbles": [],
    }
    doc.update(extra)
    return doc


CLEAR = {"kind": "ClearAllBubbles"}

LEVELS = [
    # 1: three colours in wide bands; every shot finds a partner.
    level(1, [
        "R R R G G G G B B B B",
        " R R G G G B B B R R",
        "B B B R R R R G G G G",
        " B B R R R G G G B B",
        "G G G B B B B R R R R",
        " G _ . B B . _ R . .",
    ], ["Red", "Green", "Blue"], [CLEAR], 25, [1500, 3000, 4500], "backgrounds/kitchen_morning"),
    # 2: random colour classes, so every attempt paints the board anew.
    level(2, [
        "1 1 2 2 3 3 1 1 2 2 3",
        " 1 2 2 3 3 1 1 2 2 3",
        "3 3 1 1 2 2 3 3 1 1 2",
        " 3 1 1 2 2 3 3 1 1 2",
        "2 2 3 3 1 1 2 2 3 3 1",
        " 2 3 3 1 1 2 2 3 3 .",
        ". 2 . 3 . 1 . 2 . 3 .",
    ], ["Red", "Yellow", "Blue"], [CLEAR], 28, [1800, 3600, 5200], "backgrounds/kitchen_morning"),
    # 3: ice: covered bubbles survive one pop.
    level(3, [
        "Y Y Y P P Pi P P Y Y Y",
        " Y Yi P P R R P P Yi Y",
        "R R R Ri R G R Ri R R R",
        " G G G Pi G G Pi G G G",
        "Y Y P P G Gi G P P Y Y",
        " Yi Y P G G G G P Y Yi",
        ". Y . P . G . P . Y .",
    ], ["Yellow", "Purple", "Red", "Green"], [CLEAR], 30, [2200, 4200, 6000], "backgrounds/pantry"),
    # 4: recipes hang below coloured shelves; cut them loose to collect.
    level(4, [
        "R R G G B B B G G R R",
        " R G G B $ B G G R R",
        "B B R R G G G R R B B",
        " B R $ G G G G $ R B",
        "G G B B R R R B B G G",
        " G B B R R R R B B G",
        "R . G . B $ B . G . R",
        " . . . . . . . . . .",
    ], ["Red", "Green", "Blue"], [{"kind": "CollectObjects", "collectibleType": "Recipe", "Amount": 3}], 28,
        [2000, 4000, 6500], "backgrounds/pantry"),
    # 5: iron does not pop; webs hold what hangs from them.
    level(5, [
        "G G G I B B B I R R R",
        " G G I B B B I R R R",
        "B B Gw G G W R R Rw B B",
        " B I P P P P P P I B",
        "R R P P Gw G G P P G G",
        " R R P W G G W P G G",
        "I B B . G G G . R R I",
        " B B . . P P . . R R",
    ], ["Green", "Blue", "Red", "Purple"], [CLEAR], 32, [2500, 5000, 7500], "backgrounds/cellar"),
    # 6: the board descends; clouds hide colours until a shot lands beside them.
    level(6, [
        "R R Y Y B B B Y Y R R",
        " R Yc Y B B B B Y Yc R",
        "B B R R Yc Y Y R R B B",
        " Bc B R R Y Y R R Bc B",
        "Y Y B B R R R B B Y Y",
        " Y B Bc R Rc Rc R Bc B Y",
        "R R Y Y B B B Y Y R R",
        " R Y Y B Bc Bc B Y Y R",
        "B B R R Y Y Y R R B B",
        " B . R . Y . R . B .",
    ], ["Red", "Yellow", "Blue"], [{"kind": "Timer", "Speed": 4}], 60, [3000, 6000, 9000],
        "backgrounds/stove"),
    # 7: a bird trapped at the bottom; clear a path for it.
    level(7, [
        "P P G G G *B G G G P P",
        " P G G R R R R G G P",
        "R R P P R R R P P R R",
        " R P P G *F G P P R R",
        "G G R R G G G R R G G",
        " G R R P P P P R R G",
        "P P G G P P P G G P P",
        " P G G R R R R G G P",
        "R R P . . . . . P R R",
        " R . . . . . . . . R",
    ], ["Purple", "Green", "Red"], [{"kind": "BirdEscape"}], 35, [3000, 6000, 8500], "backgrounds/garden"),
    # 8: every special bubble, five colours.
    level(8, [
        "R R G G B *C Y Y P P R",
        " R G G B B Y Y P P R",
        "B B *H R R Y G G *D P P",
        " B R R Y Y G G P P B",
        "Y Y P P *T G R R B B Y",
        " Y P P G G R R B B Y",
        "G G Y Y R *B B P P G G",
        " G Y Y R R B B P P G",
        ". . *F . . G . . *B . .",
    ], ["Red", "Green", "Blue", "Yellow", "Purple"], [CLEAR], 34, [4000, 7500, 11000],
        "backgrounds/market"),
    # 9: chameleons change colour each turn; winged bubbles refuse to fall.
    level(9, [
        "G G B B Rh R R B B G G",
        " G B B R K R B B G G",
        "R R G Gf B B B Gf G R R",
        " R G G B 1h B G G R R",
        "B B R R G $ G R R B B",
        " B R R G G G G R R B",
        "G G B Bf R R R Bf B G G",
        " G B B R $ R B B G .",
        ". . G . . R . . G . .",
    ], ["Green", "Blue", "Red"], [{"kind": "CollectObjects", "collectibleType": "Recipe", "Amount": 2}, CLEAR],
        32, [3500, 7000, 10000], "backgrounds/market"),
    # 10: the whole kitchen at once.
    level(10, [
        "R R Gi G B *B B Y Yi P P",
        " R G Gc B B Y Y P Pc R",
        "I B B R Rw $ Yw Y P P I",
        " B R R Y Y Y Y P P B",
        "Y Y P P W 2 W G G B B",
        " Y P Pf G 3 3 Gf G B B",
        "G G Y Y R K R P P G G",
        " G Y Y R $ R P P G G",
        "P P G G *H R *D Y Y R R",
        " P G G R R R R Y Y R",
        "B B R R Y Yi Y R R P P",
        " . B . . *T . . P . .",
    ], ["Red", "Green", "Blue", "Yellow", "Purple"],
        [{"kind": "CollectObjects", "collectibleType": "Recipe", "Amount": 2}], 40, [5000, 9000, 13000],
        "backgrounds/banquet"),
]


def dump(doc):
    head = {k: v for k, v in doc.items() if k != "Tiles"}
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
    del head
    return "\n".join(lines) + "\n"


def main():
    out = os.path.join("assets", "levels")
    os.makedirs(out, exist_ok=True)
    for doc in LEVELS:
        with open(os.path.join(out, "level_%03d.json" % doc["Number"]), "w") as f:
            f.write(dump(doc))


if __name__ == "__main__":
    main()
