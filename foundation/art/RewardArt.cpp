// The reward sprites: shared pieces, then one painter per sprite, then the
// table of names.
#include "foundation/art/RewardArt.h"

#include <cmath>
#include <string>

#include "engine/art/Painter.h"

using namespace engine;
using namespace engine::art;

namespace reward_art {

namespace {

using namespace shape;
using art_catalogue::Made;

const Color kWhite = Color::white();
const Color kInk = Color::hex(0x3A2A4A);
const Color kGold = Color::hex(0xF6B92B);
const Color kGoldDark = Color::hex(0xC07A12);
const Color kCream = Color::hex(0xFFF3DC);
const Color kPink = Color::hex(0xF59AB8);
const Color kLight = Color::hex(0xFFE98A);

constexpr float kPi = 3.14159265f;

/// A gold coin seen face on.
void coin(Painter& p, Vec2 c, float r) {
  // The discs must go from large to small, since each covers the middle of the one before: at
  // radius 24 the outer rim stays in view for 5.28 pixels (0.22 r) and the groove for 2.88 (0.12
  // r).
  p.shadow(circle(c, r), {0, r * 0.08f}, r * 0.16f, 0.3f);
  p.fill(circle(c, r), paint::linear(c - Vec2{0, r}, lighten(kGold, 0.35f), c + Vec2{0, r}, kGoldDark));
  p.fill(circle(c, r * 0.78f), paint::linear(c - Vec2{0, r}, kGoldDark, c + Vec2{0, r}, lighten(kGold, 0.3f)));
  p.fill(circle(c, r * 0.66f), paint::linear(c - Vec2{0, r}, lighten(kGold, 0.25f), c + Vec2{0, r}, kGold));
  p.fill(box(c, {r * 0.12f, r * 0.38f}, r * 0.06f), kGoldDark, 1, 0.8f);
  p.fill(ellipse(c + Vec2{-r * 0.35f, -r * 0.4f}, {r * 0.3f, r * 0.14f}, -30), kWhite, 1.5f, 0.55f);
}

/// A gold coin seen at an angle (a heap's coin).
void coinFlat(Painter& p, Vec2 c, float r, float degrees = 0) {
  // The coin's edge is the same ellipse moved down by 0.16 r and painted first; the face then
  // leaves a crescent of it in view, 4.16 pixels deep for the heap's radius of 26.
  p.fill(ellipse(c + Vec2{0, r * 0.16f}, {r, r * 0.42f}, degrees), kGoldDark);
  p.fill(ellipse(c, {r, r * 0.42f}, degrees),
         paint::linear(c - Vec2{0, r * 0.4f}, lighten(kGold, 0.35f), c + Vec2{0, r * 0.4f}, kGold));
  p.fill(ellipse(c, {r * 0.66f, r * 0.26f}, degrees), kGoldDark, 1, 0.35f);
}

/// A four-pointed glint.
void sparkle(Painter& p, Vec2 c, float r, float opacity = 1) {
  p.fill(star(c, r, r * 0.22f, 4), kWhite, 1.5f, opacity);
  p.fill(circle(c, r * 0.25f), kLight, r * 0.4f, opacity * 0.8f);
}

// ---- piggy bank ---------------------------------------------------------------------

/// The pig, its body centred at `c` with half-width `w`.
void pig(Painter& p, Vec2 c, float w) {
  // The parts are laid out in units of a hundredth of `w`, and `at` turns them into canvas pixels.
  // With `w` 110 the snout's right edge, 128 units out, falls at 150 + 128 * 1.1 = 290.8 on a
  // canvas 320 wide; check such extremes before enlarging the pig.
  const float k = w / 100;
  auto at = [&](float x, float y) { return c + Vec2{x * k, y * k}; };
  Shape body = ellipse(at(0, 0), {100 * k, 76 * k});
  Shape legs = unite(unite(box(at(-52, 70), {16 * k, 22 * k}, 7 * k), box(at(-16, 74), {16 * k, 20 * k}, 7 * k)),
                     unite(box(at(24, 74), {16 * k, 20 * k}, 7 * k), box(at(58, 70), {16 * k, 22 * k}, 7 * k)));
  Shape earBack = polygon({at(28, -60), at(50, -104), at(70, -52)});
  Shape earFront = polygon({at(48, -58), at(78, -100), at(92, -40)});
  Shape snout = ellipse(at(104, 8), {24 * k, 28 * k});
  Shape tail = polyline({at(-98, -8), at(-118, -22), at(-112, -40), at(-100, -30)}, 5 * k);
  // Needed for the outline: because the parts are united before they are inflated, the dark line
  // follows the outer silhouette and does not cut between body, legs and ears. It is painted
  // before the parts, which cover all but its outer 4 units.
  Shape whole = unite(unite(unite(body, legs), unite(earBack, earFront)), unite(snout, tail));
  p.fill(ellipse(at(0, 94), {110 * k, 14 * k}), Color::black(), 10 * k, 0.25f);
  p.fill(inflate(whole, 4 * k), darken(kPink, 0.5f));
  p.fill(earBack, darken(kPink, 0.2f));
  p.fill(unite(unite(body, legs), unite(earFront, snout)),
         paint::radial(at(-30, -40), 190 * k, lighten(kPink, 0.35f), kPink, darken(kPink, 0.28f)));
  p.fill(tail, darken(kPink, 0.15f));
  p.fill(polygon({at(56, -56), at(76, -88), at(84, -46)}), Color::hex(0xE86E98), 2, 0.8f);
  p.fill(snout, paint::radial(at(98, 0), 34 * k, lighten(kPink, 0.15f), darken(kPink, 0.12f)));
  for (float y : {-2.f, 18.f}) p.fill(ellipse(at(108, y), {5 * k, 7 * k}), darken(kPink, 0.55f));
  p.fill(ellipse(at(62, -22), {9 * k, 11 * k}), kInk);
  p.fill(circle(at(65, -26), 3 * k), kWhite);
  p.fill(ellipse(at(74, 20), {14 * k, 8 * k}), Color::hex(0xFF7FA5), 6 * k, 0.6f);  // cheek
  p.fill(box(at(-10, -66), {30 * k, 6 * k}, 3 * k), darken(kPink, 0.6f));           // the coin slot
  p.fill(ellipse(at(-44, -38), {26 * k, 13 * k}, -25), kWhite, 3 * k, 0.5f);
}

Made piggyNormal() {
  Painter p(320, 256);
  pig(p, {150, 128}, 110);
  return {p.toImage(), 100};
}

Made piggyFull() {
  Painter p(320, 288);
  p.fill(circle({160, 150}, 140), kLight, 60, 0.55f);
  // The slot drawn by pig() lands at {139.6, 79.4} here (150 - 10 * 1.04, 148 - 66 * 1.04), which
  // is why the falling coin is centred at x 140 and ends at y 68, just above it. Move the pig and
  // that coin together.
  pig(p, {150, 148}, 104);
  // A coin going in, and the heap in front.
  coin(p, {140, 44}, 24);
  // Later coins cover earlier ones, so the list runs from the bottom row up: six coins, then five,
  // four and one on top. Sorting it by x would break the stacking.
  const Vec2 heap[] = {{62, 252},  {96, 258},  {132, 262}, {170, 262}, {206, 258}, {242, 252}, {80, 238},  {116, 244},
                       {152, 246}, {190, 244}, {226, 238}, {100, 226}, {136, 230}, {172, 230}, {208, 226}, {154, 216}};
  for (Vec2 c : heap) coinFlat(p, c, 26);
  coin(p, {272, 226}, 26);
  coin(p, {46, 214}, 22);
  sparkle(p, {70, 70}, 18);
  sparkle(p, {262, 96}, 14);
  sparkle(p, {228, 40}, 10, 0.8f);
  return {p.toImage(), 100};
}

Made coinPlate(Color top, Color bottom, Color rim) {
  Painter p(160, 72);
  RectF r{4, 4, 152, 64};
  p.shadow(roundRect(r, 32), {0, 3}, 6, 0.3f);
  p.fill(roundRect(r, 32), rim);
  p.fill(roundRect({8, 8, 144, 56}, 28), paint::linear({0, 8}, top, {0, 64}, bottom));
  p.fill(roundRect({20, 12, 120, 16}, 8), kWhite, 3, 0.3f);
  // The last value is the slice border, given by the painters whose sprites are 9-sliced. Twice 34
  // leaves 4 of the 72 pixels of height to stretch, so the border has to stay under 36.
  return {p.toImage(), 100, {0.5f, 0.5f}, 34};
}

// ---- bars and marks -----------------------------------------------------------------

Made rewardBar() {
  Painter p(160, 56);
  RectF r{2, 2, 156, 52};
  p.fill(roundRect(r, 26), Color::hex(0x6B3A1E));
  p.fill(roundRect({7, 7, 146, 42}, 21), paint::linear({0, 7}, Color::hex(0x3D2214), {0, 49}, Color::hex(0x5C341D)));
  return {p.toImage(), 100, {0.5f, 0.5f}, 27};
}

Made rewardBarFill() {
  Painter p(256, 42);
  RectF r{2, 2, 252, 38};
  p.fill(roundRect(r, 19), paint::linear({0, 2}, Color::hex(0xB8F05A), {0, 40}, Color::hex(0x3E9E1F)));
  p.fill(roundRect({10, 6, 236, 10}, 5), kWhite, 2, 0.45f);
  for (float x = 24; x < 250; x += 36) p.fill(segment({x, 36}, {x + 14, 4}, 5), kWhite, 2, 0.12f);
  return {p.toImage(), 100};
}

Made tierMarker() {
  Painter p(96, 96);
  p.shadow(circle({48, 48}, 40), {0, 3}, 6, 0.35f);
  p.fill(circle({48, 48}, 42), Color::hex(0x6B3A1E));
  p.fill(circle({48, 48}, 36), paint::radial({40, 36}, 50, kWhite, Color::hex(0xF2F2F2), Color::hex(0xCFCFCF)));
  return {p.toImage(), 100};
}

Made tickBadge() {
  Painter p(64, 64);
  p.shadow(circle({32, 32}, 26), {0, 2}, 4, 0.35f);
  p.fill(circle({32, 32}, 28), Color::hex(0x1F7A1F));
  p.fill(circle({32, 32}, 24), paint::linear({0, 8}, Color::hex(0x7BE05A), {0, 56}, Color::hex(0x2E9B2A)));
  p.fill(polyline({{19, 33}, {28, 42}, {45, 22}}, 4.5f), kWhite);
  return {p.toImage(), 100};
}

// ---- chests -------------------------------------------------------------------------

struct ChestLook {
  Color body;
  Color trim;
  Color gem;
};

// `tier` follows the order of kChestNames, 0 to 3, so the two have to change together. The default
// serves tier 3 and also any number out of range. dailyChest borrows the look of tier 2.
ChestLook chestLook(int tier) {
  switch (tier) {
    case 0: return {Color::hex(0xA0612F), Color::hex(0x6E7480), Color::hex(0x3A3F4A)};
    case 1: return {Color::hex(0x7E94B4), Color::hex(0xE3EAF3), Color::hex(0x4FA8E8)};
    case 2: return {Color::hex(0xD9382F), Color::hex(0xF6C33B), Color::hex(0x38C96B)};
    default: return {Color::hex(0x6A4BC9), Color::hex(0xEAF2FF), Color::hex(0x4FE3F0)};
  }
}

// `top` and `bottom` are canvas heights, not offsets within a shape. Parts filled with the same
// Paint are therefore shaded as one piece of metal, light above and dark below, wherever each part
// lies.
Paint metalPaint(Color trim, float top, float bottom) {
  return paint::linear({0, top}, lighten(trim, 0.4f), {0, bottom}, darken(trim, 0.35f));
}

/// Wood grain or panel lines across a part.
void planks(Painter& p, Color body, float x0, float x1, std::initializer_list<float> ys) {
  for (float y : ys) p.fill(box({(x0 + x1) / 2, y}, {(x1 - x0) / 2, 1.5f}, 1), darken(body, 0.45f), 1, 0.55f);
}

Made chestBase(int tier) {
  const ChestLook c = chestLook(tier);
  Painter p(256, 256);
  // The body fills x 28 to 228 and y 128 to 228. lidShape() has the same x range and reaches down
  // to y 140, so on the shared canvas the closed lid overlaps the body by 12 pixels and hides the
  // dark opening at y 126 to 134. Move the two together.
  const RectF body{28, 128, 200, 100};
  p.fill(ellipse({128, 232}, {108, 14}), Color::black(), 10, 0.3f);
  p.fill(inflate(roundRect(body, 14), 3), darken(c.body, 0.55f));
  p.fill(roundRect(body, 14), paint::linear({0, 128}, lighten(c.body, 0.1f), {0, 228}, darken(c.body, 0.35f)));
  planks(p, c.body, 34, 222, {160.f, 194.f});
  // The dark opening behind the lid's edge.
  p.fill(box({128, 130}, {98, 4}, 2), darken(c.body, 0.6f));
  const Paint metal = metalPaint(c.trim, 128, 228);
  for (float x : {58.f, 198.f}) p.fill(box({x, 178}, {11, 50}, 4), metal);
  p.fill(box({128, 222}, {100, 6}, 4), metal);
  for (float x : {58.f, 198.f})
    for (float y : {150.f, 206.f}) p.fill(circle({x, y}, 3), darken(c.trim, 0.55f));
  // The lock plate.
  p.fill(box({128, 160}, {22, 26}, 7), metal);
  p.fill(box({128, 160}, {22, 26}, 7), darken(c.trim, 0.5f), 1, 0.0f);
  p.fill(circle({128, 156}, 6), darken(c.trim, 0.7f));
  p.fill(box({128, 166}, {2.5f, 7}, 1), darken(c.trim, 0.7f));
  return {p.toImage(), 100};
}

// The first piece is rounded at all four corners; the second, a low strip with a radius of 6,
// fills in the bottom two. dailyChest builds its smaller lid the same way.
Shape lidShape() { return unite(roundRect({28, 56, 200, 84}, 44), roundRect({28, 100, 200, 40}, 6)); }

Made chestLid(int tier) {
  const ChestLook c = chestLook(tier);
  Painter p(256, 256);
  Shape lid = lidShape();
  p.shadow(lid, {0, 4}, 8, 0.3f);
  p.fill(inflate(lid, 3), darken(c.body, 0.55f));
  p.fill(lid, paint::linear({0, 56}, lighten(c.body, 0.3f), {0, 140}, darken(c.body, 0.12f)));
  planks(p, c.body, 40, 216, {86.f, 110.f});
  const Paint metal = metalPaint(c.trim, 56, 140);
  // The straps run from y 54 to 142, past the lid's 56 to 140, and are cut back to the lid's own
  // curve. Inflating by -1 keeps them a pixel inside its edge, so the outline stays unbroken.
  for (float x : {58.f, 198.f}) p.fill(intersect(box({x, 98}, {11, 44}, 4), inflate(lid, -1)), metal);
  p.fill(box({128, 132}, {100, 7}, 4), metal);
  // The hasp over the lock, with a gem.
  p.fill(box({128, 142}, {14, 16}, 6), metal);
  p.fill(circle({128, 100}, 13), metal);
  p.fill(circle({128, 100}, 8), paint::radial({125, 96}, 12, lighten(c.gem, 0.5f), c.gem, darken(c.gem, 0.3f)));
  p.fill(ellipse({70, 70}, {30, 8}, -8), kWhite, 4, 0.35f);
  return {p.toImage(), 100};
}

Made chestLidOpen(int tier) {
  const ChestLook c = chestLook(tier);
  Painter p(256, 256);
  // Light from inside.
  p.fill(ellipse({128, 104}, {120, 70}), kLight, 36, 0.6f);
  for (int i = 0; i < 9; ++i) {
    // Nine rays fan from left to right between 0.1 pi and 0.9 pi; dividing by 8 puts the last one
    // exactly on the far end. As y grows downwards, the minus signs below point them up: `i` = 4
    // gives the direction {0, -1}.
    const float a = kPi * (0.1f + 0.8f * static_cast<float>(i) / 8.f);
    const Vec2 dir{-std::cos(a), -std::sin(a)};
    // The tip lies 128 pixels out and then 18 to the side. The middle ray ends at {110, 2}, so a
    // longer one would run off the canvas.
    p.fill(polygon({{128 - 10, 130}, {128 + 10, 130}, Vec2{128, 130} + dir * 128 + Vec2{dir.y, -dir.x} * 18}), kLight,
           6, 0.35f);
  }
  // The open lid, seen from inside, tilted back.
  Shape lid = polygon({{34, 100}, {222, 100}, {206, 22}, {50, 22}});
  Shape rounded = inflate(lid, 6);
  p.fill(inflate(rounded, 3), darken(c.body, 0.55f));
  p.fill(rounded, paint::linear({0, 16}, darken(c.body, 0.35f), {0, 106}, darken(c.body, 0.1f)));
  planks(p, c.body, 52, 204, {48.f, 74.f});
  p.fill(box({128, 100}, {100, 7}, 4), metalPaint(c.trim, 92, 108));
  // The opening, full of light.
  p.fill(ellipse({128, 126}, {96, 12}), Color::hex(0xFFF6C8), 4, 0.95f);
  sparkle(p, {92, 118}, 12);
  sparkle(p, {170, 112}, 9, 0.9f);
  return {p.toImage(), 100};
}

// ---- daily bonus ----------------------------------------------------------------------

Made dailyChest(bool claimable) {
  Painter p(192, 192);
  // The waiting chest differs from the claimable one in its colours, the glow and the final mark;
  // the shapes in between are shared, so an edit to them changes both sprites.
  const ChestLook c =
      claimable ? chestLook(2) : ChestLook{Color::hex(0x8A8F99), Color::hex(0xC9CED6), Color::hex(0x9AA0AA)};
  if (claimable) p.fill(circle({96, 104}, 84), kLight, 36, 0.55f);
  const RectF body{30, 96, 132, 70};
  p.fill(ellipse({96, 170}, {70, 10}), Color::black(), 8, 0.3f);
  p.fill(inflate(roundRect(body, 10), 2.5f), darken(c.body, 0.55f));
  p.fill(roundRect(body, 10), paint::linear({0, 96}, c.body, {0, 166}, darken(c.body, 0.35f)));
  Shape lid = unite(roundRect({30, 52, 132, 56}, 30), roundRect({30, 80, 132, 28}, 4));
  p.fill(inflate(lid, 2.5f), darken(c.body, 0.55f));
  p.fill(lid, paint::linear({0, 52}, lighten(c.body, 0.3f), {0, 108}, darken(c.body, 0.1f)));
  const Paint metal = metalPaint(c.trim, 52, 166);
  p.fill(box({96, 104}, {66, 5}, 3), metal);
  // The ribbon and its bow.
  const Color ribbon = claimable ? Color::hex(0x3A86E8) : Color::hex(0x6D7380);
  p.fill(box({96, 110}, {12, 58}, 2), ribbon);
  p.fill(unite(ellipse({74, 44}, {24, 14}, 20), ellipse({118, 44}, {24, 14}, -20)), darken(ribbon, 0.1f));
  p.fill(circle({96, 50}, 11), lighten(ribbon, 0.15f));
  p.fill(ellipse({64, 70}, {18, 6}, -8), kWhite, 3, 0.35f);
  if (!claimable) {
    // A small clock: the next one is on its way.
    p.fill(circle({146, 146}, 28), Color::hex(0x2B3150));
    p.fill(circle({146, 146}, 22), kCream);
    p.fill(unite(segment({146, 146}, {146, 130}, 3), segment({146, 146}, {158, 152}, 3)), kInk);
  } else {
    sparkle(p, {36, 46}, 14);
    sparkle(p, {162, 70}, 10);
  }
  return {p.toImage(), 100};
}

Made streakRibbon() {
  Painter p(200, 72);
  Shape band = polygon({{4, 14}, {196, 14}, {184, 36}, {196, 58}, {4, 58}, {16, 36}});
  p.shadow(band, {0, 3}, 5, 0.3f);
  p.fill(inflate(band, 2), Color::hex(0x1F4FA8));
  p.fill(band, paint::linear({0, 14}, Color::hex(0x5AA2FF), {0, 58}, Color::hex(0x2D6FDB)));
  p.fill(box({100, 22}, {80, 3}, 2), kWhite, 2, 0.3f);
  // The border of 30 takes in both notches, whose points lie at x 16 and 184 (the right-hand
  // border starts at 170), so stretching the ribbon's middle leaves them undistorted.
  return {p.toImage(), 100, {0.5f, 0.5f}, 30};
}

// ---- cards ----------------------------------------------------------------------------

Made rewardCard() {
  Painter p(160, 200);
  RectF r{6, 6, 148, 188};
  p.shadow(roundRect(r, 22), {0, 5}, 10, 0.4f);
  p.fill(roundRect(r, 22), paint::linear({0, 6}, lighten(kGold, 0.3f), {0, 194}, kGoldDark));
  p.fill(roundRect({14, 14, 132, 172}, 16), paint::linear({0, 14}, Color::hex(0xFFFBF1), {0, 186}, kCream));
  p.fill(roundRect({14, 14, 132, 40}, 16), Color::hex(0x8E3FD1));
  // The band above has rounded lower corners; this square strip over its last 14 pixels (y 40 to
  // 54) fills them in, leaving the top corners round to match the card's face.
  p.fill(roundRect({14, 40, 132, 14}, 0), Color::hex(0x8E3FD1));
  p.fill(roundRect({22, 18, 116, 12}, 6), kWhite, 2, 0.25f);
  // A border of 56 holds the whole purple band, which ends at y 54, so the band keeps its height
  // when the card's middle is stretched.
  return {p.toImage(), 100, {0.5f, 0.5f}, 56};
}

Made cardRays() {
  Painter p(256, 256);
  const Vec2 c{128, 128};
  p.fill(circle(c, 96), kLight, 40, 0.6f);
  for (int i = 0; i < 12; ++i) {
    const float a = 2 * kPi * static_cast<float>(i) / 12.f;
    const Vec2 d{std::cos(a), std::sin(a)};
    const Vec2 n{-d.y, d.x};
    // A wedge is 22 pixels to either side at a distance of 124, about 20 degrees in all against a
    // spacing of 30, which leaves gaps of about 10. The fade ends in kLight at zero alpha, so the
    // hue holds out to the tip.
    p.fill(polygon({c, c + d * 124 + n * 22, c + d * 124 - n * 22}), paint::radial(c, 124, kLight, kLight.withAlpha(0)),
           3, 0.5f);
  }
  return {p.toImage(), 100};
}

Made unlimitedBelt() {
  Painter p(220, 64);
  Shape band = polygon({{2, 8}, {218, 8}, {206, 32}, {218, 56}, {2, 56}, {14, 32}});
  p.fill(inflate(band, 2), Color::hex(0xA2470F));
  p.fill(band, paint::linear({0, 8}, Color::hex(0xFFB347), {0, 56}, Color::hex(0xE8731C)));
  p.fill(box({110, 16}, {90, 3}, 2), kWhite, 2, 0.35f);
  return {p.toImage(), 100};
}

// ---- hints ----------------------------------------------------------------------------

Made handTap() {
  Painter p(128, 128);
  const Color skin = Color::hex(0xFFD2B0);
  Shape finger = box({40, 42}, {11, 30}, 11, -35);
  Shape palm = box({74, 86}, {30, 30}, 16, -35);
  Shape knuckles = unite(unite(circle({74, 56}, 12), circle({90, 66}, 12)), circle({100, 82}, 11));
  Shape cuff = box({104, 116}, {24, 10}, 4, -35);
  Shape hand = unite(unite(finger, palm), knuckles);
  p.shadow(hand, {3, 5}, 6, 0.35f);
  p.fill(inflate(hand, 3), Color::hex(0x8A5238));
  p.fill(hand, paint::linear({20, 20}, lighten(skin, 0.25f), {110, 110}, darken(skin, 0.12f)));
  p.fill(inflate(cuff, 2), Color::hex(0x1F4FA8));
  p.fill(cuff, Color::hex(0x3A86E8));
  p.fill(ellipse({32, 28}, {5, 7}, -35), kWhite, 2, 0.6f);
  // {0.2, 0.15} of the 128-pixel canvas is {25.6, 19.2}, close to the finger's tip, whereas the
  // 9-sliced sprites give the middle here. Moving the finger means moving this point.
  return {p.toImage(), 100, {0.2f, 0.15f}};
}

Made touchRing() {
  Painter p(96, 96);
  p.fill(ring({48, 48}, 34, 6), kWhite, 6, 0.8f);
  p.fill(circle({48, 48}, 18), kWhite, 10, 0.5f);
  return {p.toImage(), 100};
}

Made lightBurst() {
  Painter p(256, 256);
  p.fill(circle({128, 128}, 110), paint::radial({128, 128}, 120, kWhite, kLight, kLight.withAlpha(0)), 2);
  return {p.toImage(), 100};
}

}  // namespace

const std::vector<art_catalogue::Entry>& entries() {
  // Built once, on the first call, and kept until the program ends, so the returned reference
  // stays valid. The entries name painters, not images: filling the table paints nothing.
  static const std::vector<art_catalogue::Entry> table = [] {
    std::vector<art_catalogue::Entry> t;
    // The size repeats the one the painter gives its Painter; nothing here ties the two together,
    // so change both.
    t.push_back({"piggy_normal", piggyNormal, {320, 256}});
    t.push_back({"piggy_full", piggyFull, {320, 288}});
    t.push_back({"piggy_coins_bg",
                 [] { return coinPlate(Color::hex(0xFFB8D0), Color::hex(0xE8709A), Color::hex(0x9E3A60)); },
                 {160, 72}});
    t.push_back({"piggy_coins_bg_full",
                 [] { return coinPlate(lighten(kGold, 0.35f), kGoldDark, Color::hex(0x8A4E08)); },
                 {160, 72}});
    t.push_back({"reward_bar", rewardBar, {160, 56}});
    t.push_back({"reward_bar_fill", rewardBarFill, {256, 42}});
    t.push_back({"tier_marker", tierMarker, {96, 96}});
    t.push_back({"tick_badge", tickBadge, {64, 64}});
    for (int tier = 0; tier < 4; ++tier) {
      // The number links the name to the look: tier 3 yields "chest_platinum_base" and reaches
      // chestLook(3). `tier` is captured by value because the loop variable is gone once the table
      // is built.
      const std::string name = std::string("chest_") + kChestNames[tier];
      t.push_back({name + "_base", [tier] { return chestBase(tier); }, {256, 256}});
      t.push_back({name + "_lid", [tier] { return chestLid(tier); }, {256, 256}});
      t.push_back({name + "_lid_open", [tier] { return chestLidOpen(tier); }, {256, 256}});
    }
    t.push_back({"daily_chest", [] { return dailyChest(true); }, {192, 192}});
    t.push_back({"daily_chest_off", [] { return dailyChest(false); }, {192, 192}});
    t.push_back({"streak_ribbon", streakRibbon, {200, 72}});
    t.push_back({"reward_card", rewardCard, {160, 200}});
    t.push_back({"card_rays", cardRays, {256, 256}});
    t.push_back({"unlimited_belt", unlimitedBelt, {220, 64}});
    t.push_back({"hand_tap", handTap});
    t.push_back({"touch_ring", touchRing, {96, 96}});
    t.push_back({"light_burst", lightBurst, {256, 256}});
    return t;
  }();
  return table;
}

}  // namespace reward_art
