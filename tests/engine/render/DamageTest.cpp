/*
 * Checks how two frames' draw lists are compared to find the screen areas that need redrawing.
 * Quads are turned into lists that are sorted and sealed, then the old and new list are diffed
 * into a set of rectangles or a full redraw. The helpers judge the result by what it must cover
 * and what it must leave alone, so the exact split into rectangles stays free. The last test
 * checks that a reused list gives the same items and the same diff as a new one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Damage.h"
#include "engine/render/Texture.h"

using namespace engine;

namespace {

const Vec2 kScreen{1000, 1000};

/// One quad drawn by a named source.
struct Quad {
  int source;  // 0: no source
  RectF at;
  Color color = Color::white();
  SortKey key{};
  const Texture* tex = nullptr;
};

// Builds a finished frame: quads are added first, then sorted, then sealed, and the diffs here
// take lists in that state.
DrawList listOf(const std::vector<Quad>& quads) {
  DrawList l;
  for (const Quad& q : quads) {
    // The source serves as an identity, so small made-up addresses do: source 1 becomes 16 and
    // source 2 becomes 32. They point to no object and must not be dereferenced.
    l.setSource(q.source ? reinterpret_cast<const void*>(static_cast<std::uintptr_t>(q.source * 16)) : nullptr);
    const RectF& r = q.at;
    Vertex c[4] = {{{r.x, r.y}, q.color, {0, 0}},
                   {{r.x + r.w, r.y}, q.color, {1, 0}},
                   {{r.x + r.w, r.y + r.h}, q.color, {1, 1}},
                   {{r.x, r.y + r.h}, q.color, {0, 1}}};
    l.addQuad(q.key, q.tex, c);
  }
  l.sort();
  l.seal();
  return l;
}

// One rectangle has to contain all of r. Two that cover it between them do not count.
bool covers(const std::vector<RectF>& rects, RectF r) {
  for (const RectF& d : rects)
    if (d.x <= r.x && d.y <= r.y && d.x + d.w >= r.x + r.w && d.y + d.h >= r.y + r.h) return true;
  return false;
}

// The comparisons are strict, so rectangles that merely share an edge do not touch.
bool touches(const std::vector<RectF>& rects, RectF r) {
  for (const RectF& d : rects)
    if (d.x < r.x + r.w && r.x < d.x + d.w && d.y < r.y + r.h && r.y < d.y + d.h) return true;
  return false;
}

const RectF kA{100, 100, 50, 50}, kB{400, 400, 50, 50}, kFar{800, 800, 40, 40};

struct Case {
  std::string name;
  std::vector<Quad> before, after;
  std::vector<RectF> mustCover;     // each lies inside one damage rectangle
  std::vector<RectF> mustNotTouch;  // untouched by any damage rectangle
  // When set, the whole screen is to be redrawn and the two rectangle lists above stay empty.
  bool full = false;
};

TEST(Damage, ChangedItemsDamageTheirOldAndNewBounds) {
  const Color red(1, 0, 0);
  const RectF moved{130, 110, 50, 50};
  // In the row with changed drawing order nothing moves, but the key of source 1 goes from 0 to 2
  // and passes source 2, which overlaps it. In the last row the old and new bounds together span
  // 910x900 of a 1000x1000 screen, about 82%, which is enough for a full redraw.
  const std::vector<Case> cases = {
      {"nothing changed", {{1, kA}, {2, kFar}}, {{1, kA}, {2, kFar}}, {}, {kA, kFar}},
      {"moved", {{1, kA}, {2, kFar}}, {{1, moved}, {2, kFar}}, {kA, moved}, {kFar}},
      {"appeared", {{2, kFar}}, {{1, kB}, {2, kFar}}, {kB}, {kFar}},
      {"vanished", {{1, kB}, {2, kFar}}, {{2, kFar}}, {kB}, {kFar}},
      {"recoloured in place", {{1, kA}, {2, kFar}}, {{1, kA, red}, {2, kFar}}, {kA}, {kFar}},
      {"drawn above what it was under",
       {{1, kA, Color::white(), {0, 0}}, {2, moved, Color::white(), {0, 1}}, {3, kFar}},
       {{1, kA, Color::white(), {0, 2}}, {2, moved, Color::white(), {0, 1}}, {3, kFar}},
       {kA},
       {kFar}},
      {"sourceless twins matched by content", {{0, kA}, {0, kA}, {2, kFar}}, {{0, kA}, {2, kFar}}, {kA}, {kFar}},
      {"most of the screen", {{1, {0, 0, 900, 900}}}, {{1, {10, 0, 900, 900}}}, {}, {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Damage d = diffFrames(listOf(c.before), listOf(c.after), kScreen);
    EXPECT_EQ(d.full, c.full);
    for (const RectF& r : c.mustCover) EXPECT_TRUE(covers(d.rects, r)) << r.x << "," << r.y;
    for (const RectF& r : c.mustNotTouch) EXPECT_FALSE(touches(d.rects, r)) << r.x << "," << r.y;
    // A row that names nothing to cover and is not full must give no damage at all, not just
    // damage elsewhere.
    if (c.mustCover.empty() && !c.full) {
      EXPECT_TRUE(d.none());
    }
  }
}

TEST(Damage, TextureOrClipChangesCount) {
  // Same size and same place, so the texture pointer is what sets the two frames apart. These
  // owners keep the textures alive while the quads hold raw pointers.
  auto t1 = std::make_shared<Texture>(Image(2, 2), "one");
  auto t2 = std::make_shared<Texture>(Image(2, 2), "two");
  Damage d = diffFrames(listOf({{1, kA, Color::white(), {}, t1.get()}}),
                        listOf({{1, kA, Color::white(), {}, t2.get()}}), kScreen);
  EXPECT_TRUE(covers(d.rects, kA)) << "same place, other picture";

  DrawList before = listOf({{1, kA}});
  // Built by hand because listOf passes no clip. The address 16 is the one listOf gives source 1,
  // so both frames draw from the same source.
  DrawList after;
  after.setSource(reinterpret_cast<const void*>(std::uintptr_t{16}));
  Vertex c[4] = {{{kA.x, kA.y}, {}, {}},
                 {{kA.x + kA.w, kA.y}, {}, {}},
                 {{kA.x + kA.w, kA.y + kA.h}, {}, {}},
                 {{kA.x, kA.y + kA.h}, {}, {}}};
  after.addQuad({}, nullptr, c, RectI{100, 100, 20, 20});
  after.sort();
  after.seal();
  d = diffFrames(before, after, kScreen);
  // The clip leaves 20x20 of the 50x50 quad, and the part that disappears has to be redrawn too.
  EXPECT_TRUE(covers(d.rects, kA)) << "a clip that hides part of it: its old bounds redraw";
}

TEST(Damage, DamageStaysOnTheScreen) {
  // The quad reaches from -40 to 40 and then from -30 to 50, so the damage has to be cut at zero.
  Damage d = diffFrames(listOf({{1, {-40, -40, 80, 80}}}), listOf({{1, {-30, -40, 80, 80}}}), kScreen);
  ASSERT_FALSE(d.rects.empty());
  for (const RectF& r : d.rects) {
    EXPECT_GE(r.x, 0);
    EXPECT_GE(r.y, 0);
  }
  // Both positions end left of and above the screen, at -40 or -30 in x and -40 in y.
  EXPECT_TRUE(diffFrames(listOf({{1, {-90, -90, 50, 50}}}), listOf({{1, {-80, -90, 50, 50}}}), kScreen).none())
      << "changes off the screen show nothing";
}

TEST(Damage, MergedRectanglesDoNotOverlapAndKeepFarOnesApart) {
  // The fourth rectangle overlaps neither of the first two, as it only shares an edge with the
  // second. It does overlap their union, which reaches x = 15, so merging has to go on after a
  // rectangle has grown.
  std::vector<RectF> merged =
      mergeRects({{0, 0, 10, 10}, {5, 5, 10, 10}, {300, 300, 10, 10}, {14, 0, 5, 5}, {0, 0, 0, 0}});
  ASSERT_EQ(merged.size(), 2u) << "the three near ones become one, the far one stays, the empty one goes";
  for (std::size_t i = 0; i < merged.size(); ++i)
    for (std::size_t j = i + 1; j < merged.size(); ++j) EXPECT_FALSE(touches({merged[i]}, merged[j]));
  EXPECT_TRUE(covers(merged, {0, 0, 19, 15}));
  EXPECT_TRUE(covers(merged, {300, 300, 10, 10}));
  // The near group spans 19x15 = 285 and the far one adds 100. An overlap would be counted twice
  // and raise the sum.
  EXPECT_FLOAT_EQ(totalArea(merged), 19 * 15 + 100);
}

}  // namespace

namespace {

// The list keeps its items' storage between frames: a refilled list holds
// exactly what a fresh one does, and so seals and diffs the same.
TEST(DrawList, ARefilledListHoldsWhatAFreshOneHolds) {
  auto fill = [](DrawList& l, int round) {
    l.setSource(reinterpret_cast<const void*>(std::uintptr_t{16}));
    // Rounds 0, 1 and 2 add 5, 3 and 1 quads, while the triangle vertices below grow from 3 to 6
    // to 9. Leftover items or leftover vertices from an earlier round would therefore show up.
    for (int i = 0; i < 5 - 2 * round; ++i) {
      const float x = static_cast<float>(10 * i + round);
      Vertex c[4] = {{{x, 0}, Color::white(), {0, 0}},
                     {{x + 5, 0}, Color::white(), {1, 0}},
                     {{x + 5, 5}, Color::white(), {1, 1}},
                     {{x, 5}, Color::white(), {0, 1}}};
      l.addQuad({0, i}, nullptr, c);
    }
    l.setSource(nullptr);
    std::vector<Vertex> tris(static_cast<std::size_t>(3 * (round + 1)),
                             Vertex{{static_cast<float>(round), 2}, Color(1, 0, 0, 1), {0, 0}});
    l.copyTriangles({1, 0}, nullptr, tris);
    l.sort();
    l.seal();
  };
  DrawList reused;
  for (int round = 0; round < 3; ++round) {
    // Clearing has to come before each refill, or the previous round's items would stay in the
    // list.
    reused.clear();
    fill(reused, round);
    DrawList fresh;
    fill(fresh, round);
    ASSERT_EQ(reused.items().size(), fresh.items().size()) << "round " << round;
    for (std::size_t i = 0; i < fresh.items().size(); ++i) {
      const DrawItem &a = reused.items()[i], &b = fresh.items()[i];
      EXPECT_EQ(a.vertices.size(), b.vertices.size()) << "round " << round << " item " << i;
      // The hash and bounds are compared as well as the vertex count, so old contents in a list of
      // the right length are noticed.
      EXPECT_EQ(a.hash, b.hash) << "round " << round << " item " << i;
      EXPECT_EQ(a.bounds, b.bounds) << "round " << round << " item " << i;
      EXPECT_EQ(a.source, b.source);
      EXPECT_EQ(a.part, b.part);
      EXPECT_EQ(a.key, b.key);
    }
    EXPECT_TRUE(diffFrames(fresh, reused, kScreen).none()) << "round " << round;
  }
}

}  // namespace
