#pragma once
// The real game scene (game_scene::build) on a fake clock with the level
// popups' layouts, the tutorials installed as the game installs them, and
// the shipped levels playable under any number. Stage-two lessons that are
// not written yet stand in as a tiny lesson of their own.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "board/logic/GameLogic.h"
#include "board/model/LevelInfo.h"
#include "board/screen/AdCoinsOffer.h"
#include "board/screen/GameScene.h"
#include "board/screen/GameScreen.h"
#include "board/screen/LevelPopupLayouts.h"
#include "board/screen/LevelSource.h"
#include "board/screen/ShippedLevels.h"
#include "board/shooting/PlayerBubbles.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/store/Store.h"
#include "engine/testing/FrameDriver.h"
#include "engine/ui/Resources.h"
#include "foundation/data/PPLevelData.h"
#include "foundation/ui/FoundationLayouts.h"
#include "tutorials/Tutorials.h"
#include "tutorials/flow/LessonLayout.h"
#include "tutorials/flow/LessonSteps.h"
#include "tutorials/flow/TutorialBase.h"
#include "tutorials/flow/TutorialDecision.h"
#include "tutorials/flow/TutorialLinks.h"
#include "tutorials/flow/TutorialManager.h"

namespace tutorial_test {

class StandInPopup final : public Popup {};

struct AnyLevel final : LevelSource {
  /// Shipped level `shipped` under every number asked for.
  int shipped = 2;
  std::shared_ptr<const LevelInfo> getLevelInfo(int n) override {
    ShippedLevels levels;
    auto info = std::make_shared<LevelInfo>(*levels.getLevelInfo(shipped));
    info->Number = n;
    return info;
  }
};

class TutorialScene : public ::testing::Test {
 protected:
  TutorialScene() {
    rt().service<engine::Random>().seed(11);
    rt().provide<LevelSource>(levels);
    registerFoundationLayouts(rt());
    level_popup_layouts::registerLevelPopupLayouts(rt());
    tutorials::install(rt());
    auto& res = rt().service<engine::ui::Resources>();
    for (const char* path : {kStorePopupPath, kBuyLivesPopupPath, kGetAdCoinsPopupPath, kAdCoinPopupFromBoosterPath})
      res.add(path, {std::string(path).substr(7), [](engine::GameObject& g) { g.addComponent<StandInPopup>(); }});
    for (int b = 0; b < 6; ++b) standIn(tutorial_decision::stage2Popup(b));
    engine::prefs().setInt("num_lives", 5);
    rt().registerScene(GameScreen::kMapScene, [](engine::Runtime&) {});
  }
  ~TutorialScene() override { t.runtime.shutdown(); }

  engine::Runtime& rt() { return t.runtime; }

  /// A small lesson at `path` when no layout is there yet.
  void standIn(const std::string& path) {
    auto& res = rt().service<engine::ui::Resources>();
    if (res.contains(path)) return;
    lesson_script::Lesson& l = standIns_.emplace_back();
    l.id = l.layout = path.substr(std::string(tutorial_decision::kPathPrefix).size());
    l.board = {.rows = {"RGB"}, .top = 300};
    l.script = lesson_steps::chain({lesson_steps::shot(5, {0, 200}), lesson_steps::reset()});
    lesson_layout::registerLesson(rt(), l);
  }

  /// Builds the game scene for level `n` (with `config`, or the shipped one)
  /// and steps its first frame.
  GameScreen& play(int n, const GameConfiguration* config = nullptr) {
    PPLevelData::setLastPlayedLevel(n);
    screen = &game_scene::build(rt());
    if (config) screen->GameConfig = config;
    step();
    return *screen;
  }
  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      rt().service<engine::Input>().beginFrame();
      t.driver.step();
    }
  }
  bool runUntil(const std::function<bool()>& pred, double seconds = 20) {
    const double end = rt().time().time + seconds;
    while (!pred()) {
      if (rt().time().time >= end) return false;
      step();
    }
    return true;
  }
  template <class P = Popup>
  P* top() {
    auto popups = screen->CurrentPopups();
    return popups.empty() ? nullptr : dynamic_cast<P*>(popups.back());
  }
  std::string topName() {
    Popup* p = top();
    return p ? p->gameObject().name() : "";
  }
  TutorialManager* manager() { return rt().service<TutorialLinks>().inGame(); }
  bool started() { return screen->GameLogic->GameStarted; }
  /// Runs the opening until `name` is the top popup.
  bool until(const std::string& name, double seconds = 20) {
    return runUntil([&] { return topName() == name; }, seconds);
  }

  engine::testing::TestRuntime t;
  AnyLevel levels;
  GameScreen* screen = nullptr;
  std::deque<lesson_script::Lesson> standIns_;
};

}  // namespace tutorial_test
