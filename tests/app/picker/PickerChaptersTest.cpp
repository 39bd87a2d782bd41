// The level picker asks the chapter store for a level's chapter before its
// start popup opens: a downloaded chapter's level opens as a shipped one
// does, and what the store cannot give is said in its alert text.
#include <gtest/gtest.h>

#include "app/picker/SampleLevelPicker.h"
#include "board/screen/LevelPopupLayouts.h"
#include "board/screen/StartGamePopup.h"
#include "engine/render/RenderService.h"
#include "engine/store/Store.h"
#include "engine/ui/Text.h"
#include "foundation/ui/AlertPopup.h"
#include "foundation/ui/FoundationLayouts.h"
#include "meta/economy/EconomyLayouts.h"
#include "tests/meta/chapters/ChapterFixture.h"

using namespace chapter_test;
using engine::testing::NginxServer;

namespace {

struct PickerOn {
  engine::testing::TestRuntime t;
  SampleLevelPicker* picker = nullptr;

  PickerOn(const Content& content, const std::string& baseUrl) {
    engine::Runtime& rt = t.runtime;
    rt.service<engine::RenderService>();
    registerFoundationLayouts(rt);
    economy_layouts::registerEconomyLayouts(rt);
    level_popup_layouts::registerLevelPopupLayouts(rt);
    engine::prefs().setInt("num_lives", 5);
    ChapterAssetsManager::setSettings(rt, content.settings(baseUrl));
    sample_level_picker::build(rt);
    picker = rt.findFirst<SampleLevelPicker>();
    t.driver.stepFrames(2);
  }
  // Picks `level` and waits for the popup it opens.
  Popup* pick(int level) {
    picker->PickLevel(level);
    EXPECT_TRUE(t.driver.runUntilReal([&] { return !picker->CurrentPopups().empty(); })) << "level " << level;
    return picker->CurrentPopups().empty() ? nullptr : picker->CurrentPopups().back();
  }
  static std::string alertText(Popup* p) {
    auto* alert = dynamic_cast<AlertPopup*>(p);
    return alert && alert->textLabel ? alert->textLabel->text : "(no alert)";
  }
};

}  // namespace

TEST(PickerChapters, ALevelOfADownloadedChapterOpensItsStartPopup) {
  Content content;
  content.publish(7, {6, 7});
  NginxServer nginx(content.www());
  PickerOn p(content, nginx.url());
  auto* start = dynamic_cast<StartGamePopup*>(p.pick(101));
  ASSERT_NE(start, nullptr) << PickerOn::alertText(p.picker->CurrentPopups().back());
  EXPECT_EQ(start->levelText->text, "Level 101");
  ASSERT_NE(start->levelInfo(), nullptr);
  EXPECT_EQ(start->levelInfo()->Number, 101);
  EXPECT_EQ(flaggedChapters(), (std::vector<int>{6, 7}));

  // Chapter 7's package has its first two levels only.
  start->Close();
  p.t.driver.runFor(1);
  EXPECT_EQ(PickerOn::alertText(p.pick(104)), "Coming Soon");
}

TEST(PickerChapters, WhatTheStoreCannotGiveIsSaidInItsAlert) {
  Content content;
  content.publish(7, {6, 7});
  PickerOn p(content, "http://127.0.0.1:" + std::to_string(engine::testing::freeLoopbackPort()));
  EXPECT_EQ(PickerOn::alertText(p.pick(101)), "Connect to intenet to check for new content");
  p.picker->CurrentPopups().back()->Close();
  p.t.driver.runFor(1);
  auto* start = dynamic_cast<StartGamePopup*>(p.pick(26));
  ASSERT_NE(start, nullptr) << "shipped chapters need no store";
  EXPECT_EQ(start->levelInfo()->Number, 26);
}
