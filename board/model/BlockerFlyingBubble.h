#pragma once
// Flying wings: an overlay child of the bubble they carry. When the bubble is
// cut loose it does not fall: the wings wait until the turn is no longer
// active, then carry it in a straight line (1 s) to a free cell next to a
// top-row bubble (on bird levels not below world y 0 nor into the bird's
// cell). The board cell changes at once; on arrival the bubble is stored in
// it, leaves the turn controller's floating list, the turn controller is told
// and the board may scroll. A scroll during the flight bends it to the cell's
// new place in the time left. With no free cell the bubble goes back to its
// pool at the end of the frame, without score or credit.
#include <optional>
#include <string>

#include "board/model/BlockerBubble.h"
#include "board/model/LevelUtils.h"
#include "engine/tween/Tween.h"
#include "foundation/events/EventManager.h"
#include "foundation/events/Events.h"

namespace engine {
class SkeletonAnimation;
}

class BlockerFlyingBubble : public BlockerBubble, public IEventListener<EGameScrolledEvent> {
 public:
  BlockerFlyingBubble() { Type = BlockerBubbleType::FlyingBubble; }

  /// The bubble the wings are attached to.
  engine::Ref<Bubble> attachedBubble;
  /// The target cell and its world position while a flight is under way.
  std::optional<LevelUtils::EmptyTileInfo> currentFinalPosition;
  /// The bubble has been cut loose during a turn and waits for the turn's end to fly.
  bool shouldFlyToNewLocation = false;
  /// True while the wings carry their bubble to a new cell.
  bool isFlyingToNewLocation = false;
  /// The wings have been taken from their pool at least once.
  bool isInitializationCompleted = false;
  /// The wings' animation player and its two looping clips; optional.
  engine::Ref<engine::SkeletonAnimation> animator;
  std::string _Idle = "idle", _Flying = "flying";

  /// The carried bubble has been cut loose (it has left its cell): fly at once,
  /// or wait for the turn's end when a turn is active.
  virtual void enableFlyToNewLocation();
  /// Chooses a free cell and flies there; nothing while a flight runs.
  virtual void flyToNewLocation();
  /// The board scrolled: a running flight goes on to the cell's new place.
  void HandleEvent(EGameScrolledEvent evt) override;

  /// The flight running now, if any.
  const engine::tween::Tween& flight() const { return currentAniamtion; }

 protected:
  void onEnabled() override;
  void onDisabled() override;

 private:
  void playAnimationToFinalPosition();
  void arrive();
  void loop(const std::string& clip);

  engine::tween::Tween currentAniamtion;
  /// Game time the flight to the current target began.
  double flightStartedAt_ = 0;
};
