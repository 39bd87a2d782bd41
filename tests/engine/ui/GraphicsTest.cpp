/*
 * Checks what UI graphics draw, by geometry and measurement instead of stored pictures. The image
 * tests fill a UiMesh and compare summed triangle areas or vertex positions with hand-worked
 * numbers. The canvas tests go one level up and read the DrawList left by Canvas::draw, where
 * positions are in screen pixels with y down. The text tests measure strings, compare meshes and
 * count ink in rendered textures; they share a fixture that skips them when the fonts are not
 * available.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/core/Log.h"
#include "engine/render/Font.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine::ui {
namespace {

using testing::UiFixture;

// Takes the vertices three at a time as separate triangles and adds half the absolute cross
// product of two edges, so the winding does not matter. Overlapping triangles count twice, which
// lets a matching total also speak against overlaps. Writing the bound as i + 2 < size() keeps an
// empty list from wrapping the unsigned size below zero.
float area(const std::vector<Vertex>& tris) {
  float a = 0;
  for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
    Vec2 p = tris[i].pos, q = tris[i + 1].pos, r = tris[i + 2].pos;
    a += std::fabs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) * 0.5f;
  }
  return a;
}

// Sums over the batches of a new mesh, so an image that emits no batch gives 0 instead of an
// out-of-range access. The "empty" fill case depends on that.
float meshArea(Image& img) {
  UiMesh mesh;
  img.populateMesh(mesh, {});
  float a = 0;
  for (auto& b : mesh.batches) a += area(b.vertices);
  return a;
}

// The expected fraction is kept apart from the amount because they differ once the amount leaves
// the 0 to 1 range: 1.5 must fill exactly 1.
struct FillCase {
  const char* name;
  FillMethod method;
  FillOrigin origin;
  float amount;
  Vec2 size;
  float expectFraction;
};

class UiFill : public ::testing::TestWithParam<FillCase> {};

TEST_P(UiFill, TrianglesCoverFraction) {
  const auto& c = GetParam();
  UiFixture f;
  Image& img = f.image("Fill", {0, 0}, c.size);
  img.type = ImageType::Filled;
  img.fillMethod = c.method;
  img.fillOrigin = c.origin;
  img.fillAmount = c.amount;
  // Dividing by the full rect turns area into a fraction: for h_left_30 a strip of 60 x 50 = 3000
  // out of 200 x 50 = 10000 gives 0.3.
  EXPECT_NEAR(meshArea(img) / (c.size.x * c.size.y), c.expectFraction, 1e-4f);
}

// Radial cases at odd eighths use a square, where an eighth of a turn ends on a corner and covers
// an eighth of the area. On a 300x100 rect angle and area agree just at quarter turns, which is
// why radial_quarter can use that shape. Keep this in mind when adding cases.
INSTANTIATE_TEST_SUITE_P(
    Ui, UiFill,
    ::testing::Values(FillCase{"h_left_30", FillMethod::Horizontal, FillOrigin::Left, 0.3f, {200, 50}, 0.3f},
                      FillCase{"h_right_70", FillMethod::Horizontal, FillOrigin::Right, 0.7f, {200, 50}, 0.7f},
                      FillCase{"v_bottom_50", FillMethod::Vertical, FillOrigin::Bottom, 0.5f, {50, 200}, 0.5f},
                      FillCase{"empty", FillMethod::Horizontal, FillOrigin::Left, 0, {200, 50}, 0},
                      FillCase{"over_full", FillMethod::Vertical, FillOrigin::Top, 1.5f, {200, 50}, 1},
                      FillCase{"radial_eighth", FillMethod::Radial360, FillOrigin::Bottom, 0.125f, {100, 100}, 0.125f},
                      FillCase{"radial_quarter", FillMethod::Radial360, FillOrigin::Top, 0.25f, {300, 100}, 0.25f},
                      FillCase{"radial_half", FillMethod::Radial360, FillOrigin::Left, 0.5f, {100, 100}, 0.5f},
                      FillCase{"radial_3_8", FillMethod::Radial360, FillOrigin::Right, 0.375f, {100, 100}, 0.375f},
                      FillCase{"radial_full", FillMethod::Radial360, FillOrigin::Bottom, 1.f, {80, 120}, 1.f}),
    [](const auto& i) { return std::string(i.param.name); });

// Method, origin and direction are left unset, so this also pins the defaults of Image. The rect
// is centred on the local origin, so the signs of x and y tell which quarter a vertex is in.
TEST(UiFillRadial, ClockwiseFromBottomCoversLeftSideFirst) {
  UiFixture f;
  Image& img = f.image("Fill", {0, 0}, {100, 100});
  img.type = ImageType::Filled;
  img.fillAmount = 0.25f;
  UiMesh mesh;
  img.populateMesh(mesh, {});
  for (auto& v : mesh.batches[0].vertices) {
    EXPECT_LE(v.pos.x, 1e-3f);  // bottom-left quarter: left of centre
    EXPECT_LE(v.pos.y, 1e-3f);  // and below it
  }
}

TEST(UiSliced, BordersKeepTheirSize) {
  UiFixture f;
  auto tex = std::make_shared<Texture>(engine::Image(30, 30, 0xffffffff), "frame");
  // Copies the sprite into an object of its own so the borders can be set on it before the image
  // takes it.
  auto sprite = std::make_shared<Sprite>(*Sprite::fromTexture(tex));
  sprite->borderL = sprite->borderR = sprite->borderT = sprite->borderB = 10;
  Image& img = f.image("Frame", {0, 0}, {300, 100});
  img.sprite = sprite;
  img.type = ImageType::Sliced;
  UiMesh mesh;
  img.populateMesh(mesh, {});
  ASSERT_EQ(mesh.batches.size(), 1u);
  // Borders cut the rect into a 3x3 grid; each piece is two triangles of three vertices, with none
  // shared.
  EXPECT_EQ(mesh.batches[0].vertices.size(), 9u * 6u);
  EXPECT_NEAR(area(mesh.batches[0].vertices), 300 * 100, 1e-2f);
  // The bottom-left corner piece spans 10x10 units and the texture's first 10 px.
  const auto& v = mesh.batches[0].vertices;
  bool found = false;
  // Steps one piece at a time. The first vertex of a piece lies on its left edge, the second on
  // its right and the sixth on its bottom. The 300x100 rect is centred, so its bottom-left corner
  // is (-150, -50), and with a 10 unit border that piece must end at x = -140.
  for (std::size_t i = 0; i < v.size(); i += 6)
    if (std::fabs(v[i].pos.x + 150) < 1e-3f && std::fabs(v[i + 5].pos.y + 50) < 1e-3f) {
      EXPECT_NEAR(v[i + 1].pos.x, -140, 1e-3f);
      EXPECT_NEAR(v[i + 1].uv.x, 10.f / 30, 1e-4f);
      found = true;
    }
  // Without this flag a changed vertex order would match no piece, and the checks inside the loop
  // would be skipped unnoticed.
  EXPECT_TRUE(found);
  img.fillCenter = false;
  // Leaving out the centre removes (300 - 20) x (100 - 20) = 22400, so the frame alone covers
  // 7600.
  EXPECT_NEAR(meshArea(img), 300 * 100 - 280 * 80, 1e-2f);
}

TEST(UiPreserveAspect, FitsSpriteInsideRect) {
  UiFixture f;
  auto tex = std::make_shared<Texture>(engine::Image(20, 10, 0xffffffff), "wide");
  Image& img = f.image("Pic", {0, 0}, {100, 100});
  img.sprite = Sprite::fromTexture(tex);
  img.preserveAspect = true;
  // The 20x10 sprite is twice as wide as high, so the width of 100 is the limit and the height
  // shrinks to 50.
  EXPECT_NEAR(meshArea(img), 100 * 50, 1e-2f);
}

TEST(UiCanvasDraw, GroupAlphaMultipliesAndMaskClips) {
  UiFixture f;
  GameObject& outer = f.box("Outer", {0, 0}, {400, 400});
  outer.addComponent<CanvasGroup>().alpha = 0.5f;
  GameObject& inner = f.box("Inner", outer, {0, 0}, {200, 200});
  inner.addComponent<CanvasGroup>().alpha = 0.5f;
  inner.addComponent<RectMask2D>();
  Image& img = f.image("Img", inner, {0, 0}, {300, 300});
  img.color = Color(1, 0, 0, 0.8f);
  Image& hiddenImg = f.image("Hidden", {0, 0}, {10, 10});
  // An inactive object must add no item, or the count of one below would fail.
  hiddenImg.gameObject().setActive(false);

  DrawList list;
  DrawContext ctx{list, nullptr, {1080, 1920}};
  f.canvas->draw(ctx);
  ASSERT_EQ(list.items().size(), 1u);
  const DrawItem& it = list.items()[0];
  // Alpha multiplies down the hierarchy: 0.5 from Outer times 0.5 from Inner times the image's own
  // 0.8 gives 0.2.
  EXPECT_NEAR(it.vertices[0].color.a, 0.8f * 0.25f, 1e-5f);
  ASSERT_TRUE(it.clip.has_value());
  // The 200x200 mask sits on the screen centre (540, 960), so its corner is 100 less on both axes:
  // (440, 860).
  EXPECT_EQ(*it.clip, (RectI{440, 860, 200, 200}));
  EXPECT_EQ(it.key.layer, SortingLayers::value("UI"));
  // Screen pixels: the 300x300 image centred on the screen centre, y down.
  float minY = 1e9f;
  for (auto& v : it.vertices) minY = std::min(minY, v.pos.y);
  // The top edge is at 810, above the clip's 860: masking leaves the vertices whole and hands the
  // cut to the clip rectangle.
  EXPECT_NEAR(minY, 960 - 150, 1e-3f);
}

TEST(UiCanvasDraw, NestedOverrideCanvasDrawsSeparately) {
  UiFixture f;
  f.image("A", {0, 0}, {10, 10});
  GameObject& nested = f.box("Nested", {0, 0}, {100, 100});
  auto& nc = nested.addComponent<Canvas>();
  f.image("B", nested, {0, 0}, {10, 10});
  DrawList list;
  DrawContext ctx{list, nullptr, {1080, 1920}};
  f.canvas->draw(ctx);
  // Without overrideSorting the root has already drawn B, so drawing the nested canvas itself must
  // add nothing, or B would appear twice.
  nc.draw(ctx);
  EXPECT_EQ(list.items().size(), 2u);  // both from the root canvas
  list.clear();
  nc.overrideSorting = true;
  nc.sortingOrder = 7;
  f.canvas->draw(ctx);
  // With the override on, the root leaves out the nested subtree and just A remains; B arrives
  // through the nested canvas's own draw, carrying its sorting order.
  ASSERT_EQ(list.items().size(), 1u);
  nc.draw(ctx);
  ASSERT_EQ(list.items().size(), 2u);
  EXPECT_EQ(list.items()[1].key.order, 7);
}

// ---- text --------------------------------------------------------------------

class UiText : public ::testing::Test {
 protected:
  // A skip raised in SetUp keeps the test body from running, so the tests below can assume usable
  // fonts.
  void SetUp() override {
    if (!f.rt.service<Fonts>().available()) GTEST_SKIP() << "fonts-comfortaa is not installed";
  }
  // Adds a new object to the fixture's canvas on each call. Callers that loop destroy it
  // themselves, since earlier texts otherwise stay on the canvas.
  Text& text(const std::string& s, Vec2 size = {400, 200}) {
    Text& t = f.box("Text", {0, 0}, size).addComponent<Text>();
    t.text = s;
    t.fontSize = 40;
    return t;
  }
  UiFixture f;
};

TEST_F(UiText, MeasureGrowsWithText) {
  Text& t = text("Play");
  float w1 = t.preferredWidth();
  t.text = "Play again";
  float w2 = t.preferredWidth();
  EXPECT_GT(w1, 0);
  EXPECT_GT(w2, w1);
  t.fontSize = 80;
  // Doubling the font size should about double the width; the factor 1.5 leaves room for glyph
  // rounding.
  EXPECT_GT(t.preferredWidth(), w2 * 1.5f);
}

TEST_F(UiText, WrapsToWidthAndBreaksOnNewline) {
  Text& t = text("one two three four five six seven", {200, 100});
  // With practically unlimited space the text stays on one line, which gives the line height the
  // later checks are measured against.
  float oneLine = t.preferredSize({1e6f, 1e6f}).y;
  Vec2 wrapped = t.preferredSize({200, 1e6f});
  EXPECT_LE(wrapped.x, 200);
  EXPECT_GT(wrapped.y, oneLine * 2);
  // No width is passed here, so the wrapping has to come from the rect's own width of 200.
  EXPECT_GT(t.preferredHeight(), oneLine * 2);
  t.wrap = false;
  EXPECT_NEAR(t.preferredHeight(), oneLine, 0.5f);
  t.text = "a\nb";
  // wrap is still off, so the second line can come from the newline alone.
  EXPECT_GT(t.preferredHeight(), oneLine * 1.5f);
}

TEST_F(UiText, BoldRunsAreWider) {
  Text& t = text("Lives Full Lives Full");
  float plain = t.preferredWidth();
  t.text = "<b>Lives Full Lives Full</b>";
  float rich = t.preferredWidth();
  EXPECT_GT(rich, plain);
  t.richText = false;
  // If the tags had already been counted in rich, showing them would add no width, so this also
  // backs the check above.
  EXPECT_GT(t.preferredWidth(), rich);  // tags shown as text
}

TEST_F(UiText, FallbackGlyphsTakeSpace) {
  auto& fonts = f.rt.service<Fonts>();
  TextStyle st;
  float base = fonts.measure("x", st).x;
  // A glyph that was dropped or had no advance would leave the width equal to that of "x" alone.
  for (const char* s : {"x\u2022", "x\u221e", "x\u20b9"}) EXPECT_GT(fonts.measure(s, st).x, base) << s;
}

TEST_F(UiText, BoldRunsTakeMissingGlyphsFromTheBoldFallback) {
  // Three setups differ just in the bold fallback: the system's own, the regular file in its
  // place, and an empty path.
  FontFiles regularOnly = FontFiles::system(), none = FontFiles::system();
  regularOnly.fallbackBold = regularOnly.fallback;
  none.fallbackBold.clear();
  Fonts withBold(FontFiles::system()), withRegular(regularOnly), withNone(none);
  // Sums the alpha bytes of the rendered texture as a measure of stroke weight. A null texture
  // counts as 0.
  auto boldInk = [](Fonts& fonts) {  // Armenian letters are in neither primary face
    TextStyle st;
    st.bold = true;
    auto tex = fonts.render("\u0531\u0532\u0533", st);
    long sum = 0;
    if (tex)
      for (auto p : tex->image().pixels) sum += p >> 24;
    return sum;
  };
  const long regular = boldInk(withRegular);
  // Rules out that the equality below holds merely because both sides drew nothing.
  EXPECT_GT(regular, 0);
  EXPECT_GT(boldInk(withBold), regular * 11 / 10);  // the bold fallback face: heavier strokes
  EXPECT_EQ(boldInk(withNone), regular);            // no bold fallback: the regular one
}

TEST_F(UiText, RendersTextureAndDrawsTintedQuad) {
  Text& t = text("Hello");
  t.color = Color(1, 0, 0, 1);
  DrawList list;
  DrawContext ctx{list, nullptr, {1080, 1920}};
  f.canvas->draw(ctx);
  ASSERT_EQ(list.items().size(), 1u);
  const auto* tex = list.items()[0].texture;
  ASSERT_NE(tex, nullptr);
  int opaque = 0;
  // Counts pixels more than half opaque, so a texture that exists but is blank fails.
  for (auto p : tex->image().pixels) opaque += (p >> 24) > 128;
  EXPECT_GT(opaque, 50);
  // The tint travels in the vertex colours.
  EXPECT_EQ(list.items()[0].vertices[0].color, Color(1, 0, 0, 1));
  // Drawn twice: the cached texture is reused.
  list.clear();
  f.canvas->draw(ctx);
  EXPECT_EQ(list.items()[0].texture, tex);
}

// A text lays itself out again when anything that shapes its picture changes,
// and draws what a fresh text with the new settings draws.
TEST_F(UiText, EveryChangeToItsLayoutShowsInTheNextDraw) {
  // Each row changes one setting between two draws of the same text. The "pixel scale" row leaves
  // the text alone and differs in the scale of the second draw.
  struct Case {
    const char* what;
    std::function<void(Text&)> change;
    float scale = 1;  // the pixel scale of the second draw
  };
  const Case cases[] = {
      {"text", [](Text& t) { t.text += " more"; }},
      {"font size", [](Text& t) { t.fontSize = 30; }},
      {"alignment", [](Text& t) { t.alignment = TextAlign::Left; }},
      {"vertical alignment", [](Text& t) { t.verticalAlignment = VerticalAlign::Top; }},
      {"bold", [](Text& t) { t.bold = true; }},
      {"rich text", [](Text& t) { t.richText = false; }},
      {"wrap", [](Text& t) { t.wrap = false; }},
      {"line spacing", [](Text& t) { t.lineSpacing = 1.5f; }},
      {"rect",
       [](Text& t) {
         t.rectTransform().sizeDelta = {220, 200};
       }},
      {"pixel scale", [](Text&) {}, 0.5f},
      {"colour", [](Text& t) { t.color = Color(0, 1, 0, 0.5f); }},
  };
  auto draw = [](Text& t, float scale) {
    UiMesh mesh;
    t.populateMesh(mesh, MeshContext{scale});
    return mesh;
  };
  auto same = [](const UiMesh& a, const UiMesh& b) {
    if (a.batches.size() != b.batches.size()) return false;
    for (std::size_t i = 0; i < a.batches.size(); ++i) {
      const auto &va = a.batches[i].vertices, &vb = b.batches[i].vertices;
      // Textures are compared by address, not by pixels. A changed text and a fresh one therefore
      // match only when both get the same cached texture.
      if (a.batches[i].texture != b.batches[i].texture || va.size() != vb.size()) return false;
      for (std::size_t k = 0; k < va.size(); ++k)
        if (!(va[k].pos == vb[k].pos) || !(va[k].uv == vb[k].uv) || !(va[k].color == vb[k].color)) return false;
    }
    return true;
  };
  for (const Case& c : cases) {
    Text& t = text("<b>Tap</b> to cook the next dish", {300, 200});
    const UiMesh before = draw(t, 1);
    ASSERT_EQ(before.batches.size(), 1u);
    // Shows that drawing twice is stable, so the difference found next is due to the change.
    EXPECT_TRUE(same(draw(t, 1), before)) << c.what << ": drawn again unchanged";
    c.change(t);
    const UiMesh after = draw(t, c.scale);
    EXPECT_FALSE(same(after, before)) << c.what << ": the change shows";

    // The fresh text has never been laid out with the old settings, so it cannot hold a stale
    // result. A new case that changes another field needs that field copied here too, or the
    // comparison fails.
    Text& fresh = text(t.text, t.rectTransform().sizeDelta);
    fresh.fontSize = t.fontSize;
    fresh.alignment = t.alignment;
    fresh.verticalAlignment = t.verticalAlignment;
    fresh.bold = t.bold;
    fresh.richText = t.richText;
    fresh.wrap = t.wrap;
    fresh.lineSpacing = t.lineSpacing;
    fresh.color = t.color;
    EXPECT_TRUE(same(after, draw(fresh, c.scale))) << c.what << ": drawn as a fresh text";
    f.rt.destroy(t.gameObject());
    f.rt.destroy(fresh.gameObject());
  }
}

// A text sized to its measured width stays on one line at any screen scale
// (small glyphs round to whole pixels and come out a little wider).
TEST_F(UiText, SizedToItsWidthDoesNotWrapWhenDrawnSmall) {
  for (const char* s : {"Play", "Lives Full", "Level 12 complete", "Tap to continue!"}) {
    for (float scale : {0.23f, 0.3f, 0.37f, 0.45f, 0.5f, 0.62f, 0.75f, 0.9f, 1.f, 1.3f}) {
      Text& t = text(s);
      Vec2 one = t.preferredSize({1e6f, 1e6f});
      // The rect gets exactly the measured size, with no slack, which is the hardest case for
      // rounding at small scales.
      t.rectTransform().sizeDelta = {one.x, one.y};
      UiMesh mesh;
      t.populateMesh(mesh, MeshContext{scale});
      ASSERT_EQ(mesh.batches.size(), 1u);
      const auto& v = mesh.batches[0].vertices;
      float h = v[0].pos.y - v[2].pos.y;  // top-left minus bottom-right
      // A second line would bring the height to about twice one.y, so 1.5 separates one line from
      // two.
      EXPECT_LT(h, one.y * 1.5f) << s << " at " << scale;
      f.rt.destroy(t.gameObject());
    }
  }
  // A text too wide for its rect still wraps when drawn small.
  Text& t = text("one two three four five six seven", {200, 100});
  float oneLine = t.preferredSize({1e6f, 1e6f}).y;
  UiMesh mesh;
  t.populateMesh(mesh, MeshContext{0.3f});
  ASSERT_EQ(mesh.batches.size(), 1u);
  const auto& v = mesh.batches[0].vertices;
  EXPECT_GT(v[0].pos.y - v[2].pos.y, oneLine * 2);
  // The quad may exceed the 200 wide rect by a tenth, to allow for glyph rounding at scale 0.3.
  EXPECT_LT(v[1].pos.x - v[0].pos.x, 200 * 1.1f);
}

TEST(UiFonts, MissingFontLogsOnceAndDrawsNothing) {
  // Capture starts before the Fonts object exists, so the message is counted whether it comes from
  // the constructor or from the first use.
  log::Capture cap;
  Fonts fonts(FontFiles{"/nonexistent/a.ttf", "/nonexistent/b.ttf", "", ""});
  TextStyle st;
  EXPECT_EQ(fonts.measure("abc", st), Vec2{});
  EXPECT_EQ(fonts.render("abc", st), nullptr);
  EXPECT_EQ(fonts.measure("abc def", st), Vec2{});
  // Three calls with different strings and operations must still leave a single line.
  EXPECT_EQ(cap.count("/nonexistent/a.ttf"), 1);
}

}  // namespace
}  // namespace engine::ui
