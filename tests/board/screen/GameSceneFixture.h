#pragma once
// The real game scene (game_scene::build) on a fake clock, with the level
// popups' layouts, plain stand-ins for the economy's popups, recording links
// (levels, lives, tutorials, analytics) and helpers that run the level's
// opening and end a level.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "board/logic/GameLogic.h"
#include "board/model/LevelInfo.h"
#include "board/screen/AdCoinsOffer.h"
#include "board/screen/EndGamePopups.h"
#include "board/screen/GameScene.h"
#include "board/screen/GameScreen.h"
#include "board/screen/LevelPopupLayouts.h"
#include "board/screen/LevelSource.h"
#include "board/screen/LifeBank.h"
#include "board/screen/ShippedLevels.h"
#include "board/screen/TutorialHooks.h"
#include "board/shooting/PlayerBubbles.h"
#include "board/shooting/Shooter.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/store/Store.h"
#include "engine/testing/FrameDriver.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Resources.h"
#include "foundation/data/PPLevelData.h"
#include "foundation/ui/FoundationLayouts.h"

namespace game_scene_test {

class StandInPopup final : public Popup {};

// An unknown number gives null, which is how a test presents a level without a definition.
struct MapLevels final : LevelSource {
  std::map<int, std::shared_ptr<const LevelInfo>> levels;
  std::shared_ptr<const LevelInfo> getLevelInfo(int n) override {
    auto it = levels.find(n);
    return it == levels.end() ? nullptr : it->second;
  }
};

struct RecordingLives final : LifeBank {
  int removed = 0;
  void RemoveLife() override { ++removed; }
  // Stays true however many lives are removed, so a test reads the loss from the counter alone.
  bool CanPlay() const override { return true; }
};

struct RecordingTutorials final : TutorialHooks {
  // A test sets this before the opening runs. showTutorial only counts, so the test itself must
  // call completeTutorial to let play go on.
  bool due = false;
  std::vector<int> initialized;
  int shown = 0;
  void InitializeInGame(int n) override { initialized.push_back(n); }
  bool shouldShowTutorial() const override { return due; }
  void showTutorial(BaseScreen&) override { ++shown; }
};

/// The first shipped level of that kind (0: none).
inline int firstShippedLevelOf(LevelObjectiveType kind) {
  ShippedLevels levels;
  for (int n = 1; n <= ShippedLevels::count(); ++n)
    if (auto info = levels.getLevelInfo(n); info && info->levelType() == kind) return n;
  return 0;
}

/// A shipped level's definition under another number.
inline std::shared_ptr<LevelInfo> shippedAs(int shipped, int number) {
  // The definition is copied so that a test can change its number, goals or columns on its own
  // object. The shipped number must exist, since the result is dereferenced at once.
  ShippedLevels levels;
  auto info = std::make_shared<LevelInfo>(*levels.getLevelInfo(shipped));
  info->Number = number;
  return info;
}

class GameSceneTest : public ::testing::Test {
 protected:
  GameSceneTest() {
    rt().service<engine::Random>().seed(11);
    rt().provide<LevelSource>(levels);
    rt().provide<LifeBank>(lives);
    rt().provide<TutorialHooks>(tutorials);
    registerFoundationLayouts(rt());
    level_popup_layouts::registerLevelPopupLayouts(rt());
    auto& res = rt().service<engine::ui::Resources>();
    for (const char* path : {kStorePopupPath, kBuyLivesPopupPath, kGetAdCoinsPopupPath, kAdCoinPopupFromBoosterPath})
      res.add(path, {std::string(path).substr(7), [](engine::GameObject& g) { g.addComponent<StandInPopup>(); }});
    engine::prefs().setInt("num_lives", 5);
    rt().registerScene(GameScreen::kMapScene, [this](engine::Runtime&) { ++mapLoads; });
  }
  ~GameSceneTest() override { t.runtime.shutdown(); }

  engine::Runtime& rt() { return t.runtime; }
  GameLogic& logic() { return *screen->GameLogic; }
  PlayerBubbles& queue() { return *screen->PlayerBubbles; }

  /// Plays `info` (as the last played level) in a freshly built scene; steps its first frame.
  GameScreen& open(std::shared_ptr<const LevelInfo> info) {
    levels.levels[info->Number] = info;
    PPLevelData::setLastPlayedLevel(info->Number);
    screen = &game_scene::build(rt());
    step();
    return *screen;
  }
  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      rt().service<engine::Input>().beginFrame();
      t.driver.step();
    }
  }
  // Time is the runtime's clock, not the wall's. The condition is tested before the first step, so
  // one that already holds costs no frame, and once more at the deadline before giving up.
  bool runUntil(const std::function<bool()>& pred, double seconds = 20) {
    const double end = rt().time().time + seconds;
    while (!pred()) {
      if (rt().time().time >= end) return false;
      step();
    }
    return true;
  }
  // Null means either no popup or one of another type on top, so a null top<X>() does not prove
  // that X has closed.
  template <class P = Popup>
  P* top() {
    auto popups = screen->CurrentPopups();
    return popups.empty() ? nullptr : dynamic_cast<P*>(popups.back());
  }
  std::string topName() {
    Popup* p = top();
    return p ? p->gameObject().name() : "";
  }
  /// Runs the opening until the player may shoot.
  bool untilPlay(double seconds = 20) {
    return runUntil([&] { return screen->CanPlayerShoot() && queue().currentBubble && !queue().swappingBubbles; },
                    seconds);
  }

  /// Wins the attempt in play with `score`, then waits for the win popup. The
  /// debug win's flag is taken back once the win is on, so that a replay plays.
  WinPopup* winWith(int score) {
    logic().gameState->Score = score;
    logic().WinGame();
    logic().winGame = false;
    return runUntil([&] { return top<WinPopup>() != nullptr; }, 30) ? top<WinPopup>() : nullptr;
  }
  /// Presses above the launcher and drags to `degrees` from the horizontal (the line and ghost show).
  void aimAt(float degrees, float reach = 3.2f) {
    const engine::Vec3 launch = screen->Shooter->launchPoint();
    const float r = degrees * 3.14159265f / 180.f;
    aimPoint_ = engine::Vec2{launch.x, launch.y} + engine::Vec2{std::cos(r), std::sin(r)} * reach;
    auto& input = rt().service<engine::Input>();
    input.beginFrame();
    input.pointerDown(screenOf({launch.x, launch.y + 1}));
    t.driver.step();
    input.beginFrame();
    input.pointerMove(screenOf(aimPoint_));
    t.driver.step();
  }
  void release() {
    auto& input = rt().service<engine::Input>();
    input.beginFrame();
    input.pointerUp(screenOf(aimPoint_));
    t.driver.step();
  }
  engine::Vec2 screenOf(engine::Vec2 world) { return screen->mainCamera->worldToScreen(engine::Vec3{world, 0}); }
  /// The centre of a UI object on the screen, in pixels.
  engine::Vec2 screenCentre(engine::GameObject& g) {
    auto* rect = g.getComponent<engine::ui::RectTransform>();
    auto* canvas = g.getComponentInParent<engine::ui::Canvas>();
    if (!rect || !canvas) return {};
    const engine::RectF r = canvas->rootCanvas()->screenRect(*rect);
    return {r.x + r.w / 2, r.y + r.h / 2};
  }
  /// A finger down at `at` (screen pixels), still for `holdFrames` frames, then lifted.
  void tap(engine::Vec2 at, int holdFrames = 3) {
    auto& input = rt().service<engine::Input>();
    input.beginFrame();
    input.pointerDown(at);
    t.driver.step();
    for (int i = 0; i < holdFrames; ++i) step();
    input.beginFrame();
    input.pointerUp(at);
    t.driver.step();
  }

  engine::testing::TestRuntime t;
  engine::Vec2 aimPoint_{};
  MapLevels levels;
  RecordingLives lives;
  RecordingTutorials tutorials;
  GameScreen* screen = nullptr;
  int mapLoads = 0;
  engine::log::Capture log;
};

}  // namespace game_scene_test
