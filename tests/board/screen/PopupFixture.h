/*
 * Gives popup tests a complete small world in which every outward call ends in a recorder. The
 * constructor puts the recorders in place of the real services and registers layouts and empty
 * scenes. A test then makes a game screen or a map screen, and after that opens popups on it with
 * open, which steps the clock until the popup is on top. What a popup did is read back from the
 * call list of the screen, the recorders and the stored preferences. A screen has to exist before
 * open or topPopup is used.
 */
#pragma once
// A runtime on a fake clock with the level popups' layouts, a game screen
// that records what its popups ask of it, recording links, and recording
// stand-ins for the economy's popups (store, lives, ad coins).
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "board/boosters/BoosterRules.h"
#include "board/logic/GameLogic.h"
#include "board/logic/GameState.h"
#include "board/logic/PlayScreen.h"
#include "board/model/ClearBubblesGoal.h"
#include "board/model/LevelInfo.h"
#include "board/model/TimerGoal.h"
#include "board/screen/AdCoinsOffer.h"
#include "board/screen/FriendsScores.h"
#include "board/screen/LevelFlowAnalytics.h"
#include "board/screen/LevelPopupHost.h"
#include "board/screen/LevelPopupLayouts.h"
#include "board/screen/LevelSource.h"
#include "board/screen/ShopAnalytics.h"
#include "engine/core/Log.h"
#include "engine/store/Store.h"
#include "engine/testing/FrameDriver.h"
#include "engine/ui/Resources.h"
#include "engine/ui/UiObject.h"
#include "foundation/data/PPEconomyData.h"
#include "foundation/data/PPLivesData.h"
#include "foundation/data/SaveUploader.h"
#include "foundation/events/EventManager.h"
#include "foundation/events/GameConfiguration.h"
#include "foundation/ui/BaseScreen.h"
#include "foundation/ui/FoundationLayouts.h"
#include "foundation/ui/FoundationScenes.h"

namespace popup_test {

struct CountingUploader final : ISaveUploader {
  int count = 0;
  void saveDataOnServer() override { ++count; }
};

// One object answers for both analytics interfaces, so the fixture provides it twice, once under
// each type, and a test reads all records in one place.
struct RecordingAnalytics final : LevelFlowAnalytics, ShopAnalytics {
  std::vector<int> started;
  int failed = 0;
  std::vector<std::string> firstExpenditures;
  void trackLevelStarted(int n) override { started.push_back(n); }
  void trackLevelFailed() override { ++failed; }
  void trackLevelUp() override {}
  void trackFirstExpenditure(const std::string& item) override {
    firstExpenditures.push_back(item);
    // Stores the new state as well as recording the call, so that code checking the state
    // afterwards sees the first expenditure as done.
    PPEconomyData::setFirstExpenditureTrackingState(static_cast<int>(EnFirstExpenditureTrackingStatus::Tracked));
  }
};

// Notes the requests and never answers them, so no scores arrive during a test.
struct RecordingFriends final : FriendsScores {
  int friendsAsked = 0;
  std::vector<std::pair<int, nlohmann::json>> highScoresAsked;
  void getUserFriends() override { ++friendsAsked; }
  void getHighScores(int levelIndex, const nlohmann::json& ids) override {
    highScoresAsked.push_back({levelIndex, ids});
  }
};

// A number that was not put in the map gives null, which is how a test gets a missing level: the
// fixture adds just level 12.
struct MapLevels final : LevelSource {
  std::map<int, std::shared_ptr<const LevelInfo>> levels;
  std::shared_ptr<const LevelInfo> getLevelInfo(int n) override {
    auto it = levels.find(n);
    return it == levels.end() ? nullptr : it->second;
  }
};

/// The ad-coins popup as the booster shop opens it: records its set-up.
class FakeAdOffer final : public Popup, public AdCoinsOffer {
 public:
  std::string name;
  int cost = 0;
  std::function<void()> purchase;
  // The purchase callback is kept and not run, so a test decides if and when the purchase goes
  // through. The sprite is ignored.
  void initialize(const std::string& boosterName, std::function<void()> p, int c, engine::SpritePtr) override {
    name = boosterName;
    purchase = std::move(p);
    cost = c;
  }
};

/// A plain popup standing in for a layout of the economy.
class StandInPopup final : public Popup {};

// A small valid level with star limits at 1000, 2000 and 3000 points and four colours. It has
// exactly one goal: the timer for Timer, and clearing the bubbles for any other kind.
inline std::shared_ptr<LevelInfo> makeLevel(int number, LevelObjectiveType kind = LevelObjectiveType::ClearAllBubbles) {
  auto info = std::make_shared<LevelInfo>();
  info->Number = number;
  info->Rows = 4;
  info->NumBubbles = 20;
  info->Star1Score = 1000;
  info->Star2Score = 2000;
  info->Star3Score = 3000;
  info->AvailableColors = {ColorBubbleType::Red, ColorBubbleType::Green, ColorBubbleType::Blue,
                           ColorBubbleType::Yellow};
  if (kind == LevelObjectiveType::Timer)
    info->Goals.push_back(std::make_shared<TimerGoal>());
  else
    info->Goals.push_back(std::make_shared<ClearBubblesGoal>());
  return info;
}

/// The game screen as the popups see it; records every call.
class FakeGameScreen final : public BaseScreen, public LevelPopupHost, public PlayScreen {
 public:
  // Filled in by makeGameScreen. popupGameLogic dereferences it unchecked, so the screen cannot
  // serve popups before that.
  engine::Ref<GameLogic> logic;
  // Level 12 again, but a separate object from the one in the level source, so changing one leaves
  // the other as it is.
  std::shared_ptr<LevelInfo> level = makeLevel(12);
  booster_rules::PlayState state;
  std::vector<std::string> calls;
  std::vector<IGBBubbleType> applied;

  // LevelPopupHost
  booster_rules::PlayState boosterPlayState() const override { return state; }
  void InterruptAim() override { calls.push_back("InterruptAim"); }
  // Marks the booster as active besides recording it, so the next boosterPlayState call reports a
  // booster in use, as it would after a real one was applied.
  void ApplyBooster(IGBBubbleType type) override {
    applied.push_back(type);
    state.boosterActive = true;
  }
  BaseScreen& boosterScreen() override { return *this; }
  void OpenTopCanvas() override { calls.push_back("OpenTopCanvas"); }
  void CloseTopCanvas() override { calls.push_back("CloseTopCanvas"); }
  GameLogic& popupGameLogic() override { return *logic; }
  const LevelInfo& popupLevelInfo() const override { return *level; }
  int levelNumber() const override { return level->Number; }
  void OpenCoinsPopup() override { calls.push_back("OpenCoinsPopup"); }
  void OpenAdCoinsPopup() override { calls.push_back("OpenAdCoinsPopup"); }
  void OpenLosePopupAsync() override { calls.push_back("OpenLosePopupAsync"); }
  void onGameResumed() override { calls.push_back("onGameResumed"); }
  void PenalizePlayer() override { calls.push_back("PenalizePlayer"); }

  // PlayScreen (what GameLogic asks back)
  void UnlockInput() override {}
  void MoveNeighbours(Bubble&, int, float) override {}
  void ShakeBubble(Bubble&, engine::Vec3, float, std::function<void()> done) override {
    // The shake takes no time here: whatever waits for its end runs within the same call. An empty
    // callback is allowed.
    if (done) done();
  }
  void ContinuePopupAsync() override {}
  void OpenWinPopupAsync(float) override {}
  void OpenLevelCompletedAnimation() override {}
  void OnGameContinued() override { calls.push_back("OnGameContinued"); }
  void RestartLevel() override { calls.push_back("RestartLevel"); }
  bool hasBirdMother() const override { return false; }
  void linkBirdParents(EscapeBird&) override {}

  // Adds 1 for each exact match of the name, so a call that was never made, or a misspelled name,
  // gives 0.
  int count(const std::string& call) const {
    int n = 0;
    for (const auto& c : calls) n += c == call;
    return n;
  }
};

class PopupTest : public ::testing::Test {
 protected:
  PopupTest() {
    // The recorders go in before any screen or popup exists, so none of these can pick up a
    // default service first.
    rt().provide<ISaveUploader>(uploader);
    rt().provide<LevelFlowAnalytics>(analytics);
    rt().provide<LevelSource>(levels);
    rt().provide<ShopAnalytics>(analytics);
    rt().provide<FriendsScores>(friends);
    registerFoundationLayouts(rt());
    // Scenes the popups leave for; loading one is misuse when it is not registered.
    for (const char* scene : {"GameScreen", "LevelScreen", "HomeScreen"})
      rt().registerScene(scene, [](engine::Runtime&) {});
    level_popup_layouts::registerLevelPopupLayouts(rt());
    auto& res = rt().service<engine::ui::Resources>();
    // The object's name is the path without its first 7 characters, the length of "Popups/":
    // "Popups/BuyLivesPopup" gives "BuyLivesPopup", the name topName returns.
    for (const char* path : {kStorePopupPath, kBuyLivesPopupPath, kGetAdCoinsPopupPath})
      res.add(path, {std::string(path).substr(7), [](engine::GameObject& g) { g.addComponent<StandInPopup>(); }});
    // This path gets its own fake instead of the plain one, because its opener needs a popup that
    // is also an AdCoinsOffer to hand the set-up to.
    res.add(kAdCoinPopupFromBoosterPath,
            {"AdCoinPopupFromBooster", [](engine::GameObject& g) { g.addComponent<FakeAdOffer>(); }});
    levels.levels[12] = makeLevel(12);
  }
  // The runtime is shut down here, while the recorders still exist. Members are destroyed in
  // reverse order, so t, declared first, would otherwise outlive the services it was given.
  ~PopupTest() override { t.runtime.shutdown(); }

  engine::Runtime& rt() { return t.runtime; }
  engine::Store& prefs() { return engine::prefs(); }

  /// A canvas, the recording game screen and its GameLogic; steps the first frame.
  FakeGameScreen& makeGameScreen() {
    canvas = &foundation_scenes::createCanvas(rt());
    engine::GameObject& obj = rt().createObject("GameScreen");
    game = &obj.addComponent<FakeGameScreen>();
    game->Canvas = engine::Ref<engine::GameObject>(canvas);
    // GameLogic gets its state, level and screen before the step at the end runs its first frame,
    // so its start finds them all in place.
    GameLogic& logic = rt().createObject("GameLogic").addComponent<GameLogic>();
    logic.gameState = std::make_unique<GameState>(nullptr);
    logic.levelInfo = game->level.get();
    logic.gameScreen = game.get();
    game->logic = engine::Ref<GameLogic>(&logic);
    // Both references name the same object: screen serves the helpers shared with the map, game
    // gives access to the records.
    screen = game;
    t.driver.step();
    return *game;
  }
  /// A canvas and a plain screen (the map); steps the first frame.
  BaseScreen& makeMapScreen() {
    canvas = &foundation_scenes::createCanvas(rt());
    screen = &foundation_scenes::addScreen(rt(), "LevelScreen", *canvas);
    t.driver.step();
    return *screen;
  }

  template <class P = Popup>
  P* topPopup() {
    auto popups = screen->CurrentPopups();
    // Null means either that no popup is open or that the top one is not a P, which lets a test
    // wait for a particular type to arrive.
    return popups.empty() ? nullptr : dynamic_cast<P*>(popups.back());
  }
  /// Opens `path` on the screen and steps until it is on top (its first frame not yet run).
  template <class P>
  P* open(const std::string& path, std::function<void(P&)> setUp = {}) {
    screen->OpenPopup<P>(path, std::move(setUp));
    // Opening takes some frames, so the clock is stepped for up to one second. If the popup has
    // not come by then the result is null, which is why tests assert on it before using it.
    t.driver.runUntil([&] { return topPopup<P>() != nullptr; }, 1.0);
    return topPopup<P>();
  }
  /// The popup's name on top, or "".
  std::string topName() {
    Popup* p = topPopup();
    return p ? p->gameObject().name() : "";
  }
  // Writes the stored number directly, so a test can set any value without going through the rules
  // for gaining or losing lives.
  void setLives(int n) { prefs().setInt("num_lives", n); }
  void setCoins(int gold, int ad) {
    PPEconomyData::setGoldCoinsAmount(gold);
    PPEconomyData::setAdCoinsAmount(ad);
  }

  engine::testing::TestRuntime t;
  CountingUploader uploader;
  RecordingAnalytics analytics;
  RecordingFriends friends;
  MapLevels levels;
  engine::GameObject* canvas = nullptr;
  engine::Ref<BaseScreen> screen;  // null once a scene load took it
  engine::Ref<FakeGameScreen> game;
};

}  // namespace popup_test
