/*
 * Drives the demo scene without a window, from pointer input to what is drawn, heard and shown in
 * a toast. The fixture loads the scene into the assembled game, and its taps go through Input at
 * the place where an object lies on screen, so an overlay can catch them. The tests then read the
 * menu, the audio service and the toast service. Layout has to exist before the first tap, so the
 * fixture runs two frames at once.
 */
#include <gtest/gtest.h>

#include "app/assembly/Assembly.h"
#include "app/demo/DemoMenu.h"
#include "app/demo/DemoScene.h"
#include "engine/audio/AudioService.h"
#include "engine/audio/SoundBank.h"
#include "engine/input/Input.h"
#include "engine/os/Toast.h"
#include "engine/render/RenderService.h"
#include "engine/testing/FrameDriver.h"
#include "engine/testing/Screenshot.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ToastView.h"
#include "foundation/art/GameArt.h"
#include "foundation/sound/SoundLibrary.h"

using namespace engine;
using demo_menu::DemoMenu;
using demo_menu::MenuNames;

namespace {

/// The demo scene loaded in a headless runtime, tapped through Input as the
/// window's mouse would.
struct DemoFixture {
  engine::testing::TestRuntime t;
  // A reference into the member above, which must stay declared first because members are
  // initialised in declaration order.
  Runtime& rt = t.runtime;
  DemoMenu* menu = nullptr;

  DemoFixture() {
    rt.service<RenderService>();
    assembly::assemble(rt, {.silentMusic = true});
    rt.loadSceneNow(demo_scene::kDemoScene);
    menu = rt.findFirst<DemoMenu>();
    frames(2);  // first draws lay the canvas out over the screen
  }

  Input& input() { return rt.service<Input>(); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      // Each step gets its own input frame, so a press or release from an earlier frame is not
      // taken for a new one.
      input().beginFrame();
      t.driver.step();
    }
  }
  /// Centre of a UI object on screen, in logical pixels.
  Vec2 centreOf(const char* name) {
    GameObject* g = rt.findObject(name);
    EXPECT_NE(g, nullptr) << name;
    // A missing object has already failed the expectation; the point off the screen lets the test
    // go on without a null dereference.
    if (!g) return {-1, -1};
    auto* rect = g->getComponent<ui::RectTransform>();
    RectF r = g->getComponentInParent<ui::Canvas>()->rootCanvas()->screenRect(*rect);
    // For a rectangle at (100, 200) that is 80 wide and 40 high, this gives (140, 220).
    return {r.x + r.w / 2, r.y + r.h / 2};
  }
  // Press and release come in separate frames, each stepped, so the UI sees a full click. The
  // position is worked out once, before the press.
  void tap(const char* name) {
    Vec2 p = centreOf(name);
    input().beginFrame();
    input().pointerDown(p);
    t.driver.step();
    input().beginFrame();
    input().pointerUp(p);
    t.driver.step();
  }
  bool playing(const std::string& clip) {
    auto& audio = rt.service<AudioService>();
    // Looks through the voices for one that holds the named clip, passing over voices without a
    // clip.
    for (int i = 0; i < audio.voiceCount(); ++i)
      if (audio.voice(i).clip && audio.voice(i).clip->name() == clip) return true;
    return false;
  }
};

TEST(DemoScene, BoardNamesOnlyPaintedSprites) {
  GameArt art;
  for (const auto& row : demo_scene::demoBoardRows())
    for (const std::string& cell : row) {
      if (cell.empty()) continue;
      // A cell may name two sprites as "base+overlay". Without a plus, find() gives npos and
      // substr(0, npos) is the whole cell, so the first check serves both forms.
      std::size_t plus = cell.find('+');
      EXPECT_TRUE(art.has(cell.substr(0, plus))) << cell;
      if (plus != std::string::npos) {
        EXPECT_TRUE(art.has(cell.substr(plus + 1))) << cell;
      }
    }
}

TEST(DemoScene, RendersTheBoardMenuAndPopup) {
  DemoFixture f;
  ASSERT_NE(f.menu, nullptr);
  auto plain = engine::testing::takeScreenshot(f.rt, "demo", {720, 1280});
  ASSERT_TRUE(plain.ok());
  EXPECT_TRUE(engine::testing::looksDrawn(plain.image));

  f.tap(MenuNames::popupButton);
  ASSERT_TRUE(f.menu->popupOpen());
  f.tap(MenuNames::musicToggle);  // under the dimmer: ignored
  EXPECT_TRUE(f.menu->musicOn());
  auto popup = engine::testing::takeScreenshot(f.rt, "demo_popup", {720, 1280});
  ASSERT_TRUE(popup.ok());
  EXPECT_TRUE(engine::testing::looksDrawn(popup.image));
  // Both pictures could look drawn and still be the same; this shows that the popup changed the
  // frame.
  EXPECT_NE(plain.image.pixels, popup.image.pixels);
}

TEST(DemoScene, PopupOpensAndBothButtonsCloseIt) {
  for (const char* closer : {MenuNames::popupClose, MenuNames::popupOk}) {
    // A fresh scene for each closing button, so the second run does not depend on how the first
    // one left the menu.
    DemoFixture f;
    ASSERT_FALSE(f.menu->popupOpen());
    f.tap(MenuNames::popupButton);
    ASSERT_TRUE(f.menu->popupOpen());
    EXPECT_TRUE(f.playing("ButtonClick"));
    // The dimmer takes taps meant for the menu below.
    int coins = f.menu->coins();
    f.tap(MenuNames::coinsButton);
    EXPECT_EQ(f.menu->coins(), coins) << closer;
    f.tap(closer);
    EXPECT_FALSE(f.menu->popupOpen()) << closer;
  }
}

TEST(DemoScene, MusicLoopsAndTheToggleMutesIt) {
  DemoFixture f;
  auto& audio = f.rt.service<AudioService>();
  ASSERT_TRUE(audio.music().playing);
  EXPECT_EQ(audio.music().clip->name(), sound_library::kMusic);
  EXPECT_TRUE(audio.music().loop);
  EXPECT_FALSE(audio.music().muted);
  // The image is looked up once and read after each tap, so the toggle has to change this image's
  // sprite rather than replace the object.
  auto* icon = f.rt.findObject(MenuNames::musicToggle)->find("Icon")->getComponent<ui::Image>();
  EXPECT_EQ(icon->sprite->name, "icon_sound_on");

  f.tap(MenuNames::musicToggle);
  EXPECT_TRUE(audio.music().muted);
  EXPECT_TRUE(audio.music().playing) << "muted, not stopped";
  EXPECT_EQ(icon->sprite->name, "icon_sound_off");
  ASSERT_TRUE(f.rt.service<os::Toast>().current());
  EXPECT_EQ(f.rt.service<os::Toast>().current()->text, "Music off");

  f.tap(MenuNames::musicToggle);
  EXPECT_FALSE(audio.music().muted);
  EXPECT_EQ(icon->sprite->name, "icon_sound_on");
}

TEST(DemoScene, CoinsButtonPlaysASoundAndShowsAToast) {
  DemoFixture f;
  const int before = f.menu->coins();
  f.tap(MenuNames::coinsButton);
  EXPECT_EQ(f.menu->coins(), before + DemoMenu::kCoinsPerTap);
  EXPECT_TRUE(f.playing("CoinsPopButton"));
  auto& toast = f.rt.service<os::Toast>();
  ASSERT_TRUE(toast.current());
  // The wording is compared with a fixed 10, apart from kCoinsPerTap above, so a new amount has to
  // be checked here too.
  EXPECT_EQ(toast.current()->text, "+10 coins!");
  // The service has a current toast right after the tap; its view is checked only after some
  // frames have given it time to appear.
  f.frames(20);
  EXPECT_TRUE(f.rt.service<ui::ToastView>().visible());
  auto shot = engine::testing::takeScreenshot(f.rt, "demo_toast", {720, 1280});
  EXPECT_TRUE(shot.ok());
}

}  // namespace
