#pragma once
// The tint bomb: turns its neighbours into bubbles of one colour, then takes
// them with the whole group of that colour.
#include <optional>

#include "board/model/SpecialBubble.h"
#include "foundation/events/GameTypes.h"

class BubblePool;
namespace engine {
class Random;
}

class SBTintBomb : public SpecialBubble {
 public:
  SBTintBomb() { Type = SpecialBubbleType::TintBomb; }

  /// The shot's colour when it is a colour bubble, else a colour of the board
  /// weighted by count. Each neighbour but the shot (present, not being
  /// destroyed, not a collectable) is replaced by a fresh bubble of that
  /// colour; then the same-colour group of the first one, then itself. With
  /// no colour on the board, only itself. Marks it resolved.
  std::vector<Bubble*> Resolve(Level& level, Bubble* shot) override;
  void playExplosionSound() override;

  /// A colour of a present colour bubble not being destroyed, each bubble one
  /// equal chance; none when the board holds none.
  static std::optional<ColorBubbleType> getRandomAvailableColor(const Level& level, engine::Random& rng);

 private:
  BubblePool* bubblePool() const;
};
