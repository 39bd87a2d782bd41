#pragma once
// The rules of the player's bubble queue as pure functions: the colour of a new
// queue bubble, what a completed turn does to the queue, whether a swap runs,
// how a bubble is put back, and the counter's text. No engine objects.
#include <functional>
#include <string>
#include <vector>

#include "foundation/events/GameTypes.h"

class Level;

namespace queue_rules {

/// Colours of the board's colour bubbles (chameleons and covered ones
/// included), row by row, cell by cell, each once in the order first seen.
std::vector<ColorBubbleType> boardColours(const Level& level);

/// The colour choice with its repetition guard: while the board holds two
/// colours or more, no colour comes three times in a row.
class ColourChoice {
 public:
  int countBubbleRepetition = 0;
  ColorBubbleType previousBubbleColor = ColorBubbleType::Red;

  /// The next colour from `colours` (the board's, first-seen order);
  /// `randomIndex(n)` answers a uniform index in [0, n). An empty list gives
  /// Red and leaves the guard as it was. The third repeat of a colour takes the
  /// neighbouring entry instead: entry 1 after entry 0, otherwise the one before.
  ColorBubbleType choose(const std::vector<ColorBubbleType>& colours, const std::function<int(int)>& randomIndex);
};

/// What the queue does when a turn completes.
enum class TurnStep {
  Nothing,           ///< the game has ended, or no bubble is left
  EquipChargedShot,  ///< a full charge is pending
  Validate,          ///< the primary slot still holds a bubble (after a booster shot)
  Spawn,             ///< secondary to primary and a new bubble behind
  AdvanceTwo,        ///< queue of 3, two left: secondary and tertiary move up, nothing new
  AdvanceOne,        ///< one left: the secondary moves up, nothing new
};
struct TurnState {
  bool gameHasEnded = false;
  bool shouldEquipChargedShot = false;
  bool primaryPresent = false;
  int queueLength = 2;
  int bubblesLeft = 0;
};
TurnStep turnCompletedStep(const TurnState& s);

enum class SwapStep {
  Refused,
  SwapTwo,      ///< primary and secondary exchange
  RotateThree,  ///< secondary → primary, tertiary → secondary, primary → tertiary
};
struct SwapState {
  bool swapping = false;
  bool spawning = false;
  bool boosterArmed = false;
  bool endGameBonus = false;
  bool secondaryPresent = false;
  bool tertiaryPresent = false;
  int queueLength = 2;
  int bubblesLeft = 0;
};
SwapStep swapStep(const SwapState& s);

/// How a bubble is put back into the primary slot (the hook, the charged-shot equip).
enum class PutBackStep {
  IntoEmptyPrimary,  ///< the primary slot is empty: the bubble goes there, nothing moves
  PushBackThree,     ///< queue of 3, more than one left: the queue moves back one slot
  PushBackTwo,       ///< otherwise: the primary moves to the secondary slot
};
PutBackStep putBackStep(bool primaryPresent, int queueLength, int bubblesLeft);

/// The bubbles-left counter: the count in decimal, "∞" on timer levels.
std::string counterText(int bubblesLeft, bool timerLevel);

}  // namespace queue_rules
