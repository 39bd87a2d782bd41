// The sprites painted in code: shared pieces, then one painter per sprite,
// then the table of names.
#include "foundation/art/ArtCatalogue.h"

#include <cmath>
#include <functional>

#include "engine/art/Painter.h"
#include "foundation/art/GameArt.h"
#include "foundation/art/RewardArt.h"

using namespace engine;
using namespace engine::art;

namespace {

using namespace shape;

// ---- palette -------------------------------------------------------------------
const Color kRed = Color::hex(0xE8413C);
const Color kGreen = Color::hex(0x4CC33B);
const Color kBlue = Color::hex(0x2F8FEA);
const Color kPurple = Color::hex(0x9A4DDB);
const Color kYellow = Color::hex(0xF7C62F);
// Pairs by index with kColorNames below. entries() builds both the bubble_ and chameleon_ sprites
// from the same i, so index 3 gives "bubble_purple" painted in kPurple. Reordering one array
// without the other puts the wrong colour under a name.
const Color kBubbleColors[5] = {kRed, kGreen, kBlue, kPurple, kYellow};
const char* kColorNames[5] = {"red", "green", "blue", "purple", "yellow"};

const Color kWhite = Color::white();
const Color kInk = Color::hex(0x3A2A4A);  // outlines
const Color kGold = Color::hex(0xF6B92B);
const Color kGoldDark = Color::hex(0xC07A12);
const Color kCream = Color::hex(0xFFF3DC);
const Color kWood = Color::hex(0xA0612F);
const Color kSteel = Color::hex(0x9AA6B8);

// Half of the 128-pixel canvas that the bubble painters open. Pieces that use kCentre or kR are
// drawn in the wrong place on a canvas of another size.
constexpr float kC = 64;  // bubble canvas centre
const Vec2 kCentre{kC, kC};
// Leaves 7 pixels between the bubble's edge and the canvas border (64 - 57), which the shadow has
// to share.
constexpr float kR = 57;  // bubble radius

using art_catalogue::Made;

// ---- shared pieces -----------------------------------------------------------------

/// A glossy sphere: soft shadow, shaded body, rim, bounce light, highlight.
void sphere(Painter& p, Color base, Vec2 c = kCentre, float r = kR, bool withShadow = true) {
  // Painted first so that the body covers all of it but the part that sticks out below.
  if (withShadow) p.shadow(circle(c, r - 1), {0, 3}, 6, 0.35f);
  // The gradient is centred up and to the left, so the sphere looks lit from there. The far rim
  // lies about 1.50 r from that centre (1 plus the offset's length of 0.497), just inside the 1.55
  // r reach, so the lower right comes close to the darkest colour without a flat dark patch.
  p.fill(circle(c, r),
         paint::radial(c + Vec2{-r * 0.32f, -r * 0.38f}, r * 1.55f, lighten(base, 0.45f), base, darken(base, 0.42f)));
  p.fill(ring(c, r - 1.5f, 1.5f), darken(base, 0.45f), 1, 0.55f);
  // Bounce light along the bottom.
  p.fill(intersect(ring(c, r - 7, 4.5f), halfPlane(c + Vec2{0, r * 0.25f}, {0, 1})), lighten(base, 0.5f), 5, 0.45f);
  // Highlight: a tilted ellipse fading downwards, plus a glint.
  Vec2 h = c + Vec2{-r * 0.3f, -r * 0.45f};
  p.fill(ellipse(h, {r * 0.36f, r * 0.2f}, 35),
         paint::linear(h - Vec2{0, r * 0.2f}, kWhite.withAlpha(0.95f), h + Vec2{0, r * 0.22f}, kWhite.withAlpha(0.15f)),
         2);
  p.fill(circle(c + Vec2{r * 0.45f, -r * 0.38f}, r * 0.07f), kWhite, 1.5f, 0.7f);
}

/// A sphere with the inside content drawn by `inner`, clipped to nothing.
Made bubbleWith(Color base, const std::function<void(Painter&)>& inner = {}) {
  // This canvas size is also the one the table's entries take for granted when they give no size
  // of their own.
  Painter p(128, 128);
  sphere(p, base);
  // An empty function tests false, which is how the plain bubbles get no content; calling it
  // unchecked would throw std::bad_function_call. The content goes on after sphere(), so it also
  // covers the highlight.
  if (inner) inner(p);
  return {p.toImage(), GameArt::kBubblePixelsPerUnit};
}

// Works in fixed canvas coordinates: the ring has radius 55 about (64, 64), so it runs from y 9 to
// y 119 and the gradient from 10 to 118 spans it. Callers need a 128 by 128 canvas and should call
// this last if the rim is to lie over their content.
void goldRing(Painter& p) {
  p.fill(ring(kCentre, kR - 2, 4), paint::linear({0, 10}, lighten(kGold, 0.4f), {0, 118}, kGoldDark));
  p.fill(ring(kCentre, kR - 2, 4.5f), kInk, 1, 0.0f);
}

/// Double-headed horizontal arrow.
Shape horizontalArrow(Vec2 c, float halfLen, float thick) {
  // The bar stops inside the heads so that no gap shows. With halfLen 40 and thick 11 the head is
  // 26.4 long: the bar ends 24.16 from the centre while the head's base sits at 13.6, an overlap
  // of about 10.6 pixels. halfLen must stay above 1.44 times thick, or the bar's half width is no
  // longer positive.
  float head = thick * 2.4f;
  Shape bar = box(c, {halfLen - head * 0.6f, thick * 0.5f}, thick * 0.3f);
  Shape left = polygon(
      {{c.x - halfLen, c.y}, {c.x - halfLen + head, c.y - head * 0.8f}, {c.x - halfLen + head, c.y + head * 0.8f}});
  Shape right = polygon(
      {{c.x + halfLen, c.y}, {c.x + halfLen - head, c.y - head * 0.8f}, {c.x + halfLen - head, c.y + head * 0.8f}});
  return unite(bar, unite(left, right));
}

Shape upArrow(Vec2 c, float halfLen, float thick) {
  // y grows downwards, so the tip is at c.y - halfLen. The shaft's centre is moved down by the
  // same amount its half height shrinks, which keeps its lower end at c.y + halfLen. For halfLen
  // 38 and thick 13 the shaft covers -15.1 to 38 and the tip -38 to -6.5, so the two overlap.
  float head = thick * 2.2f;
  Shape shaft = box({c.x, c.y + head * 0.4f}, {thick * 0.5f, halfLen - head * 0.4f}, thick * 0.3f);
  Shape tip = polygon(
      {{c.x, c.y - halfLen}, {c.x + head, c.y - halfLen + head * 1.1f}, {c.x - head, c.y - halfLen + head * 1.1f}});
  return unite(shaft, tip);
}

/// White glyph with a soft dark outline so it reads on any colour.
void glyph(Painter& p, const Shape& s, Color c = kWhite) {
  // The dark shape is 3 pixels larger on every side and has to come first; painted second it would
  // hide the glyph. Parts joined with unite() before the call share one outline, while separate
  // calls outline each part over what is already there.
  p.fill(inflate(s, 3), kInk, 3, 0.45f);
  p.fill(s, c);
}

// Positions scale with r, but the cap, the fuse's thickness and the spark have fixed pixel sizes,
// so a much smaller bomb would get an oversized fuse.
void bombBody(Painter& p, Color base, Vec2 c, float r) {
  sphere(p, base, c, r);
  // Fuse cap and fuse.
  p.fill(box({c.x + r * 0.35f, c.y - r * 0.86f}, {9, 7}, 3, 35),
         paint::linear({0, c.y - r}, kSteel, {0, c.y - r * 0.7f}, darken(kSteel, 0.4f)));
  p.fill(
      polyline(
          {{c.x + r * 0.42f, c.y - r * 0.95f}, {c.x + r * 0.55f, c.y - r * 1.12f}, {c.x + r * 0.78f, c.y - r * 1.18f}},
          2.6f),
      Color::hex(0x8A5A2B));
  // For the centre (62, 70) and radius 48 used by special_bomb this is about (101.4, 12.4). The
  // spark's disc of radius 11 then reaches up to y 1.4, so a larger radius or a higher centre
  // would push it off the canvas.
  Vec2 spark{c.x + r * 0.82f, c.y - r * 1.2f};
  p.fill(circle(spark, 11), Color::hex(0xFFD23F), 10, 0.6f);
  p.fill(star(spark, 10, 4, 6), Color::hex(0xFFB020));
  p.fill(star(spark, 5.5f, 2.5f, 6, 30), Color::hex(0xFFF6C0));
}

// ---- bubbles, specials, blockers, boosters ----------------------------------------

Made colorBomb() {
  Painter p(128, 128);
  p.shadow(circle(kCentre, kR - 1), {0, 3}, 6, 0.35f);
  // Here the colour is a function called with a position, because neither a linear nor a radial
  // gradient can follow an angle.
  p.fill(circle(kCentre, kR), [](Vec2 q) {
    Vec2 d = q - kCentre;
    // The hue is the angle around the centre plus 3.2 degrees per pixel outwards, which bends the
    // colour sectors by about 182 degrees at the rim. atan2 jumps from 180 to -180 on the left
    // side, so the picture relies on hsv() giving the same colour for hues 360 apart.
    float ang = std::atan2(d.y, d.x) * math::kRadToDeg + d.length() * 3.2f;  // swirl
    // Brightness falls from 1 at the centre to 0.65 at the rim; the clamp holds it there for
    // positions beyond kR.
    float v = 1 - 0.35f * math::clamp01(d.length() / kR);
    return hsv(ang, 0.75f, v);
  });
  p.fill(ring(kCentre, kR - 1.5f, 1.5f), kInk, 1, 0.4f);
  p.fill(circle(kCentre, 17), paint::radial(kCentre - Vec2{4, 5}, 22, Color::hex(0x5A4A6A), Color::hex(0x1E1428)));
  p.fill(star(kCentre, 13, 5.5f, 5), kWhite, 1, 0.95f);
  // These numbers, with the ellipse below, are the highlight of sphere() rounded for radius 57:
  // 0.3 * 57 is 17.1 and 0.45 * 57 is 25.65. They don't follow kR, so a new bubble radius means
  // changing them by hand here and in boosterRainbow().
  Vec2 h = kCentre + Vec2{-17, -26};
  p.fill(ellipse(h, {20, 11}, 35),
         paint::linear(h - Vec2{0, 11}, kWhite.withAlpha(0.9f), h + Vec2{0, 12}, kWhite.withAlpha(0.1f)), 2);
  return {p.toImage(), GameArt::kBubblePixelsPerUnit};
}

Made tintBomb() {
  return bubbleWith(Color::hex(0xF4F1FA), [](Painter& p) {
    // Paint splash: drops in the five colours around a central blob.
    for (int i = 0; i < 5; ++i) {
      // Subtracting 90 puts the first drop at the top, as y grows downwards: i = 0 gives (64, 45).
      // Neighbouring centres are 2 * 25 * sin(36), or 29.4 pixels, apart, so drops of radius 11 do
      // not touch each other.
      float a = static_cast<float>(i * 72 - 90) * math::kDegToRad;
      Vec2 d{kC + std::cos(a) * 25, kC + 6 + std::sin(a) * 25};
      p.fill(circle(d, 11), kBubbleColors[i]);
      p.fill(circle(d + Vec2{-3, -3}, 3), kWhite, 1, 0.6f);
    }
    // Radius 14 plus the drops' 11 equals their distance of 25, so the blob just meets each drop.
    // A larger blob would cover them, since it is painted after them.
    p.fill(circle({kC, kC + 6}, 14), paint::radial({kC - 4, kC + 2}, 18, lighten(kPurple, 0.5f), Color::hex(0xE0409A)));
    p.fill(circle({kC - 4, kC + 1}, 4), kWhite, 1, 0.7f);
  });
}

Made firecrackers() {
  return bubbleWith(Color::hex(0xFFE9B0), [](Painter& p) {
    const float angles[3] = {-22, 0, 22};
    for (int i = 0; i < 3; ++i) {
      // box() takes the angle while math::rotate() takes its negative, as gearShape() also does.
      // The two signs have to stay opposed for the bands and the fuse to follow the tilt of their
      // stick. The last term spreads the sticks: an angle of 22 moves one 19.8 pixels sideways.
      Vec2 c = kCentre + math::rotate({0, 8}, -angles[i]) * 1.f + Vec2{angles[i] * 0.9f, 4};
      Shape stick = box(c, {8, 25}, 3, angles[i]);
      // Drawn inside the loop, so the outline of a later stick cuts across the earlier one and the
      // three stay distinct where they overlap.
      p.fill(inflate(stick, 2), kInk, 2, 0.5f);
      p.fill(stick, paint::linear(c - Vec2{8, 0}, lighten(kRed, 0.25f), c + Vec2{8, 0}, darken(kRed, 0.3f)));
      for (float band : {-14.f, 14.f})
        p.fill(box(c + math::rotate({0, band}, -angles[i]), {8.5f, 2.5f}, 1, angles[i]), kGold);
      // The stick ends 25 from its centre and the outline adds 2, so the fuse starts at 27, right
      // at the outline's edge.
      Vec2 top = c + math::rotate({0, -27}, -angles[i]);
      p.fill(segment(top, top + math::rotate({0, -8}, -angles[i]), 1.6f), Color::hex(0x6B4A2B));
    }
    p.fill(star({kC + 20, kC - 32}, 8, 3, 5), Color::hex(0xFFB020));
  });
}

Made ironBubble() {
  Painter p(128, 128);
  Color steel = Color::hex(0x8E99A8);
  sphere(p, steel);
  p.fill(ring(kCentre, 44, 2.2f), darken(steel, 0.35f), 1, 0.6f);
  p.fill(box(kCentre, {31, 4}, 2), darken(steel, 0.3f), 1, 0.55f);
  p.fill(box(kCentre, {4, 31}, 2), darken(steel, 0.3f), 1, 0.55f);
  for (int i = 0; i < 4; ++i) {
    // Starting at 45 degrees puts the rivets in the four gaps between the arms of the cross; the
    // first is at about (87.3, 87.3), the lower right.
    float a = static_cast<float>(45 + i * 90) * math::kDegToRad;
    Vec2 r{kC + std::cos(a) * 33, kC + std::sin(a) * 33};
    // A darker, slightly larger disc 1.5 pixels lower, painted before the rivet so that just its
    // lower edge shows as a shadow.
    p.fill(circle(r + Vec2{0, 1.5f}, 5.5f), darken(steel, 0.55f), 2, 0.6f);
    p.fill(circle(r, 5), paint::radial(r - Vec2{2, 2}, 7, lighten(steel, 0.7f), darken(steel, 0.2f)));
  }
  return {p.toImage(), GameArt::kBubblePixelsPerUnit};
}

Made web() {
  Painter p(128, 128);
  Color silk = Color(0.97f, 0.97f, 1.f, 0.9f);
  // A start value for the unions below: a circle of radius 0 far off the canvas, which adds
  // nothing visible to the picture.
  Shape lines = circle({-100, -100}, 0);
  for (int i = 0; i < 8; ++i) {
    // The 10-degree turn must match the one in the ring loop below, or the corners of the rings no
    // longer fall on the spokes.
    float a = static_cast<float>(i * 45 + 10) * math::kDegToRad;
    lines = unite(lines, segment(kCentre, kCentre + Vec2{std::cos(a), std::sin(a)} * 58, 1.1f));
  }
  for (float r : {16.f, 31.f, 46.f}) {
    std::vector<Vec2> pts;
    // Runs to 8 inclusive so that the last corner, at 370 degrees, repeats the first at 10 and
    // closes the ring.
    for (int i = 0; i <= 8; ++i) {
      float a0 = static_cast<float>(i * 45 + 10) * math::kDegToRad;
      float a1 = static_cast<float>((i + 1) * 45 + 10) * math::kDegToRad;
      Vec2 p0 = kCentre + Vec2{std::cos(a0), std::sin(a0)} * r;
      Vec2 p1 = kCentre + Vec2{std::cos(a1), std::sin(a1)} * r;
      pts.push_back(p0);
      // Pulls the middle of each chord a tenth of the way to the centre. On the ring of radius 46
      // the middle of a chord lies 42.5 out and ends up at 38.2. The check skips the closing
      // corner, so a ring has 9 corners and 8 sagging points.
      if (i < 8) pts.push_back(kCentre + ((p0 + p1) * 0.5f - kCentre) * 0.9f);  // sag
    }
    lines = unite(lines, polyline(pts, 1.0f));
  }
  // All threads are one shape by now, so crossings get no extra outline and the translucent silk
  // is not laid twice where threads meet.
  p.fill(inflate(lines, 1.2f), kInk, 2, 0.35f);
  p.fill(lines, silk);
  return {p.toImage(), GameArt::kBubblePixelsPerUnit};
}

Made wings() {
  // Twice the width of a bubble's canvas at the same pixels per unit, so there is room for a wing
  // on either side of a bubble.
  Painter p(256, 128);
  for (float side : {-1.f, 1.f}) {
    // Goes from the back feather to the front one. f = 2 is the lowest and shortest (length 30,
    // root at y 80) and f = 0 the highest and longest (length 44, root at y 56), which is painted
    // over the others.
    for (float f : {2.f, 1.f, 0.f}) {
      // The outline of the longest feather already ends near x 255 on the 256-pixel canvas, so a
      // greater length would be cut off at the edge.
      float len = 44.f - f * 7, tilt = side * (18.f - f * 16);
      Vec2 root{128 + side * 48.f, 56.f + f * 12};
      Vec2 c = root + math::rotate({side * len * 0.8f, 0}, -tilt * 0.5f);
      Shape feather = ellipse(c, {len, 15.f - f * 2}, -tilt);
      p.fill(inflate(feather, 2.5f), Color::hex(0x8EA4C8), 2);
      p.fill(feather, paint::linear(c - Vec2{0, 14}, kWhite, c + Vec2{0, 14}, Color::hex(0xD4E2F6)));
      p.fill(ellipse(c + Vec2{0, -4}, {len * 0.6f, 3}, -tilt), kWhite, 2, 0.6f);
    }
  }
  return {p.toImage(), GameArt::kBubblePixelsPerUnit};
}

Made chameleon(Color base) {
  return bubbleWith(base, [base](Painter& p) {
    // Scales: a loose pattern of lighter spots.
    const Vec2 spots[] = {{40, 78}, {58, 92}, {78, 84}, {92, 66}, {46, 98}, {70, 104}, {88, 96}, {34, 62}};
    for (Vec2 s : spots) p.fill(circle(s, 5.5f), lighten(base, 0.35f), 1.5f, 0.55f);
    // Two turret eyes.
    for (float ex : {46.f, 82.f}) {
      Vec2 e{ex, 52};
      p.fill(circle(e, 14), darken(base, 0.25f));
      p.fill(circle(e, 10.5f), kWhite);
      p.fill(circle(e + Vec2{2, 1}, 5), Color::hex(0x1E1428));
      p.fill(circle(e + Vec2{0, -2}, 1.8f), kWhite);
    }
    // halfPlane() keeps the side its normal points to. With y growing downwards, {0, 1} keeps the
    // part of the ring below y 76, which leaves a smile; {0, -1} would keep the upper part.
    p.fill(intersect(ring({64, 70}, 18, 2), halfPlane({64, 76}, {0, 1})), darken(base, 0.5f));
  });
}

Made boosterColorBomb() {
  return bubbleWith(Color::hex(0x2C2440), [](Painter& p) {
    for (int i = 0; i < 5; ++i) {
      float a = static_cast<float>(i * 72 - 90) * math::kDegToRad;
      Vec2 d{kC + std::cos(a) * 26, kC + std::sin(a) * 26};
      p.fill(circle(d, 9), paint::radial(d - Vec2{3, 3}, 12, lighten(kBubbleColors[i], 0.5f), kBubbleColors[i]));
    }
    p.fill(star(kCentre, 12, 5, 5), kGold);
    goldRing(p);
  });
}

Made boosterRainbow() {
  Painter p(128, 128);
  p.shadow(circle(kCentre, kR - 1), {0, 3}, 6, 0.35f);
  p.fill(circle(kCentre, kR), [](Vec2 q) {
    // Maps the disc's height onto roughly 0 to 1. The hue stops at 300 rather than 360, so the
    // bands end in magenta and do not come back to red at the bottom.
    float t = (q.y - 8) / 112.f;
    Color c = hsv(t * 300, 0.7f, 1);
    // Darkens by up to a quarter with distance from a point up and to the left. The farthest rim
    // is 57 + 23.4 = 80.4 pixels away, so full darkening is reached just there.
    return darken(c, 0.25f * math::clamp01(Vec2::distance(q, kCentre + Vec2{-15, -18}) / 80));
  });
  Vec2 h = kCentre + Vec2{-17, -26};
  p.fill(ellipse(h, {20, 11}, 35),
         paint::linear(h - Vec2{0, 11}, kWhite.withAlpha(0.9f), h + Vec2{0, 12}, kWhite.withAlpha(0.1f)), 2);
  goldRing(p);
  return {p.toImage(), GameArt::kBubblePixelsPerUnit};
}

Made boosterHammer() {
  return bubbleWith(kBlue, [](Painter& p) {
    Shape handle = box({70, 70}, {5, 30}, 4, -35);
    Shape head = box({52, 46}, {24, 11}, 4, -35);
    // Outlining the union leaves no dark line where handle and head meet; the two are then filled
    // separately to keep their own materials.
    p.fill(inflate(unite(handle, head), 3), kInk, 2, 0.5f);
    p.fill(handle, paint::linear({60, 60}, lighten(kWood, 0.3f), {80, 80}, darken(kWood, 0.2f)));
    p.fill(head, paint::linear({40, 34}, lighten(kSteel, 0.5f), {64, 58}, darken(kSteel, 0.35f)));
    goldRing(p);
  });
}

Made boosterBeam() {
  return bubbleWith(kPurple, [](Painter& p) {
    p.fill(box(kCentre, {13, 48}, 10), Color::hex(0xFFF4B0), 12, 0.5f);
    p.fill(box(kCentre, {6, 46}, 6), paint::linear({kC - 6, 0}, Color::hex(0xFFE27A), {kC + 6, 0}, kWhite));
    p.fill(star({kC, 26}, 10, 4, 4), kWhite);
    goldRing(p);
  });
}

Made boosterHook() {
  return bubbleWith(Color::hex(0x24B3A8), [](Painter& p) {
    // The parts meet by their coordinates. The ring of radius 14 about (58, 72) crosses y 72 at x
    // 44 and x 72: the shaft comes down to the right end and the barb added next starts at the
    // left one. Moving the ring means moving both.
    Shape hook = unite(segment({72, 26}, {72, 72}, 5), intersect(ring({58, 72}, 14, 5), halfPlane({58, 72}, {0, 1})));
    hook = unite(hook, polygon({{44, 72}, {38, 58}, {50, 62}}));
    hook = unite(hook, ring({72, 22}, 6, 3));
    p.fill(inflate(hook, 3), kInk, 2, 0.5f);
    p.fill(hook, paint::linear({50, 20}, lighten(kSteel, 0.6f), {80, 90}, darken(kSteel, 0.3f)));
    goldRing(p);
  });
}

Made recipeBubble() {
  return bubbleWith(Color::hex(0xFFE3C4), [](Painter& p) {
    // Cupcake: fluted cup, swirl of frosting, cherry.
    Shape cup = polygon({{40, 70}, {88, 70}, {80, 100}, {48, 100}});
    p.fill(inflate(cup, 2.5f), kInk, 2, 0.45f);
    p.fill(cup, paint::linear({40, 0}, Color::hex(0x4FB6E8), {88, 0}, Color::hex(0x2A7FC0)));
    for (float x : {52.f, 60.f, 68.f, 76.f}) p.fill(segment({x, 72}, {x - 1, 98}, 1.2f), kWhite, 1, 0.4f);
    // The three ellipses overlap and together cover y 37 to 78. The lowest hangs over the cup's
    // top edge at y 70, which is why the frosting has to be painted after the cup.
    Shape frost = unite(ellipse({64, 68}, {28, 10}), unite(ellipse({64, 56}, {21, 10}), ellipse({64, 45}, {13, 8})));
    p.fill(inflate(frost, 2.5f), kInk, 2, 0.45f);
    p.fill(frost, paint::radial({56, 44}, 36, kWhite, Color::hex(0xFFB3CF), Color::hex(0xF07AA8)));
    // Reaches down to y 39, two pixels into the frosting, so the cherry sits on it without a gap.
    p.fill(circle({66, 32}, 7), paint::radial({63, 29}, 9, Color::hex(0xFF7A7A), Color::hex(0xC8102E)));
    p.fill(circle({64, 30}, 2), kWhite, 1, 0.8f);
  });
}

Made iceCover() {
  Painter p(128, 128);
  Color ice = Color::hex(0xBFEFFF);
  // Translucent, so what lies beneath still shows through. The radius is one more than a bubble's,
  // which also covers the bubble's rim.
  p.fill(circle(kCentre, kR + 1), paint::radial({44, 40}, 90, ice.withAlpha(0.45f), ice.withAlpha(0.6f)));
  // Facets.
  p.fill(polygon({{30, 40}, {56, 22}, {60, 50}}), kWhite, 1, 0.35f);
  p.fill(polygon({{74, 30}, {98, 46}, {80, 60}}), kWhite, 1, 0.25f);
  p.fill(polygon({{36, 80}, {60, 70}, {52, 102}}), kWhite, 1, 0.2f);
  p.fill(polyline({{40, 60}, {62, 64}, {78, 88}}, 1), kWhite, 1, 0.7f);
  p.fill(polyline({{62, 64}, {86, 58}}, 1), kWhite, 1, 0.6f);
  p.fill(ring(kCentre, kR - 1, 2.5f), kWhite, 1, 0.8f);
  p.fill(ring(kCentre, kR + 0.5f, 1), Color::hex(0x6FC3E8), 1, 0.9f);
  return {p.toImage(), GameArt::kBubblePixelsPerUnit};
}

Made cloudCover() {
  Painter p(128, 128);
  Shape cloud = circle({64, 58}, 30);
  // The list type is spelled out because a nested braced list has no type that the loop could
  // deduce.
  for (auto [c, r] : std::initializer_list<std::pair<Vec2, float>>{
           {{36, 70}, 24}, {{92, 70}, 24}, {{52, 86}, 24}, {{80, 88}, 22}, {{44, 44}, 20}, {{86, 46}, 20}})
    cloud = unite(cloud, circle(c, r));
  p.shadow(cloud, {0, 3}, 6, 0.2f);
  // Filled once as a union. The paint is slightly transparent, so filling the circles one by one
  // would leave denser patches where they overlap.
  p.fill(cloud, paint::linear({0, 24}, kWhite.withAlpha(0.92f), {0, 112}, Color::hex(0xD6DEEC, 0.9f)));
  p.fill(circle({50, 44}, 10), kWhite, 6, 0.7f);
  return {p.toImage(), GameArt::kBubblePixelsPerUnit};
}

// ---- characters -------------------------------------------------------------------

Made launcher() {
  Painter p(192, 256);
  Color copper = Color::hex(0xD07A3A);
  // Barrel pointing up.
  Shape barrel = polygon({{74, 30}, {118, 30}, {124, 170}, {68, 170}});
  p.shadow(barrel, {3, 4}, 8, 0.3f);
  p.fill(barrel, paint::linear({68, 0}, lighten(copper, 0.35f), {124, 0}, darken(copper, 0.4f)));
  p.fill(box({96, 32}, {28, 10}, 6), paint::linear({68, 0}, lighten(kGold, 0.3f), {124, 0}, kGoldDark));
  for (float y : {80.f, 130.f})
    p.fill(box({96, y}, {28, 5}, 3), paint::linear({68, 0}, lighten(kGold, 0.3f), {124, 0}, kGoldDark));
  p.fill(box({84, 100}, {4, 60}, 4), kWhite, 4, 0.25f);
  // Base drum.
  Vec2 hub{96, 180};
  p.shadow(circle(hub, 58), {0, 6}, 12, 0.35f);
  p.fill(ellipse({96, 214}, {86, 30}), paint::linear({0, 190}, Color::hex(0x6E4A2E), {0, 244}, Color::hex(0x3F2A1C)));
  // Painted after the barrel: the drum covers y 130 to 230 and so hides the barrel's lower end at
  // y 170.
  p.fill(circle(hub, 50), paint::radial(hub - Vec2{16, 18}, 80, lighten(kBlue, 0.4f), kBlue, darken(kBlue, 0.45f)));
  p.fill(ring(hub, 48, 4), paint::linear({0, 130}, lighten(kGold, 0.4f), {0, 230}, kGoldDark));
  p.fill(circle(hub, 16), paint::radial(hub - Vec2{4, 4}, 20, lighten(kGold, 0.5f), kGoldDark));
  p.fill(ellipse(hub + Vec2{-18, -24}, {16, 8}, 30), kWhite, 3, 0.55f);
  // The pivot is measured from the bottom of the canvas, so 1 - 180 / 256, about 0.297, is the
  // drum's hub at y 180. Turning the sprite about its pivot keeps the hub in place. If the hub
  // moves, this 180 has to move with it.
  return {p.toImage(), 200, {0.5f, 1 - 180.f / 256}};
}

Made chef() {
  Painter p(256, 256);
  Color skin = Color::hex(0xF7C9A2);
  Color coat = Color::hex(0xFBFBFF);
  Vec2 face{128, 120};
  // Coat and shoulders.
  Shape body = box({128, 222}, {78, 50}, 40);
  // The body reaches down to y 272, so the canvas edge at 256 cuts it off and the shoulders run
  // out of the picture.
  p.shadow(body, {0, 4}, 10, 0.3f);
  p.fill(body, paint::linear({0, 180}, coat, {0, 256}, Color::hex(0xD8DCEA)));
  for (float y : {206.f, 232.f}) p.fill(circle({128, y}, 5), Color::hex(0xC9CED9));
  Shape scarf = polygon({{100, 168}, {156, 168}, {128, 204}});
  p.fill(scarf, paint::linear({0, 168}, lighten(kRed, 0.2f), {0, 204}, darken(kRed, 0.25f)));
  // Head.
  p.shadow(circle(face, 56), {0, 4}, 10, 0.3f);
  // The ears go on before the head, which covers their inner part; their centres are 54 from the
  // middle and the head's radius is 56.
  p.fill(circle({74, 124}, 12), darken(skin, 0.08f));
  p.fill(circle({182, 124}, 12), darken(skin, 0.08f));
  p.fill(circle(face, 56), paint::radial(face - Vec2{18, 22}, 90, lighten(skin, 0.35f), skin, darken(skin, 0.2f)));
  // Toque.
  Shape band = box({128, 70}, {48, 14}, 6);
  Shape puff = unite(circle({96, 44}, 26), unite(circle({128, 30}, 32), circle({160, 44}, 26)));
  Shape hat = unite(band, puff);
  p.fill(inflate(hat, 2.5f), Color::hex(0xB8BFD0), 2);
  p.fill(hat, paint::linear({0, 0}, kWhite, {0, 84}, Color::hex(0xE3E7F2)));
  p.fill(box({128, 70}, {48, 2}, 1), Color::hex(0xCDD3E2));
  // Face details.
  for (float ex : {106.f, 150.f}) {
    p.fill(ellipse({ex, 114}, {6.5f, 8.5f}), Color::hex(0x2B1D2E));
    p.fill(circle({ex + 2, 111}, 2.2f), kWhite);
  }
  for (float cx : {92.f, 164.f}) p.fill(circle({cx, 138}, 10), Color::hex(0xFF8A8A), 8, 0.55f);
  p.fill(ellipse({128, 132}, {9, 7}), darken(skin, 0.15f));
  p.fill(intersect(ring({128, 140}, 18, 3), halfPlane({128, 146}, {0, 1})), Color::hex(0x9A3B3B));
  Color tash = Color::hex(0x6B3F24);
  // The two halves overlap in the middle and are painted after the mouth, hiding the upper ends of
  // the smile.
  p.fill(ellipse({114, 146}, {16, 7}, -18), tash);
  p.fill(ellipse({142, 146}, {16, 7}, 18), tash);
  return {p.toImage(), 200};
}

Made bird() {
  Painter p(128, 128);
  Color feathers = Color::hex(0x59BDF0);
  Vec2 c{60, 68};
  p.shadow(circle(c, 38), {0, 4}, 8, 0.3f);
  // Painted before the body, so the body's edge stays whole where the tail meets it.
  p.fill(polygon({{22, 70}, {6, 58}, {10, 80}}), darken(feathers, 0.2f));  // tail
  p.fill(circle(c, 38),
         paint::radial(c - Vec2{12, 14}, 60, lighten(feathers, 0.45f), feathers, darken(feathers, 0.35f)));
  p.fill(ellipse({66, 84}, {24, 16}), lighten(feathers, 0.65f));           // belly
  p.fill(ellipse({44, 72}, {18, 11}, -25), darken(feathers, 0.2f));        // wing
  p.fill(polygon({{94, 58}, {118, 66}, {94, 74}}), Color::hex(0xFF9A2E));  // beak
  p.fill(circle({80, 54}, 9), kWhite);
  p.fill(circle({82, 55}, 5), Color::hex(0x1E1428));
  p.fill(circle({83, 53}, 1.6f), kWhite);
  p.fill(segment({54, 30}, {60, 20}, 2.5f), darken(feathers, 0.25f));  // crest
  p.fill(segment({60, 31}, {70, 22}, 2.5f), darken(feathers, 0.25f));
  return {p.toImage(), GameArt::kBubblePixelsPerUnit};
}

// ---- icons ------------------------------------------------------------------------

Made icon(const std::function<void(Painter&)>& fn) {
  // At 100 pixels per unit an icon is 1.28 units wide. fn is called without a check, so unlike the
  // content of bubbleWith() it must not be empty.
  Painter p(128, 128);
  fn(p);
  return {p.toImage(), 100};
}

void coin(Painter& p, Vec2 c, float r) {
  p.shadow(circle(c, r), {0, 3}, 6, 0.35f);
  p.fill(circle(c, r), paint::linear(c - Vec2{0, r}, lighten(kGold, 0.35f), c + Vec2{0, r}, kGoldDark));
  p.fill(circle(c, r * 0.78f),
         paint::radial(c - Vec2{r * 0.3f, r * 0.3f}, r * 1.2f, lighten(kGold, 0.6f), kGold, darken(kGold, 0.15f)));
  p.fill(ring(c, r * 0.78f, 1.5f), kGoldDark, 1, 0.7f);
  // The darker star lies under a slightly smaller, lighter one moved up 1.5 pixels. The dark edge
  // left below makes it look raised.
  p.fill(star(c, r * 0.45f, r * 0.2f, 5), darken(kGold, 0.28f));
  p.fill(star(c - Vec2{0, 1.5f}, r * 0.42f, r * 0.18f, 5), lighten(kGold, 0.55f));
  p.fill(ellipse(c + Vec2{-r * 0.35f, -r * 0.55f}, {r * 0.3f, r * 0.12f}, 25), kWhite, 2, 0.6f);
}

void starShape(Painter& p, bool filled) {
  Shape s = star({64, 68}, 54, 24, 5);
  // Growing a smaller star by 3 pixels rounds off its points. Both states are painted from this
  // same shape, so swapping the filled icon for the empty one does not change the outline.
  Shape rounded = inflate(star({64, 68}, 50, 22, 5), 3);
  if (filled) {
    p.shadow(rounded, {0, 4}, 8, 0.35f);
    p.fill(inflate(rounded, 3), kGoldDark);
    p.fill(rounded, paint::linear({0, 14}, Color::hex(0xFFE873), {0, 118}, Color::hex(0xF29B12)));
    p.fill(polygon({{64, 24}, {76, 56}, {52, 56}}), kWhite, 2, 0.35f);
  } else {
    p.fill(inflate(rounded, 3), Color::hex(0x5B4B6E), 1, 0.9f);
    p.fill(rounded, paint::linear({0, 14}, Color::hex(0x8D7FA3), {0, 118}, Color::hex(0x6B5C82)));
  }
  (void)s;
}

// Stays between x 24 and x 62, leaving the right half of the icon free for the waves or the cross
// that the sound icons add.
Shape speaker() { return unite(box({36, 64}, {12, 14}, 3), polygon({{38, 56}, {62, 34}, {62, 94}, {38, 72}})); }

Shape note() {
  Shape heads = unite(ellipse({42, 92}, {13, 10}, -20), ellipse({88, 84}, {13, 10}, -20));
  // The stems end at the centres of the heads (y 92 and y 84) and their tops lie inside the
  // slanted beam, so the union has no loose ends.
  Shape stems = unite(box({53, 62}, {3.5f, 30}, 1), box({99, 54}, {3.5f, 30}, 1));
  Shape beam = polygon({{50, 28}, {103, 18}, {103, 34}, {50, 44}});
  return unite(heads, unite(stems, beam));
}

Shape slash() { return segment({24, 104}, {104, 24}, 6); }

// A dot and three arcs opening upwards from it.
Shape wifi() {
  const Vec2 c{64, 100};
  // One half plane faces up and left, the other up and right. Their overlap is a quarter-circle
  // wedge above c: a point stays when it is at least as far above c as it is to the side.
  Shape wedge = intersect(halfPlane(c, {-1, -1}), halfPlane(c, {1, -1}));
  Shape arcs = unite(ring(c, 30, 6), unite(ring(c, 54, 6), ring(c, 78, 6)));
  // The dot is added after the cut; going through the wedge as well, it would lose most of its
  // disc.
  return unite(circle(c, 9), intersect(arcs, wedge));
}

Shape gearShape() {
  Shape g = circle({64, 64}, 38);
  for (int i = 0; i < 8; ++i) {
    const float deg = static_cast<float>(i) * 45.f;
    // Teeth reach from 30 to 54 pixels out, so they start well inside the disc of radius 38 and
    // leave no gap at its curved edge.
    g = unite(g, box(Vec2{64, 64} + math::rotate({0, 42}, deg), {9, 12}, 3, -deg));
  }
  // Taken away last so that the hole goes through the finished gear.
  return subtract(g, circle({64, 64}, 15));
}

Shape infinityShape() {
  std::vector<Vec2> pts;
  // Traces the lemniscate x = a cos t / (1 + sin² t), y = a sin t cos t / (1 + sin² t) with a =
  // 46. Going to 96 inclusive repeats the first point, (110, 64), and closes the loop. The line
  // crosses itself at the centre for i = 24 and i = 72.
  for (int i = 0; i <= 96; ++i) {
    float t = static_cast<float>(i * 2) * math::kPi / 96;
    float d = 1 + std::sin(t) * std::sin(t);
    pts.push_back({64 + 46 * std::cos(t) / d, 64 + 46 * std::sin(t) * std::cos(t) / d});
  }
  return polyline(pts, 8);
}

Shape lockShape() {
  Shape body = box({64, 80}, {34, 28}, 8);
  // Keeps the upper part of the ring. The posts added below stand at 64 - 22 and 64 + 22, under
  // its two ends, and run to y 66, inside the body that begins at y 52.
  Shape shackle = intersect(ring({64, 52}, 22, 6), halfPlane({64, 58}, {0, -1}));
  shackle = unite(shackle, unite(box({42, 58}, {6, 8}, 2), box({86, 58}, {6, 8}, 2)));
  return unite(body, shackle);
}

// ---- pre-game boosters, piggy bank, timer -------------------------------------------

/// A round token: a coloured disc with a gold rim, content drawn by `inner`.
Made token(Color base, const std::function<void(Painter&)>& inner) {
  Painter p(128, 128);
  p.shadow(circle(kCentre, kR - 1), {0, 3}, 6, 0.35f);
  p.fill(circle(kCentre, kR), paint::radial({44, 40}, 110, lighten(base, 0.4f), base, darken(base, 0.35f)));
  inner(p);
  // Drawn after the content, so whatever reaches the edge of the disc goes under the rim.
  goldRing(p);
  return {p.toImage(), 100};
}

Made pgbExtraBubbles() {
  return token(Color::hex(0x3A7BD5), [](Painter& p) {
    sphere(p, kRed, {44, 74}, 20);
    sphere(p, kYellow, {84, 74}, 20);
    // The two lower spheres are 40 pixels apart and just touch. This one is about 36 from each, so
    // it overlaps both and its shadow falls on them.
    sphere(p, kGreen, {64, 44}, 20);
    Shape plus = unite(box({94, 32}, {13, 4.5f}, 2), box({94, 32}, {4.5f, 13}, 2));
    glyph(p, plus);
  });
}

Made pgbSuperSwap() {
  return token(Color::hex(0x7A3FC4), [](Painter& p) {
    sphere(p, kBlue, {46, 64}, 18);
    sphere(p, kRed, {82, 64}, 18);
    Shape top = intersect(ring(kCentre, 38, 4.5f), halfPlane({64, 50}, {0, -1}));
    Shape bottom = intersect(ring(kCentre, 38, 4.5f), halfPlane({64, 78}, {0, 1}));
    // The second arrowhead is the first turned half round the centre, x to 128 - x and y to 128 -
    // y: (110, 44) becomes (18, 84). Change them as a pair to keep the two arrows alike.
    Shape heads = unite(polygon({{92, 34}, {110, 44}, {94, 56}}), polygon({{36, 94}, {18, 84}, {34, 72}}));
    glyph(p, unite(unite(top, bottom), heads));
  });
}

Made pgbChargeFill() {
  return token(Color::hex(0x1E9C8E), [](Painter& p) {
    p.fill(circle(kCentre, 34), Color::hex(0xFFF1A6), 14, 0.55f);
    Shape bolt = polygon({{70, 20}, {40, 70}, {60, 70}, {52, 108}, {88, 54}, {66, 54}, {78, 20}});
    glyph(p, bolt, Color::hex(0xFFE14D));
  });
}

Made piggyBank() {
  Painter p(160, 128);
  const Color pink = Color::hex(0xF59AB8);
  Shape body = ellipse({80, 70}, {56, 42});
  Shape legs = unite(unite(box({52, 108}, {9, 12}, 4), box({72, 110}, {9, 11}, 4)),
                     unite(box({94, 110}, {9, 11}, 4), box({112, 108}, {9, 12}, 4)));
  Shape ear = polygon({{104, 34}, {118, 12}, {126, 40}});
  Shape snout = ellipse({134, 74}, {14, 16});
  // The joined outline serves the shadow, the dark edge and the main shading, so no lines appear
  // between the parts. The snout is then filled again in a darker pink to set it off.
  Shape pig = unite(unite(body, legs), unite(ear, snout));
  p.shadow(pig, {0, 4}, 8, 0.35f);
  p.fill(inflate(pig, 2.5f), darken(pink, 0.45f));
  p.fill(pig, paint::radial({64, 48}, 120, lighten(pink, 0.35f), pink, darken(pink, 0.25f)));
  p.fill(snout, darken(pink, 0.12f));
  for (float y : {68.f, 80.f}) p.fill(ellipse({136, y}, {3, 4}), darken(pink, 0.5f));
  p.fill(circle({112, 58}, 5), kInk);
  p.fill(box({72, 30}, {16, 3.5f}, 2), darken(pink, 0.55f));  // the coin slot
  p.fill(ellipse({56, 50}, {14, 7}, -25), kWhite, 2, 0.45f);
  return {p.toImage(), 100};
}

Made iconTimer() {
  return icon([](Painter& p) {
    Shape face = circle({64, 70}, 46);
    p.shadow(face, {0, 4}, 8, 0.35f);
    p.fill(inflate(face, 3), darken(kRed, 0.4f));
    p.fill(face, paint::linear({0, 24}, lighten(kRed, 0.3f), {0, 116}, darken(kRed, 0.2f)));
    p.fill(circle({64, 70}, 36), kCream);
    p.fill(box({64, 18}, {10, 6}, 2), darken(kRed, 0.3f));
    p.fill(unite(segment({64, 70}, {64, 44}, 4), segment({64, 70}, {82, 80}, 4)), kInk);
    p.fill(circle({64, 70}, 5), kInk);
  });
}

Made boosterRing() {
  Painter p(160, 160);
  // A wide, soft band under a narrow bright one on the same circle makes the glow. The circle of
  // radius 66 leaves 14 pixels up to the canvas edge for it.
  p.fill(ring({80, 80}, 66, 8), Color::hex(0xFFE873), 10, 0.75f);
  p.fill(ring({80, 80}, 66, 4), paint::linear({0, 10}, kWhite, {0, 150}, kGold));
  return {p.toImage(), 100};
}

// ---- UI ---------------------------------------------------------------------------

Made button(Color base) {
  Painter p(160, 112);
  RectF r{6, 6, 148, 96};
  p.shadow(roundRect(r, 30), {0, 4}, 8, 0.35f);
  p.fill(roundRect(r, 30), darken(base, 0.38f));
  // Shorter than the dark plate underneath: the face ends at y 94 and the plate at y 102, which
  // leaves an 8-pixel lip along the bottom.
  p.fill(roundRect({6, 6, 148, 88}, 30), paint::linear({0, 6}, lighten(base, 0.35f), {0, 94}, darken(base, 0.08f)));
  p.fill(roundRect({18, 12, 124, 34}, 17), kWhite, 2, 0.3f);
  // The slice border of 40 must contain the rounded corners, which end 36 pixels in (6 + 30), or
  // they would be distorted when the button is stretched. It leaves 80 by 32 pixels in the middle
  // to stretch.
  return {p.toImage(), 100, {0.5f, 0.5f}, 40};
}

Made panel() {
  Painter p(128, 128);
  RectF r{6, 6, 116, 116};
  p.shadow(roundRect(r, 30), {0, 5}, 10, 0.35f);
  p.fill(roundRect(r, 30), Color::hex(0xC98B4E));
  // Inset by 6 with a radius smaller by 6, so the frame keeps an even width around the corners.
  p.fill(roundRect({12, 12, 104, 104}, 24), paint::linear({0, 12}, Color::hex(0xFFF8EA), {0, 116}, kCream));
  p.fill(roundRect({12, 12, 104, 104}, 24), Color::hex(0xE8C9A0), 1, 0.0f);
  // The same rule as for button(): corners end at 36, inside the border of 44, and a middle of 40
  // by 40 pixels stretches.
  return {p.toImage(), 100, {0.5f, 0.5f}, 44};
}

Made chest(Color body, Color trim) {
  Painter p(192, 160);
  RectF base{20, 70, 152, 76};
  // The second, nearly square rectangle fills in the lower corners of the rounded one, so the lid
  // is curved on top and flat where it meets the base.
  Shape lid = unite(roundRect({20, 28, 152, 50}, 24), roundRect({20, 50, 152, 28}, 4));
  p.shadow(unite(roundRect(base, 10), lid), {0, 5}, 10, 0.35f);
  p.fill(roundRect(base, 10), paint::linear({0, 70}, body, {0, 146}, darken(body, 0.35f)));
  p.fill(lid, paint::linear({0, 28}, lighten(body, 0.25f), {0, 78}, darken(body, 0.15f)));
  for (float y : {96.f, 120.f}) p.fill(box({96, y}, {74, 1.2f}, 1), darken(body, 0.45f), 1, 0.6f);
  // One paint for straps, seam and lock plate. Its gradient is set in canvas coordinates over the
  // whole chest, y 28 to 146, so parts at the same height get the same shade.
  Paint metal = paint::linear({0, 28}, lighten(trim, 0.45f), {0, 146}, darken(trim, 0.3f));
  for (float x : {44.f, 148.f}) p.fill(box({x, 87}, {8, 59}, 3), metal);
  p.fill(box({96, 76}, {78, 5}, 2), metal);
  p.fill(box({96, 88}, {15, 18}, 5), metal);
  p.fill(circle({96, 86}, 5), darken(trim, 0.6f));
  p.fill(box({96, 94}, {2, 5}, 1), darken(trim, 0.6f));
  p.fill(roundRect({30, 34, 90, 10}, 5), kWhite, 3, 0.3f);
  return {p.toImage(), 100};
}

Made mapPin() {
  Painter p(96, 128);
  Shape pin = unite(circle({48, 44}, 34), polygon({{20, 60}, {76, 60}, {48, 122}}));
  p.fill(ellipse({48, 122}, {16, 5}), Color::black(), 4, 0.3f);
  p.fill(inflate(pin, 2.5f), darken(kRed, 0.45f));
  p.fill(pin, paint::radial({36, 30}, 80, lighten(kRed, 0.4f), kRed, darken(kRed, 0.35f)));
  p.fill(circle({48, 44}, 16), kCream);
  p.fill(ellipse({34, 26}, {12, 6}, 30), kWhite, 2, 0.5f);
  // Puts the pivot 4 pixels above the bottom edge, at y 124, where the outlined tip of the pin
  // ends. The pin thus stands with its point on the place it marks.
  return {p.toImage(), 100, {0.5f, 4.f / 128}};
}

Made boardBackground() {
  // The colour depends on y alone, so a narrow strip is enough: stretching it sideways changes
  // nothing.
  Painter p(64, 512);
  // A shape gives a signed distance, negative inside. Returning -1 everywhere makes the whole
  // canvas count as inside, with no softened edge.
  p.fill([](Vec2) { return -1.f; },
         [](Vec2 q) {
           float t = q.y / 512.f;
           return math::lerp(Color::hex(0x2B3F73), Color::hex(0x5C9BD1), t);
         });
  return {p.toImage(), 100};
}

Made topLine() {
  Painter p(256, 24);
  p.shadow(box({128, 11}, {126, 6}, 5), {0, 2}, 4, 0.35f);
  p.fill(box({128, 11}, {126, 6}, 5), paint::linear({0, 5}, lighten(kGold, 0.45f), {0, 17}, kGoldDark));
  p.fill(box({128, 9}, {120, 1.3f}, 1), kWhite, 1, 0.55f);
  return {p.toImage(), 100};
}

// ---- the table of names -------------------------------------------------------------

}  // namespace

namespace art_catalogue {

// The table is built on the first call and returned by reference from then on. It holds painters,
// not pictures: building it paints nothing, and a sprite costs time when its painter is called.
const std::vector<Entry>& entries() {
  static const std::vector<Entry> table = [] {
    std::vector<Entry> t;
    // The lambdas made in this loop copy i, because they run after the loop has ended and a
    // reference would dangle.
    for (int i = 0; i < 5; ++i)
      t.push_back({std::string("bubble_") + kColorNames[i], [i] { return bubbleWith(kBubbleColors[i]); }});
    t.push_back({"special_bomb", [] {
                   Painter p(128, 128);
                   bombBody(p, Color::hex(0x3B4152), {62, 70}, 48);
                   return Made{p.toImage(), GameArt::kBubblePixelsPerUnit};
                 }});
    t.push_back({"special_horizontal_bomb", [] {
                   return bubbleWith(Color::hex(0xF06A2A), [](Painter& p) {
                     glyph(p, horizontalArrow(kCentre + Vec2{0, 4}, 40, 11));
                   });
                 }});
    t.push_back(
        {"special_line_blast", [] {
           return bubbleWith(Color::hex(0x1FB5C9), [](Painter& p) { glyph(p, upArrow(kCentre + Vec2{0, 2}, 38, 13)); });
         }});
    t.push_back({"special_firecrackers", firecrackers});
    t.push_back({"special_tint_bomb", tintBomb});
    t.push_back({"special_color_bomb", colorBomb});
    t.push_back({"blocker_iron", ironBubble});
    t.push_back({"overlay_web", web});
    // The last field repeats the canvas size the painter opens. The cache accepts a stored picture
    // just when it has the size of its entry's canvas, so change both together. The entries
    // written out here without a size paint on 128 by 128.
    t.push_back({"overlay_wings", wings, {256, 128}});
    for (int i = 0; i < 5; ++i)
      t.push_back({std::string("chameleon_") + kColorNames[i], [i] { return chameleon(kBubbleColors[i]); }});
    t.push_back({"booster_color_bomb", boosterColorBomb});
    t.push_back({"booster_rainbow", boosterRainbow});
    t.push_back({"booster_horizontal_bomb", [] {
                   return bubbleWith(kRed, [](Painter& p) {
                     glyph(p, horizontalArrow(kCentre + Vec2{0, 4}, 38, 10));
                     goldRing(p);
                   });
                 }});
    t.push_back({"booster_hammer", boosterHammer});
    t.push_back({"booster_beam", boosterBeam});
    t.push_back({"booster_hook", boosterHook});
    t.push_back({"pgb_extra_bubbles", pgbExtraBubbles});
    t.push_back({"pgb_super_swap", pgbSuperSwap});
    t.push_back({"pgb_charge_fill", pgbChargeFill});
    t.push_back({"booster_ring", boosterRing, {160, 160}});
    t.push_back({"bubble_recipe", recipeBubble});
    t.push_back({"cover_ice", iceCover});
    t.push_back({"cover_cloud", cloudCover});
    t.push_back({"launcher", launcher, {192, 256}});
    t.push_back({"chef", chef, {256, 256}});
    t.push_back({"bird", bird});
    t.push_back({"piggy_bank", piggyBank, {160, 128}});
    t.push_back({"icon_timer", iconTimer});
    t.push_back({"icon_coin", [] { return icon([](Painter& p) { coin(p, {64, 62}, 52); }); }});
    t.push_back({"icon_ad_coin", [] {
                   return icon([](Painter& p) {
                     coin(p, {58, 58}, 46);
                     Shape badge = box({94, 96}, {24, 18}, 7);
                     p.shadow(badge, {0, 2}, 4, 0.35f);
                     p.fill(badge, paint::linear({0, 78}, Color::hex(0xB06CF0), {0, 114}, Color::hex(0x6B2FB8)));
                     p.fill(polygon({{88, 86}, {104, 96}, {88, 106}}), kWhite);
                   });
                 }});
    t.push_back(
        {"icon_heart", [] {
           return icon([](Painter& p) {
             Shape h = heart({64, 66}, 108);
             p.shadow(h, {0, 4}, 8, 0.35f);
             p.fill(inflate(h, 2.5f), darken(kRed, 0.45f));
             p.fill(h, paint::radial({44, 40}, 90, lighten(kRed, 0.45f), Color::hex(0xF2454F), darken(kRed, 0.3f)));
             p.fill(ellipse({42, 40}, {14, 8}, -35), kWhite, 2, 0.6f);
           });
         }});
    t.push_back({"icon_star", [] { return icon([](Painter& p) { starShape(p, true); }); }});
    t.push_back({"icon_star_empty", [] { return icon([](Painter& p) { starShape(p, false); }); }});
    t.push_back({"icon_gear", [] {
                   return icon([](Painter& p) {
                     Shape g = gearShape();
                     p.shadow(g, {0, 3}, 6, 0.35f);
                     p.fill(inflate(g, 2.5f), Color::hex(0x3E4A5E));
                     p.fill(g, paint::linear({0, 10}, Color::hex(0xD8E0EC), {0, 118}, Color::hex(0x7D8BA3)));
                   });
                 }});
    t.push_back({"icon_sound_on", [] {
                   return icon([](Painter& p) {
                     // Both rings share the centre (58, 64), and the half planes cut them at x 72
                     // and x 80. What remains are arcs of about 50 and 57 degrees to either side
                     // of the horizontal, clear of the speaker's edge at x 62.
                     Shape waves = unite(intersect(ring({58, 64}, 22, 5), halfPlane({72, 64}, {1, 0})),
                                         intersect(ring({58, 64}, 40, 5), halfPlane({80, 64}, {1, 0})));
                     glyph(p, unite(speaker(), waves));
                   });
                 }});
    t.push_back({"icon_sound_off", [] {
                   return icon([](Painter& p) {
                     Shape x = unite(segment({78, 48}, {106, 80}, 5), segment({78, 80}, {106, 48}, 5));
                     glyph(p, unite(speaker(), x));
                   });
                 }});
    t.push_back({"icon_music_on", [] { return icon([](Painter& p) { glyph(p, note()); }); }});
    t.push_back({"icon_music_off", [] {
                   return icon([](Painter& p) {
                     glyph(p, note());
                     // A second glyph() call, not a union, so the slash has its own colour and its
                     // dark outline separates it from the note beneath. icon_wifi_off does the
                     // same.
                     glyph(p, slash(), Color::hex(0xFF5A5A));
                   });
                 }});
    t.push_back(
        {"icon_close", [] {
           return icon([](Painter& p) {
             p.shadow(circle({64, 64}, 54), {0, 3}, 6, 0.35f);
             p.fill(circle({64, 64}, 54), darken(kRed, 0.4f));
             // Smaller than the dark disc and 3 pixels higher: 1 pixel of the disc shows above it
             // and 7 below, which gives the button a raised edge.
             p.fill(circle({64, 61}, 50), paint::linear({0, 10}, lighten(kRed, 0.3f), {0, 112}, darken(kRed, 0.1f)));
             Shape x = unite(segment({42, 40}, {86, 84}, 9), segment({42, 84}, {86, 40}, 9));
             glyph(p, x);
           });
         }});
    t.push_back({"icon_play", [] {
                   return icon([](Painter& p) { glyph(p, inflate(polygon({{42, 30}, {98, 64}, {42, 98}}), 5)); });
                 }});
    t.push_back(
        {"icon_pause", [] {
           return icon([](Painter& p) { glyph(p, unite(box({44, 64}, {12, 36}, 5), box({84, 64}, {12, 36}, 5))); });
         }});
    t.push_back({"icon_lock", [] {
                   return icon([](Painter& p) {
                     Shape l = lockShape();
                     p.shadow(l, {0, 3}, 6, 0.35f);
                     p.fill(inflate(l, 2.5f), kGoldDark);
                     p.fill(l, paint::linear({0, 30}, lighten(kGold, 0.4f), {0, 108}, darken(kGold, 0.15f)));
                     p.fill(circle({64, 76}, 7), darken(kGoldDark, 0.4f));
                     p.fill(box({64, 88}, {3, 8}, 1.5f), darken(kGoldDark, 0.4f));
                   });
                 }});
    t.push_back({"icon_wifi_on", [] { return icon([](Painter& p) { glyph(p, wifi(), Color::hex(0x7CE05C)); }); }});
    t.push_back({"icon_wifi_off", [] {
                   return icon([](Painter& p) {
                     glyph(p, wifi(), Color::hex(0xB4BAC6));
                     glyph(p, slash(), Color::hex(0xFF5A5A));
                   });
                 }});
    t.push_back({"icon_infinity", [] { return icon([](Painter& p) { glyph(p, infinityShape()); }); }});
    t.push_back({"button_green", [] { return button(Color::hex(0x5CC93E)); }, {160, 112}});
    t.push_back({"button_blue", [] { return button(Color::hex(0x3A9BF0)); }, {160, 112}});
    t.push_back({"button_orange", [] { return button(Color::hex(0xF7962A)); }, {160, 112}});
    t.push_back({"button_grey", [] { return button(Color::hex(0xA3A8B5)); }, {160, 112}});
    t.push_back({"panel", panel});
    t.push_back({"pill",
                 [] {
                   Painter p(96, 96);
                   // A radius of half the side makes this a circle, which becomes a capsule once
                   // it is stretched.
                   p.fill(roundRect({4, 4, 88, 88}, 44), kWhite, 1.5f);
                   // The border of 46 leaves a strip 4 pixels wide to stretch, so nearly the whole
                   // of both round ends keeps its shape.
                   return Made{p.toImage(), 100, {0.5f, 0.5f}, 46};
                 },
                 {96, 96}});
    // A flat colour needs no Painter, and as all the pixels are equal a tiny image can be
    // stretched to any size.
    t.push_back({"dimmer", [] { return Made{Image(8, 8, Image::pack(Color(0, 0, 0, 0.6f))), 100}; }, {8, 8}});
    t.push_back({"chest_wooden", [] { return chest(kWood, Color::hex(0x8C96A6)); }, {192, 160}});
    t.push_back({"chest_silver", [] { return chest(Color::hex(0x7F8DA6), Color::hex(0xE4EAF2)); }, {192, 160}});
    t.push_back({"chest_golden", [] { return chest(Color::hex(0xB8432E), kGold); }, {192, 160}});
    t.push_back({"map_pin", mapPin, {96, 128}});
    t.push_back({"board_background", boardBackground, {64, 512}});
    t.push_back({"top_line", topLine, {256, 24}});
    t.push_back({"particle_dot",
                 [] {
                   Painter p(32, 32);
                   p.fill(circle({16, 16}, 10), kWhite, 12);
                   return Made{p.toImage(), 100};
                 },
                 {32, 32}});
    t.push_back({"particle_spark",
                 [] {
                   Painter p(32, 32);
                   p.fill(star({16, 16}, 15, 5, 4), kWhite, 1.5f);
                   return Made{p.toImage(), 100};
                 },
                 {32, 32}});
    // Copied in at the end, so on a duplicate name find() returns the entry from the list above.
    // reward_art::entries() must not call this function in turn, as re-entering the initialisation
    // of a static is undefined.
    for (const Entry& e : reward_art::entries()) t.push_back(e);
    return t;
  }();
  return table;
}

// A linear search for the exact name, case included. An unknown or empty name with no entry gives
// null, so callers have to check. The pointer leads into the static table, which is not changed
// after it is built, and callers do not own it.
const Entry* find(std::string_view name) {
  // e has to be a reference: the address returned is that of the table's element, and a copy would
  // be gone after the loop.
  for (const Entry& e : entries())
    if (e.name == name) return &e;
  return nullptr;
}

}  // namespace art_catalogue
