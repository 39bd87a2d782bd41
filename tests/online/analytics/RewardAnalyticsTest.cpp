// The two listeners: reward events and the once-only first-launch steps.
#include "AnalyticsFakes.h"
#include "foundation/data/PPEconomyData.h"
#include "foundation/data/PPFirstLaunchAnalytics.h"
#include "foundation/data/PPLevelData.h"
#include "foundation/data/PPRewardData.h"
#include "foundation/ui/ScreenTransition.h"
#include "online/analytics/FirstLaunchAnalytics.h"
#include "online/analytics/RewardAnalytics.h"

namespace {

// Checks the two analytics listeners by raising game signals or calling their handlers and
// comparing the recorded events name by name, parameters included. One fixture covers reward
// events with the stored level fixed at 9; the other covers the first-launch steps, whose stored
// flags let a step through once per installation. Each listener is a component in the test
// runtime, and what it reports collects in sdk.events. That list only grows, so a case that must
// see its own events alone clears it first.
class RewardEvents : public AnalyticsFixture {
 protected:
  RewardEvents() {
    // The 9 comes back as level_number=i:9 in the expected events, so a listener that left out the
    // stored level would fail.
    PPLevelData::setNextLevel(9);
    listener = &t.runtime.createObject("RewardAnalytics").addComponent<RewardAnalytics>();
  }
  RewardAnalytics* listener;
};

TEST_F(RewardEvents, PiggyFillIsAWholePercentageOfTheLimit) {
  // The limit is 70 and the percentage is cut, not rounded: 20 of 70 is 28.57 and gives 28, 69 of
  // 70 is 98.57 and gives 98.
  const std::pair<int, int> cases[] = {{35, 50}, {70, 100}, {20, 28}, {0, 0}, {69, 98}};
  for (auto [amount, fill] : cases) {
    SCOPED_TRACE(amount);
    sdk.clear();
    listener->onPiggyOpened(amount);
    EXPECT_EQ(sdk.events, (std::vector<RecordedEvent>{
                              {"social", "qe_piggy_opened", "level_number=i:9;piggy_fill=i:" + std::to_string(fill)}}));
  }
}

TEST_F(RewardEvents, EachSourceGivesItsEvent) {
  struct Case {
    const char* what;
    std::function<void()> raise;
    std::vector<RecordedEvent> events;
  };
  // The rows share one listener and run in order. The recipe row without a map must come before
  // the one that sets shownChapterNumber, because that hook stays set afterwards.
  const Case cases[] = {
      {"unlocked", [this] { listener->onPiggyUnlocked(); }, {{"social", "qe_piggy_unlocked", ""}}},
      {"full (the bank fills)",
       [] { PPEconomyData::setPiggyCoinsAmount(70); },
       {{"social", "qe_piggy_full", "level_number=i:9"}}},
      {"collection",
       [] { PPRewardData::CollectionCompleted.emit("Italian"); },
       {{"social", "qe_collection_completed", "level_number=i:9;collection_name=s:Italian"}}},
      {"chest",
       [] { PPRewardData::RewardChestOpened.emit(3, "GoldenChest"); },
       {{"social", "qe_chapter_reward_opened", "chapter_number=i:3;chest_type=s:GoldenChest"}}},
      {"recipe without a map on screen", [] { PPRewardData::RecipeUnlocked.emit("Pizza"); }, {}},
      {"recipe on the map",
       [this] {
         // The chapter of a recipe event comes from this replaceable function; here it answers 2,
         // which becomes chapter_number=i:2.
         listener->shownChapterNumber = [] { return std::optional<int>(2); };
         PPRewardData::RecipeUnlocked.emit("Pizza");
       },
       {{"social", "qe_recipe_received", "chapter_number=i:2;recipe_name=s:Pizza"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    sdk.clear();
    c.raise();
    EXPECT_EQ(sdk.events, c.events);
  }
}

TEST_F(RewardEvents, OutlivesSceneLoadsAndStopsListeningWhenDestroyed) {
  t.runtime.registerScene("Next", [](engine::Runtime&) {});
  t.runtime.loadScene("Next");
  // A frame runs after the load, so the signal below is raised when the scene change has been
  // processed.
  t.driver.step();
  PPRewardData::RewardChestOpened.emit(1, "WoodenChest");
  EXPECT_EQ(sdk.events.size(), 1u) << "kept across the scene load";
  // The signals are static and outlive the listener, so a connection left behind would still
  // report the two emits below.
  t.runtime.destroy(listener->gameObject());
  t.driver.step();
  sdk.clear();
  PPRewardData::RewardChestOpened.emit(1, "WoodenChest");
  PPRewardData::RecipeUnlocked.emit("Pizza");
  EXPECT_TRUE(sdk.events.empty());
}

// Leaves creation to each test, because some must store a flag or destroy an earlier listener
// first.
class FirstLaunch : public AnalyticsFixture {
 protected:
  FirstLaunchAnalytics& create() {
    auto& l = t.runtime.createObject("FirstLaunchAnalytics").addComponent<FirstLaunchAnalytics>();
    t.driver.step();  // its first frame
    return l;
  }
  // Raises the four steps in the order of the expected names. The play button goes through its
  // static signal and so also tests the connection; the others call the handlers directly.
  static void raiseAll(FirstLaunchAnalytics& l) {
    ScreenTransition::PlayPressedEvent.emit();
    l.onLevelPopup(1);
    l.onLevelStarted(1);
    l.onTutorialDismissed("ShootTutorial");
  }
};

TEST_F(FirstLaunch, EachStepIsReportedOncePerInstallation) {
  FirstLaunchAnalytics& l = create();
  l.onLevelPopup(2);
  l.onLevelStarted(3);
  // Other lessons' names, the charged-shot lesson's among them, are not the shooting lesson's.
  for (const char* other :
       {"SwapBubbleTutorial", "ChargedShootTutorial", "ShootTutorial1", "Popups/Tutorials/ShootTutorial"})
    l.onTutorialDismissed(other);
  EXPECT_TRUE(sdk.events.empty()) << "only level 1 and the shooting lesson count";
  EXPECT_FALSE(PPFirstLaunchAnalytics::TutorialDismissed());
  raiseAll(l);
  // The second round must add nothing: the four flags set by the first round hold it back, so the
  // list stays at four names.
  raiseAll(l);
  EXPECT_EQ(sdk.names(), (std::vector<std::string>{"qe_play_button_pressed", "qe_level1_popuped", "qe_loaded_level1",
                                                   "qe_tutorial1_dismissed"}));
  EXPECT_TRUE(PPFirstLaunchAnalytics::PlayPressed());
  EXPECT_TRUE(PPFirstLaunchAnalytics::LevelPopuped());
  EXPECT_TRUE(PPFirstLaunchAnalytics::LoadedToLevel1());
  EXPECT_TRUE(PPFirstLaunchAnalytics::TutorialDismissed());
}

TEST_F(FirstLaunch, ARecreatedListenerReportsNothingTwice) {
  FirstLaunchAnalytics& first = create();
  ScreenTransition::PlayPressedEvent.emit();
  first.onLevelPopup(1);
  t.runtime.destroy(first.gameObject());
  t.driver.step();
  // The second listener starts with the flags for the play button and the level popup already
  // stored, so raiseAll adds just the last two names to the two from the first listener.
  FirstLaunchAnalytics& second = create();
  EXPECT_TRUE(second.gameObject().isKeptAlive());
  raiseAll(second);
  EXPECT_EQ(sdk.names(), (std::vector<std::string>{"qe_play_button_pressed", "qe_level1_popuped", "qe_loaded_level1",
                                                   "qe_tutorial1_dismissed"}));
}

TEST_F(FirstLaunch, GoesAwayOnceTheFirstTutorialWasDismissed) {
  // The flag has to be stored before the component exists, since the listener decides on its first
  // frame whether to stay.
  PPFirstLaunchAnalytics::TutorialDismissed(true);
  // Held through a Ref, which turns false once the object is destroyed; a plain reference would
  // dangle after the step below.
  engine::Ref<FirstLaunchAnalytics> l(
      &t.runtime.createObject("FirstLaunchAnalytics").addComponent<FirstLaunchAnalytics>());
  t.driver.step();
  EXPECT_FALSE(l) << "destroyed on its first frame";
  ScreenTransition::PlayPressedEvent.emit();
  EXPECT_TRUE(sdk.events.empty());
}

}  // namespace
