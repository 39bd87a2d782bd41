// The level picker that stands in for the map: a chapter's levels, a button
// each, arrows to the other chapters; a tap opens the level's start popup,
// whose Play starts it when the player may play.
#include <gtest/gtest.h>

#include "app/assembly/Assembly.h"
#include "app/picker/SampleLevelPicker.h"
#include "board/screen/GameScreen.h"
#include "board/screen/ShippedLevels.h"
#include "board/screen/StartGamePopup.h"
#include "engine/input/Input.h"
#include "engine/render/RenderService.h"
#include "engine/store/Store.h"
#include "engine/testing/FrameDriver.h"
#include "engine/testing/Screenshot.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/data/PPChapterData.h"
#include "foundation/data/PPLevelData.h"
#include "foundation/ui/AnimatedButton.h"
#include "foundation/ui/LayoutKit.h"

namespace {

// Brings up the assembled app on the map scene and hands its picker to the tests. Everything runs
// through the frame driver, so nothing moves until a test steps, taps or runs for a time.
class Picker : public ::testing::Test {
 protected:
  engine::testing::TestRuntime t;
  engine::Runtime& rt = t.runtime;
  SampleLevelPicker* picker = nullptr;

  void SetUp() override {
    rt.service<engine::RenderService>();
    assembly::assemble(rt, {.silentMusic = true});
    engine::prefs().setInt("num_lives", 5);
    // Level 2 gets three stars and level 3 one, while level 1 keeps none, which gives the 0, 3, 1
    // that the first test reads. They are saved before the scene loads, so they are there when the
    // picker first draws its buttons.
    PPLevelData::setLevelStars(2, 3);
    PPLevelData::setLevelStars(3, 1);
    rt.loadSceneNow(GameScreen::kMapScene);
    picker = rt.findFirst<SampleLevelPicker>();
    t.driver.stepFrames(2);
  }
  void step(int frames) { t.driver.stepFrames(frames); }
  // Presses and releases the pointer at the centre of g, so a tap goes through the input service
  // as a player's would. g needs a RectTransform and a Canvas to sit in, since both are used
  // without a check.
  void tap(engine::GameObject& g) {
    auto& input = rt.service<engine::Input>();
    auto* rect = g.getComponent<engine::ui::RectTransform>();
    engine::RectF r = g.getComponentInParent<engine::ui::Canvas>()->rootCanvas()->screenRect(*rect);
    const engine::Vec2 p{r.x + r.w / 2, r.y + r.h / 2};
    input.beginFrame();
    // Press and release fall in separate frames, each opened by beginFrame, so that the button
    // sees the press before the release.
    input.pointerDown(p);
    t.driver.step();
    input.beginFrame();
    input.pointerUp(p);
    t.driver.step();
    for (int i = 0; i < 12; ++i) {
      input.beginFrame();
      t.driver.step();
    }
  }
};

TEST_F(Picker, ShowsTheFirstChaptersLevelsWithTheirStarsAndTurnsToTheOthers) {
  ASSERT_NE(picker, nullptr);
  ASSERT_GE(SampleLevelPicker::chapterCount(), 2);
  EXPECT_EQ(picker->shownChapter(), 1);
  ASSERT_EQ(static_cast<int>(picker->levelButtons.size()), PPChapterData::GetChapterLevelsCount(1));
  // An unlit star is still there with another sprite, so the count compares sprites instead of
  // looking for star objects.
  auto starsOf = [](AnimatedButton& b) {
    int on = 0;
    for (int s = 1; s <= 3; ++s)
      on += b.gameObject().find("Star" + std::to_string(s))->getComponent<engine::ui::Image>()->sprite ==
            layout_kit::sprite("icon_star");
    return on;
  };
  EXPECT_EQ(starsOf(*picker->levelButtons[0]), 0);
  EXPECT_EQ(starsOf(*picker->levelButtons[1]), 3);
  EXPECT_EQ(starsOf(*picker->levelButtons[2]), 1);
  EXPECT_EQ(picker->chapterTitle->text, "Chapter 1");
  EXPECT_FALSE(picker->previousChapterButton->gameObject().activeSelf()) << "nothing before chapter 1";
  const auto shot = engine::testing::takeScreenshot(rt, "level_picker");
  EXPECT_TRUE(shot.ok());
  EXPECT_TRUE(engine::testing::looksDrawn(shot.image));

  tap(picker->nextChapterButton->gameObject());
  EXPECT_EQ(picker->shownChapter(), 2);
  ASSERT_EQ(static_cast<int>(picker->levelButtons.size()), PPChapterData::GetChapterLevelsCount(2));
  step(2);  // the old buttons go at the frame's end
  int levelButtons = 0;
  // rfind with position 0 matches only a name that begins with "Level". The whole scene is
  // searched, because the picker's own list already holds just the new buttons and would not show
  // leftovers.
  for (const AnimatedButton* b : rt.findAll<AnimatedButton>())
    levelButtons += b->gameObject().name().rfind("Level", 0) == 0;
  EXPECT_EQ(levelButtons, PPChapterData::GetChapterLevelsCount(2)) << "chapter 1's buttons are gone";
  tap(picker->levelButtons[0]->gameObject());
  // Level numbers run on from chapter to chapter: if chapter 1 had 20 levels, this button would be
  // level 21.
  EXPECT_EQ(picker->picked(), PPChapterData::GetChapterLevelsCount(1) + 1) << "its first level";
  picker->CloseCurrentPopup();
  t.driver.runFor(1);
  picker->ShowChapter(SampleLevelPicker::chapterCount() + 3);
  EXPECT_EQ(picker->shownChapter(), SampleLevelPicker::chapterCount()) << "kept to the chapters there are";
  EXPECT_FALSE(picker->nextChapterButton->gameObject().activeSelf());
  EXPECT_TRUE(picker->previousChapterButton->gameObject().activeSelf());
}

TEST_F(Picker, OpensOnTheChapterOfTheLastPlayedLevel) {
  const int inChapter2 = PPChapterData::GetChapterLevelsCount(1) + 3;
  PPLevelData::setLastPlayedLevel(inChapter2);
  // The load takes effect on a later frame, so two are stepped. The pointer from SetUp belongs to
  // the scene being replaced and has to be looked up again.
  rt.loadScene("LevelScreen");
  step(2);
  picker = rt.findFirst<SampleLevelPicker>();
  ASSERT_NE(picker, nullptr);
  EXPECT_EQ(picker->shownChapter(), 2);
}

TEST_F(Picker, ATapOpensTheLevelsStartPopupWhosePlayStartsIt) {
  tap(picker->levelButtons[4]->gameObject());
  EXPECT_EQ(picker->picked(), 5);
  ASSERT_EQ(picker->CurrentPopups().size(), 1u);
  auto* start = dynamic_cast<StartGamePopup*>(picker->CurrentPopups()[0]);
  ASSERT_NE(start, nullptr);
  EXPECT_EQ(start->levelText->text, "Level 5");
  ASSERT_NE(start->levelInfo(), nullptr) << "the shipped level is found";
  EXPECT_NE(rt.activeSceneName(), "GameScreen") << "nothing starts before Play";
  start->OnPlayButtonPressed();
  // Play saves the level at once, before any further frame; the scene change waits for the fade.
  EXPECT_EQ(PPLevelData::getLastPlayedLevel(), 5);
  t.driver.runFor(1.2);  // the fade, then the scene
  EXPECT_EQ(rt.activeSceneName(), "GameScreen");
}

TEST_F(Picker, WithoutALifePlayOpensTheLivesPopupInstead) {
  engine::prefs().setInt("num_lives", 0);
  // Level 1 serves as a marker: had Play gone through, the last played level would be 2 at the
  // end.
  PPLevelData::setLastPlayedLevel(1);
  tap(picker->levelButtons[1]->gameObject());  // level 2: its start popup teaches nothing
  ASSERT_EQ(picker->CurrentPopups().size(), 1u);
  auto* start = dynamic_cast<StartGamePopup*>(picker->CurrentPopups()[0]);
  ASSERT_NE(start, nullptr);
  start->OnPlayButtonPressed();
  t.driver.runFor(0.3);
  EXPECT_EQ(PPLevelData::getLastPlayedLevel(), 1);
  // The start popup stays open below, so the lives popup is the second entry.
  ASSERT_EQ(picker->CurrentPopups().size(), 2u);
  EXPECT_EQ(picker->CurrentPopups()[1]->gameObject().name(), "BuyLivesPopup");
}

}  // namespace
