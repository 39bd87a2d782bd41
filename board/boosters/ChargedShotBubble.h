#pragma once
// The charged shot that the full charge orb brings to the launcher. When it
// lands it takes the 18 cells within two steps of its cell, and pushes each
// of their bubbles outward and back before the blast.
#include <vector>

#include "board/boosters/AreaCells.h"
#include "board/model/ChargedShot.h"
#include "board/model/LevelUtils.h"

class BoardEvents;

class ChargedShotBubble : public ChargedShot {
 public:
  using RelativePosition = area_cells::ChargedShotCell;

  /// The ring shown while it comes to the launcher.
  engine::Ref<engine::GameObject> equipRing;

  /// One cell's push-out: wait, move by `offset`, hold, move back to where it
  /// stood. Seconds for D = chargedShotExplosionDuration.
  struct PushOut {
    float waitSeconds;
    engine::Vec3 offset;
    float outSeconds;
    float holdSeconds;
    float backSeconds;
    float totalSeconds() const { return waitSeconds + outSeconds + holdSeconds + backSeconds; }
  };
  static PushOut pushOutFor(RelativePosition cell);

  /// The bubbles of the 18 cells that lie on the board (rows of the board,
  /// columns within 11 / 10) in cell order, each pushed out; then itself.
  std::vector<Bubble*> getBubblesToExplode(Level& level) override;
  /// The same cells around (row, column) with their world positions, for the
  /// aiming preview; rows below the board stay.
  static std::vector<LevelUtils::EmptyTileInfo> getAOEPositions(const BoardEvents& logic, int row, int column);

 protected:
  void onCreated() override;
  void onEnabled() override;

 private:
  void playDislocationAnimation(Bubble& bubble, RelativePosition cell);
};
