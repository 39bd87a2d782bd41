#pragma once
// The tunable game rules: scores, lives, coins, booster packs and prices,
// continue offers, in-app coin packs and the level of each tutorial. One asset,
// loaded from assets/config/GameConfiguration.json.
#include <optional>
#include <string>
#include <vector>

/// A coin pack on sale.
struct IAPItem {
  std::string productID;
  int rewardCoins = 0;
};

struct GameConfiguration {
  int DefaultBubbleScore = 0;
  int DefaultBubbleMultiplier = 1;
  int ScoreDroppedBubble = 50;
  int ScoreDroppedSpecialBubble = 100;
  int ScoreIGBBubble = 500;
  int ScoreChargedShotBubble = 250;
  std::vector<IAPItem> IapItems;
  int MaxLives = 0;
  int TimeToNextLife = 0;
  int LivesRefillCostGold = 0;
  int LivesRefillCostAd = 0;
  int InitialGoldCoins = 0;
  int InitialAdCoins = 0;
  int RewardAdCoins = 0;
  int ColorBombBoosterAmountGold = 0;
  int ColorBombBoosterPriceGold = 0;
  int ColorBombBoosterAmountAd = 0;
  int ColorBombBoosterPriceAd = 0;
  int RainbowBubbleBoosterAmountGold = 0;
  int RainbowBubbleBoosterPriceGold = 0;
  int RainbowBubbleBoosterAmountAd = 0;
  int RainbowBubbleBoosterPriceAd = 0;
  int HorizontalBombBoosterAmountGold = 0;
  int HorizontalBombBoosterPriceGold = 0;
  int HorizontalBombBoosterAmountAd = 0;
  int HorizontalBombBoosterPriceAd = 0;
  int TapAndBlastBoosterAmountGold = 0;
  int TapAndBlastBoosterPriceGold = 0;
  int TapAndBlastBoosterAmountAd = 0;
  int TapAndBlastBoosterPriceAd = 0;
  int BeamBoosterAmountGold = 0;
  int BeamBoosterPriceGold = 0;
  int BeamBoosterAmountAd = 0;
  int BeamBoosterPriceAd = 0;
  int HookBoosterAmountGold = 0;
  int HookBoosterPriceGold = 0;
  int HookBoosterAmountAd = 0;
  int HookBoosterPriceAd = 0;
  int ExtraBubblesBoosterAmountGold = 0;
  int ExtraBubblesBoosterPriceGold = 0;
  int ExtraBubblesBoosterAmountAd = 0;
  int ExtraBubblesBoosterPriceAd = 0;
  int SuperSwapBoosterAmountGold = 0;
  int SuperSwapBoosterPriceGold = 0;
  int SuperSwapBoosterAmountAd = 0;
  int SuperSwapBoosterPriceAd = 0;
  int ChargeFillBoosterAmountGold = 0;
  int ChargeFillBoosterPriceGold = 0;
  int ChargeFillBoosterAmountAd = 0;
  int ChargeFillBoosterPriceAd = 0;
  int NumExtraBubblesGold = 0;
  int ExtraBubblesCostGold = 0;
  int NumExtraBubblesAd = 0;
  int ExtraBubblesCostAd = 0;
  int tutorialShootLevel = 0;
  int tutorialSwapBubble = 0;
  int tutorialChargedShoot = 0;
  int tutorialChargedFill = 0;
  int tutorialBird = 0;
  int tutorialIGBColorBomb = 0;
  int tutorialIGBRainbowBubble = 0;
  int tutorialIGBHorizontalBomb = 0;
  int tutorialIGBTapAndBlast = 0;
  int tutorialIGBBeam = 0;
  int tutorialIGBHook = 0;
  int tutorialSBColorBomb = 0;
  int tutorialSBDirectionalBlast = 0;
  int tutorialSBHorizontalBomb = 0;
  int tutorialSBTintBomb = 0;
  int tutorialSBSmallBomb = 0;
  int tutorialSBFirecrackers = 0;
  int tutorialBlockerWeb = 0;
  int tutorialBlockerFlying = 0;
  int tutorialBlockerChameleon = 0;
  int tutorialBlockerStone = 0;
  int tutorialPGBExtraBubbles = 0;
  int tutorialPGBSuperSwap = 0;
  int tutorialPGBChargeFill = 0;
  int tutorialTimer = 0;

  /// Field names in asset order with their members (every int field).
  struct Field {
    const char* name;
    int GameConfiguration::*member;
  };
  static const std::vector<Field>& IntFields();

  /// Parses an asset; a missing or mistyped field keeps its default and logs.
  static std::optional<GameConfiguration> FromJsonText(const std::string& text);
  static std::optional<GameConfiguration> Load(const std::string& path);
  /// The shipped asset (loaded once; defaults with a log line if it cannot be read).
  static const GameConfiguration& Shipped();
};
