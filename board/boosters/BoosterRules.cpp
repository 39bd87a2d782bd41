/*
 * Maps each booster kind to its configuration fields, shop texts and sprite name, and turns counts
 * and play flags into what the buttons show and accept. Nothing here keeps state: a result depends
 * on the arguments alone, so callers may ask in any order. In-game and pre-game boosters are
 * separate enums with overloads of the same names. A new kind needs its own case in each switch
 * over its enum, because the value returned after a switch is only a neutral fallback.
 */
#include "board/boosters/BoosterRules.h"

#include "foundation/events/GameConfiguration.h"

namespace booster_rules {

int tutorialLevel(const GameConfiguration& c, IGBBubbleType type) {
  switch (type) {
    case IGBBubbleType::ColorBomb: return c.tutorialIGBColorBomb;
    case IGBBubbleType::RainbowBubble: return c.tutorialIGBRainbowBubble;
    case IGBBubbleType::HorizontalBomb: return c.tutorialIGBHorizontalBomb;
    case IGBBubbleType::TapAndBlast: return c.tutorialIGBTapAndBlast;
    case IGBBubbleType::Beam: return c.tutorialIGBBeam;
    case IGBBubbleType::Hook: return c.tutorialIGBHook;
  }
  // Reached only by a value that no case names. Fed to unlocks, 0 counts as already passed once
  // the next level is 1 or more.
  return 0;
}

int tutorialLevel(const GameConfiguration& c, PGBType type) {
  switch (type) {
    case PGBType::ExtraBubbles: return c.tutorialPGBExtraBubbles;
    case PGBType::SuperSwap: return c.tutorialPGBSuperSwap;
    case PGBType::ChargeFill: return c.tutorialPGBChargeFill;
  }
  return 0;
}

Badge badge(bool unlimited, int count) {
  // Tested before the count, so an unlimited booster shows the sign whatever its stock:
  // badge(true, 0) gives "∞", while badge(false, 3) gives "3" at size 40 and badge(false, -1)
  // gives "+".
  if (unlimited) return {"\u221E", 60, true, true};
  if (count > 0) return {std::to_string(count), 40, true, false};
  return {"+", 60, false, false};
}

// Has no unlimited case, unlike badge: 3 gives "3", while 0 and -1 both give "+".
std::string pgbCaption(int count) { return count > 0 ? std::to_string(count) : "+"; }

bool pressAccepted(bool available, const PlayState& s) {
  // One raised flag is enough to refuse the press. boosterActive is not tested here; mayArm adds
  // that check, so a press can be accepted while a booster already stands on the launcher, yet not
  // arm another.
  return available && !s.chargeShotEquipping && !s.winBonusRunning && !s.turnActive && !s.swapping && !s.gameEnded;
}

// `gold` picks the Gold pair of fields, otherwise the Ad pair. Pack is filled by position, amount
// first and price second; both are plain ints, so a swapped pair would still compile and sell the
// wrong numbers.
Pack pack(const GameConfiguration& c, IGBBubbleType type, bool gold) {
  switch (type) {
    case IGBBubbleType::ColorBomb:
      return gold ? Pack{c.ColorBombBoosterAmountGold, c.ColorBombBoosterPriceGold}
                  : Pack{c.ColorBombBoosterAmountAd, c.ColorBombBoosterPriceAd};
    case IGBBubbleType::RainbowBubble:
      return gold ? Pack{c.RainbowBubbleBoosterAmountGold, c.RainbowBubbleBoosterPriceGold}
                  : Pack{c.RainbowBubbleBoosterAmountAd, c.RainbowBubbleBoosterPriceAd};
    case IGBBubbleType::HorizontalBomb:
      return gold ? Pack{c.HorizontalBombBoosterAmountGold, c.HorizontalBombBoosterPriceGold}
                  : Pack{c.HorizontalBombBoosterAmountAd, c.HorizontalBombBoosterPriceAd};
    case IGBBubbleType::TapAndBlast:
      return gold ? Pack{c.TapAndBlastBoosterAmountGold, c.TapAndBlastBoosterPriceGold}
                  : Pack{c.TapAndBlastBoosterAmountAd, c.TapAndBlastBoosterPriceAd};
    case IGBBubbleType::Beam:
      return gold ? Pack{c.BeamBoosterAmountGold, c.BeamBoosterPriceGold}
                  : Pack{c.BeamBoosterAmountAd, c.BeamBoosterPriceAd};
    case IGBBubbleType::Hook:
      return gold ? Pack{c.HookBoosterAmountGold, c.HookBoosterPriceGold}
                  : Pack{c.HookBoosterAmountAd, c.HookBoosterPriceAd};
  }
  // An empty Pack takes its member defaults, amount 0 and price 0.
  return {};
}

Pack pack(const GameConfiguration& c, PGBType type, bool gold) {
  switch (type) {
    case PGBType::ExtraBubbles:
      return gold ? Pack{c.ExtraBubblesBoosterAmountGold, c.ExtraBubblesBoosterPriceGold}
                  : Pack{c.ExtraBubblesBoosterAmountAd, c.ExtraBubblesBoosterPriceAd};
    case PGBType::SuperSwap:
      return gold ? Pack{c.SuperSwapBoosterAmountGold, c.SuperSwapBoosterPriceGold}
                  : Pack{c.SuperSwapBoosterAmountAd, c.SuperSwapBoosterPriceAd};
    case PGBType::ChargeFill:
      return gold ? Pack{c.ChargeFillBoosterAmountGold, c.ChargeFillBoosterPriceGold}
                  : Pack{c.ChargeFillBoosterAmountAd, c.ChargeFillBoosterPriceAd};
  }
  return {};
}

ShopText shopText(IGBBubbleType type) {
  switch (type) {
    case IGBBubbleType::ColorBomb:
      return {"Color Bomb", "Destroys all visible bubbles of the type which is first hit "};
    case IGBBubbleType::RainbowBubble: return {"Rainbow Bubble", "Matches with any bubble"};
    case IGBBubbleType::HorizontalBomb: return {"Horizontal bomb", "Destroys the entire row touched"};
    case IGBBubbleType::TapAndBlast: return {"Tap And Blast", "Unreachable improtant bubble? Dont worry, tap away"};
    case IGBBubbleType::Beam: return {"Beam", "Getting frustrated? Use this to blast bubbles to oblivion"};
    case IGBBubbleType::Hook: return {"Hook", "Pull Juicy special bubbles from the grid to your pan"};
  }
  // Empty strings rather than null pointers, so a caller can build a std::string from either
  // field.
  return {"", ""};
}

ShopText shopText(PGBType type) {
  switch (type) {
    case PGBType::ExtraBubbles: return {"Extra Bubbles", "Some extra bubbles to launch"};
    case PGBType::SuperSwap: return {"Super Swap", "Three bubble in the shooter\n Easy Life!"};
    case PGBType::ChargeFill: return {"Charge Fill", "Start with charged shot"};
  }
  return {"", ""};
}

std::string packAmountText(int amount) { return "+" + std::to_string(amount); }

std::string buyButtonText(const std::string& name) { return name + " for"; }

// Returns string literals, which live as long as the program, so the caller neither frees nor has
// to copy them.
const char* spriteName(IGBBubbleType type) {
  switch (type) {
    case IGBBubbleType::ColorBomb: return "booster_color_bomb";
    case IGBBubbleType::RainbowBubble: return "booster_rainbow";
    case IGBBubbleType::HorizontalBomb: return "booster_horizontal_bomb";
    case IGBBubbleType::TapAndBlast: return "booster_hammer";
    case IGBBubbleType::Beam: return "booster_beam";
    case IGBBubbleType::Hook: return "booster_hook";
  }
  return "";
}

const char* spriteName(PGBType type) {
  switch (type) {
    case PGBType::ExtraBubbles: return "pgb_extra_bubbles";
    case PGBType::SuperSwap: return "pgb_super_swap";
    case PGBType::ChargeFill: return "pgb_charge_fill";
  }
  return "";
}

}  // namespace booster_rules
