#!/usr/bin/env python3
"""Writes the level files (assets/levels/level_NNN.json) and the chapter records
(assets/chapters/chapter_N.json) from the plan of all levels.

  tools/levels/make_levels.py            write every file
  tools/levels/make_levels.py --check    fail when a file differs from what the tool makes
  tools/levels/make_levels.py --show 41  print the boards of levels (41, or 41-60) as text

The shot counts, timer speeds and star scores come from the level bot
(tools/levels/tune, kept in tools/levels/tuning.json): run it after changing
a level's board. Run from anywhere.
"""
import argparse
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import chapters  # noqa: E402
import levels  # noqa: E402
import plan  # noqa: E402

ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
TUNING = os.path.join(HERE, "tuning.json")


def load_tuning():
    if not os.path.exists(TUNING):
        return {}
    with open(TUNING) as f:
        return json.load(f)


def chosen_variants(tuning):
    return {int(n): t.get("variant", 0) for n, t in tuning.items()}


def first_appearances(boards_by_level, docs):
    """Level where each mechanic of FIRST first shows."""
    seen = {}

    def mark(name, n):
        seen.setdefault(name, n)

    for n in sorted(docs):
        doc, b = docs[n], boards_by_level[n]
        kinds = {g["kind"] for g in doc["Goals"]}
        if "CollectObjects" in kinds:
            mark("collect", n)
        if doc["Goals"][0]["kind"] == "BirdEscape":
            mark("bird", n)
        if doc["Goals"][0]["kind"] == "Timer":
            mark("timer", n)
        for r, c in b.each():
            t = b.get(r, c)
            if t is None:
                continue
            if t[0].isdigit():
                mark("random", n)
            if t == "I":
                mark("iron", n)
            if t == "W":
                mark("webcell", n)
            if t == "K" or "h" in t[1:]:
                mark("cham" if t == "K" else "chamflag", n)
            if t.startswith("*"):
                mark(t[1], n)
            mods = t[2:] if t.startswith("*") else t[1:]
            for m, name in (("i", "ice"), ("c", "cloud"), ("w", "web"), ("f", "wings")):
                if m in mods:
                    mark(name, n)
    return seen


def chapter_text(rec):
    """The record with short lists on one line."""
    def enc(v, indent):
        pad = "  " * indent
        if isinstance(v, dict):
            inner = [pad + "  " + json.dumps(k) + ": " + enc(x, indent + 1) for k, x in v.items()]
            return "{\n" + ",\n".join(inner) + "\n" + pad + "}"
        if isinstance(v, list) and v and all(isinstance(x, dict) for x in v):
            return "[\n" + ",\n".join(pad + "  " + json.dumps(x) for x in v) + "\n" + pad + "]"
        if isinstance(v, list) and v and all(isinstance(x, list) for x in v):
            return "[\n" + ",\n".join(pad + "  " + json.dumps(x) for x in v) + "\n" + pad + "]"
        return json.dumps(v)
    return enc(rec, 0) + "\n"


def make_all():
    """Every file the tool writes: path → text; also the boards, for --show."""
    tuning = load_tuning()
    files, boards_by_level, docs = {}, {}, {}
    for spec in plan.all_specs(chosen_variants(tuning)):
        n = spec["n"]
        doc, b = levels.build(spec, tuning.get(str(n)))
        docs[n], boards_by_level[n] = doc, b
        files[os.path.join("assets", "levels", "level_%03d.json" % n)] = levels.dump(doc)
    for c in range(1, len(plan.CHAPTER_SIZES) + 1):
        files[os.path.join("assets", "chapters", "chapter_%d.json" % c)] = chapter_text(chapters.record(c))
    seen = first_appearances(boards_by_level, docs)
    for name, level in plan.FIRST.items():
        if seen.get(name) != level:
            raise SystemExit("make_levels: %s first shows on level %s, planned for %d" % (name, seen.get(name), level))
    return files, boards_by_level


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--check", action="store_true")
    ap.add_argument("--show", metavar="L[-M]")
    args = ap.parse_args()
    files, boards_by_level = make_all()
    if args.show:
        lo, _, hi = args.show.partition("-")
        specs = {s["n"]: s for s in plan.all_specs(chosen_variants(load_tuning()))}
        for n in range(int(lo), int(hi or lo) + 1):
            s = specs[n]
            print("level %d (chapter %d): %s, %s colours, %s, %s  %s" % (
                n, s["chapter"], s["kind"], levels.colour_letters(s), s["shape"][0], s["pattern"][0], s.get("note", "")))
            print("\n".join("  " + line for line in boards_by_level[n].lines()))
        return 0
    if args.check:
        stale = []
        for rel, text in sorted(files.items()):
            path = os.path.join(ROOT, rel)
            if not os.path.exists(path) or open(path).read() != text:
                stale.append(rel)
        for d in ("levels", "chapters"):
            for name in sorted(os.listdir(os.path.join(ROOT, "assets", d))):
                if os.path.join("assets", d, name) not in files:
                    stale.append(os.path.join("assets", d, name) + " (not made by the tool)")
        if stale:
            print("make_levels: files differ from what tools/levels/make_levels.py makes:")
            for s in stale:
                print("  " + s)
            return 1
        print("make_levels: %d files as the tool makes them" % len(files))
        return 0
    for rel, text in files.items():
        path = os.path.join(ROOT, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as f:
            f.write(text)
    print("make_levels: wrote %d files" % len(files))
    return 0


if __name__ == "__main__":
    sys.exit(main())
