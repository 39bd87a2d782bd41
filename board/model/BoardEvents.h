#pragma once
// The shot resolution as the bubbles see it: the board, its layout, the effect
// pools and the calls a bubble makes when its flight ends or it leaves the
// board. GameLogic implements the hooks; each does nothing by default, so a
// board without a resolution (a preview, a model test) uses this class as is.
#include <vector>

#include "board/model/ScreenLayoutInfo.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class Bubble;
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
};
