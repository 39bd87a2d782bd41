#pragma once
// The shot resolution as the bubbles see it: the board, its layout, the effect
// pools and the calls a bubble makes when its flight ends or it leaves the
// board; and the turn controller as the chameleon and the wings see it.
// GameLogic implements the hooks; each does
// nothing (or answers a quiet default) otherwise, so a board without a
// resolution (a preview, a model test) uses this class as is.
#include <optional>
#include <vector>

#include "board/model/LevelUtils.h"
#include "board/model/ScreenLayoutInfo.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "foundation/events/GameTypes.h"

class Bubble;
class BubblePool;
class Level;
class FxPool;

class BoardEvents : public engine::Component {
 public:
  /// The board of the current attempt (owned by the game screen).
  Level* level = nullptr;
  ScreenLayoutInfo layoutInfo{};
  /// Effect pools; null until the game screen wires them.
  FxPool* fxPool = nullptr;
  engine::Ref<engine::GameObject> GOTopLine;
  /// The bubble pools of the scene (a tint bomb takes its new bubbles from them); null without a scene.
  virtual BubblePool* bubblePools() const { return nullptr; }

  /// A shot's flight ended at `touched`: attach the shot and resolve it.
  virtual void HandleMatches(Bubble* /*shot*/, Bubble* /*touched*/) {}
  /// A shot's flight ended at the top line.
  virtual void HandleTopRowMatches(Bubble* /*shot*/) {}
  /// Pops `bubbles` outward in rings, `delaySeconds` apart.
  virtual void RingExplodeBubbles(std::vector<Bubble*> /*bubbles*/, bool /*transformVoids*/, float /*delaySeconds*/) {}
  /// The hook booster has pulled `hooked` off the board.
  virtual void handleBubbleHooked(Bubble* /*hooked*/) {}
  /// `b` has left the board: add its score and count what it was.
  virtual void OnBubbleExploded(Bubble* /*b*/) {}
  /// Scoring: the burst score of popped bubbles, the dropped score of one bubble.
  virtual void setBubblesBurstScore(const std::vector<Bubble*>& /*bubbles*/) {}
  virtual void setBubbleDroppedScore(Bubble* /*b*/) {}

  // ---- the turn controller, as the blockers that act between shots see it ----
  /// A turn is in progress (from a shot to its completion).
  virtual bool isTurnActive() const { return false; }
  /// Turns started since the game scene was loaded.
  virtual int turnCount() const { return 0; }
  /// The level's kind (its first goal's type).
  virtual LevelObjectiveType levelKind() const { return LevelObjectiveType::ClearAllBubbles; }
  /// The level's colours, in their order.
  virtual std::vector<ColorBubbleType> availableColours() const { return {}; }
  /// The bird's cell, while a bird exists.
  virtual std::optional<LevelUtils::Cell> birdCell() const { return std::nullopt; }
  /// Some part of the turn's work is done; the turn completes when all is.
  virtual void checkTurnCompletion() {}
  /// A winged bubble with nowhere to land: its wings and itself go back to
  /// their pools, its cell is cleared, it leaves the floating list; no credit.
  virtual void destroyFlyingBubble(Bubble* /*b*/) {}
  /// A winged bubble has landed: it leaves the floating list.
  virtual void removeFloatingObject(Bubble* /*b*/) {}
  /// Asks the board to scroll after a change (nothing on timer levels).
  virtual void performScroll() {}
};
