// A chapter view built from its content: pins where the anchors say, told
// their level and whether it exists, and the chest bar with the path's end
// above it.
#include <gtest/gtest.h>

#include "engine/ui/UiObject.h"
#include "meta/chapters/ChapterChestBar.h"
#include "meta/chapters/DynamicChapter.h"
#include "meta/chapters/LevelButton.h"
#include "tests/meta/chapters/ChapterFixture.h"

using namespace chapter_test;

namespace {

struct RecordingChestBar final : ChapterChestBar {
  // A list rather than a single number, so the test sees how often the bar was set up as well as
  // for which chapter.
  std::vector<int> chapters;
  engine::Vec2 anchor;
  void setupProgressBar(int chapterNumber, const ChapterData::RewardChestData& data) override {
    chapters.push_back(chapterNumber);
    anchor = data.AnchorLocation;
  }
};

// A runtime with one hand-wired chapter object. Members are destroyed in reverse order, so the
// connection goes first, while the list it writes to and the runtime still exist; keep listening
// last.
struct View {
  engine::testing::TestRuntime t;
  DynamicChapter* view = nullptr;
  engine::ui::Image* background = nullptr;
  std::vector<const ChapterData*> raised;
  engine::ScopedConnection listening;

  View() {
    auto& root = t.runtime.createObject("Chapter");
    engine::ui::rectOf(root);
    view = &root.addComponent<DynamicChapter>();
    background = &engine::ui::createUiObject("Background", root).addComponent<engine::ui::Image>();
    view->imgBackground = background;
    view->GOButtonsParent = &engine::ui::createUiObject("Buttons", root);
    view->rectPathEnd = &engine::ui::rectOf(engine::ui::createUiObject("PathEnd", root));
    // The prefab is a name and a function that fills a new object. It must add a LevelButton,
    // because pin() dereferences that component without a check.
    view->GOButtonPrefab = {"Pin", [](engine::GameObject& g) {
                              engine::ui::rectOf(g);
                              g.addComponent<LevelButton>();
                            }};
    view->GOChapterRewardChestPrefab = {"ChestBar", [](engine::GameObject& g) {
                                          engine::ui::rectOf(g);
                                          g.addComponent<RecordingChestBar>();
                                        }};
    // The handler captures this, so a View has to stay where it was built and can't be copied or
    // moved.
    listening = t.runtime.signal<DynamicChapter::ChapterDataLoaded>().connect(
        [this](const ChapterData& d) { raised.push_back(&d); });
  }
  // Counts from zero and expects the pin to exist, so check the number of pins before calling it.
  LevelButton& pin(int i) { return *view->getPinNumber(i)->getComponent<LevelButton>(); }
};

// Takes the content through a real package, packed and opened again, so the view gets data in the
// form the game loads. The levels map goes from level number to JSON text and must hold a text for
// each level the record names.
std::shared_ptr<const ChapterData> chapterWith(const Json& record, const std::map<int, std::string>& levels) {
  std::string error;
  auto bytes = chapter_package_writer::chapterPackage(7, record.dump(), levels, backgroundOf(7), &error);
  EXPECT_TRUE(bytes) << error;
  auto p = ContentPackage::openChapter(*bytes, 7, PackageLimits{}, &error);
  EXPECT_TRUE(p) << error;
  return p->loadChapterData("chapter7");
}

}  // namespace

TEST(ChapterView, PinsChestBarAndPathEndFollowTheContent) {
  View v;
  // Three levels for twenty pins; the second pin's level is not made yet; the third is a timer level.
  Json record = chapterDoc(7, 3);
  record["levels"][1] = nullptr;
  Json timer = levelDoc(103);
  timer["Goals"] = Json::array({Json{{"kind", "Timer"}, {"Speed", 20}}});
  auto data = chapterWith(record, {{101, levelDoc(101).dump()}, {103, timer.dump()}});
  ASSERT_TRUE(data);
  // fetchAndSetupChapter sets this number itself; here the data is handed over directly, so the
  // test sets it.
  v.view->chapterNumber = 7;
  v.view->chapterDataLoaded(data);

  EXPECT_EQ(v.background->sprite, data->spriteBG);
  // All twenty pins are built although the record lists three levels. This must stop the test on
  // failure, as the loop below dereferences every pin.
  ASSERT_EQ(v.view->GOButtonsParent->childCount(), 20u);
  for (int i = 0; i < 20; ++i) {
    SCOPED_TRACE(i);
    LevelButton& pin = v.pin(i);
    EXPECT_EQ(pin.levelNumber, 101 + i);
    // Pin 1 has a null level and pins 3 to 19 lie past the end of the list; both kinds are told
    // their number but not that a level exists.
    EXPECT_EQ(pin.levelExsists, i == 0 || i == 2) << "only pins with a level";
    auto& rect = engine::ui::rectOf(pin.gameObject());
    EXPECT_EQ(rect.anchorMin, data->pinTransforms[static_cast<std::size_t>(i)]);
    EXPECT_EQ(rect.anchorMax, data->pinTransforms[static_cast<std::size_t>(i)]);
    EXPECT_FLOAT_EQ(pin.gameObject().transform().localScale.x, 0.8f);
  }
  EXPECT_EQ(v.pin(0).levelGoal, LevelObjectiveType::ClearAllBubbles);
  EXPECT_EQ(v.pin(2).levelGoal, LevelObjectiveType::Timer);

  // The content's (0, 0) anchor: the bar at (0.5, 0.83), the path's end just above.
  engine::GameObject& background = v.background->gameObject();
  // The bar is looked for as the background's last child, not among the buttons, where it would
  // upset the count of pins.
  engine::GameObject* bar = background.child(background.childCount() - 1);
  ASSERT_TRUE(bar && bar->getComponent<RecordingChestBar>());
  EXPECT_EQ(engine::ui::rectOf(*bar).anchorMin, (engine::Vec2{0.5f, 0.83f}));
  EXPECT_EQ(bar->getComponent<RecordingChestBar>()->chapters, std::vector<int>{7});
  EXPECT_FLOAT_EQ(v.view->rectPathEnd->anchorMin.x, 0.5f);
  // The path's end sits 0.035 above the bar: 0.83 + 0.035 = 0.865. The second view below keeps the
  // same distance: 0.6 + 0.035 = 0.635.
  EXPECT_FLOAT_EQ(v.view->rectPathEnd->anchorMin.y, 0.865f);
  EXPECT_EQ(v.view->rectPathEnd->anchorMin, v.view->rectPathEnd->anchorMax);
  ASSERT_EQ(v.raised.size(), 1u);
  // Listeners get the very object that was loaded, not a copy, so the pointers are equal.
  EXPECT_EQ(v.raised[0], data.get());

  // A chest anchor of its own places both.
  View w;
  record["rewardChestData"]["AnchorLocation"] = Json::array({0.25, 0.6});
  w.view->chapterDataLoaded(chapterWith(record, {{101, levelDoc(101).dump()}, {103, timer.dump()}}));
  engine::GameObject& bg = w.background->gameObject();
  EXPECT_EQ(engine::ui::rectOf(*bg.child(bg.childCount() - 1)).anchorMin, (engine::Vec2{0.25f, 0.6f}));
  EXPECT_FLOAT_EQ(w.view->rectPathEnd->anchorMin.y, 0.635f);
}

TEST(ChapterView, FetchPassesEveryAnswerOnAndBuildsOnSuccessOnly) {
  Content content;
  View v;
  ChapterAssetsManager::setSettings(v.t.runtime, content.settings("http://127.0.0.1:9"));
  std::vector<Status> told;
  v.view->fetchAndSetupChapter(3, GameConfiguration{},
                               [&](Status s, std::shared_ptr<const ChapterData>) { told.push_back(s); });
  // Checked straight after the call without running the loop: chapter 3 is answered before
  // fetchAndSetupChapter returns. Comparing whole lists also proves there was just one answer.
  EXPECT_EQ(told, std::vector<Status>{Status::success});
  EXPECT_EQ(v.view->chapterNumber, 3);
  ASSERT_TRUE(v.view->chapter);
  EXPECT_EQ(v.view->chapter->chapterNumber, 3);
  // Chapter 3 has fifteen levels and starts at 26, so neither the pin count nor the first number
  // can be left over from chapter 7's values.
  EXPECT_EQ(v.view->GOButtonsParent->childCount(), 15u);
  EXPECT_EQ(v.pin(0).levelNumber, 26);

  // Chapter 9 with no store: the answer reaches the caller, nothing is built.
  View w;
  ChapterAssetsManager::setSettings(w.t.runtime, content.settings("http://127.0.0.1:9"));
  // Both fetches write to this list. A leftover success would end the wait below at once.
  told.clear();
  w.view->fetchAndSetupChapter(9, GameConfiguration{},
                               [&](Status s, std::shared_ptr<const ChapterData>) { told.push_back(s); });
  // This answer may come later, so the runtime has to run until it is there.
  ASSERT_TRUE(w.t.driver.runUntilReal([&] { return !told.empty(); }));
  EXPECT_EQ(told, std::vector<Status>{Status::unableToCheck});
  EXPECT_EQ(w.view->GOButtonsParent->childCount(), 0u);
  EXPECT_FALSE(w.view->chapter);
}
