#pragma once
// Which tutorial a level teaches, from its number alone: the tutorial-level
// fields of the game configuration, tested in a fixed order. Pure data and a
// plain function, tested by tables.
//
//   order  field                        kind     lesson (under "Popups/Tutorials/")
//    1     tutorialShootLevel           Generic  ShootTutorial
//    2     tutorialChargedShoot         Generic  ChargedShootTutorial
//    3     tutorialChargedFill          Generic  ChargedFillTutorial
//    4     tutorialSwapBubble           Generic  SwapBubbleTutorial
//    5     tutorialBird                 Generic  BirdTutorial
//    6-11  tutorialIGBColorBomb, RainbowBubble, Beam, Hook, HorizontalBomb,
//          TapAndBlast                  IGB      (two stages; the lesson by booster)
//   12-17  tutorialSBSmallBomb, HorizontalBomb, TintBomb, DirectionalBlast,
//          ColorBomb, Firecrackers      SB       SBBomb..., SBFireCrackerTutorial
//   18-21  tutorialBlockerFlying, Stone, Chameleon, Web
//                                       Generic  BlockerFlying/Iron/Chameleon/SpiderWebTutorial
//   22     tutorialTimer                Generic  TimerTutorial
// Every match counts: each booster row unlocks its booster and makes its
// button unlimited for the level; the last match decides what is shown.
#include <optional>
#include <string>
#include <vector>

#include "foundation/events/GameConfiguration.h"
#include "foundation/events/GameTypes.h"

/// The kinds of tutorial the controller shows.
enum class EnTutType { InGame = 0, PreGame = 1 };
enum class EnTutIngameType { IGB = 0, SB = 1, Generic = 2 };

namespace tutorial_decision {

inline constexpr const char* kPathPrefix = "Popups/Tutorials/";

struct Row {
  int GameConfiguration::*field;
  EnTutIngameType kind;
  /// The lesson's path (Generic and SB rows).
  const char* popup;
  /// The booster taught (IGB rows).
  IGBBubbleType booster;
};
/// The 22 rows in the order they are tested.
const std::vector<Row>& rows();

struct Decision {
  bool shouldShowTutorial = false;
  EnTutIngameType kind = EnTutIngameType::Generic;
  /// The lesson to open (Generic or SB); empty otherwise.
  std::string popup;
  /// The booster taught (IGB).
  std::optional<IGBBubbleType> booster;
  /// Every booster whose row matched, in test order.
  std::vector<IGBBubbleType> boosters;
};
Decision decide(const GameConfiguration& config, int levelNumber);

/// The second stage's lesson of an in-game booster; empty for another value.
std::string stage2Popup(int boosterType);
/// "Color Bomb", "Rainbow Bubble", "Horizontal Bomb", "Tap & Blast", "Beam",
/// "Hook"; empty for another value.
std::string igbName(int boosterType);
/// "Time to upgrade:\n" + the name + "\nUnlimited use this level only".
std::string igbSelectionText(int boosterType);
/// The pre-game booster's description; none for another value.
std::optional<std::string> pgbDescription(int pgbType);

}  // namespace tutorial_decision
