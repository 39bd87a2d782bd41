// The aim cone swept on shipped levels in the real game scene: every aim that
// shows a ghost shows it on a free cell, every release lands the shot on that
// cell, and no shot is lost. The board changes with every shot, so the sweep
// meets many boards; a level that ends is played again from its start.
#include <algorithm>
#include <string>
#include <vector>

#include "board/logic/GameLogic.h"
#include "board/model/Bubble.h"
#include "board/model/Level.h"
#include "board/screen/ContinuePopup.h"
#include "board/screen/ShippedLevels.h"
#include "board/shooting/LauncherMarkers.h"
#include "foundation/data/PPLevelData.h"
#include "tests/board/screen/GameSceneFixture.h"

namespace game_scene_test {
namespace {

/// At most this many shipped levels, spread over all of them.
constexpr int kLevels = 5;

std::vector<int> sweptLevels() {
  const int count = ShippedLevels::count();
  std::vector<int> out;
  const int n = std::min(count, kLevels);
  for (int i = 0; i < n; ++i) out.push_back(1 + (n > 1 ? i * (count - 1) / (n - 1) : 0));
  return out;
}

class AimSweep : public GameSceneTest, public ::testing::WithParamInterface<int> {
 protected:
  /// The flight is a tween along the traced path and the turn a few waits:
  /// coarse frames keep the sweep quick without skipping any of it.
  bool runCoarse(const std::function<bool()>& pred, double seconds) {
    const double end = rt().time().time + seconds;
    while (!pred()) {
      if (rt().time().time >= end) return false;
      rt().service<engine::Input>().beginFrame();
      t.driver.step(0.05f);
    }
    return true;
  }
  bool readyToShoot() {
    return screen->CanPlayerShoot() && queue().currentBubble && !queue().swappingBubbles &&
           !queue().spawningNextBubbles && screen->Shooter->isInputEnabled;
  }
};

TEST_P(AimSweep, EveryReleaseLandsOnItsGhostAndNoShotIsLost) {
  const int number = GetParam();
  auto info = shippedAs(number, number);
  info->NumBubbles = 240;  // the sweep, not the level, decides when to stop
  PPLevelData::setLevelAttemptStatus(number);
  open(info);
  ASSERT_TRUE(untilPlay()) << "level " << number;

  int released = 0, restarts = 0;
  for (float degrees = 31; degrees < 150; degrees += 1) {
    SCOPED_TRACE("level " + std::to_string(number) + " at " + std::to_string(degrees) + " degrees");
    ASSERT_TRUE(runCoarse([&] { return readyToShoot() || logic().gameHasEnded; }, 10));
    if (logic().gameHasEnded) {
      // Won (replay from the win popup) or lost (continue), as a player would, and go on sweeping.
      ASSERT_LT(++restarts, 20);
      ASSERT_TRUE(runCoarse([&] { return top<WinPopup>() || top<ContinuePopup>(); }, 60));
      if (WinPopup* win = top<WinPopup>()) {
        win->OnReplayButtonPressed();
      } else {
        top<ContinuePopup>()->Close();
        logic().ContinueGameForAd(false);
      }
      ASSERT_TRUE(runCoarse([&] { return !logic().gameHasEnded && readyToShoot(); }, 30));
    }
    aimAt(degrees);
    Shooter& shooter = *screen->Shooter;
    ASSERT_FALSE(shooter.lineHidden) << "inside the cone the line shows";
    if (!shooter.GOPredictionBubble->gameObject().activeSelf()) continue;  // nothing to shoot at
    ASSERT_TRUE(shooter.predictionEmptyTile);
    const LevelUtils::EmptyTileInfo ghost = *shooter.predictionEmptyTile;
    const Level& board = *logic().level;
    EXPECT_EQ(board.GetTile(ghost.Row, ghost.Column), nullptr)
        << "the ghost stands on a free cell, not (" << ghost.Row << ", " << ghost.Column << ")";

    const engine::Ref<Bubble> shot(queue().currentBubble.get());
    release();
    ASSERT_EQ(queue().LastShotBubble(), shot.get()) << "the release fired";
    ++released;
    const auto landed = [&] { return shot && shot->inItsCell(); };
    ASSERT_TRUE(runCoarse([&] { return landed() || !shot; }, 5)) << "the flight ends";
    ASSERT_TRUE(shot) << "the shot was lost";
    EXPECT_EQ(shot->Row, ghost.Row) << "it lands on its ghost";
    EXPECT_EQ(shot->Column, ghost.Column) << "it lands on its ghost";
  }
  EXPECT_GT(released, 60) << "most of the cone is aimed at something";
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, AimSweep, ::testing::ValuesIn(sweptLevels()),
                         [](const ::testing::TestParamInfo<int>& p) { return "Level" + std::to_string(p.param); });

}  // namespace
}  // namespace game_scene_test
