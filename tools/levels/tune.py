#!/usr/bin/env python3
"""Tunes levels with the headless level bot (no boosters) and keeps the
results in tools/levels/tuning.json, which make_levels.py reads.

For each level:
  1. The bot plays it over many seeds with shots to spare; the shots each won
     run needed give the level's shot count: the fewest with which the bot
     still wins the level's target share of its seeds (plan.target_win_rate,
     95 % on the first level down to 65 % on the last). Timer levels do not
     count shots: the fastest descent the bot survives that often is taken.
  2. The bot plays the level again as it will ship; the star scores sit at
     the 10th, 40th and 75th percentiles of its winning scores. A level that
     now wins too rarely gets two more shots and is played again.

  tools/levels/tune                 every level
  tools/levels/tune --levels 41-60  some
Then run tools/levels/make_levels.py to write the files.
"""
import argparse
import concurrent.futures
import csv
import json
import math
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import levels  # noqa: E402
import make_levels  # noqa: E402
import plan  # noqa: E402

ROOT = make_levels.ROOT
BOT = os.path.join(ROOT, "build", "bot", "bot_levels")
PROBE_BUBBLES = 120
TIMER_SPEEDS = [2, 3, 4, 5, 6, 8, 10, 12, 15, 18, 22, 26, 30, 35, 40]
TIMER_BUBBLES = 40
FLOOR = 0.55  # the level bot must win at least this share after tuning


class Workspace:
    """An asset folder for the bot: the game's assets with level files of our own."""

    def __init__(self):
        self.dir = tempfile.mkdtemp(prefix="qm-tune-")
        for name in os.listdir(os.path.join(ROOT, "assets")):
            if name != "levels":
                os.symlink(os.path.join(ROOT, "assets", name), os.path.join(self.dir, name))

    def level_dir(self, tag):
        d = os.path.join(self.dir, "set-" + tag)
        if not os.path.exists(d):
            os.makedirs(os.path.join(d, "levels"))
            for name in os.listdir(self.dir):
                if not name.startswith("set-"):
                    os.symlink(os.path.join(self.dir, name), os.path.join(d, name))
        return d

    def close(self):
        shutil.rmtree(self.dir, ignore_errors=True)


def play(asset_dir, first, last, seeds):
    """Runs of levels first … last: {level: [(won, shots, score)]}."""
    out = os.path.join(asset_dir, "runs-%d-%d.csv" % (first, last))
    env = dict(os.environ, QM_ASSET_DIR=asset_dir, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy", QM_HEADLESS="1")
    subprocess.run([BOT, "--first", str(first), "--last", str(last), "--seeds", str(seeds), "--no-boosters",
                    "--runs", out], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    runs = {}
    with open(out) as f:
        for row in csv.DictReader(f):
            won = row["won"] == "1" and row["stuck"] == "0"
            runs.setdefault(int(row["level"]), []).append((won, int(row["shots"]), int(row["score"])))
    return runs


def write(asset_dir, spec, tuned):
    doc, _ = levels.build(spec, tuned)
    with open(os.path.join(asset_dir, "levels", "level_%03d.json" % spec["n"]), "w") as f:
        f.write(levels.dump(doc))


def nice(v):
    """Two significant figures, at least 100."""
    v = max(int(v), 100)
    p = 10 ** (len(str(v)) - 2)
    return int(round(v / p) * p)


def percentile(values, q):
    s = sorted(values)
    return s[min(len(s) - 1, max(0, int(math.floor(q * (len(s) - 1) + 0.5))))]


def stars_from(scores):
    a, b, c = (nice(percentile(scores, q)) for q in (0.10, 0.40, 0.75))
    b = max(b, a + max(100, a // 10))
    c = max(c, b + max(100, b // 10))
    return [a, b, c]


def probe(ws, spec, seeds):
    """Plays a board with shots to spare: (tuned values, how far off bounds it is, note)."""
    n = spec["n"]
    need = math.ceil(plan.target_win_rate(n) * seeds)
    d = ws.level_dir("%d-%d" % (n, spec["variant"]))
    if spec["kind"] == "timer":
        cap = plan.timer_speed_cap(n)
        fastest = None
        for s in [x for x in TIMER_SPEEDS if x < cap] + [cap]:
            write(d, spec, {"bubbles": TIMER_BUBBLES, "speed": s})
            if sum(w for w, _, _ in play(d, n, n, seeds)[n]) >= need:
                fastest = s
            else:
                break
        if fastest is None:
            return {"bubbles": TIMER_BUBBLES, "speed": TIMER_SPEEDS[0]}, 100, "too hard at the slowest descent"
        return {"bubbles": TIMER_BUBBLES, "speed": fastest}, cap - fastest, ""
    write(d, spec, {"bubbles": PROBE_BUBBLES})
    shots = sorted(s for w, s, _ in play(d, n, n, seeds)[n] if w)
    if len(shots) < need:
        return {"bubbles": PROBE_BUBBLES}, 1000 - len(shots), "won %d of %d runs with %d shots" % (
            len(shots), seeds, PROBE_BUBBLES)
    lo, hi = (round(x) for x in plan.shot_bounds(n, spec["kind"]))
    median = shots[len(shots) // 2]
    off = max(lo - median, median - hi, 0)
    return {"bubbles": shots[need - 1] + 1}, off, "median %d shots, wanted %d to %d" % (median, lo, hi) if off else ""


def tune_level(ws, n, seeds):
    need = math.ceil(plan.target_win_rate(n) * seeds)
    best = None
    for v in range(plan.variants(n)):
        spec = plan.spec(n, v)
        try:
            tuned, off, note = probe(ws, spec, seeds)
        except ValueError as e:  # a variant whose things do not fit on its board
            continue
        if best is None or off < best[1]:
            best = (spec, off, tuned, note)
        if off == 0:
            break
    spec, _, tuned, note = best
    d = ws.level_dir("%d-%d" % (n, spec["variant"]))
    for _ in range(6):
        write(d, spec, tuned)
        runs = play(d, n, n, seeds)[n]
        wins = [score for w, _, score in runs if w]
        if len(wins) >= max(math.ceil(FLOOR * seeds), need - 2) or spec["kind"] == "timer":
            break
        tuned["bubbles"] += 2
    shots = sorted(s for w, s, _ in runs if w)
    tuned["stars"] = stars_from(wins) if wins else [1000, 2000, 3000]
    if spec["variant"]:
        tuned["variant"] = spec["variant"]
    tuned["bot"] = {"seeds": seeds, "wins": len(wins), "target": plan.target_win_rate(n),
                    "median_shots": shots[len(shots) // 2] if shots else 0}
    if note:
        tuned["bot"]["note"] = note
    return n, tuned


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--levels", default="1-%d" % plan.LEVEL_COUNT)
    ap.add_argument("--seeds", type=int, default=24)
    ap.add_argument("--jobs", type=int, default=4)
    args = ap.parse_args()
    lo, _, hi = args.levels.partition("-")
    wanted = range(int(lo), int(hi or lo) + 1)
    numbers = list(wanted)
    if not os.path.exists(BOT):
        sys.exit("tune: build the bot first (tools/bot-levels builds it into build/bot)")
    tuning = make_levels.load_tuning()
    ws = Workspace()
    try:
        with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
            for n, tuned in pool.map(lambda n: tune_level(ws, n, args.seeds), numbers):
                tuning[str(n)] = tuned
                b = tuned["bot"]
                print("level %3d: %s%d, variant %d, won %d/%d (target %.0f%%), median %d shots, stars %s %s" % (
                    n, "speed " if "speed" in tuned else "bubbles ", tuned.get("speed", tuned["bubbles"]),
                    tuned.get("variant", 0), b["wins"], b["seeds"], 100 * b["target"], b["median_shots"],
                    tuned["stars"], b.get("note", "")), flush=True)
                with open(make_levels.TUNING, "w") as f:
                    json.dump(dict(sorted(tuning.items(), key=lambda kv: int(kv[0]))), f, indent=1)
                    f.write("\n")
    finally:
        ws.close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
