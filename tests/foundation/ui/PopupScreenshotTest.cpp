/*
 * Takes a picture of the home scene before and after opening each popup and compares the two by
 * pixels. Helper functions measure the share of changed pixels and the mean brightness inside a
 * rectangle. The test converts the popup's window rectangle from canvas units to picture pixels,
 * then checks that the window is centred, covers its own area and leaves a darker but visible
 * scene above and below. Each popup gets a fresh runtime, so one case cannot affect the next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "engine/render/RenderService.h"
#include "engine/testing/FrameDriver.h"
#include "engine/testing/Screenshot.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "foundation/ui/AlertPopup.h"
#include "foundation/ui/BaseScreen.h"
#include "foundation/ui/ConfirmationPopup.h"
#include "foundation/ui/FoundationScenes.h"
#include "foundation/ui/SettingsPopup.h"

namespace {

// Share of pixels that differ between two pictures of one size.
double changedShare(const engine::Image& a, const engine::Image& b) {
  // Pictures of different size, or without pixels, count as wholly changed. This also avoids
  // dividing by zero.
  if (a.pixels.size() != b.pixels.size() || a.pixels.empty()) return 1;
  std::size_t n = 0;
  // Packed pixels are compared whole, so a difference of one step in one channel counts as much as
  // a new colour.
  for (std::size_t i = 0; i < a.pixels.size(); ++i) n += a.pixels[i] != b.pixels[i];
  return static_cast<double>(n) / static_cast<double>(a.pixels.size());
}

// Mean brightness (0..255) of the pixels of `img` inside `r` (clipped to the picture).
double brightness(const engine::Image& img, engine::RectF r) {
  // Clips to the picture and drops fractions. An x of -5 with a width of 20 gives columns 0 up to
  // but not including 15.
  const int x0 = std::max(0, static_cast<int>(r.x)), y0 = std::max(0, static_cast<int>(r.y));
  const int x1 = std::min(img.width, static_cast<int>(r.x + r.w)),
            y1 = std::min(img.height, static_cast<int>(r.y + r.h));
  double sum = 0;
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const engine::Color c = engine::Image::unpack(img.at(x, y));
      // Averages the three channels and scales to 255: (1, 0.5, 0) gives 127.5.
      sum += (c.r + c.g + c.b) / 3.0 * 255.0;
      ++n;
    }
  // An empty area gives -1, which no real area can give.
  return n ? sum / n : -1;
}

// Share of the pixels inside `r` that differ between `a` and `b`.
double changedShareIn(const engine::Image& a, const engine::Image& b, engine::RectF r) {
  // The bounds come from a alone, so b has to be at least as large.
  const int x0 = std::max(0, static_cast<int>(r.x)), y0 = std::max(0, static_cast<int>(r.y));
  const int x1 = std::min(a.width, static_cast<int>(r.x + r.w)), y1 = std::min(a.height, static_cast<int>(r.y + r.h));
  int changed = 0, n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      changed += a.at(x, y) != b.at(x, y);
      ++n;
    }
  // An empty area counts as unchanged, so a test that demands a large change fails on it.
  return n ? static_cast<double>(changed) / n : 0;
}

struct Shot {
  const char* name;
  // Has to leave exactly one popup on the stack of the screen it is given.
  std::function<void(BaseScreen&)> open;
};

TEST(PopupScreenshots, AlertConfirmationAndSettingsAreDrawnOverTheScreen) {
  const Shot shots[] = {
      {"popup_alert",
       [](BaseScreen& s) {
         s.OpenPopup<AlertPopup>("Popups/AlertPopup", [](AlertPopup& a) { a.SetText("Lives Full"); });
       }},
      {"popup_alert_two_buttons",
       [](BaseScreen& s) {
         s.OpenPopup<AlertPopup>("Popups/AlertPopup", [](AlertPopup& a) {
           a.SetText("Failed to Load Ad\n Please retry in some time");
           a.setupTwoButtonAlert([] {}, "Retry", "Later");
         });
       }},
      {"popup_confirmation",
       [](BaseScreen& s) {
         s.OpenPopup<ConfirmationPopup>("Popups/ConfirmationPopup", [](ConfirmationPopup& c) {
           c.SetInfo("Quit level?", "You will lose a life.", [] {});
         });
       }},
      {"popup_settings", [](BaseScreen& s) { s.OpenPopup<SettingsPopup>("Popups/SettingsPopup"); }},
  };
  for (const Shot& shot : shots) {
    engine::testing::TestRuntime t;
    registerFoundationScenes(t.runtime);
    t.runtime.loadSceneNow(kHomeSceneName);
    t.driver.step();
    BaseScreen* screen = t.runtime.findFirst<BaseScreen>();
    ASSERT_NE(screen, nullptr);
    // The reference picture, taken once the home scene has had a frame and before anything is
    // opened.
    engine::testing::Screenshot before = engine::testing::takeScreenshot(t.runtime, std::string(shot.name) + "_before");
    shot.open(*screen);
    t.driver.runFor(0.6);
    ASSERT_EQ(screen->CurrentPopups().size(), 1u) << shot.name;
    engine::testing::Screenshot after = engine::testing::takeScreenshot(t.runtime, shot.name);
    ASSERT_TRUE(after.ok()) << shot.name;
    EXPECT_TRUE(engine::testing::looksDrawn(after.image)) << shot.name;
    EXPECT_GT(changedShare(before.image, after.image), 0.5) << shot.name << ": the popup and its dimming show";

    // The window sits in the middle of the picture, drawn over the scene; around it the scene is dimmed.
    engine::GameObject* window = screen->CurrentPopups().back()->gameObject().find("Window");
    ASSERT_NE(window, nullptr) << shot.name;
    auto* rect = window->getComponent<engine::ui::RectTransform>();
    ASSERT_NE(rect, nullptr) << shot.name;
    // Both rectangles below are measured through the root canvas, so they share one coordinate
    // space.
    engine::ui::Canvas* canvas = window->getComponentInParent<engine::ui::Canvas>()->rootCanvas();
    const engine::RectF onScreen = canvas->screenRect(*rect);
    const engine::RectF screenRect =
        canvas->screenRect(*canvas->gameObject().getComponent<engine::ui::RectTransform>());
    const float w = static_cast<float>(after.image.width), h = static_cast<float>(after.image.height);
    // One factor serves both axes, which needs the picture to have the screen's proportions. A
    // screen 1080 wide and a picture 540 wide give 0.5, so a window at x = 100 lands on pixel 50.
    const float scale = w / screenRect.w;  // screen pixels to picture pixels
    const engine::RectF r{onScreen.x * scale, onScreen.y * scale, onScreen.w * scale, onScreen.h * scale};
    EXPECT_NEAR(r.center().x, w / 2, 2) << shot.name;
    EXPECT_NEAR(r.center().y, h / 2, 2) << shot.name;
    EXPECT_GT(r.w, w / 2) << shot.name;
    EXPECT_LT(r.w, w) << shot.name;
    EXPECT_GT(r.h, h / 5) << shot.name;
    EXPECT_LT(r.h, h) << shot.name;
    // Leaves out a tenth on each side, so edges and corners do not count. A window 400 wide is
    // checked from 40 to 360.
    const engine::RectF inside{r.x + r.w * 0.1f, r.y + r.h * 0.1f, r.w * 0.8f, r.h * 0.8f};
    EXPECT_GT(changedShareIn(before.image, after.image, inside), 0.9) << shot.name << ": the window covers its place";
    // Full-width strips that stop 4 pixels short of the window, so rounding at its edge cannot mix
    // window pixels into the scene.
    const engine::RectF above{0, 0, w, r.y - 4}, below{0, r.y + r.h + 4, w, h - (r.y + r.h + 4)};
    for (const engine::RectF& outside : {above, below}) {
      EXPECT_LT(brightness(after.image, outside), brightness(before.image, outside) * 0.8)
          << shot.name << ": the scene around the window is dimmed";
      // Also catches an empty strip: brightness would be -1 in both pictures, and -1 is less than
      // -0.8, so the dimming check alone would pass.
      EXPECT_GT(brightness(after.image, outside), 0) << shot.name << ": the scene still shows through the dimming";
    }
  }
}

}  // namespace
