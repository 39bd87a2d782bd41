#pragma once
// A colour bubble that takes another of the level's colours after every
// completed turn (on bird levels not before the second turn). It matches and
// groups exactly like a colour bubble of its current Type. It listens for
// completed turns while it is out of its pool.
#include <memory>
#include <vector>

#include "board/model/ColorBubble.h"
#include "foundation/events/EventManager.h"
#include "foundation/events/Events.h"

namespace engine {
struct Sprite;
}

class BlockerChameleonBubble : public ColorBubble, public IEventListener<ETurnCompletedEvent> {
 public:
  /// One sprite per ColorBubbleType, by its value; the game art's chameleon sprites when empty.
  std::vector<std::shared_ptr<const engine::Sprite>> bubbleSprites;

  void HandleEvent(ETurnCompletedEvent evt) override;
  /// Shows the sprite of `colour` and makes it the bubble's Type.
  void setColour(ColorBubbleType colour);

 protected:
  void onEnabled() override;
  void onDisabled() override;

 private:
  std::shared_ptr<const engine::Sprite> spriteFor(ColorBubbleType colour);
};
