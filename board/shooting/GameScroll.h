#pragma once
// GameScroll: moves the whole board vertically.
//
//   start scroll    the board, built above the screen, drops at once by its
//                   rows and the spare rows, then rises into place with the
//                   background over max(1, rows / 30) s after 1.5 s
//   per turn        the lowest bubble comes to 0.5 row heights above y = 0
//                   (one row higher on bird levels), 0.1 s per row
//   pinned          an ordinary level whose lowest occupied row is 5 or less
//                   lays row 0 at 5.5 row heights and stops moving
//   timer descent   Speed / 1000 rows every frame (frame-based: the game runs
//                   at 60 frames a second) until the board reaches the
//                   bottom line, which fails the level
//   continue        a continued timer level climbs back by the offer's rows
//
// Every scroll request adds its distance to the stored "scrolled_height" and
// to the shared cell positions (even when pinned). The bird follows every
// scroll it did not start. EGameScrolledEvent is raised at the end of every
// animated scroll. Wiring: set the scene references, then SetGameInfo when the
// level is built. Main thread only.
#include <optional>
#include <string_view>
#include <vector>

#include "board/logic/BoardScroll.h"
#include "board/model/LevelGoal.h"
#include "engine/core/Component.h"
#include "engine/core/Runtime.h"
#include "engine/core/Signal.h"
#include "engine/math/Vec.h"
#include "engine/tween/Tween.h"

class Bird;
class BirdFamily;
class Bubble;
class GameLogic;
class Level;
class ShootingScreen;
namespace engine {
class Camera;
namespace ui {
class RectTransform;
}
}  // namespace engine

class GameScroll : public engine::Component, public BoardScroll {
 public:
  /// The stored key every scroll request adds its distance to (world units).
  static constexpr std::string_view kScrolledHeightKey = "scrolled_height";

  // ---- scene references ------------------------------------------------------------
  ShootingScreen* gameScreen = nullptr;
  engine::Ref<engine::Camera> cameraMain;
  /// The bottom line of timer and bird levels, placed at the end of the start scroll.
  engine::Ref<engine::GameObject> GOBottomLine;
  engine::Ref<engine::ui::RectTransform> bottomLinePivot;
  /// The background and game-element views and their contents; all optional.
  engine::Ref<engine::ui::RectTransform> bgScrollView, gameElementsScrollView, RTBgCanvas, RTBgSky, RTBgMain,
      RTScrollGameElements;
  engine::Ref<BirdFamily> birdMother, birdFather;

  // ---- state --------------------------------------------------------------------------
  /// No per-turn or timer scrolling while set.
  bool isScrollDisabled = false;
  /// The board is pinned.
  bool isScrollLocked = false;
  Level* level = nullptr;
  /// The row height: 0.85 × the tile height.
  float tileHeight = 0;
  /// The cell positions shared with the game screen and GameLogic; may be null.
  std::vector<std::vector<engine::Vec2>>* tilePositions = nullptr;
  engine::Ref<engine::GameObject> topLine;
  engine::Ref<GameLogic> gameLogic;
  std::shared_ptr<const LevelGoal> levelObjective;
  bool isBirdLevel = false;
  /// Rows per frame of the timer descent (negative).
  float timerLevelSpeed = 0;
  bool isPlayingStartScroll = false;
  bool isPlayingTimerLevelContinueScroll = false;
  int upperRowsGap = 5;

  /// When the level is built: references, the row height, the level's kind; "scrolled_height" := 0.
  void SetGameInfo(Level& board, float tileH, std::vector<std::vector<engine::Vec2>>* positions,
                   engine::GameObject* topLineObject, GameLogic& logic);
  /// The board drops below the screen at once (the game screen's first frame, Reset).
  void prepareLevelStartScroll();
  /// After 1.5 s the board and the background rise into view; then the objective popup.
  void playLevelStartScroll();
  /// Restart: scrolling on, the bird's parents anxious, the start scroll again.
  void Reset();
  /// The pause popup opened (true) or closed: the timer descent never runs under it.
  void setPaused(bool paused) { paused_ = paused; }
  bool paused() const { return paused_; }

  // ---- BoardScroll -----------------------------------------------------------------------
  void UpdateScroll() override;
  void PerformScroll() override;
  bool isTimerLevel() const override { return isTimerLevel_; }
  void setScrollDisabled(bool disabled) override { isScrollDisabled = disabled; }
  bool scrollDisabled() const override { return isScrollDisabled; }
  void timerLevelContinuedForAd(bool forAd) override;

  /// The primitive: `rows` up (negative: down) over `animationDuration` seconds
  /// (exactly 0.1 means 0.1 s per row; 0 moves at once).
  void ScrollLevel(float rows, float animationDuration, bool initiatedByBird) override;
  /// Rows that bring the lowest bubble to its line now.
  float getCurrentScrollHeight() const;
  /// The pinned layout: row g at (5.5 − g) row heights, the top line at 6 rows + 0.11.
  void FixBubblePositions();
  /// Bubbles more than 0.1 off their cell go back to it; inactive ones leave their cells.
  void enforceGridIntegrity();
  /// The timer descent runs this frame. While it does, the scroll holds the
  /// loop at its steady frame rate (the descent counts frames).
  bool descending() const;
  /// An animated scroll (or the pinning) is still moving the board: what the
  /// launcher would aim at is not where it will be.
  bool boardMoving() const;

 protected:
  void awake() override;
  void update(float dt) override;
  void onDisable() override;

 private:
  Bird* bird() const;
  float bottomLineY() const;
  float topLineY() const;
  void unlockInput();
  /// The top line's move of an animated scroll; the board moves while one runs.
  void trackMove(engine::tween::Tween move);
  void addScrolledHeight(float d);
  void shiftTilePositions(float d);
  engine::Routine startScroll();
  engine::Routine continueScroll(bool forAd);

  /// At the end of every frame: steady frames held exactly while descending.
  void holdFramesWhileDescending();

  bool isTimerLevel_ = false;
  bool paused_ = false;
  engine::SteadyFrames steadyFrames_;
  engine::ScopedConnection frameEnd_;
  std::vector<engine::tween::Tween> boardMoves_;
};
