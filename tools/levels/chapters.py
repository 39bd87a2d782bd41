"""Chapter records: pins along the background's path, the chest bar and its chests.

The pins stand where chapter_backgrounds::paint (foundation/art/ChapterBackgrounds.cpp)
draws the road; path_x and pin_anchors are its pathX and pinAnchors, line for
line, and a test of the game holds the records to the painter.
"""
import math

import plan

ASPECT = 4.121
CHEST_ANCHOR = (0.5, 0.83)
FIRST_PIN_Y, LAST_PIN_Y = 0.045, 0.765
SCENE_COUNT = 11
AMPLITUDE = [0.27, 0.29, 0.25, 0.28, 0.30, 0.26, 0.28, 0.29, 0.26, 0.30, 0.25]
WIGGLE = [0.0, 0.25, 0.0, -0.25, 0.25, 0.0, 0.25, 0.0, -0.25, 0.25, 0.0]


def scene_of(chapter):
    return (max(chapter, 1) - 1) % SCENE_COUNT


def turns(chapter):
    pins = 10 if chapter <= 1 else 15 if chapter <= 3 else 20
    base = 1.25 if pins == 10 else 1.75 if pins == 15 else 2.25
    return base + WIGGLE[scene_of(chapter)]


def path_x(chapter, y):
    side = 1.0 if scene_of(chapter) % 2 == 0 else -1.0
    return 0.5 + side * AMPLITUDE[scene_of(chapter)] * math.sin(2 * math.pi * turns(chapter) * (CHEST_ANCHOR[1] - y))


def pin_anchors(chapter, count):
    steps = 2000
    length = [0.0]
    prev = (path_x(chapter, FIRST_PIN_Y), FIRST_PIN_Y * ASPECT)
    for i in range(1, steps + 1):
        y = FIRST_PIN_Y + (LAST_PIN_Y - FIRST_PIN_Y) * i / steps
        at = (path_x(chapter, y), y * ASPECT)
        length.append(length[-1] + math.dist(prev, at))
        prev = at
    out, k = [], 0
    for pin in range(count):
        want = 0.0 if count == 1 else length[-1] * pin / (count - 1)
        while k + 1 < len(length) and length[k + 1] < want:
            k += 1
        t = 0.0
        if k + 1 < len(length):
            t = min(max((want - length[k]) / max(length[k + 1] - length[k], 1e-9), 0.0), 1.0)
        y = FIRST_PIN_Y + (LAST_PIN_Y - FIRST_PIN_Y) * (k + t) / steps
        out.append([round(path_x(chapter, y), 4), round(y, 4)])
    return out


# ---- chests ---------------------------------------------------------------------------------

NONE, RECIPE, BOOSTER, UNLIMITED_LIVES, PIGGY_COINS, COINS = range(6)
IN_GAME, PRE_GAME, RANDOM = 1, 2, 3
COLOR_BOMB, RAINBOW, HORIZONTAL_BOMB, TAP_AND_BLAST, BEAM, HOOK = range(6)
EXTRA_BUBBLES, SUPER_SWAP, CHARGE_FILL = range(3)
WOODEN, SILVER, GOLDEN = range(3)


def reward(kind, quantity, booster=0, igb=0, pgb=0):
    return {"rewardType": kind, "boosterType": booster, "igbBooster": igb, "pgbBooster": pgb,
            "quantity": quantity, "recipeName": ""}


def igb(which, quantity=1):
    return reward(BOOSTER, quantity, IN_GAME, igb=which)


def pgb(which, quantity=1):
    return reward(BOOSTER, quantity, PRE_GAME, pgb=which)


def random_booster(quantity=1):
    return reward(BOOSTER, quantity, RANDOM)


# The two boosters of the wooden chests of the shipped chapters. A wooden
# chest opens once its chapter is played through, so each gives boosters the
# player has met by then (chapter 1's colour bomb comes three levels early);
# a pre-game booster is never given before its lesson, which shows only while
# it is locked.
WOODEN_BOOSTERS = {
    1: [pgb(EXTRA_BUBBLES), igb(COLOR_BOMB)],
    2: [igb(RAINBOW), pgb(SUPER_SWAP)],
    3: [igb(BEAM), pgb(CHARGE_FILL)],
    4: [igb(HOOK), igb(TAP_AND_BLAST)],
    5: [igb(HORIZONTAL_BOMB, 2), pgb(EXTRA_BUBBLES, 2)],
}


def stars_required(chapter):
    """Wooden, silver and golden. Chapter 1's first two open with one pass of its
    ten levels (a won level earns at least one star), so the chest lesson after
    level 10 opens the silver chest and draws the first recipe."""
    levels = plan.CHAPTER_SIZES[chapter - 1]
    if chapter == 1:
        return 4, 10, 24
    return round(levels * 0.6), round(levels * 1.6), round(levels * 2.6)


def chests(chapter):
    wooden, silver, golden = stars_required(chapter)
    k = chapter - 1
    wood = WOODEN_BOOSTERS.get(chapter, [random_booster()]) + [reward(COINS, 100 + 25 * k)]
    return {
        "AnchorLocation": list(CHEST_ANCHOR),
        # Silver and golden chests draw one recipe each (noRecipeChance false);
        # wooden chests never draw one.
        "woodenChest": {"type": WOODEN, "starsRequired": wooden, "rewards": wood, "noRecipeChance": False},
        "silverChest": {"type": SILVER, "starsRequired": silver,
                        "rewards": [reward(COINS, 200 + 50 * k), reward(UNLIMITED_LIVES, 30 if chapter <= 5 else 60)],
                        "noRecipeChance": False},
        "goldenChest": {"type": GOLDEN, "starsRequired": golden,
                        "rewards": [reward(COINS, 400 + 100 * k), reward(PIGGY_COINS, 10 + 2 * k),
                                    random_booster(1 if chapter <= 5 else 2)],
                        "noRecipeChance": False},
    }


def record(chapter):
    start = plan.first_level(chapter)
    count = plan.CHAPTER_SIZES[chapter - 1]
    return {
        "chapterNumber": chapter,
        "spriteBG": "chapter%d_%s" % (chapter, plan.SCENES[chapter - 1]),
        "startLevel": start,
        "rewardChestData": chests(chapter),
        "pinTransforms": pin_anchors(chapter, count),
        "levels": list(range(start, start + count)),
    }
