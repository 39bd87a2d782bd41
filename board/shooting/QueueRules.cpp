/*
 * Picks the colour of new queue bubbles and turns a snapshot of the queue's counts and flags into
 * the one step the caller is to carry out. boardColours yields the kind of list
 * ColourChoice::choose draws from, and its order matters because the repetition guard moves to a
 * neighbour by index. The step functions keep no state and test their conditions in order, so an
 * earlier match hides the later ones.
 */
#include "board/shooting/QueueRules.h"

#include <algorithm>

#include "board/model/ColorBubble.h"
#include "board/model/Level.h"
#include "engine/core/Log.h"

namespace queue_rules {

std::vector<ColorBubbleType> boardColours(const Level& level) {
  std::vector<ColorBubbleType> out;
  for (const auto& row : level.Tiles)
    for (const Bubble* b : row)
      if (const auto* colour = dynamic_cast<const ColorBubble*>(b))
        if (std::find(out.begin(), out.end(), colour->Type) == out.end()) out.push_back(colour->Type);
  return out;
}

ColorBubbleType ColourChoice::choose(const std::vector<ColorBubbleType>& colours,
                                     const std::function<int(int)>& randomIndex) {
  if (colours.empty()) return ColorBubbleType::Red;
  const int count = static_cast<int>(colours.size());
  int index = std::clamp(randomIndex ? randomIndex(count) : 0, 0, count - 1);
  ColorBubbleType colour = colours[static_cast<std::size_t>(index)];
  if (colour == previousBubbleColor && count >= 2) {
    ++countBubbleRepetition;
    // With {Red, Blue}, Blue last and a count of 2, drawing index 1 again makes 3, so index 0
    // gives Red and the count restarts at 1.
    if (countBubbleRepetition >= 3) {
      engine::log::info("Changing color, repetition limit exceeded");
      index = index == 0 ? 1 : index - 1;
      colour = colours[static_cast<std::size_t>(index)];
      countBubbleRepetition = 1;
    }
  } else {
    countBubbleRepetition = 1;
  }
  previousBubbleColor = colour;
  return colour;
}

TurnStep turnCompletedStep(const TurnState& s) {
  if (s.gameHasEnded) return TurnStep::Nothing;
  if (s.shouldEquipChargedShot) return TurnStep::EquipChargedShot;
  if (s.primaryPresent) return TurnStep::Validate;
  const int n = s.bubblesLeft;
  // A queue of 3 with one bubble left matches neither inner test and falls through to AdvanceOne;
  // with two left, a queue of 2 still spawns.
  if (s.queueLength >= 3) {
    if (n > 2) return TurnStep::Spawn;
    if (n == 2) return TurnStep::AdvanceTwo;
  } else if (n > 1) {
    return TurnStep::Spawn;
  }
  return n == 1 ? TurnStep::AdvanceOne : TurnStep::Nothing;
}

SwapStep swapStep(const SwapState& s) {
  if (s.swapping || s.spawning || !s.secondaryPresent || s.boosterArmed || s.endGameBonus) return SwapStep::Refused;
  // One bubble left has nothing to swap with.
  if (s.bubblesLeft <= 1) return SwapStep::Refused;
  // Two bubbles left in a queue of 3 still swap as a pair.
  if (s.queueLength >= 3 && s.bubblesLeft > 2 && s.tertiaryPresent) return SwapStep::RotateThree;
  return SwapStep::SwapTwo;
}

PutBackStep putBackStep(bool primaryPresent, int queueLength, int bubblesLeft) {
  if (!primaryPresent) return PutBackStep::IntoEmptyPrimary;
  if (queueLength >= 3 && bubblesLeft > 1) return PutBackStep::PushBackThree;
  return PutBackStep::PushBackTwo;
}

std::string counterText(int bubblesLeft, bool timerLevel) {
  return timerLevel ? std::string("\u221e") : std::to_string(bubblesLeft);
}

}  // namespace queue_rules
