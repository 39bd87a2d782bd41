// A popup-like sample drawn by the headless backend: what the canvas submits
// is what a player would see. Set QM_UI_SAMPLE_PNG to a path to keep the picture.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/platform/HeadlessBackend.h"
#include "engine/render/RenderService.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine::ui {
namespace {

using testing::UiFixture;

SpritePtr frameSprite() {
  // 24x24 rounded frame: white border 6 px, cream middle.
  engine::Image img(24, 24, engine::Image::pack(Color::hex(0xfff3d6)));
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 24; ++x)
      if (x < 6 || y < 6 || x >= 18 || y >= 18) img.at(x, y) = engine::Image::pack(Color::hex(0xd9822b));
  // The sprite is copied so that its borders can be set. They equal the 6 px painted above: only
  // then does slicing keep the orange edge at a fixed width while the cream middle stretches.
  auto s = std::make_shared<Sprite>(*Sprite::fromTexture(std::make_shared<Texture>(std::move(img), "frame")));
  s->borderL = s->borderR = s->borderT = s->borderB = 6;
  return s;
}

TEST(UiPicture, PopupOverDimmedScreen) {
  UiFixture f({1080, 1920});
  auto& rs = f.rt.service<RenderService>();
  // The picture is half the canvas size, so one pixel covers two canvas units and the probes below
  // have to halve their positions.
  rs.setBackend(std::make_unique<platform::HeadlessBackend>(Vec2{540, 960}));
  auto& cam = f.rt.createObject("Camera").addComponent<Camera>();
  cam.backgroundColor = Color::hex(0x3a7bd5);

  Image& dim = f.image("Panel", {0, 0}, {0, 0});
  rectOf(dim.gameObject()).stretchToParent();
  // A plain blend leaves 0.14 of the background, so its blue of 0.84 drops to about 0.12, under
  // the 0.2 checked below.
  dim.color = Color::black().withAlpha(0.859375f);

  Image& frame = f.image("Popup", {0, 0}, {800, 700});
  frame.sprite = frameSprite();
  frame.type = ImageType::Sliced;
  // Borders grow by 1 / 0.25, from 6 to 24 units. The left one runs from x = -400 to -376, so the
  // probe at -395 falls inside it.
  frame.pixelsPerUnitMultiplier = 0.25f;  // 24 px borders

  Text& title = f.box("Title", frame.gameObject(), {0, 230}, {700, 120}).addComponent<Text>();
  title.text = "<b>Lives Full</b>";
  title.fontSize = 72;
  title.color = Color::hex(0x6b3b12);
  Text& body = f.box("Body", frame.gameObject(), {0, 40}, {640, 220}).addComponent<Text>();
  body.text = "\u2022 Unlimited lives \u221e\n\u2022 Come back later for more fun in the kitchen";
  body.fontSize = 44;
  body.color = Color::hex(0x4a2a10);

  Image& ring = f.image("Timer", frame.gameObject(), {-250, -210}, {140, 140});
  ring.type = ImageType::Filled;
  // 0.625 of a turn is 225 degrees and leaves 135 open. The probes left of the centre and at its
  // upper right check which side that is.
  ring.fillAmount = 0.625f;
  ring.color = Color::hex(0x49b35a);

  Image& btn = f.image("Ok", frame.gameObject(), {90, -210}, {360, 130});
  btn.sprite = frameSprite();
  btn.type = ImageType::Sliced;
  btn.color = Color::hex(0x8fd16a);
  btn.gameObject().addComponent<Button>();
  Text& ok = f.box("Label", btn.gameObject(), {0, 0}, {360, 130}).addComponent<Text>();
  ok.text = "OK";
  ok.fontSize = 60;

  engine::Image img = rs.capture();
  ASSERT_EQ(img.width, 540);
  if (const char* path = std::getenv("QM_UI_SAMPLE_PNG")) rs.saveScreenshot(path);

  auto px = [&](Vec2 canvas) {
    // Moves the origin from the centre to the top left and flips y: the fill probe {-290, -210}
    // reads pixel (125, 585).
    return engine::Image::unpack(img.at(static_cast<int>(270 + canvas.x / 2), static_cast<int>(480 - canvas.y / 2)));
  };
  Color corner = px({-500, 900});
  EXPECT_LT(corner.b, 0.2f) << "the dim panel darkens the background";
  Color border = px({-395, 0});
  EXPECT_NEAR(border.r, 0xd9 / 255.f, 0.02f) << "the sliced frame's border";
  Color middle = px({-300, 150});
  EXPECT_NEAR(middle.g, 0xf3 / 255.f, 0.02f) << "the frame's middle";
  Color fill = px({-250 - 40, -210});
  EXPECT_NEAR(fill.g, 0xb3 / 255.f, 0.03f) << "radial fill covers the left side";
  Color unfilled = px({-250 + 55, -210 + 20});
  EXPECT_GT(unfilled.r, 0.9f) << "the top-right eighth stays unfilled";
  // Some dark title pixels exist in the title box.
  int dark = 0;
  // Rows 335 to 394 match the title's box, canvas y 170 to 290. Title red is 0.42 and the cream
  // behind it 1.0, so 0.6 separates them.
  for (int y = 480 - 145; y < 480 - 85; ++y)
    for (int x = 270 - 150; x < 270 + 150; ++x) dark += engine::Image::unpack(img.at(x, y)).r < 0.6f;
  EXPECT_GT(dark, 100);
}

}  // namespace
}  // namespace engine::ui
