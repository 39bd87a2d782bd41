#pragma once
// The booster bar's and the shop's decisions as plain functions over plain
// data: when a booster unlocks, what its count badge shows, when a press is
// refused, the packs and prices of the configuration and the shop's texts.
#include <string>

#include "foundation/events/GameTypes.h"

struct GameConfiguration;

namespace booster_rules {

/// A booster taught on `tutorialLevel` unlocks once the next level to play is past it.
inline bool unlocks(int tutorialLevel, int nextLevel) { return tutorialLevel < nextLevel; }

int tutorialLevel(const GameConfiguration& config, IGBBubbleType type);
int tutorialLevel(const GameConfiguration& config, PGBType type);

/// What an in-game booster's count badge shows.
struct Badge {
  std::string text;
  float fontSize = 40;
  /// The badge sits on its "available" pivot (else on the "unavailable" one).
  bool availablePivot = true;
  /// "∞" is nudged to the local position kInfinityOffset inside the badge.
  bool infinity = false;
  bool operator==(const Badge&) const = default;
};
inline constexpr float kInfinityOffsetX = 2, kInfinityOffsetY = 4;
/// "∞" (60) while unlimited, the count (40) above 0, "+" (60) at 0 or below.
Badge badge(bool unlimited, int count);
/// A pre-game toggle's caption: the count, or "+" at 0 or below.
std::string pgbCaption(int count);

/// What the game is doing when a booster button is pressed.
struct PlayState {
  bool chargeShotEquipping = false;  ///< the charged shot is being brought in
  bool winBonusRunning = false;      ///< the end-of-level bonus plays
  bool turnActive = false;
  bool swapping = false;  ///< the queue is moving bubbles
  bool gameEnded = false;
  bool boosterActive = false;  ///< an in-game booster already stands on the launcher
};
/// A press is taken (unlimited or from the shop): none of the guards holds
/// and the button is available.
bool pressAccepted(bool available, const PlayState& state);
/// A booster may be armed now: the press guards pass and no booster is armed.
inline bool mayArm(bool available, const PlayState& state) {
  return pressAccepted(available, state) && !state.boosterActive;
}

/// The count a "used" booster leaves: one less, except for a tutorial's
/// unlimited use, which takes nothing from the player's stock.
inline int countAfterUse(int count, bool unlimited) { return unlimited ? count : count - 1; }
/// A pre-game booster's tutorial gives 2 on top of what the player already holds.
inline constexpr int kPGBTutorialGrant = 2;
inline int countAfterTutorialGrant(int count) { return (count < 0 ? 0 : count) + kPGBTutorialGrant; }

struct Pack {
  int amount = 0;
  int price = 0;
  bool operator==(const Pack&) const = default;
};
Pack pack(const GameConfiguration& config, IGBBubbleType type, bool goldCoins);
Pack pack(const GameConfiguration& config, PGBType type, bool goldCoins);

struct ShopText {
  const char* name;
  const char* description;
};
ShopText shopText(IGBBubbleType type);
ShopText shopText(PGBType type);
/// "+{0}" of a pack's size.
std::string packAmountText(int amount);
/// Both buy buttons: the name followed by " for".
std::string buyButtonText(const std::string& name);

/// The game-art sprite of a booster.
const char* spriteName(IGBBubbleType type);
const char* spriteName(PGBType type);

}  // namespace booster_rules
