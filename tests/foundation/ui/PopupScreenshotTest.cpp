#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/render/RenderService.h"
#include "engine/testing/FrameDriver.h"
#include "engine/testing/Screenshot.h"
#include "foundation/ui/AlertPopup.h"
#include "foundation/ui/BaseScreen.h"
#include "foundation/ui/ConfirmationPopup.h"
#include "foundation/ui/FoundationScenes.h"
#include "foundation/ui/SettingsPopup.h"

namespace {

// Share of pixels that differ between two pictures of one size.
double changedShare(const engine::Image& a, const engine::Image& b) {
  if (a.pixels.size() != b.pixels.size() || a.pixels.empty()) return 1;
  std::size_t n = 0;
  for (std::size_t i = 0; i < a.pixels.size(); ++i) n += a.pixels[i] != b.pixels[i];
  return static_cast<double>(n) / static_cast<double>(a.pixels.size());
}

struct Shot {
  const char* name;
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
    engine::testing::Screenshot before = engine::testing::takeScreenshot(t.runtime, std::string(shot.name) + "_before");
    shot.open(*screen);
    t.driver.runFor(0.6);
    ASSERT_EQ(screen->CurrentPopups().size(), 1u) << shot.name;
    engine::testing::Screenshot after = engine::testing::takeScreenshot(t.runtime, shot.name);
    ASSERT_TRUE(after.ok()) << shot.name;
    EXPECT_TRUE(engine::testing::looksDrawn(after.image)) << shot.name;
    EXPECT_GT(changedShare(before.image, after.image), 0.5) << shot.name << ": the popup and its dimming show";
  }
}

}  // namespace
