#pragma once
// Shooter: the launcher. While the finger is down above the launch point it
// traces the aim line through its bounces off the side walls to the bubble or
// the top boundary it meets, puts the ghost bubble on the cell where the shot
// will settle, asks for the area previews of an armed booster, and on release
// hands the shot to the queue (PlayerBubbles::ShootBubble).
//
// Per frame (update), with input enabled and the screen letting the player shoot:
//   pointer down above the launch point   the press begins (nothing is traced),
//     off the HUD's and the bar's controls
//   pointer held above it                 aim: trace again (on ordinary levels
//                                         only after a move of 3 pixels or more;
//                                         a press's first trace always)
//   pointer held below it                 the press ends, the line hides, no shot
//   pointer up                            release: shoot when there is a target
//                                         (a press never traced aims there first)
// Only directions strictly between 30 and 150 degrees from the horizontal are
// aimed at; others hide the line.
//
// The trace uses the physics queries: bubbles on layer "Bubble", walls on
// "Wall" (with a Sidewalls component), the top boundary with a TopBound
// component. A bubble counts only while it is in its cell and above the lower
// third of the screen (Bubble::isPresentInGrid), so the queue's own bubbles
// are passed over. A trace has at most ten legs.
//
// Booster aiming (the hook's and the beam's traces, the tap-and-blast target
// and the area previews) is in board/shooting/BoosterAiming.cpp.
//
// Wiring: set the references, call Initialize when the level is built (before
// the launcher's first frame, which builds the marker grid). Input is enabled
// from creation, disabled by the queue at each shot and enabled again at each
// completed turn. Main thread only.
#include <optional>
#include <vector>

#include "board/boosters/MarkerGrid.h"
#include "board/model/LevelUtils.h"
#include "board/model/ScreenLayoutInfo.h"
#include "board/shooting/AimGeometry.h"
#include "engine/core/Component.h"
#include "engine/math/Vec.h"
#include "foundation/events/EventManager.h"
#include "foundation/events/Events.h"
#include "foundation/events/GameTypes.h"

class AOEAnimatorBubble;
class Bubble;
class Chef;
class GameLogic;
class Level;
class ObjectPool;
class PlayerBubbles;
class PredictionBubble;
class ShootingScreen;
class Bird;
namespace engine {
class Camera;
class LineRenderer;
namespace ui {
class CanvasGroup;
class RectTransform;
}  // namespace ui
}  // namespace engine

class Shooter : public engine::Component,
                public IEventListener<ETurnCompletedEvent>,
                public IEventListener<EIGBStatusEvent> {
 public:
  // ---- scene references ------------------------------------------------------
  /// The ghost bubble (an object carrying a PredictionBubble).
  engine::Ref<PredictionBubble> GOPredictionBubble;
  ShootingScreen* GameScreen = nullptr;
  engine::Ref<::PlayerBubbles> PlayerBubbles;
  engine::Ref<GameLogic> gameLogic;
  /// The launch point: this rectangle's world centre; the launcher's own position when unset.
  engine::Ref<engine::ui::RectTransform> primaryBubblePivot;
  engine::Ref<engine::LineRenderer> lineRenderer;
  /// The pool of area-preview markers (objects carrying an AOEAnimatorBubble).
  engine::Ref<ObjectPool> AOEAnimationPool;
  engine::Ref<::Chef> Chef;
  /// The head-up display's top bar, faded while aiming; optional.
  engine::Ref<engine::ui::CanvasGroup> HUDtopBar;

  // ---- the level (Initialize) --------------------------------------------------
  Level* level = nullptr;
  ScreenLayoutInfo layoutInfo{};
  bool isTimerLevel = false;
  bool isBirdEscapeLevel = false;
  float MaxAngle = aim_geometry::kMaxAngle;

  // ---- aiming state ----------------------------------------------------------------
  engine::Ref<engine::Camera> mainCamera;
  bool isMouseDown = false;
  bool isUserPressing = false;
  engine::Vec2 previousTouchLocation{};
  /// The aim line: the launch point, then each leg's hit.
  std::vector<engine::Vec3> listLinePoints;
  bool lineHidden = true;
  bool hitDetected = false;
  engine::Vec2 hitPoint{};
  engine::Vec2 shootDir{0, 1};
  std::vector<Bubble*> collidedBubbles;
  std::vector<Bubble*> previousCollidedBubbles;
  engine::Ref<Bubble> tappedBubble;
  engine::Ref<Bubble> predictedHookBubble;
  /// The struck bubble of the last valid prediction.
  engine::Ref<Bubble> lastCollidedBubble;
  bool isInputEnabled = true;
  bool isShootingTopRow = false;
  MarkerGrid<AOEAnimatorBubble> gridAOEAnimator;
  std::optional<LevelUtils::EmptyTileInfo> predictionEmptyTile;
  std::optional<LevelUtils::EmptyTileInfo> previousPredictionEmptyTile;

  /// When the level is built. `height` is not used.
  void Initialize(float height, const ScreenLayoutInfo& layout, Level& board, LevelObjectiveType levelObjective);
  void SetInputEnabled(bool on) { isInputEnabled = on; }
  void HandleEvent(ETurnCompletedEvent evt) override;
  /// Booster activated, changed or cancelled: its targets are forgotten.
  void HandleEvent(EIGBStatusEvent evt) override;
  /// The press ends and the line hides (the pause popup, a booster button).
  void Interupt();
  void HandleTouchDown() { isUserPressing = true; }
  /// Aim at a touch in screen pixels.
  void HandleTouchMove(engine::Vec2 touchScreen);
  /// Release: shoot along the traced path when there is something to shoot at.
  void HandleTouchUp();
  void ShowLine();
  void HideLine();

  /// World point of the launch point.
  engine::Vec3 launchPoint() const;
  /// Legs of the shot traced from the launch point along `dir`, read from the
  /// physics queries (see the header comment).
  aim_geometry::Trace traceFrom(engine::Vec3 launch, engine::Vec2 dir) const;
  /// The cell predicted for a shot striking `bubble` at `point`, if any.
  std::optional<LevelUtils::EmptyTileInfo> getPredictionShotBubbleTileInfo(const Bubble& bubble,
                                                                           engine::Vec2 point) const;
  /// The row-0 cell a top-row shot whose line ends at `hit` settles in.
  LevelUtils::EmptyTileInfo topRowCell(engine::Vec2 hit) const;
  /// The last trace ended on a bubble or on the top boundary.
  bool hasTarget() const { return traceEnd_ != aim_geometry::Trace::End::None; }

  // ---- booster aiming (BoosterAiming.cpp) ---------------------------------------
  void raycastHook();
  void raycastBeamBooster();
  void showHorizontalBombAOE();
  void showRainbowBubbleAOE();
  void showColorBombAOE();
  void showAOETilesForChargedShot();
  void showTopRowAOE(const LevelUtils::EmptyTileInfo& cell);
  void showAOEAnimatorsForPositions(const std::vector<LevelUtils::EmptyTileInfo>& cells);
  void showAOEAnimatorsForBubbles(const std::vector<Bubble*>& bubbles);
  std::vector<Bubble*> getAOEBubblesForIGB() const;
  void showBeamAOE();
  void resetAOEAnimators();
  /// The tap-and-blast target under the touch (kept over empty space).
  void updateTappedBubble(engine::Vec2 touchWorld);
  /// Markers shown now.
  int markerCount() const { return gridAOEAnimator.count(); }

 protected:
  void awake() override;
  void start() override;
  void update(float dt) override;
  void onDestroy() override;

 private:
  void configureLine();
  void raycast();
  void setGhostActive(bool on);
  bool ghostShown() const;
  /// A UI target (a button of the HUD or the booster bar) is under `screen`.
  bool onControl(engine::Vec2 screen);
  void fadeTopBar(float alpha);
  Bird* bird() const;
  std::optional<IGBBubbleType> armedBooster() const;
  bool currentIsChargedShot() const;
  bool currentIsColorBomb() const;
  AOEAnimatorBubble* placeMarker(int row, int column, engine::Vec3 at);
  void returnMarker(AOEAnimatorBubble* marker);
  /// A bubble that may be aimed at: in its cell and above the lower third of the screen.
  static bool targetable(const Bubble* b);

  aim_geometry::Trace::End traceEnd_ = aim_geometry::Trace::End::None;
  /// The press has not been traced yet: its first move traces whatever the distance.
  bool freshPress_ = false;
};
