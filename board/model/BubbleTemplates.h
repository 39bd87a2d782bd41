#pragma once
// Templates of the board's pooled objects, drawn with the game art, and the
// bubble pool directory filled with them.
//
// A bubble object: the kind's component, a CircleCollider2D of the bubble's
// radius on layer "Bubble", Falling; its first child "art" carries the
// SpriteRenderer (sorting layer "Bubbles", order 1) and an Animator with the
// states "Idle", "Explode" and "Falling". A collectable also has an inactive
// "animSprite" child shown while it flies to the goal counter. Overlays sit on
// their bubble: covers at order 2 (a colour bubble's second child), the web at
// order 3, the wings over them at order 4.
#include <functional>
#include <string>

#include "board/model/BubblePool.h"
#include "engine/core/Runtime.h"
#include "foundation/events/GameTypes.h"

namespace engine {
class SpriteRenderer;
}

struct BubbleTemplates {
  static constexpr int kArtOrder = 1;
  static constexpr int kCoverOrder = 2;
  static constexpr int kWebOrder = 3;
  static constexpr int kWingsOrder = 4;

  static engine::Template colorBubble(ColorBubbleType colour);
  /// A chameleon showing `colour` (its pooled colour until its first change).
  static engine::Template chameleon(ColorBubbleType colour);
  /// Iron bubble, spider web (overlay or cell), chameleon (green) or wings.
  static engine::Template blocker(BlockerBubbleType type);
  static engine::Template special(SpecialBubbleType type);
  static engine::Template collectable(CollectableBubbleType type);
  /// Ice or cloud; None has no template (an empty one that logs).
  static engine::Template cover(CoverType type);
  static engine::Template inGameBooster(IGBBubbleType type);

  /// A bubble object as above: collider, an art child showing `sprite` at
  /// `order` with its animator, the kind (`addKind` adds the kind's component
  /// and anything else it carries), then Falling.
  static engine::Template bubble(std::string name, std::string sprite, std::function<void(engine::GameObject&)> addKind,
                                 int order = kArtOrder);
  /// A child of `parent` named `name` showing `sprite` on sorting layer "Bubbles".
  static engine::SpriteRenderer& artChild(engine::GameObject& parent, const std::string& sprite, int order,
                                          const char* name);

  /// Sprite names in the game art.
  static const std::string& chameleonSprite(ColorBubbleType colour);
  static const std::string& specialSprite(SpecialBubbleType type);
  static const std::string& boosterSprite(IGBBubbleType type);

  /// Gives every list of `pools` one child pool per enumeration value (the
  /// cover list a null entry 0), each pre-creating `initialSize` instances.
  static void fill(BubblePool& pools, int initialSize = 0);
};
