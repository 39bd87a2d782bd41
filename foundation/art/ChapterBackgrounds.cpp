/*
 * Paints the background of a chapter: a patterned ground, props beside a winding road that climbs
 * from the bottom edge to the chest, and a landmark strip across the top. The chapter number
 * selects one of a repeating set of scenes and seeds the random streams, so the same chapter and
 * size give the same picture. paint() builds one Scene, which the painting steps share by
 * reference for its canvas, road points and number stream. The road's half width and points must
 * be set before the props and the road are drawn, because both measure distances to that road.
 * pathX is the single source of the curve: paint() samples it for the road and pinAnchors spaces
 * pins along it, so pins sit on the centre line.
 */
#include "foundation/art/ChapterBackgrounds.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>

#include "engine/art/Painter.h"
#include "engine/core/Log.h"

using namespace engine;
using namespace engine::art;

namespace chapter_backgrounds {

namespace {

using namespace shape;

// The position in this list is the scene number. The amplitude and wiggle tables, the band colours
// in landmark and the cases in lookOf, decorate and landmark rely on the same order, so a scene
// must be added or moved in all of them together.
constexpr std::array<std::string_view, kSceneCount> kSceneNames = {"kitchen",    "market",  "orchard", "bakery",
                                                                   "dairy",      "harbour", "bazaar",  "vineyard",
                                                                   "patisserie", "forest",  "banquet"};

// Chapters count from 1, and lower numbers are treated as 1. After the last scene the list starts
// again: with eleven scenes, chapter 12 gives (12 - 1) % 11 = 0, the kitchen.
int sceneOf(int chapter) { return (std::max(chapter, 1) - 1) % kSceneCount; }

// ---- the path ---------------------------------------------------------------------------

constexpr std::array<float, kSceneCount> kAmplitude = {0.27f, 0.29f, 0.25f, 0.28f, 0.30f, 0.26f,
                                                       0.28f, 0.29f, 0.26f, 0.30f, 0.25f};
// Quarter turns added to the base in turns(). They vary the curve between scenes of similar
// chapters and shift where the road enters at the bottom edge, since the phase is pinned at the
// chest end.
constexpr std::array<float, kSceneCount> kWiggle = {0.f,   0.25f, 0.f,    -0.25f, 0.25f, 0.f,
                                                    0.25f, 0.f,   -0.25f, 0.25f,  0.f};

/// Turns of the path between the bottom edge and the chest: more pins, more turns.
float turns(int chapter) {
  // This number only selects the base below; the number of pins really placed is the `count` given
  // to pinAnchors. Chapter 1 gives 10, chapters 2 and 3 give 15, later ones 20.
  const int pins = chapter <= 1 ? 10 : chapter <= 3 ? 15 : 20;
  const float base = pins == 10 ? 1.25f : pins == 15 ? 1.75f : 2.25f;
  // Chapter 5, for example, has base 2.25 and scene 4 with a wiggle of 0.25, so 2.5. pathX uses
  // the result as sine periods per unit of y.
  return base + kWiggle[static_cast<std::size_t>(sceneOf(chapter))];
}

// ---- small helpers ----------------------------------------------------------------------

/// A repeatable stream of numbers for one picture.
class Rng {
 public:
  // A xorshift state of zero would stay zero for good; the added constant keeps seed 0 away from
  // it. The first number is thrown away, so neighbouring chapter numbers are mixed once more
  // before use.
  explicit Rng(std::uint32_t seed) : s_(seed * 2654435761u + 0x9E3779B9u) { next(); }
  // One xorshift step on 32 bits. The shifts and their order define the sequence, so changing them
  // rearranges the props and pebbles of the chapters.
  std::uint32_t next() {
    s_ ^= s_ << 13;
    s_ ^= s_ >> 17;
    s_ ^= s_ << 5;
    return s_;
  }
  // Keeps the top 24 bits, which a float holds exactly, and divides by 2^24. The largest result is
  // 16777215 / 16777216, so 1 is not reached.
  float unit() { return static_cast<float>(next() >> 8) / 16777216.f; }
  float range(float a, float b) { return a + (b - a) * unit(); }
  // Gives 0 to n - 1. An n below 1 is raised to 1, which avoids a remainder by zero and gives 0,
  // though a number is still taken from the stream.
  int pick(int n) { return static_cast<int>(next() % static_cast<std::uint32_t>(std::max(n, 1))); }

 private:
  std::uint32_t s_;
};

// Unlike Rng this has no state: the result depends on the cell and seed alone, so pixels can be
// coloured in any order. The arithmetic is unsigned and wraps by definition, also for negative
// cells. Both 0 and 1 can come out, as the mask and the divisor are the same 24-bit maximum.
float hash2(int x, int y, std::uint32_t seed) {
  std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u + seed;
  h = (h ^ (h >> 13)) * 1274126177u;
  return static_cast<float>((h ^ (h >> 16)) & 0xffffffu) / 16777215.f;
}

/// Smooth value noise in [0, 1], one lattice cell per `cell` pixels.
float noise(Vec2 p, float cell, std::uint32_t seed) {
  const float x = p.x / cell, y = p.y / cell;
  // floor, not a plain cast, so that a negative coordinate falls in the cell to its left and fx
  // stays between 0 and 1.
  const int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
  float fx = x - static_cast<float>(ix), fy = y - static_cast<float>(iy);
  // Smoothstep flattens the blend at both ends of a cell, so no creases show along the lattice. A
  // fraction of 0.25 becomes 0.0625 * 2.5 = 0.156.
  fx = fx * fx * (3 - 2 * fx);
  fy = fy * fy * (3 - 2 * fy);
  const float a = hash2(ix, iy, seed), b = hash2(ix + 1, iy, seed);
  const float c = hash2(ix, iy + 1, seed), d = hash2(ix + 1, iy + 1, seed);
  return math::lerp(math::lerp(a, b, fx), math::lerp(c, d, fx), fy);
}

Color mix(Color a, Color b, float t) { return math::lerp(a, b, math::clamp01(t)); }

/// The picture in pixels with normalised helpers (y up, as anchors are).
struct Scene {
  // Refers to the painter owned by paint(), so a Scene must not outlive it.
  Painter& p;
  int chapter;
  float W, H;
  // One stream serves the placement in spots, the choices in decorate and the details of tree and
  // bush. An extra draw in one of them changes what is drawn after it.
  Rng rng;
  std::vector<Vec2> path;  // pixel points from the bottom edge to the chest, evenly in y
  // Zero until paint() has the scene's Look; spots and drawRoad need the real value.
  float roadHalf;          // half width of the road in pixels

  // Turns an anchor into pixels and flips y, because pixel rows count downward: with H = 1000, y =
  // 0.25 lands on row 750.
  Vec2 px(float x, float y) const { return {x * W, (1 - y) * H}; }
  float u(float units) const { return units * W; }  // widths are fractions of the picture's width

  static RectF around(Vec2 c, float r) { return {c.x - r, c.y - r, 2 * r, 2 * r}; }
  // `reach` does not scale the shape, it limits the area painted to c plus or minus (1.4 * reach +
  // soft). A reach of 10 with soft 1 covers 15 pixels each way, and parts of the shape beyond that
  // are cut off.
  void fill(Vec2 c, float reach, const Shape& s, const Paint& paint, float soft = 1, float opacity = 1) {
    p.fillWithin(around(c, reach * 1.4f + soft), s, paint, soft, opacity);  // handles and tails reach past r
  }
  void fill(Vec2 c, float reach, const Shape& s, Color col, float soft = 1, float opacity = 1) {
    fill(c, reach, s, paint::solid(col), soft, opacity);
  }
  // Draws the same shape 12% of `reach` lower, in a dark colour with a wide soft edge. Sampling s
  // at q - off moves the shape by +off, and the painted area is moved along with it. Call it
  // before filling the body, which then covers all but the rim of the shadow.
  void shadow(Vec2 c, float reach, const Shape& s, float softPx, float opacity) {
    const Vec2 off{0, reach * 0.12f};
    fill(
        c + off, reach + softPx, [&](Vec2 q) { return s(q - off); }, Color(0.1f, 0.05f, 0.05f, 1), softPx, opacity);
  }
  // Shapes answer a signed distance, negative inside. A constant -1 is inside everywhere, so the
  // paint reaches the whole canvas.
  void all(const Paint& paint) {
    p.fill([](Vec2) { return -1.f; }, paint);
  }

  /// Distance in pixels from q to the road's centre line, exact up to `within`
  /// (farther points answer at least `within`).
  float pathDistance(Vec2 q, float within) const {
    // Without a segment there is no road: the huge distance blocks no prop. It also keeps the step
    // below from dividing by zero.
    if (path.size() < 2) return 1e9f;
    // Points are even in y from the bottom (index 0) up; only segments near q's height can be nearest.
    const float top = path.back().y, bottom = path.front().y;
    // Pixel rows between neighbouring points. This takes the points to be evenly spaced in y, as
    // paint() makes them; with uneven spacing the index window below would miss segments.
    const float step = (bottom - top) / static_cast<float>(path.size() - 1);
    const float reach = within + step;
    // Turns a height range into point indices, counted from the bottom. With bottom 1000, step 4,
    // within 20 and q.y 600, reach is 24, lo is 94 and hi is 106, so about a dozen segments are
    // tested instead of the whole road.
    const float lo = (bottom - (q.y + reach)) / step, hi = (bottom - (q.y - reach)) / step;
    const int i0 = std::max(0, static_cast<int>(std::floor(lo)));
    const int i1 = std::min(static_cast<int>(path.size()) - 1, static_cast<int>(std::ceil(hi)) + 1);
    // Starting from the two end points gives a sensible answer when the index window is empty, as
    // for a point far above the chest, and rounds off the ends of the road.
    float best = std::min(Vec2::distance(q, path.front()), Vec2::distance(q, path.back()));
    for (int i = i0; i < i1; ++i) {
      const Vec2 a = path[static_cast<std::size_t>(i)], b = path[static_cast<std::size_t>(i + 1)];
      const Vec2 pa = q - a, ba = b - a;
      // Projects q on the segment and clamps to its ends, so the distance is to the segment and
      // not to the endless line. The lower bound on the divisor covers two points that coincide.
      const float h = math::clamp01(pa.dot(ba) / std::max(1e-6f, ba.dot(ba)));
      best = std::min(best, (pa - ba * h).length());
    }
    return best;
  }
  // A signed distance shape for the road. It asks for exact distances only as far as the soft edge
  // goes, which keeps the search window small. The shape holds `this`, so it may be used only
  // while this Scene is alive and in place.
  Shape road(float halfWidth, float soft) const {
    return [this, halfWidth, soft](Vec2 q) { return pathDistance(q, halfWidth + soft) - halfWidth; };
  }
  /// Fills `s` (a road of at most `reach` pixels from the centre line) band by
  /// band, each band only as wide as the road in it: the road costs its own area.
  void fillAlongRoad(float reach, const Shape& s, Color col, float soft = 1, float opacity = 1) {
    const float band = W / 6;
    for (float y0 = 0; y0 < H; y0 += band) {
      // Finds the horizontal extent of the road in this band. The bounds start crossed over, so lo
      // > hi afterwards means that no road point comes near the band and it can be skipped.
      float lo = 1e9f, hi = -1e9f;
      for (const Vec2& q : path)
        if (q.y > y0 - reach && q.y < y0 + band + reach) {
          lo = std::min(lo, q.x);
          hi = std::max(hi, q.x);
        }
      if (lo > hi) continue;
      // Widened by the road's reach and its soft edge, as lo and hi come from centre points. Bands
      // meet edge to edge, since a part painted twice at less than full opacity would come out
      // darker.
      p.fillWithin({lo - reach - soft, y0, hi - lo + 2 * (reach + soft), band}, s, paint::solid(col), soft, opacity);
    }
  }
};

/// Where decorations may stand: off the road, inside the picture, below the chest's top scene.
std::vector<std::pair<Vec2, float>> spots(Scene& s, float size, float density, float yMax) {
  // Each entry is a centre and a radius in pixels. The canvas is split into square cells with at
  // most one candidate per cell, which spreads the props without long retries.
  std::vector<std::pair<Vec2, float>> out;
  const float cell = s.u(size) * 1.35f;
  // yMax is a fraction of the height measured from the bottom, and so are the rows. The extra 1
  // covers the partly used last cell; candidates that land outside are dropped below.
  const int rows = static_cast<int>(s.H * yMax / cell) + 1, cols = static_cast<int>(s.W / cell) + 1;
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) {
      // A density of 0.65 lets about 65 in 100 cells go on to the tests below. A skipped cell
      // takes one number from the stream, a candidate takes four.
      if (s.rng.unit() > density) continue;
      // The radius is 0.375 to 0.575 of the prop size. At a width of 1000 and a size of 0.16 that
      // is 60 to 92 pixels.
      const float r0 = s.rng.range(0.75f, 1.15f) * s.u(size) * 0.5f;
      // The braces matter: they guarantee that x is drawn from the stream before y, where ordinary
      // call arguments have no fixed order.
      const Vec2 q{(static_cast<float>(c) + s.rng.range(0.2f, 0.8f)) * cell,
                   s.H - (static_cast<float>(r) + s.rng.range(0.2f, 0.8f)) * cell};
      // A centre may stand as close as 0.6 of its radius to a side, so props can be partly cut by
      // the left and right edges.
      if (q.x < r0 * 0.6f || q.x > s.W - r0 * 0.6f || q.y < s.H * (1 - yMax)) continue;
      // The limit is also passed as `within`, so the distance is exact just as far as this
      // comparison needs. With a road half of 76 and a radius of 80, the centre must be at least
      // 95 + 80 = 175 pixels from the centre line.
      if (s.pathDistance(q, s.roadHalf * 1.25f + r0) < s.roadHalf * 1.25f + r0) continue;
      bool near = false;
      // Compares with the props already accepted, so earlier cells win. The factor 0.95 lets
      // neighbouring circles overlap by 5% of their summed radii.
      for (const auto& [o, orad] : out) near = near || Vec2::distance(o, q) < (orad + r0) * 0.95f;
      if (!near) out.push_back({q, r0});
    }
  return out;
}

// ---- motifs (centre c, radius r in pixels) -----------------------------------------------

const Color kInk = Color::hex(0x3A2A2A);
const Color kWhite = Color::white();

// In the motifs pixel y grows downward, so subtracting y moves a part up, and later fills lie over
// earlier ones. The body and its upper rim are joined in one shape so that they share one shadow
// and one gradient.
void pot(Scene& s, Vec2 c, float r, Color body) {
  Shape shell = unite(box(c + Vec2{0, r * 0.15f}, {r * 0.8f, r * 0.6f}, r * 0.3f),
                      box(c - Vec2{0, r * 0.42f}, {r * 0.92f, r * 0.12f}, r * 0.06f));
  s.shadow(c, r, shell, r * 0.3f, 0.35f);
  s.fill(c, r, shell, paint::linear(c - Vec2{r, 0}, lighten(body, 0.35f), c + Vec2{r, 0}, darken(body, 0.35f)));
  s.fill(c, r, box(c + Vec2{-r * 0.98f, -r * 0.1f}, {r * 0.18f, r * 0.08f}, r * 0.06f), darken(body, 0.4f));
  s.fill(c, r, box(c + Vec2{r * 0.98f, -r * 0.1f}, {r * 0.18f, r * 0.08f}, r * 0.06f), darken(body, 0.4f));
  s.fill(c, r, circle(c - Vec2{0, r * 0.62f}, r * 0.12f), darken(body, 0.45f));
  s.fill(c, r, ellipse(c + Vec2{-r * 0.35f, r * 0.05f}, {r * 0.12f, r * 0.3f}), kWhite, 2, 0.35f);
}

// Three discs laid over one another: 0.9 r in the rim colour, 0.68 r lighter, which leaves a rim
// 0.22 r wide, and 0.4 r of food a little off centre.
void plate(Scene& s, Vec2 c, float r, Color rim, Color food) {
  s.shadow(c, r, circle(c, r * 0.9f), r * 0.25f, 0.3f);
  s.fill(c, r, circle(c, r * 0.9f), rim);
  s.fill(c, r, circle(c, r * 0.68f), lighten(rim, 0.55f));
  s.fill(c, r, circle(c + Vec2{r * 0.05f, 0}, r * 0.4f),
         paint::radial(c - Vec2{r * 0.1f, r * 0.12f}, r * 0.5f, lighten(food, 0.3f), darken(food, 0.2f)));
}

// The glass is half transparent, so the ground shows through its empty upper part. The content is
// smaller by 0.07 r at the sides and at the bottom, which leaves a visible wall of glass around
// it.
void jar(Scene& s, Vec2 c, float r, Color content) {
  Shape glass = box(c + Vec2{0, r * 0.1f}, {r * 0.55f, r * 0.75f}, r * 0.22f);
  s.shadow(c, r, glass, r * 0.3f, 0.3f);
  s.fill(c, r, glass, Color(0.85f, 0.93f, 1.f, 0.55f));
  s.fill(c, r, box(c + Vec2{0, r * 0.28f}, {r * 0.48f, r * 0.5f}, r * 0.18f), content);
  s.fill(c, r, box(c - Vec2{0, r * 0.72f}, {r * 0.5f, r * 0.14f}, r * 0.05f), Color::hex(0xC9463D));
  s.fill(c, r, box(c + Vec2{-r * 0.3f, r * 0.1f}, {r * 0.07f, r * 0.45f}, r * 0.05f), kWhite, 2, 0.5f);
}

void pan(Scene& s, Vec2 c, float r) {
  const Color iron = Color::hex(0x3B3F48);
  s.shadow(c, r, circle(c, r * 0.7f), r * 0.25f, 0.35f);
  // Drawn before the pan, whose disc of 0.7 r hides the inner end of the handle.
  s.fill(c, r, segment(c + Vec2{r * 0.5f, r * 0.3f}, c + Vec2{r * 1.05f, r * 0.75f}, r * 0.1f), Color::hex(0x7A4A22));
  s.fill(c, r, circle(c, r * 0.7f), iron);
  s.fill(c, r, circle(c, r * 0.56f), lighten(iron, 0.15f));
  // An egg in the pan.
  s.fill(c, r, ellipse(c + Vec2{-r * 0.05f, 0}, {r * 0.36f, r * 0.3f}, 20), kWhite);
  s.fill(c, r, circle(c + Vec2{-r * 0.02f, -r * 0.02f}, r * 0.14f), Color::hex(0xF7B733));
}

void crate(Scene& s, Vec2 c, float r, Color fruit) {
  Shape body = box(c + Vec2{0, r * 0.2f}, {r * 0.9f, r * 0.55f}, r * 0.08f);
  s.shadow(c, r, body, r * 0.3f, 0.35f);
  const Color wood = Color::hex(0xB57B43);
  // Fruit heaped above the rim.
  for (int i = 0; i < 5; ++i) {
    // The fruit is painted before the box, which covers its lower half. The middle one (i = 2, fx
    // = 0) has its centre at -0.37 r and its top at -0.64 r, while the box starts at -0.35 r; the
    // outer ones lie lower, which makes the heap.
    const float fx = -0.6f + 0.3f * static_cast<float>(i);
    const Vec2 f = c + Vec2{fx * r, -r * (0.25f + 0.12f * std::cos(fx * 2.2f))};
    s.fill(c, r * 1.2f, circle(f, r * 0.27f),
           paint::radial(f - Vec2{r * 0.1f, r * 0.1f}, r * 0.35f, lighten(fruit, 0.4f), darken(fruit, 0.15f)));
  }
  s.fill(c, r, body, paint::linear(c - Vec2{0, r * 0.35f}, wood, c + Vec2{0, r * 0.8f}, darken(wood, 0.3f)));
  for (float y : {0.05f, 0.35f})
    s.fill(c, r, box(c + Vec2{0, r * y}, {r * 0.86f, r * 0.03f}, r * 0.02f), darken(wood, 0.45f), 1, 0.6f);
}

// Reaches are above r because the crown and the ground shadow stick out past the radius. The
// shadow is a flat ellipse at the foot instead of a copy of the outline, so it lies on the ground
// under the trunk.
void tree(Scene& s, Vec2 c, float r, Color leaf, Color fruit) {
  s.fill(c, r * 1.2f, ellipse(c + Vec2{r * 0.1f, r * 0.9f}, {r * 0.9f, r * 0.3f}), Color(0.1f, 0.2f, 0.05f, 1),
         r * 0.3f, 0.3f);
  s.fill(c, r, box(c + Vec2{0, r * 0.55f}, {r * 0.14f, r * 0.4f}, r * 0.05f), Color::hex(0x7A4E2A));
  for (int i = 0; i < 5; ++i) {
    const float a = static_cast<float>(i) * 72.f * math::kDegToRad;
    // Five circles on a flattened ring, raised by 0.3 before scaling. The first, at 0 degrees, is
    // centred at (0.42 r, -0.126 r).
    const Vec2 b = c + Vec2{std::cos(a), std::sin(a) * 0.8f - 0.3f} * (r * 0.42f);
    s.fill(c, r * 1.3f, circle(b, r * 0.5f),
           paint::radial(b - Vec2{r * 0.2f, r * 0.25f}, r * 0.8f, lighten(leaf, 0.25f), darken(leaf, 0.25f)));
  }
  // Takes twelve numbers from the scene's stream, two for each fruit, so changing the count also
  // changes the props painted afterwards.
  for (int i = 0; i < 6; ++i) {
    const Vec2 f = c + Vec2{s.rng.range(-0.6f, 0.6f), s.rng.range(-0.8f, 0.2f)} * r;
    s.fill(c, r * 1.3f, circle(f, r * 0.12f), fruit);
    s.fill(c, r * 1.3f, circle(f - Vec2{r * 0.04f, r * 0.04f}, r * 0.04f), kWhite, 1, 0.6f);
  }
}

void bush(Scene& s, Vec2 c, float r, Color leaf, Color flower) {
  s.shadow(c, r, ellipse(c, {r * 0.9f, r * 0.6f}), r * 0.25f, 0.3f);
  for (int i = 0; i < 4; ++i) {
    // The leaf circles stand 0.3 r apart from -0.45 r to 0.45 r, alternately at heights -0.1 r and
    // 0.05 r for an uneven top.
    const Vec2 b = c + Vec2{-0.45f + 0.3f * static_cast<float>(i), static_cast<float>(i % 2) * 0.15f - 0.1f} * r;
    s.fill(c, r, circle(b, r * 0.42f), paint::radial(b - Vec2{0, r * 0.2f}, r * 0.6f, lighten(leaf, 0.2f), leaf));
  }
  for (int i = 0; i < 4; ++i) {
    const Vec2 f = c + Vec2{s.rng.range(-0.6f, 0.6f), s.rng.range(-0.4f, 0.2f)} * r;
    s.fill(c, r, star(f, r * 0.13f, r * 0.06f, 5), flower);
  }
}

void loaf(Scene& s, Vec2 c, float r) {
  const Color crust = Color::hex(0xC98A3E);
  Shape body = ellipse(c, {r * 0.9f, r * 0.5f}, -15);
  s.shadow(c, r, body, r * 0.3f, 0.35f);
  s.fill(c, r, body, paint::radial(c - Vec2{r * 0.3f, r * 0.25f}, r * 1.2f, lighten(crust, 0.3f), darken(crust, 0.3f)));
  for (int i = -1; i <= 1; ++i) {
    const Vec2 k = c + math::rotate({static_cast<float>(i) * r * 0.4f, 0}, -15);
    s.fill(c, r, box(k, {r * 0.07f, r * 0.3f}, r * 0.05f, -45), lighten(crust, 0.55f));
  }
}

void croissant(Scene& s, Vec2 c, float r) {
  const Color dough = Color::hex(0xE0A24A);
  s.shadow(c, r, ellipse(c, {r * 0.9f, r * 0.45f}), r * 0.3f, 0.3f);
  // Segments run from left to right, each over the edge of the one before. The middle one has
  // radius 0.34 r; at t = 2 it shrinks to 0.24 r, sits 0.28 r lower and is tilted by 36 degrees,
  // which bends the row into a crescent.
  for (int i = -2; i <= 2; ++i) {
    const float t = static_cast<float>(i);
    const Vec2 q = c + Vec2{t * r * 0.32f, std::abs(t) * r * 0.14f};
    const float rad = r * (0.34f - 0.05f * std::abs(t));
    s.fill(c, r, ellipse(q, {rad * 0.8f, rad}, t * 18),
           paint::radial(q - Vec2{rad * 0.3f, rad * 0.4f}, rad * 1.5f, lighten(dough, 0.35f), darken(dough, 0.3f)));
  }
}

void sack(Scene& s, Vec2 c, float r) {
  const Color cloth = Color::hex(0xE8DDC4);
  Shape body = unite(ellipse(c + Vec2{0, r * 0.2f}, {r * 0.7f, r * 0.65f}),
                     box(c - Vec2{0, r * 0.5f}, {r * 0.3f, r * 0.25f}, r * 0.1f));
  s.shadow(c, r, body, r * 0.3f, 0.35f);
  s.fill(c, r, body, paint::linear(c - Vec2{r, 0}, cloth, c + Vec2{r, 0}, darken(cloth, 0.25f)));
  s.fill(c, r, box(c - Vec2{0, r * 0.35f}, {r * 0.34f, r * 0.05f}, r * 0.03f), Color::hex(0x9A6A3A));
  s.fill(c, r, box(c + Vec2{0, r * 0.2f}, {r * 0.32f, r * 0.16f}, r * 0.05f), Color::hex(0x4B7BB5), 1, 0.8f);
}

void cheese(Scene& s, Vec2 c, float r) {
  const Color wax = Color::hex(0xF3C443);
  Shape wheel = box(c, {r * 0.9f, r * 0.55f}, r * 0.35f);
  s.shadow(c, r, wheel, r * 0.3f, 0.35f);
  s.fill(c, r, wheel,
         paint::linear(c - Vec2{0, r * 0.55f}, lighten(wax, 0.3f), c + Vec2{0, r * 0.55f}, darken(wax, 0.25f)));
  s.fill(c, r, box(c - Vec2{0, r * 0.2f}, {r * 0.8f, r * 0.12f}, r * 0.1f), lighten(wax, 0.45f));
  // A wedge cut out, holes showing.
  s.fill(c, r,
         polygon({c + Vec2{r * 0.2f, -r * 0.55f}, c + Vec2{r * 0.92f, -r * 0.55f}, c + Vec2{r * 0.92f, r * 0.1f}}),
         Color::hex(0xFBE38A));
  // Offsets in units of r: the first two holes fall in the wedge, the third on the rind at the
  // left.
  for (Vec2 h : {Vec2{0.6f, -0.3f}, Vec2{0.78f, -0.05f}, Vec2{-0.4f, 0.15f}})
    s.fill(c, r, circle(c + h * r, r * 0.07f), darken(wax, 0.25f));
}

void barrel(Scene& s, Vec2 c, float r) {
  const Color wood = Color::hex(0x9C6535);
  Shape body = box(c, {r * 0.65f, r * 0.85f}, r * 0.35f);
  s.shadow(c, r, body, r * 0.3f, 0.35f);
  // Both ends of the gradient are dark, as it has only two colours; the lighter, partly
  // transparent box on top of it supplies the bright middle that makes the barrel look round.
  s.fill(c, r, body,
         paint::linear(c - Vec2{r * 0.65f, 0}, darken(wood, 0.3f), c + Vec2{r * 0.65f, 0}, darken(wood, 0.35f)));
  s.fill(c, r, box(c, {r * 0.4f, r * 0.82f}, r * 0.25f), lighten(wood, 0.15f), 1, 0.7f);
  for (float y : {-0.5f, 0.5f})
    s.fill(c, r, box(c + Vec2{0, y * r}, {r * 0.68f, r * 0.07f}, r * 0.03f), Color::hex(0x5A5F66));
}

void churn(Scene& s, Vec2 c, float r) {
  const Color steel = Color::hex(0xB8C2CE);
  Shape body = unite(box(c + Vec2{0, r * 0.2f}, {r * 0.5f, r * 0.65f}, r * 0.2f),
                     box(c - Vec2{0, r * 0.6f}, {r * 0.28f, r * 0.2f}, r * 0.05f));
  s.shadow(c, r, body, r * 0.3f, 0.35f);
  s.fill(c, r, body,
         paint::linear(c - Vec2{r * 0.5f, 0}, lighten(steel, 0.4f), c + Vec2{r * 0.5f, 0}, darken(steel, 0.35f)));
  s.fill(c, r, box(c - Vec2{0, r * 0.82f}, {r * 0.34f, r * 0.06f}, r * 0.03f), darken(steel, 0.3f));
  s.fill(c, r, box(c + Vec2{0, r * 0.1f}, {r * 0.52f, r * 0.05f}, r * 0.02f), darken(steel, 0.25f));
}

void boat(Scene& s, Vec2 c, float r, Color hull) {
  Shape body = polygon(
      {c + Vec2{-r, -r * 0.1f}, c + Vec2{r, -r * 0.1f}, c + Vec2{r * 0.7f, r * 0.4f}, c + Vec2{-r * 0.7f, r * 0.4f}});
  s.fill(c, r * 1.1f, ellipse(c + Vec2{0, r * 0.45f}, {r, r * 0.18f}), Color(0.05f, 0.15f, 0.3f, 1), r * 0.2f, 0.3f);
  s.fill(c, r, body, paint::linear(c - Vec2{0, r * 0.1f}, hull, c + Vec2{0, r * 0.4f}, darken(hull, 0.35f)));
  s.fill(c, r, box(c - Vec2{0, r * 0.08f}, {r * 0.98f, r * 0.05f}, r * 0.02f), kWhite, 1, 0.8f);
  s.fill(c, r * 1.1f, segment(c - Vec2{0, r * 0.1f}, c - Vec2{0, r * 1.0f}, r * 0.04f), Color::hex(0x6B4A2B));
  // These points are subtracted from c, so the negative x values lie to the right of the mast and
  // the positive y values above the hull.
  s.fill(c, r * 1.1f,
         polygon({c - Vec2{-r * 0.05f, r * 0.95f}, c - Vec2{-r * 0.65f, r * 0.2f}, c - Vec2{-r * 0.05f, r * 0.2f}}),
         Color::hex(0xF4EEE0));
}

void fish(Scene& s, Vec2 c, float r, Color scales) {
  Shape body = ellipse(c, {r * 0.75f, r * 0.35f});
  Shape tail = polygon({c + Vec2{r * 0.6f, 0}, c + Vec2{r * 1.05f, -r * 0.35f}, c + Vec2{r * 1.05f, r * 0.35f}});
  s.shadow(c, r, unite(body, tail), r * 0.2f, 0.3f);
  s.fill(c, r * 1.1f, unite(body, tail),
         paint::linear(c - Vec2{0, r * 0.35f}, lighten(scales, 0.35f), c + Vec2{0, r * 0.35f}, darken(scales, 0.3f)));
  s.fill(c, r, circle(c - Vec2{r * 0.45f, r * 0.06f}, r * 0.08f), kInk);
}

void lantern(Scene& s, Vec2 c, float r, Color glow) {
  // The halo goes first and is wider than the lantern, so it glows from behind the body.
  s.fill(c, r * 1.3f, circle(c, r * 1.1f), glow.withAlpha(0.5f), r * 0.8f, 0.5f);
  Shape body = ellipse(c, {r * 0.45f, r * 0.65f});
  s.fill(c, r, body, paint::radial(c - Vec2{r * 0.1f, r * 0.2f}, r * 0.8f, lighten(glow, 0.6f), darken(glow, 0.2f)));
  s.fill(c, r, box(c - Vec2{0, r * 0.68f}, {r * 0.25f, r * 0.08f}, r * 0.03f), Color::hex(0xC0922B));
  s.fill(c, r, box(c + Vec2{0, r * 0.68f}, {r * 0.25f, r * 0.08f}, r * 0.03f), Color::hex(0xC0922B));
}

void spiceBowl(Scene& s, Vec2 c, float r, Color spice) {
  // Only the part of the circle below c is kept. At that cut the bowl is about 0.81 r to each
  // side, wider than the heap's 0.7 r, so the spice stays within its rim.
  Shape bowl = intersect(circle(c - Vec2{0, r * 0.25f}, r * 0.85f), halfPlane(c, {0, 1}));
  s.shadow(c, r, bowl, r * 0.3f, 0.35f);
  s.fill(
      c, r, polygon({c + Vec2{-r * 0.7f, 0}, c + Vec2{0, -r * 0.75f}, c + Vec2{r * 0.7f, 0}}),
      paint::linear(c - Vec2{r * 0.4f, r * 0.6f}, lighten(spice, 0.25f), c + Vec2{r * 0.4f, 0}, darken(spice, 0.25f)));
  s.fill(c, r, bowl, paint::linear(c - Vec2{r, 0}, Color::hex(0x2E7D8C), c + Vec2{r, 0}, Color::hex(0x1B4B5A)));
  s.fill(c, r, box(c + Vec2{0, r * 0.2f}, {r * 0.7f, r * 0.04f}, r * 0.02f), Color::hex(0xE3B448));
}

void teapot(Scene& s, Vec2 c, float r, Color body) {
  Shape pot = unite(ellipse(c + Vec2{0, r * 0.15f}, {r * 0.62f, r * 0.48f}),
                    segment(c + Vec2{r * 0.5f, r * 0.1f}, c + Vec2{r * 0.95f, -r * 0.3f}, r * 0.08f));
  s.shadow(c, r, pot, r * 0.3f, 0.35f);
  // The handle ring is centred on the pot's left edge and drawn first, so the pot hides its inner
  // half.
  s.fill(c, r, ring(c + Vec2{-r * 0.62f, r * 0.1f}, r * 0.22f, r * 0.06f), darken(body, 0.3f));
  s.fill(c, r, pot, paint::radial(c - Vec2{r * 0.2f, r * 0.1f}, r, lighten(body, 0.4f), darken(body, 0.25f)));
  s.fill(c, r, circle(c - Vec2{0, r * 0.4f}, r * 0.12f), darken(body, 0.35f));
}

void grapes(Scene& s, Vec2 c, float r) {
  const Color grape = Color::hex(0x6B3A8E);
  s.shadow(c, r, circle(c, r * 0.7f), r * 0.3f, 0.3f);
  // Rows of three, two and one, in units that are scaled by 1.2 below. Neighbours are then 0.36 r
  // apart with a diameter of 0.4 r, so they overlap slightly.
  const Vec2 rowsAt[] = {{-0.3f, -0.35f},  {0.f, -0.35f},   {0.3f, -0.35f},
                         {-0.15f, -0.05f}, {0.15f, -0.05f}, {0.f, 0.25f}};
  for (Vec2 g : rowsAt) {
    const Vec2 q = c + g * r * 1.2f;
    s.fill(c, r, circle(q, r * 0.2f),
           paint::radial(q - Vec2{r * 0.07f, r * 0.07f}, r * 0.25f, lighten(grape, 0.45f), darken(grape, 0.2f)));
  }
  s.fill(c, r, ellipse(c + Vec2{r * 0.3f, -r * 0.8f}, {r * 0.3f, r * 0.15f}, -25), Color::hex(0x5E9E3A));
}

void cupcake(Scene& s, Vec2 c, float r, Color icing) {
  Shape cup = polygon(
      {c + Vec2{-r * 0.55f, 0}, c + Vec2{r * 0.55f, 0}, c + Vec2{r * 0.4f, r * 0.6f}, c + Vec2{-r * 0.4f, r * 0.6f}});
  s.shadow(c, r, unite(cup, circle(c, r * 0.55f)), r * 0.3f, 0.3f);
  s.fill(c, r, cup,
         paint::linear(c - Vec2{r * 0.5f, 0}, Color::hex(0xE88BA8), c + Vec2{r * 0.5f, 0}, Color::hex(0xB9587A)));
  // Icing is stacked from the bottom up, each layer covering part of the last: half widths 0.6 r,
  // 0.45 r and 0.3 r, lighter toward the top.
  for (int i = 0; i < 3; ++i) {
    const Vec2 q = c - Vec2{0, r * (0.05f + 0.22f * static_cast<float>(i))};
    s.fill(c, r, ellipse(q, {r * (0.6f - 0.15f * static_cast<float>(i)), r * 0.2f}),
           lighten(icing, 0.1f * static_cast<float>(i)));
  }
  s.fill(c, r, circle(c - Vec2{0, r * 0.7f}, r * 0.12f), Color::hex(0xD7263D));
}

void lollipop(Scene& s, Vec2 c, float r, Color candy) {
  s.fill(c, r * 1.2f, segment(c, c + Vec2{0, r * 1.1f}, r * 0.06f), Color::hex(0xF2F2F2));
  s.shadow(c, r, circle(c, r * 0.55f), r * 0.3f, 0.3f);
  s.fill(c, r, circle(c, r * 0.55f), candy);
  s.fill(c, r, ring(c, r * 0.32f, r * 0.07f), kWhite, 1, 0.8f);
  s.fill(c, r, ring(c, r * 0.12f, r * 0.05f), kWhite, 1, 0.8f);
}

void mushroom(Scene& s, Vec2 c, float r, Color cap) {
  s.shadow(c, r, ellipse(c + Vec2{0, r * 0.2f}, {r * 0.7f, r * 0.5f}), r * 0.3f, 0.3f);
  s.fill(c, r, box(c + Vec2{0, r * 0.35f}, {r * 0.22f, r * 0.35f}, r * 0.15f), Color::hex(0xF1E6CF));
  // The cap is cut flat at 0.1 r below the centre. The stem begins at the centre and was drawn
  // earlier, so its top is tucked under the cap.
  Shape top = intersect(ellipse(c, {r * 0.75f, r * 0.55f}), halfPlane(c + Vec2{0, r * 0.1f}, {0, -1}));
  s.fill(c, r, top, paint::radial(c - Vec2{r * 0.2f, r * 0.35f}, r, lighten(cap, 0.3f), darken(cap, 0.2f)));
  for (Vec2 d : {Vec2{-0.35f, -0.15f}, Vec2{0.2f, -0.3f}, Vec2{0.45f, -0.05f}})
    s.fill(c, r, circle(c + d * r, r * 0.09f), kWhite, 1, 0.9f);
}

void fern(Scene& s, Vec2 c, float r, Color leaf) {
  for (int i = 0; i < 5; ++i) {
    const float a = -60.f + 30.f * static_cast<float>(i);
    const Vec2 tip = c + math::rotate({0, -r}, a);
    s.fill(c, r * 1.1f, ellipse(math::lerp(c, tip, 0.55f), {r * 0.14f, r * 0.52f}, -a),
           darken(leaf, 0.1f * static_cast<float>(i % 2)));
  }
}

void goblet(Scene& s, Vec2 c, float r) {
  const Color gold = Color::hex(0xE2B13C);
  // The cup's circle is cut at -0.3 r, where it is about 0.49 r to each side. The wine ellipse
  // below has its centre on that line and a half width of 0.48 r, just inside the gold.
  Shape cup = unite(intersect(circle(c - Vec2{0, r * 0.2f}, r * 0.5f), halfPlane(c - Vec2{0, r * 0.3f}, {0, 1})),
                    unite(box(c + Vec2{0, r * 0.35f}, {r * 0.07f, r * 0.3f}, r * 0.03f),
                          box(c + Vec2{0, r * 0.7f}, {r * 0.35f, r * 0.07f}, r * 0.05f)));
  s.shadow(c, r, cup, r * 0.3f, 0.3f);
  s.fill(c, r, cup,
         paint::linear(c - Vec2{r * 0.5f, 0}, lighten(gold, 0.45f), c + Vec2{r * 0.5f, 0}, darken(gold, 0.35f)));
  s.fill(c, r, ellipse(c - Vec2{0, r * 0.3f}, {r * 0.48f, r * 0.12f}), Color::hex(0x8E1B3A));
}

void candle(Scene& s, Vec2 c, float r) {
  s.fill(c, r * 1.2f, circle(c - Vec2{0, r * 0.65f}, r * 0.5f), Color::hex(0xFFD36B), r * 0.6f, 0.45f);
  s.fill(c, r, box(c + Vec2{0, r * 0.1f}, {r * 0.16f, r * 0.55f}, r * 0.05f), Color::hex(0xFFF5E0));
  s.fill(c, r, ellipse(c - Vec2{0, r * 0.6f}, {r * 0.09f, r * 0.17f}), Color::hex(0xFFB020));
  s.fill(c, r, box(c + Vec2{0, r * 0.68f}, {r * 0.4f, r * 0.06f}, r * 0.03f), Color::hex(0xC99A2E));
}

// ---- grounds, roads and the top of each scene -----------------------------------------

struct Look {
  // Gives the colour at a pixel position. It has to depend on the point alone, which is why the
  // grounds use noise and hash2 and not Scene::rng.
  std::function<Color(Vec2)> ground;
  Color roadEdge, road, roadMark;
  // The full width; paint() halves it for Scene::roadHalf.
  float roadWidth;  // fraction of the picture's width
  bool dashed;      // marks along the centre line
};

// The ground functions copy W and the seed instead of holding the Scene. Pattern sizes are
// fractions of W, so a ground keeps its look at other picture sizes.
Look lookOf(Scene& s) {
  // Built from the chapter and not the scene, so when a scene comes round again its noise and
  // shades differ.
  const std::uint32_t seed = static_cast<std::uint32_t>(s.chapter) * 7919u;
  const float W = s.W;
  switch (sceneOf(s.chapter)) {
    case 0:  // kitchen: terracotta and cream tiles
      return {[=](Vec2 q) {
                const float t = W / 6.f;
                // With W = 600 a tile is 100 pixels. The point (250, 130) is in column 2, row 1;
                // the sum 3 is odd, so the tile is cream.
                const int ix = static_cast<int>(std::floor(q.x / t)), iy = static_cast<int>(std::floor(q.y / t));
                const bool dark = (ix + iy) % 2 == 0;
                const float gx = std::fmod(q.x, t), gy = std::fmod(q.y, t);
                // The joint is two pixels wide at every picture size, unlike the tiles.
                const bool grout = gx < 2 || gy < 2;
                Color c = dark ? Color::hex(0xD98C5F) : Color::hex(0xF6E7CF);
                c = mix(c, darken(c, 0.12f), noise(q, W / 8, seed));
                return grout ? Color::hex(0xB9A58C) : c;
              },
              Color::hex(0x8E2F2F),
              Color::hex(0xD94B45),
              Color::hex(0xF7EEDD),
              0.15f,
              true};
    case 1:  // market: cobblestones
      return {[=](Vec2 q) {
                const float t = W / 12.f;
                const float row = std::floor(q.y / t);
                // Odd rows are shifted by half a stone, so the joints do not line up. With
                // 100-pixel stones, x = 230 in row 1 becomes 2.8: stone 2, at 0.8 of its width.
                const float x = q.x / t + static_cast<float>(static_cast<int>(row) % 2) * 0.5f;
                const float fx = x - std::floor(x), fy = q.y / t - row;
                // Distance to the nearest side in units of a stone, at most 0.5 in the middle.
                // Below 0.08 is the joint; above it the stone gets lighter toward the middle,
                // which makes it look domed.
                const float edge = std::min(std::min(fx, 1 - fx), std::min(fy, 1 - fy));
                const float shade = hash2(static_cast<int>(std::floor(x)), static_cast<int>(row), seed);
                Color c = mix(Color::hex(0xB7AFA3), Color::hex(0x8F877D), shade);
                return edge < 0.08f ? Color::hex(0x6E675F) : mix(c, lighten(c, 0.2f), edge * 1.5f);
              },
              Color::hex(0x9C7A4B),
              Color::hex(0xE7CF9A),
              Color::hex(0xD2B57B),
              0.16f,
              false};
    case 2:  // orchard: meadow
      return {[=](Vec2 q) {
                // Wide patches and fine speckle. The weights 0.6 and 0.4 add up to 1 so that n
                // stays in 0 to 1, and the second seed keeps the two layers unrelated.
                const float n = noise(q, W / 5, seed) * 0.6f + noise(q, W / 25, seed + 1) * 0.4f;
                return mix(Color::hex(0x5FA83C), Color::hex(0x8CCB50), n);
              },
              Color::hex(0x8A6238),
              Color::hex(0xC99B63),
              Color::hex(0xB3844F),
              0.14f,
              false};
    case 3:  // bakery: warm planks
      return {[=](Vec2 q) {
                const float plank = W / 5.f;
                const int i = static_cast<int>(std::floor(q.x / plank));
                const float fx = q.x / plank - static_cast<float>(i);
                // Stretches the noise along the plank: with x times 4 and y times 0.2, a cell of W
                // / 10 becomes W / 40 wide and W / 2 tall. The plank number in the seed breaks the
                // grain at each joint.
                const float grain = noise({q.x * 4, q.y * 0.2f}, W / 10, seed + static_cast<std::uint32_t>(i));
                Color c = mix(Color::hex(0xC68A52), Color::hex(0xA96C3A), grain);
                c = mix(c, darken(c, 0.15f), hash2(i, 0, seed));
                return fx < 0.02f ? Color::hex(0x6D4322) : c;
              },
              Color::hex(0xCDB79A),
              Color::hex(0xF8F1E4),
              Color::hex(0xE9DCC6),
              0.15f,
              false};
    case 4:  // dairy cellar: stone blocks
      return {[=](Vec2 q) {
                const float bw = W / 4.f, bh = W / 8.f;
                const float row = std::floor(q.y / bh);
                const float x = q.x / bw + static_cast<float>(static_cast<int>(row) % 2) * 0.5f;
                const float fx = x - std::floor(x), fy = q.y / bh - row;
                // Blocks are twice as wide as they are tall, so the two limits differ: 0.03 of W /
                // 4 and 0.06 of W / 8 are the same thickness on the picture.
                const bool joint = fx < 0.03f || fy < 0.06f;
                Color c = mix(Color::hex(0x7D7A86), Color::hex(0x9C98A3),
                              hash2(static_cast<int>(std::floor(x)), static_cast<int>(row), seed));
                c = mix(c, darken(c, 0.2f), noise(q, W / 14, seed));
                return joint ? Color::hex(0x4E4B55) : c;
              },
              Color::hex(0xB08A3C),
              Color::hex(0xE6C55A),
              Color::hex(0xD3AE45),
              0.15f,
              false};
    case 5:  // harbour: sea with foam; the road is a pier
      return {[=](Vec2 q) {
                // Foam shows where the wave is above 0.93, roughly an eighth of each period. The
                // inner sine shifts the phase by up to 1.5 across the width, so the crests wander
                // instead of running straight.
                const float w = std::sin(q.y / (W / 18) + std::sin(q.x / (W / 7)) * 1.5f);
                Color c = mix(Color::hex(0x1E6FA8), Color::hex(0x3E9AD0), noise(q, W / 4, seed));
                return w > 0.93f ? lighten(c, 0.45f) : c;
              },
              Color::hex(0x5A3B22),
              Color::hex(0xA9774A),
              Color::hex(0x7E5533),
              0.17f,
              true};
    case 6:  // bazaar: patterned tiles
      return {[=](Vec2 q) {
                const float t = W / 7.f;
                Vec2 f{std::fmod(q.x, t) / t - 0.5f, std::fmod(q.y, t) / t - 0.5f};
                // The sum of both offsets from the tile's centre gives diamonds. The tests go from
                // the inside out, so the 0.3 test yields only the outline around the 0.22 diamond;
                // the larger single offset then finds the tile's border.
                const float d = std::abs(f.x) + std::abs(f.y);
                if (d < 0.22f) return Color::hex(0xF0C24B);
                if (d < 0.3f) return Color::hex(0x1F5A73);
                if (std::max(std::abs(f.x), std::abs(f.y)) > 0.47f) return Color::hex(0x7A2E2E);
                return mix(Color::hex(0xC8553D), Color::hex(0xB24A35), noise(q, W / 9, seed));
              },
              Color::hex(0x3D1F4F),
              Color::hex(0x7B3F9E),
              Color::hex(0xE8B04A),
              0.16f,
              true};
    case 7:  // vineyard: rows on a hill
      return {[=](Vec2 q) {
                // The inner sine moves the rows sideways by up to a tenth of the width as y
                // changes, which suggests a slope. A period is 2 * W / 9, so about four and a half
                // rows fit across.
                const float rows = std::sin((q.x + std::sin(q.y / W * 3) * W * 0.1f) / (W / 9) * math::kPi);
                Color c = mix(Color::hex(0x7DA046), Color::hex(0x98B957), noise(q, W / 4, seed));
                return rows > 0.55f ? mix(c, Color::hex(0x4F7A2C), (rows - 0.55f) * 2.2f) : c;
              },
              Color::hex(0x7A5A3A),
              Color::hex(0xCBA676),
              Color::hex(0xB38E5F),
              0.14f,
              false};
    case 8:  // patisserie: pastel stripes with dots
      return {[=](Vec2 q) {
                const float t = W / 8.f;
                // The 0.3 slants the stripes. The dots below use a square grid of their own with
                // half the stripe's pitch: with W = 1280, stripes are 160 pixels wide and dots
                // stand 80 pixels apart with a radius of 8.
                const bool stripe = static_cast<int>(std::floor((q.x + q.y * 0.3f) / t)) % 2 == 0;
                Color c = stripe ? Color::hex(0xF9D5E0) : Color::hex(0xFDEBF1);
                const Vec2 d{std::fmod(q.x, t * 0.5f) - t * 0.25f, std::fmod(q.y, t * 0.5f) - t * 0.25f};
                return d.length() < t * 0.05f ? Color::hex(0xF3A6C0) : c;
              },
              Color::hex(0x5B3221),
              Color::hex(0x8B5134),
              Color::hex(0xC58B63),
              0.16f,
              true};
    case 9:  // forest floor
      return {[=](Vec2 q) {
                const float n = noise(q, W / 6, seed) * 0.6f + noise(q, W / 30, seed + 2) * 0.4f;
                return mix(Color::hex(0x2E5A2F), Color::hex(0x4F7F3A), n);
              },
              Color::hex(0x5E5A52),
              Color::hex(0xA7A196),
              Color::hex(0x8C867B),
              0.14f,
              false};
    // Takes the last scene, and also a scene number without a case of its own, so a Look is
    // returned on each path.
    default:  // banquet hall: marble checks
      return {[=](Vec2 q) {
                const float t = W / 5.f;
                const int ix = static_cast<int>(std::floor(q.x / t)), iy = static_cast<int>(std::floor(q.y / t));
                const bool dark = (ix + iy) % 2 == 0;
                // Lines where the sine is near its peak, bent by up to 6 radians of noise. The
                // hard threshold of 0.96 keeps the veins thin and sharp, lighter on dark tiles and
                // darker on light ones.
                const float vein = std::abs(std::sin((q.x + q.y) / (W / 10) + noise(q, W / 6, seed) * 6));
                Color c = dark ? Color::hex(0x3B3446) : Color::hex(0xEFE8DA);
                return mix(c, dark ? lighten(c, 0.15f) : darken(c, 0.1f), vein > 0.96f ? 1.f : 0.f);
              },
              Color::hex(0xC99A2E),
              Color::hex(0xB3202C),
              Color::hex(0xE9BF4A),
              0.17f,
              false};
  }
}

/// The decorations standing beside the road.
void decorate(Scene& s) {
  const int scene = sceneOf(s.chapter);
  const Color fruits[] = {Color::hex(0xE8413C), Color::hex(0xF59B23), Color::hex(0x9BCB3C), Color::hex(0xF7C62F)};
  const Color candy[] = {Color::hex(0xF26B9C), Color::hex(0x7CC6E8), Color::hex(0xB58AE0), Color::hex(0xFFD25A)};
  // The orchard and the forest get larger props; these two and the vineyard are also more densely
  // filled.
  const float size = scene == 2 || scene == 9 ? 0.2f : 0.16f;
  const float density = scene == 2 || scene == 7 || scene == 9 ? 0.85f : 0.65f;
  // The whole list is placed before the first prop is painted, so the draws made by the motifs
  // cannot move the props. The limit 0.82 keeps centres below the landmark strip, which begins at
  // 0.87.
  for (const auto& [c, r] : spots(s, size, density, 0.82f)) {
    // Drawn once per spot in every scene and used as a choice out of four, so `k < 2` means about
    // half the props. It also indexes the colour arrays, which have four entries.
    const int k = s.rng.pick(4);
    switch (scene) {
      case 0:
        if (k == 0)
          pot(s, c, r, Color::hex(0xC46A3A));
        else if (k == 1)
          plate(s, c, r, Color::hex(0x3F7FBF), Color::hex(0xE8413C));
        else if (k == 2)
          jar(s, c, r, fruits[s.rng.pick(4)]);
        else
          pan(s, c, r);
        break;
      case 1: crate(s, c, r, fruits[k]); break;
      case 2:
        if (k < 3)
          tree(s, c, r, Color::hex(0x3F8A2E), fruits[k]);
        else
          bush(s, c, r * 0.8f, Color::hex(0x4E9A34), Color::hex(0xFFF1F5));
        break;
      case 3:
        if (k == 0)
          loaf(s, c, r);
        else if (k == 1)
          croissant(s, c, r);
        else if (k == 2)
          sack(s, c, r);
        else
          plate(s, c, r, Color::hex(0xE6D2B0), Color::hex(0xB9783E));
        break;
      case 4:
        if (k < 2)
          cheese(s, c, r);
        else if (k == 2)
          barrel(s, c, r);
        else
          churn(s, c, r);
        break;
      case 5:
        if (k < 2)
          boat(s, c, r, k == 0 ? Color::hex(0xD9473F) : Color::hex(0xF2C14E));
        else
          fish(s, c, r * 0.8f, k == 2 ? Color::hex(0x9FB8C8) : Color::hex(0xF08A5D));
        break;
      case 6:
        if (k < 2)
          spiceBowl(s, c, r, k == 0 ? Color::hex(0xE2702B) : Color::hex(0xE9C13B));
        else if (k == 2)
          lantern(s, c, r * 0.8f, Color::hex(0xFFB347));
        else
          teapot(s, c, r, Color::hex(0xD3A63A));
        break;
      case 7:
        if (k < 2)
          grapes(s, c, r);
        else if (k == 2)
          barrel(s, c, r);
        else
          bush(s, c, r, Color::hex(0x5E8F35), Color::hex(0x6B3A8E));
        break;
      case 8:
        if (k < 2)
          cupcake(s, c, r, candy[s.rng.pick(4)]);
        else
          lollipop(s, c, r, candy[s.rng.pick(4)]);
        break;
      case 9:
        if (k < 2)
          mushroom(s, c, r, k == 0 ? Color::hex(0xD7352E) : Color::hex(0xB5793F));
        else
          fern(s, c, r, Color::hex(0x6FB04A));
        break;
      default:
        if (k < 2)
          goblet(s, c, r);
        else if (k == 2)
          candle(s, c, r);
        else
          plate(s, c, r, Color::hex(0xE2B13C), Color::hex(0x9C4A2A));
        break;
    }
  }
}

void drawRoad(Scene& s, const Look& look) {
  const float half = s.roadHalf;
  // Three layers, widest first: a soft dark shadow, the edge colour, then the road at 0.78 of the
  // half width. With a half width of 75 the visible edge is 16.5 pixels on each side.
  s.fillAlongRoad(half * 1.1f, s.road(half * 1.1f, half * 0.5f), Color(0.1f, 0.05f, 0.05f, 1), half * 0.5f, 0.25f);
  s.fillAlongRoad(half, s.road(half, 1), look.roadEdge);
  s.fillAlongRoad(half * 0.78f, s.road(half * 0.78f, 1), look.road);
  if (look.dashed) {
    // Marks along the centre line, evenly spaced by length.
    float along = 0;
    for (std::size_t i = 1; i < s.path.size(); ++i) {
      const Vec2 a = s.path[i - 1], b = s.path[i];
      // Tests whether this segment has just passed a multiple of the spacing. With a half width of
      // 75 the spacing is 120: going from 118 to 123 leaves a remainder of 3, less than the
      // segment's 5, so a mark is set. Segments must be shorter than the spacing for this to leave
      // gaps.
      along += Vec2::distance(a, b);
      if (std::fmod(along, half * 1.6f) < Vec2::distance(a, b))
        s.fill(b, half * 0.3f, circle(b, half * 0.16f), look.roadMark);
    }
  } else {
    // Pebbles or crumbs scattered on the road.
    Rng r(static_cast<std::uint32_t>(s.chapter) * 31u);
    // Every third point gets a pebble. They come from a separate stream seeded by the chapter, so
    // the number of draws made for the props does not affect them.
    for (std::size_t i = 0; i < s.path.size(); i += 3) {
      const Vec2 q = s.path[i] + Vec2{r.range(-0.6f, 0.6f), r.range(-0.6f, 0.6f)} * half;
      s.fill(q, half * 0.2f, ellipse(q, {half * 0.1f, half * 0.07f}, r.range(0, 180)), look.roadMark, 1, 0.8f);
    }
  }
  // A landing where the path meets the chest bar.
  const Vec2 end = s.path.back();
  // Painted after the marks, so it covers those beneath it. Reading the last point needs a filled
  // path, which paint() provides beforehand.
  s.fill(end, half * 1.6f, circle(end, half * 1.45f), look.roadEdge);
  s.fill(end, half * 1.6f, circle(end, half * 1.2f), look.road);
}

/// The scene's landmark above the chest: what the path leads to.
void landmark(Scene& s) {
  // Height of the strip in pixels, the upper 13% of the picture: 260 for a height of 2000. Below,
  // c is the strip's middle, and parts are placed by fractions of W across and of `top` downward.
  const float W = s.W, top = s.H * (1 - 0.87f);
  const Vec2 c{W * 0.5f, top * 0.5f};
  const RectF area{0, 0, W, top + W * 0.05f};
  const int scene = sceneOf(s.chapter);
  // A band across the top in the scene's deep colour, with a soft lower edge.
  const Color band[] = {Color::hex(0x7B4A2E), Color::hex(0x3F6E8C), Color::hex(0x7FB6E0), Color::hex(0x8C4B2B),
                        Color::hex(0x46424F), Color::hex(0x9BD2F0), Color::hex(0x3D2357), Color::hex(0xF2B27A),
                        Color::hex(0xF7C2D5), Color::hex(0x1F3A24), Color::hex(0x5A1822)};
  // Indexed by scene, in the order of kSceneNames.
  const Color b = band[scene];
  // The box reaches past the picture at the top and at both sides, so only its lower edge, at
  // `top`, shows the wide softness.
  s.p.fillWithin(area, box({W * 0.5f, top * 0.45f}, {W, top * 0.55f}, 0),
                 paint::linear({0, 0}, lighten(b, 0.15f), {0, top}, b), W * 0.08f);
  switch (scene) {
    case 0: {  // a range with a copper hood
      // The reach of W / 2 becomes 0.7 W each way from the middle, enough to span the picture's
      // width.
      s.fill(c, W * 0.5f, box(c + Vec2{0, top * 0.2f}, {W * 0.32f, top * 0.22f}, W * 0.02f), Color::hex(0x2F3440));
      for (float x : {-0.17f, 0.f, 0.17f})
        s.fill(c, W * 0.5f, ring(c + Vec2{x * W, top * 0.08f}, W * 0.05f, W * 0.012f), Color::hex(0xE8413C));
      s.fill(c, W * 0.5f,
             polygon({c + Vec2{-W * 0.22f, -top * 0.05f}, c + Vec2{W * 0.22f, -top * 0.05f},
                      c + Vec2{W * 0.08f, -top * 0.45f}, c + Vec2{-W * 0.08f, -top * 0.45f}}),
             paint::linear(c - Vec2{W * 0.2f, 0}, Color::hex(0xE59A5B), c + Vec2{W * 0.2f, 0}, Color::hex(0x9C5A2B)));
      break;
    }
    case 1: {  // a striped market awning
      for (int i = 0; i < 8; ++i) {
        // Eight stripes of a tenth of the width, from 0.1 W to 0.9 W. The box ends at 0.73 of the
        // strip, and the circle centred there gives each stripe its rounded hem in the same
        // colour.
        const float x0 = W * (0.1f + 0.1f * static_cast<float>(i));
        s.p.fillWithin(area, box({x0 + W * 0.05f, top * 0.55f}, {W * 0.05f, top * 0.18f}, 0),
                       i % 2 ? Color::hex(0xF4EEE0) : Color::hex(0xD9473F));
        s.p.fillWithin(area, circle({x0 + W * 0.05f, top * 0.73f}, W * 0.05f),
                       i % 2 ? Color::hex(0xF4EEE0) : Color::hex(0xD9473F));
      }
      break;
    }
    case 2: {  // a red barn on the hill
      s.fill(c, W * 0.5f, ellipse(c + Vec2{0, top * 0.45f}, {W * 0.7f, top * 0.3f}), Color::hex(0x6DB545));
      s.fill(c, W * 0.5f, box(c + Vec2{0, top * 0.12f}, {W * 0.16f, top * 0.18f}, 2), Color::hex(0xB8342D));
      s.fill(c, W * 0.5f,
             polygon({c + Vec2{-W * 0.19f, -top * 0.05f}, c + Vec2{W * 0.19f, -top * 0.05f}, c + Vec2{0, -top * 0.3f}}),
             Color::hex(0x7C2420));
      s.fill(c, W * 0.5f, box(c + Vec2{0, top * 0.2f}, {W * 0.05f, top * 0.1f}, 2), Color::hex(0xF4EEE0));
      break;
    }
    case 3: {  // a brick oven with its fire
      // Two half discs with the same centre, both cut at the oven's floor: the brick dome of 0.3
      // W, then the glowing mouth of 0.13 W over it.
      s.fill(c, W * 0.5f,
             intersect(circle(c + Vec2{0, top * 0.35f}, W * 0.3f), halfPlane(c + Vec2{0, top * 0.35f}, {0, -1})),
             Color::hex(0xA8452B));
      s.fill(c, W * 0.5f,
             intersect(circle(c + Vec2{0, top * 0.35f}, W * 0.13f), halfPlane(c + Vec2{0, top * 0.35f}, {0, -1})),
             paint::radial(c + Vec2{0, top * 0.35f}, W * 0.13f, Color::hex(0xFFE066), Color::hex(0xE0531F)));
      break;
    }
    case 5: {  // a lighthouse
      s.fill(c, W * 0.5f,
             polygon({c + Vec2{-W * 0.06f, top * 0.45f}, c + Vec2{W * 0.06f, top * 0.45f},
                      c + Vec2{W * 0.035f, -top * 0.25f}, c + Vec2{-W * 0.035f, -top * 0.25f}}),
             Color::hex(0xF4EEE0));
      for (float y : {0.25f, 0.0f})
        s.fill(c, W * 0.5f, box(c + Vec2{0, top * y}, {W * 0.06f, top * 0.06f}, 0), Color::hex(0xD9473F));
      s.fill(c, W * 0.5f, circle(c - Vec2{0, top * 0.32f}, W * 0.12f), Color::hex(0xFFF2A8), W * 0.1f, 0.6f);
      break;
    }
    case 4: {  // a cellar shelf of cheese wheels
      const Vec2 shelf = c + Vec2{0, top * 0.3f};
      s.fill(c, W * 0.5f, box(shelf, {W * 0.4f, top * 0.05f}, 2), Color::hex(0x7A4E2A));
      // Four wheels 0.18 W apart; the three in the row above sit at the midpoints between them.
      for (int i = 0; i < 4; ++i) {
        const Vec2 w = shelf + Vec2{W * (-0.27f + 0.18f * static_cast<float>(i)), -top * 0.18f};
        cheese(s, w, W * 0.08f);
      }
      for (int i = 0; i < 3; ++i)
        cheese(s, shelf + Vec2{W * (-0.18f + 0.18f * static_cast<float>(i)), -top * 0.48f}, W * 0.07f);
      break;
    }
    case 6: {  // an onion-domed gate with lanterns
      const Color stone = Color::hex(0xE7C9A0);
      s.fill(c, W * 0.5f, box(c + Vec2{0, top * 0.25f}, {W * 0.22f, top * 0.3f}, 3), stone);
      s.fill(
          c, W * 0.5f,
          unite(ellipse(c - Vec2{0, top * 0.12f}, {W * 0.2f, top * 0.24f}),
                polygon({c - Vec2{W * 0.06f, top * 0.3f}, c - Vec2{-W * 0.06f, top * 0.3f}, c - Vec2{0, top * 0.5f}})),
          paint::linear(c - Vec2{W * 0.2f, 0}, Color::hex(0x4BB3A8), c + Vec2{W * 0.2f, 0}, Color::hex(0x1F6E66)));
      // The doorway is a box limited to a circle or the area below its centre, which gives
      // straight sides and a round arch.
      s.fill(c, W * 0.5f,
             intersect(box(c + Vec2{0, top * 0.34f}, {W * 0.08f, top * 0.2f}, 0),
                       unite(circle(c + Vec2{0, top * 0.22f}, W * 0.08f), halfPlane(c + Vec2{0, top * 0.22f}, {0, 1}))),
             Color::hex(0x3D2357));
      for (float x : {-0.32f, 0.32f}) lantern(s, c + Vec2{x * W, top * 0.05f}, W * 0.06f, Color::hex(0xFFB347));
      break;
    }
    case 7: {  // hills of vines and a cask
      s.fill(c, W * 0.6f, ellipse(c + Vec2{-W * 0.25f, top * 0.5f}, {W * 0.5f, top * 0.3f}), Color::hex(0x6E9A3C));
      s.fill(c, W * 0.6f, ellipse(c + Vec2{W * 0.3f, top * 0.55f}, {W * 0.5f, top * 0.28f}), Color::hex(0x86AE48));
      s.fill(c, W * 0.5f, circle(c + Vec2{W * 0.3f, -top * 0.25f}, W * 0.08f), Color::hex(0xFFE08A), W * 0.04f);
      barrel(s, c + Vec2{0, top * 0.2f}, W * 0.13f);
      grapes(s, c + Vec2{-W * 0.25f, top * 0.15f}, W * 0.08f);
      grapes(s, c + Vec2{W * 0.25f, top * 0.2f}, W * 0.08f);
      break;
    }
    case 8: {  // a three-tier cake
      const Color sponge = Color::hex(0xF7E1C0), icing = Color::hex(0xF48FB1);
      for (int i = 0; i < 3; ++i) {
        // The tiers have half widths of 0.3 W, 0.22 W and 0.14 W, each 0.22 of the strip higher
        // than the last. Changing these steps also means moving the candles, which stand at a
        // fixed height.
        const float half = W * (0.3f - 0.08f * static_cast<float>(i));
        const Vec2 t = c + Vec2{0, top * (0.4f - 0.22f * static_cast<float>(i))};
        s.fill(c, W * 0.5f, box(t, {half, top * 0.1f}, W * 0.02f), sponge);
        s.fill(c, W * 0.5f, box(t - Vec2{0, top * 0.08f}, {half, top * 0.035f}, W * 0.015f), icing);
      }
      for (float x : {-0.06f, 0.f, 0.06f}) candle(s, c + Vec2{x * W, -top * 0.18f}, W * 0.035f);
      break;
    }
    case 9: {  // a mushroom cottage
      const Vec2 stem = c + Vec2{0, top * 0.3f};
      s.fill(c, W * 0.5f, box(stem, {W * 0.12f, top * 0.22f}, W * 0.03f), Color::hex(0xF1E6CF));
      s.fill(c, W * 0.5f, box(stem + Vec2{0, top * 0.08f}, {W * 0.04f, top * 0.14f}, W * 0.02f), Color::hex(0x7A4E2A));
      // The cap is cut at 0.1 of the strip below the middle and the stem starts at 0.08, so the
      // cap, painted later, hides the stem's top edge.
      s.fill(c, W * 0.5f, intersect(ellipse(c, {W * 0.3f, top * 0.32f}), halfPlane(c + Vec2{0, top * 0.1f}, {0, -1})),
             paint::radial(c - Vec2{W * 0.1f, top * 0.2f}, W * 0.35f, Color::hex(0xE8574E), Color::hex(0x9E2A22)));
      for (Vec2 d : {Vec2{-0.15f, -0.05f}, Vec2{0.05f, -0.18f}, Vec2{0.17f, 0.0f}})
        s.fill(c, W * 0.5f, circle(c + Vec2{d.x * W, d.y * top}, W * 0.03f), kWhite);
      s.fill(c, W * 0.5f, circle(stem + Vec2{W * 0.07f, -top * 0.04f}, W * 0.018f), Color::hex(0xFFE39A));
      break;
    }
    default: {  // a feast table under a chandelier
      const Vec2 table = c + Vec2{0, top * 0.32f};
      s.fill(c, W * 0.5f, box(table, {W * 0.4f, top * 0.12f}, W * 0.02f), Color::hex(0xF4EEE0));
      s.fill(c, W * 0.5f, box(table + Vec2{0, top * 0.1f}, {W * 0.4f, top * 0.03f}, 2), Color::hex(0xC99A2E));
      // The table is painted first, as the dishes and candles stand on it and overlap its upper
      // edge.
      plate(s, table - Vec2{0, top * 0.05f}, W * 0.11f, Color::hex(0xE2B13C), Color::hex(0xB8652F));
      for (float x : {-0.28f, 0.28f}) goblet(s, table + Vec2{x * W, -top * 0.05f}, W * 0.05f);
      for (float x : {-0.16f, 0.16f}) candle(s, table + Vec2{x * W, -top * 0.1f}, W * 0.035f);
      s.fill(c, W * 0.5f, ring(c - Vec2{0, top * 0.25f}, W * 0.12f, W * 0.01f), Color::hex(0xE2B13C));
      for (float x : {-0.12f, -0.04f, 0.04f, 0.12f})
        s.fill(c, W * 0.5f, circle(c + Vec2{x * W, -top * 0.25f}, W * 0.015f), Color::hex(0xFFE39A), W * 0.02f);
      break;
    }
  }
}

}  // namespace

// The view points to string literals, so the caller may keep it.
std::string_view sceneName(int chapter) { return kSceneNames[static_cast<std::size_t>(sceneOf(chapter))]; }

float pathX(int chapter, float y) {
  const std::size_t scene = static_cast<std::size_t>(sceneOf(chapter));
  // Even scenes swing to the right first when followed down from the chest, odd ones to the left.
  const float side = sceneOf(chapter) % 2 == 0 ? 1.f : -1.f;
  // At the chest's height the sine is 0, so the road arrives at x = 0.5 in every scene. In chapter
  // 1 (amplitude 0.27, 1.25 turns) a point 0.2 below the chest has a phase of a quarter turn and x
  // = 0.77.
  return 0.5f + side * kAmplitude[scene] * std::sin(2 * math::kPi * turns(chapter) * (kChestAnchor.y - y));
}

// Spaces the pins evenly by length along the road and not by height, since equal steps in y would
// crowd pins on steep parts and spread them in the bends. The results are normalised anchors with
// y up, ordered from the first pin's height to the last.
std::vector<Vec2> pinAnchors(int chapter, int count) {
  std::vector<Vec2> out;
  if (count <= 0) return out;
  // Arc length as the picture shows it: a unit of y is kAspect widths tall.
  constexpr int kSteps = 2000;
  // length[i] is the distance travelled after i steps, so it starts at 0 and does not fall. The
  // search below depends on that order.
  std::vector<float> length(kSteps + 1, 0.f);
  Vec2 prev{pathX(chapter, kFirstPinY), kFirstPinY * kAspect};
  for (int i = 1; i <= kSteps; ++i) {
    const float y = kFirstPinY + (kLastPinY - kFirstPinY) * static_cast<float>(i) / kSteps;
    const Vec2 at{pathX(chapter, y), y * kAspect};
    length[static_cast<std::size_t>(i)] = length[static_cast<std::size_t>(i - 1)] + Vec2::distance(prev, at);
    prev = at;
  }
  // Kept between pins: the wanted length only grows, so the search carries on where the last pin
  // stopped and passes over the table once.
  std::size_t k = 0;
  for (int pin = 0; pin < count; ++pin) {
    // Both ends of the stretch get a pin: of 10 pins, number 3 wants 3/9 of the total length. A
    // single pin stays at the start, which avoids dividing by zero.
    const float want = count == 1 ? 0.f : length.back() * static_cast<float>(pin) / static_cast<float>(count - 1);
    while (k + 1 < length.size() && length[k + 1] < want) ++k;
    const float span = k + 1 < length.size() ? length[k + 1] - length[k] : 1.f;
    // Position inside the table step: with lengths 0.40 and 0.42 around a wanted 0.405, t is 0.25.
    // If k is already the last entry, t is 0 and the pin lands on the end.
    const float t = k + 1 < length.size() ? math::clamp01((want - length[k]) / std::max(span, 1e-9f)) : 0.f;
    const float y = kFirstPinY + (kLastPinY - kFirstPinY) * (static_cast<float>(k) + t) / kSteps;
    // x is worked out anew from y, so the pin lies on the curve itself and not on the chord
    // between two table points.
    out.push_back({pathX(chapter, y), y});
  }
  return out;
}

Image paint(int chapter, int width, int height) {
  // A refused size is logged and answered with a default Image, so callers have to be ready for a
  // result without a picture.
  if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) {
    engine::log::misuse("Chapter background: {} x {} pixels is not a picture size (1 to {})", width, height, kMaxSide);
    return {};
  }
  // Needed although sceneOf clamps too, because the seeds are computed from the chapter directly.
  // Chapters of 0 and below give the same picture as chapter 1.
  chapter = std::max(chapter, 1);
  Painter p(width, height);
  Scene s{p,  chapter, static_cast<float>(width), static_cast<float>(height), Rng(static_cast<std::uint32_t>(chapter)),
          {}, 0};
  const Look look = lookOf(s);
  // The Look has to come first, since it holds the road's width. A width of 0.15 in a picture 1000
  // pixels wide gives a half width of 75.
  s.roadHalf = s.u(look.roadWidth) * 0.5f;
  constexpr int kPathPoints = 240;
  // 241 points, both ends included, at equal steps of y from the bottom edge up; pathDistance
  // depends on that order and spacing.
  for (int i = 0; i <= kPathPoints; ++i) {
    const float y = kChestAnchor.y * static_cast<float>(i) / kPathPoints;
    s.path.push_back(s.px(pathX(chapter, y), y));
  }
  // From back to front: the ground covers the canvas, the props are laid on it, then the road over
  // the prop shadows that reach it, and last the landmark strip over whatever extends into the
  // top.
  s.all(look.ground);
  decorate(s);
  drawRoad(s, look);
  landmark(s);
  // A soft vignette down both sides keeps the eye on the path.
  const Paint shade = [W = s.W](Vec2 q) {
    // Halfway through the side strip, at x / W = 0.125, t is 0.5 and the alpha 0.28 * 0.25 = 0.07.
    // Squaring makes the shade begin without a visible line.
    const float t = std::max(0.f, std::abs(q.x / W - 0.5f) * 4 - 1);  // 0 at a quarter from the edge, 1 at it
    return Color(0.05f, 0.02f, 0.05f, 0.28f * t * t);
  };
  const Shape everywhere = [](Vec2) { return -1.f; };
  // Only the outer quarters are visited, as the shade is fully transparent between them.
  p.fillWithin({0, 0, s.W * 0.25f, s.H}, everywhere, shade);
  p.fillWithin({s.W * 0.75f, 0, s.W * 0.25f, s.H}, everywhere, shade);
  Image img = p.toImage();
  // Sets the top byte, the alpha, to its maximum and leaves the colour as it is, so soft edges and
  // see-through fills leave no transparency in the result.
  for (auto& px : img.pixels) px |= 0xff000000u;  // opaque
  return img;
}

}  // namespace chapter_backgrounds
