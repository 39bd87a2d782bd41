/*
 * Maps a level number to its tutorial by scanning a static table of pointers to configuration
 * fields, and looks up texts and lesson paths by booster number. decide folds the matching rows
 * into one Decision: later rows overwrite the kind, while the booster list only grows.
 */
#include "tutorials/flow/TutorialDecision.h"

namespace tutorial_decision {

const std::vector<Row>& rows() {
  using G = GameConfiguration;
  using K = EnTutIngameType;
  using B = IGBBubbleType;
  // Row order is behaviour, since a later match overrides an earlier one. The ColorBomb in Generic
  // and SB rows is a filler, because decide reads the booster on IGB rows only; the empty path of
  // IGB rows is likewise not read.
  static const std::vector<Row> table{
      {&G::tutorialShootLevel, K::Generic, "Popups/Tutorials/ShootTutorial", B::ColorBomb},
      {&G::tutorialChargedShoot, K::Generic, "Popups/Tutorials/ChargedShootTutorial", B::ColorBomb},
      {&G::tutorialChargedFill, K::Generic, "Popups/Tutorials/ChargedFillTutorial", B::ColorBomb},
      {&G::tutorialSwapBubble, K::Generic, "Popups/Tutorials/SwapBubbleTutorial", B::ColorBomb},
      {&G::tutorialBird, K::Generic, "Popups/Tutorials/BirdTutorial", B::ColorBomb},
      {&G::tutorialIGBColorBomb, K::IGB, "", B::ColorBomb},
      {&G::tutorialIGBRainbowBubble, K::IGB, "", B::RainbowBubble},
      {&G::tutorialIGBBeam, K::IGB, "", B::Beam},
      {&G::tutorialIGBHook, K::IGB, "", B::Hook},
      {&G::tutorialIGBHorizontalBomb, K::IGB, "", B::HorizontalBomb},
      {&G::tutorialIGBTapAndBlast, K::IGB, "", B::TapAndBlast},
      {&G::tutorialSBSmallBomb, K::SB, "Popups/Tutorials/SBBombTutorial", B::ColorBomb},
      {&G::tutorialSBHorizontalBomb, K::SB, "Popups/Tutorials/SBHorizontalTutorial", B::ColorBomb},
      {&G::tutorialSBTintBomb, K::SB, "Popups/Tutorials/SBTintBombTutorial", B::ColorBomb},
      {&G::tutorialSBDirectionalBlast, K::SB, "Popups/Tutorials/SBDirectionalLineBlastTutorial", B::ColorBomb},
      {&G::tutorialSBColorBomb, K::SB, "Popups/Tutorials/SBColorBombTutorial", B::ColorBomb},
      {&G::tutorialSBFirecrackers, K::SB, "Popups/Tutorials/SBFireCrackerTutorial", B::ColorBomb},
      {&G::tutorialBlockerFlying, K::Generic, "Popups/Tutorials/BlockerFlyingTutorial", B::ColorBomb},
      {&G::tutorialBlockerStone, K::Generic, "Popups/Tutorials/BlockerIronTutorial", B::ColorBomb},
      {&G::tutorialBlockerChameleon, K::Generic, "Popups/Tutorials/BlockerChameleonTutorial", B::ColorBomb},
      {&G::tutorialBlockerWeb, K::Generic, "Popups/Tutorials/BlockerSpiderWebTutorial", B::ColorBomb},
      {&G::tutorialTimer, K::Generic, "Popups/Tutorials/TimerTutorial", B::ColorBomb},
  };
  return table;
}

Decision decide(const GameConfiguration& config, int levelNumber) {
  Decision d;
  for (const Row& row : rows()) {
    // The member pointer picks this row's int out of the configuration. The loop does not stop at
    // a match, so two fields holding the same level both count.
    if (config.*row.field != levelNumber) continue;
    d.shouldShowTutorial = true;
    d.kind = row.kind;
    if (row.kind == EnTutIngameType::IGB) {
      d.booster = row.booster;
      d.boosters.push_back(row.booster);
      d.popup.clear();
    } else {
      // An earlier booster stays stored, so kind has to be read first. If the Beam and Timer
      // fields both equal 12, level 12 gives kind Generic and the timer lesson, while booster and
      // boosters still hold Beam.
      d.popup = row.popup;
    }
  }
  return d;
}

std::string stage2Popup(int boosterType) {
  // Indexed 0 to 5 in the same order as the names in igbName, so the two arrays must change
  // together, along with the 6 in both range checks. The order differs from rows(): here 2 is the
  // horizontal bomb, while there Beam and Hook come before it.
  static const char* const paths[] = {
      "Popups/Tutorials/IGBColorBombTutorial",   "Popups/Tutorials/IGBRainbowTutorial",
      "Popups/Tutorials/IGBHorizontalTutorial",  "Popups/Tutorials/IGBTapAndBlastTutorial",
      "Popups/Tutorials/IGBBeamBoosterTutorial", "Popups/Tutorials/IGBHookTutorial",
  };
  return boosterType >= 0 && boosterType < 6 ? paths[boosterType] : "";
}

std::string igbName(int boosterType) {
  static const char* const names[] = {"Color Bomb", "Rainbow Bubble", "Horizontal Bomb", "Tap & Blast", "Beam", "Hook"};
  return boosterType >= 0 && boosterType < 6 ? names[boosterType] : "";
}

std::string igbSelectionText(int boosterType) {
  // A number outside 0 to 5 leaves the middle line blank, because igbName then returns an empty
  // string.
  return "Time to upgrade:\n" + igbName(boosterType) + "\nUnlimited use this level only";
}

// Cases 0 to 2 follow the order in which the pre-game layouts fill their demonstrations. The empty
// optional lets a caller tell an unknown number from a text.
std::optional<std::string> pgbDescription(int pgbType) {
  switch (pgbType) {
    case 0: return "Equip Extra Bubbles to start the level with 5 extra bubbles";
    case 1: return "Equip Super Swap to have 3 bubbles visible in the shooter";
    case 2: return "Equip Charge Fill to start the level with a charged shot";
    default: return std::nullopt;
  }
}

}  // namespace tutorial_decision
