/*
 * Paints the lessons' pictures from vector shapes and serves them as sprites. A name leads through
 * makers() to a painting function, which returns a Made: the pixels and the pivot that belongs to
 * them. TutorialArt::sprite turns the pixels into a texture, keeps it in the map behind painted(),
 * and wraps it in a new Sprite on each call. picture() and any() sit on top and fall back to the
 * game's own art for names that makers() does not know.
 */
#include "tutorials/flow/TutorialArt.h"

#include <cmath>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <utility>
#include <vector>

#include "engine/art/Painter.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "foundation/ui/LayoutKit.h"

using namespace engine;
using namespace engine::art;

namespace {

using namespace shape;

const Color kInk = Color::hex(0x3A2A4A);
const Color kWhite = Color::white();
const Color kGold = Color::hex(0xF6B92B);
const Color kGoldDark = Color::hex(0xC07A12);
const Color kSteel = Color::hex(0x9AA6B8);
const Color kRed = Color::hex(0xE8413C);
const Color kCream = Color::hex(0xFFF3DC);

// The pivot is a fraction counted from the bottom-left, while the painters' coordinates start at
// the top-left with y going down. A point at y in a picture of height h therefore has the pivot 1
// - y / h.
struct Made {
  Image image;
  Vec2 pivot{0.5f, 0.5f};
};

/// An outlined shape: a soft dark edge, then the fill.
void outlined(Painter& p, const Shape& s, const Paint& fill, float edge = 3) {
  // The dark shape is larger by edge and goes first; the fill then covers its middle and leaves
  // the rim. Parts joined with unite before this call get one common outline, without lines where
  // they meet.
  p.fill(inflate(s, edge), kInk, 2, 0.6f);
  p.fill(s, fill);
}

Made hand() {
  Painter p(128, 160);
  const Color glove = Color::hex(0xFFFDF8), shade = Color::hex(0xD9D2E4);
  Shape finger = segment({46, 18}, {46, 86}, 14);
  Shape fist = roundRect({34, 70, 78, 66}, 26);
  Shape thumb = ellipse({34, 104}, {16, 24}, -25);
  Shape cuff = roundRect({50, 128, 66, 26}, 8);
  // The joined shape is for the shadow alone; the glove and the cuff are filled separately below.
  Shape whole = unite(unite(finger, fist), unite(thumb, cuff));
  p.shadow(whole, {3, 5}, 8, 0.35f);
  Paint body = paint::linear({30, 0}, glove, {112, 0}, shade);
  outlined(p, unite(finger, unite(fist, thumb)), body);
  // Folded fingers: three knuckles across the top of the fist.
  for (float x : {64.f, 82.f, 99.f}) p.fill(segment({x, 76}, {x, 96}, 1.6f), shade, 1.5f, 0.9f);
  // Outlined after the glove, so the cuff has its own edge across the wrist.
  outlined(p, cuff, paint::linear({0, 128}, Color::hex(0x7EC8F0), {0, 154}, Color::hex(0x3A9BF0)), 2.5f);
  // Light along the finger and a nail.
  p.fill(segment({41, 24}, {41, 70}, 3), kWhite, 2, 0.8f);
  p.fill(ellipse({46, 20}, {7, 6}), Color::hex(0xF4E6EE), 1, 0.9f);
  // kFingertip is at about (46, 10) here: 0.36 * 128 across and 0.06 * 160 down, just inside the
  // finger's rounded end. Moving the finger means changing the constant too.
  return {p.toImage(), TutorialArt::kFingertip};
}

Made touchRing() {
  Painter p(128, 128);
  // A wide, soft ring goes under the sharp one of the same radius and gives it a glow.
  p.fill(ring({64, 64}, 46, 10), kWhite, 10, 0.45f);
  p.fill(ring({64, 64}, 46, 4.5f), kWhite);
  p.fill(circle({64, 64}, 36), kWhite, 16, 0.25f);
  return {p.toImage()};
}

Made aimLine() {
  Painter p(48, 512);
  for (int i = 0; i < 11; ++i) {
    // The dots climb from the bottom in steps of 46: the first is at y 490, the last at 490 - 460
    // = 30. On the way the opacity falls from 1 to about 0.17 and the white radius from 9 to 5.5.
    const float y = 490.f - static_cast<float>(i) * 46.f;
    const float fade = 1.f - static_cast<float>(i) / 12.f;
    p.fill(circle({24, y}, 11.f - static_cast<float>(i) * 0.35f), kInk, 3, 0.35f * fade);
    p.fill(circle({24, y}, 9.f - static_cast<float>(i) * 0.35f), kWhite, 1.5f, fade);
  }
  // The pivot is at the bottom centre, so the line starts at its position and turns around that
  // point.
  return {p.toImage(), {0.5f, 0.f}};
}

Made blast() {
  Painter p(192, 192);
  const Vec2 c{96, 96};
  // The outer colour reaches alpha 0 at radius 90, beyond the circle's 80, so the glow is almost
  // gone at its rim.
  p.fill(circle(c, 80),
         paint::radial(c, 90, Color(1, 0.98f, 0.8f, 0.95f), Color(1, 0.72f, 0.2f, 0.6f), Color(1, 0.45f, 0.1f, 0)));
  p.fill(star(c, 88, 46, 12), Color::hex(0xFFD23F), 6, 0.55f);
  p.fill(ring(c, 70, 5), kWhite, 6, 0.7f);
  p.fill(circle(c, 34), kWhite, 14, 0.8f);
  return {p.toImage()};
}

Made meter() {
  Painter p(160, 160);
  const Vec2 c{80, 80};
  p.shadow(circle(c, 70), {0, 4}, 8, 0.4f);
  p.fill(circle(c, 70), paint::linear({0, 10}, lighten(kGold, 0.35f), {0, 150}, kGoldDark));
  // Covers the gold disc up to radius 58 of 70, which leaves a gold rim 12 wide.
  p.fill(circle(c, 58), paint::radial(c - Vec2{10, 12}, 70, Color::hex(0x3A3F6E), Color::hex(0x1B2452)));
  p.fill(ring(c, 58, 2), kInk, 1, 0.7f);
  return {p.toImage()};
}

Made meterFill() {
  Painter p(160, 160);
  const Vec2 c{80, 80};
  // Same canvas size and centre as the meter's socket, with radius 57 inside its 58, so the two
  // line up when drawn at the same place and size.
  p.fill(circle(c, 57),
         paint::radial(c - Vec2{12, 14}, 70, Color::hex(0xFFF6C0), Color::hex(0xFFC531), Color::hex(0xF08A12)));
  // A lightning glyph in the middle.
  Shape bolt = polygon({{86, 38}, {60, 86}, {78, 86}, {70, 122}, {100, 70}, {82, 70}});
  p.fill(inflate(bolt, 3), kInk, 2, 0.45f);
  p.fill(bolt, kWhite);
  return {p.toImage()};
}

Made arrow() {
  Painter p(112, 112);
  // The tip is at x 24 and the notch behind it at x 46, so the chevron points left.
  Shape chevron = polygon({{92, 18}, {46, 56}, {92, 94}, {74, 94}, {24, 56}, {74, 18}});
  p.shadow(chevron, {2, 4}, 6, 0.35f);
  outlined(p, chevron, paint::linear({0, 18}, Color::hex(0xFFE873), {0, 94}, kGold));
  return {p.toImage()};
}

Made ghost() {
  Painter p(128, 128);
  const Vec2 c{64, 64};
  p.fill(circle(c, 54), kWhite, 2, 0.22f);
  for (int i = 0; i < 16; ++i) {
    // The 16 dashes start 22.5 degrees apart. Each spans 0.22 radians, about 12.6 degrees, which
    // leaves gaps of nearly 10 degrees before the line's thickness is counted.
    const float a0 = static_cast<float>(i) * 22.5f * math::kDegToRad;
    const Vec2 a{c.x + std::cos(a0) * 54, c.y + std::sin(a0) * 54};
    const Vec2 b{c.x + std::cos(a0 + 0.22f) * 54, c.y + std::sin(a0 + 0.22f) * 54};
    p.fill(segment(a, b, 3.2f), kWhite, 1.5f, 0.95f);
  }
  return {p.toImage()};
}

Made laser() {
  Painter p(48, 256);
  // box takes a centre and half sizes, unlike roundRect, which takes a corner and full sizes. A
  // half height of 128 fills the whole 256, so the beam reaches both ends of the picture.
  p.fill(box({24, 128}, {20, 128}, 16), Color::hex(0xFF6BD5), 10, 0.5f);
  p.fill(box({24, 128}, {9, 128}, 8), paint::linear({14, 0}, Color::hex(0xFFB3EC), {34, 0}, kWhite));
  return {p.toImage(), {0.5f, 0.f}};
}

Made rocket() {
  Painter p(64, 128);
  Shape body = roundRect({20, 30, 24, 70}, 6);
  Shape nose = polygon({{20, 32}, {32, 6}, {44, 32}});
  Shape fins = unite(polygon({{20, 78}, {8, 104}, {20, 98}}), polygon({{44, 78}, {56, 104}, {44, 98}}));
  outlined(p, unite(body, unite(nose, fins)), paint::linear({20, 0}, lighten(kRed, 0.3f), {44, 0}, darken(kRed, 0.3f)),
           2.5f);
  p.fill(box({32, 50}, {12, 3}, 1), kGold);
  p.fill(box({32, 80}, {12, 3}, 1), kGold);
  // The flame is painted after the body and the fins, so it lies over the rocket's tail.
  p.fill(ellipse({32, 112}, {9, 14}), Color::hex(0xFFD23F), 6, 0.9f);
  p.fill(ellipse({32, 108}, {4, 8}), kWhite, 3, 0.9f);
  return {p.toImage()};
}

Made chain() {
  Painter p(32, 128);
  for (int i = 0; i < 4; ++i) {
    // The links are centred at 16, 48, 80 and 112, one per 32, and each is 28 high. The gap of 4
    // between them also holds where one copy of the strip meets the next.
    const float y = 16.f + static_cast<float>(i) * 32.f;
    // The hole is 5 smaller on each side than the link, so the metal is 5 thick all round.
    Shape link = subtract(roundRect({7, y - 14, 18, 28}, 9), roundRect({12, y - 9, 8, 18}, 4));
    p.fill(link, paint::linear({6, 0}, lighten(kSteel, 0.5f), {26, 0}, darken(kSteel, 0.35f)));
    p.fill(roundRect({7, y - 14, 18, 28}, 9), kInk, 1, 0.0f);
  }
  return {p.toImage(), {0.5f, 0.f}};
}

Made claw() {
  Painter p(128, 112);
  Shape hub = circle({64, 24}, 16);
  Shape left = unite(segment({56, 30}, {30, 70}, 7), segment({30, 70}, {42, 100}, 6));
  // The left arm mirrored at x 64: 56 becomes 72, 30 becomes 98 and 42 becomes 86. Change both
  // arms together.
  Shape right = unite(segment({72, 30}, {98, 70}, 7), segment({98, 70}, {86, 100}, 6));
  Shape whole = unite(hub, unite(left, right));
  p.shadow(whole, {2, 4}, 6, 0.35f);
  outlined(p, whole, paint::linear({0, 8}, lighten(kSteel, 0.55f), {0, 104}, darken(kSteel, 0.35f)));
  p.fill(circle({64, 24}, 6), kInk, 1, 0.6f);
  // A pivot of 0.8 is 22.4 below the top, close to the hub's centre at 24, so the claw turns
  // around its hub.
  return {p.toImage(), {0.5f, 0.8f}};
}

Made book() {
  Painter p(256, 208);
  Shape cover = roundRect({20, 16, 212, 176}, 18);
  p.shadow(cover, {0, 6}, 10, 0.4f);
  // The pages go first and reach to x 232 and y 192. The front cover painted over them ends at x
  // 220 and y 168, so they show on the right and below.
  p.fill(roundRect({32, 24, 200, 168}, 14), kCream);
  for (float y : {176.f, 170.f, 164.f}) p.fill(box({132, y}, {96, 1}, 1), Color::hex(0xD8B98A), 1, 0.8f);
  outlined(p, roundRect({20, 16, 200, 152}, 18),
           paint::linear({0, 16}, Color::hex(0xD6553F), {0, 168}, Color::hex(0x9E2F22)));
  p.fill(roundRect({20, 16, 26, 152}, 10), Color::hex(0x7E2217), 1, 0.7f);
  // Gold frame and a cupcake on the cover.
  p.fill(ring({130, 88}, 44, 4), kGold);
  Shape cup = polygon({{110, 96}, {150, 96}, {143, 120}, {117, 120}});
  p.fill(cup, Color::hex(0x5CB8E8));
  p.fill(unite(circle({130, 86}, 16), unite(circle({116, 92}, 10), circle({144, 92}, 10))), Color::hex(0xFFB6D0));
  p.fill(circle({130, 66}, 6), kRed);
  p.fill(roundRect({40, 24, 160, 12}, 6), kWhite, 3, 0.3f);
  return {p.toImage()};
}

Made page() {
  Painter p(256, 320);
  Shape sheet = roundRect({12, 12, 232, 296}, 20);
  p.shadow(sheet, {0, 6}, 10, 0.35f);
  outlined(p, sheet, paint::linear({0, 12}, Color::hex(0xFFFBF0), {0, 308}, kCream), 2.5f);
  p.fill(roundRect({28, 28, 200, 120}, 14), Color::hex(0xF2DFBC));
  Shape plate = ellipse({128, 104}, {70, 22});
  p.fill(plate, kWhite);
  p.fill(unite(circle({128, 80}, 26), unite(circle({106, 90}, 16), circle({150, 90}, 16))), Color::hex(0xE0A14A));
  p.fill(circle({128, 58}, 8), kRed);
  for (int i = 0; i < 5; ++i) {
    const float y = 176.f + static_cast<float>(i) * 24.f;
    // Odd lines are shorter, with half widths of 84, 66, 84, 66 and 84, so that they look like
    // written text.
    p.fill(box({128, y}, {84.f - static_cast<float>(i % 2) * 18.f, 4}, 2), Color::hex(0xC9A877));
  }
  return {p.toImage()};
}

Made thought() {
  Painter p(320, 240);
  Shape cloud = circle({160, 100}, 78);
  // Five puffs are joined to the middle circle before painting, so the outline follows the cloud's
  // outer edge alone.
  for (Vec2 c : {Vec2{96, 110}, Vec2{224, 110}, Vec2{122, 64}, Vec2{200, 64}, Vec2{160, 148}})
    cloud = unite(cloud, circle(c, 52));
  // The two small bubbles trail to the lower left, which is where the popup's layout puts the
  // chef.
  Shape small = unite(circle({70, 200}, 16), circle({40, 226}, 9));
  p.shadow(unite(cloud, small), {0, 5}, 10, 0.3f);
  outlined(p, unite(cloud, small), paint::linear({0, 20}, kWhite, {0, 210}, Color::hex(0xE8ECF6)), 3);
  return {p.toImage()};
}

Made stand() {
  Painter p(192, 128);
  const Vec2 hub{96, 56};
  p.shadow(ellipse({96, 92}, {86, 28}), {0, 5}, 10, 0.35f);
  p.fill(ellipse({96, 92}, {86, 28}), paint::linear({0, 64}, Color::hex(0x6E4A2E), {0, 120}, Color::hex(0x3F2A1C)));
  p.fill(ellipse({96, 80}, {70, 20}), Color::hex(0x8A5E3B), 2, 0.8f);
  p.fill(ring(hub, 50, 5), paint::linear({0, 4}, lighten(kGold, 0.4f), {0, 108}, kGoldDark));
  p.fill(ring(hub, 50, 6.5f), kInk, 1, 0.0f);
  // The pivot is the ring's centre: the hub's y of 56 from the top of 128 gives 0.5625 from the
  // bottom. It must follow if the hub moves.
  return {p.toImage(), {0.5f, 1 - 56.f / 128}};
}

using Maker = std::function<Made()>;
const std::map<std::string, Maker>& makers() {
  // Built at the first call, which the language makes safe between threads, and constant
  // afterwards, so it is read without a lock.
  static const std::map<std::string, Maker> m = {
      {"tutorial_hand", hand},     {"tutorial_touch", touchRing}, {"tutorial_aim", aimLine},
      {"tutorial_blast", blast},   {"tutorial_meter", meter},     {"tutorial_meter_fill", meterFill},
      {"tutorial_arrow", arrow},   {"tutorial_ghost", ghost},     {"tutorial_laser", laser},
      {"tutorial_rocket", rocket}, {"tutorial_chain", chain},     {"tutorial_claw", claw},
      {"tutorial_book", book},     {"tutorial_page", page},       {"tutorial_thought", thought},
      {"tutorial_stand", stand},
  };
  return m;
}

// Painting is slow; every runtime of the process shares the painted pictures.
struct Painted {
  std::shared_ptr<const Texture> texture;
  Vec2 pivot;
};
// Guards the map behind painted(); take it around each use of that map.
std::mutex paintedLock;
std::map<std::string, Painted>& painted() {
  static std::map<std::string, Painted> m;
  return m;
}

}  // namespace

bool TutorialArt::has(const std::string& name) { return makers().count(name) > 0; }

// A name known to makers() wins over a game sprite of the same name.
engine::SpritePtr TutorialArt::any(const std::string& name) {
  if (has(name)) return Runtime::current().service<TutorialArt>().sprite(name);
  return layout_kit::sprite(name);
}

engine::ui::Image& TutorialArt::picture(GameObject& parent, const std::string& name, const std::string& sprite,
                                        Vec2 pos, Vec2 size) {
  // Made without a sprite name and given its sprite afterwards, so that the name goes through
  // any() and finds the lessons' art too.
  engine::ui::Image& img = layout_kit::image(parent, name, "", pos, size);
  img.sprite = any(sprite);
  img.raycastTarget = false;
  return img;
}

engine::SpritePtr TutorialArt::sprite(const std::string& name) {
  Painted made;
  {
    std::lock_guard lock(paintedLock);
    // The entry is copied while the lock is held, so the rest of the function does not depend on
    // the map.
    if (auto it = painted().find(name); it != painted().end()) made = it->second;
  }
  if (!made.texture) {
    auto it = makers().find(name);
    if (it == makers().end()) {
      static std::set<std::string> warned;
      if (warned.insert(name).second) log::error("Tutorial art: no picture named '{}'", name);
      // The placeholder is not stored in painted(), so each call for an unknown name makes a new
      // one, while the error is logged once per name.
      made = {std::make_shared<Texture>(Image(16, 16, Image::pack(Color(1, 0, 1))), name), {0.5f, 0.5f}};
    } else {
      // Painted without the lock, so that a slow picture does not hold up other threads. Two
      // threads may then paint the same one; emplace keeps the first entry, and the later thread
      // uses its own texture for this call.
      Made m = it->second();
      made = {std::make_shared<Texture>(std::move(m.image), name), m.pivot};
      std::lock_guard lock(paintedLock);
      painted().emplace(name, made);
    }
  }
  auto s = std::make_shared<Sprite>();
  s->rect = {0, 0, made.texture->width(), made.texture->height()};
  s->pivot = made.pivot;
  s->name = name;
  // Moved out last, because the rect above still reads the texture's size.
  s->texture = std::move(made.texture);
  return s;
}
