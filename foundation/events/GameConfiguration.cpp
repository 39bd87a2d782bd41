/*
 * Turns the JSON asset of game rules into a GameConfiguration. Shipped() calls Load() once, Load()
 * reads the file, and FromJsonText() fills the int members through the IntFields() table and then
 * reads the coin packs separately. Failure has two levels: an unreadable file or text that is not
 * a JSON object gives no configuration at all, while a single bad value costs only that value.
 * Shipped() replaces the first kind with a default-built object, so its callers have nothing to
 * check.
 */
#include "foundation/events/GameConfiguration.h"

#include <fstream>
#include <limits>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/files/Assets.h"
#include "engine/json/Json.h"

// Pairs each JSON key with a pointer to member, so that one loop can load all the int fields. A
// new int field needs a row here as well as its declaration; without the row it keeps its default
// and nothing is logged. Keys are matched exactly, including case. IapItems has no row because it
// is a list, not an int.
const std::vector<GameConfiguration::Field>& GameConfiguration::IntFields() {
  static const std::vector<Field> fields = {
      {"DefaultBubbleScore", &GameConfiguration::DefaultBubbleScore},
      {"DefaultBubbleMultiplier", &GameConfiguration::DefaultBubbleMultiplier},
      {"ScoreDroppedBubble", &GameConfiguration::ScoreDroppedBubble},
      {"ScoreDroppedSpecialBubble", &GameConfiguration::ScoreDroppedSpecialBubble},
      {"ScoreIGBBubble", &GameConfiguration::ScoreIGBBubble},
      {"ScoreChargedShotBubble", &GameConfiguration::ScoreChargedShotBubble},
      {"MaxLives", &GameConfiguration::MaxLives},
      {"TimeToNextLife", &GameConfiguration::TimeToNextLife},
      {"LivesRefillCostGold", &GameConfiguration::LivesRefillCostGold},
      {"LivesRefillCostAd", &GameConfiguration::LivesRefillCostAd},
      {"InitialGoldCoins", &GameConfiguration::InitialGoldCoins},
      {"InitialAdCoins", &GameConfiguration::InitialAdCoins},
      {"RewardAdCoins", &GameConfiguration::RewardAdCoins},
      {"ColorBombBoosterAmountGold", &GameConfiguration::ColorBombBoosterAmountGold},
      {"ColorBombBoosterPriceGold", &GameConfiguration::ColorBombBoosterPriceGold},
      {"ColorBombBoosterAmountAd", &GameConfiguration::ColorBombBoosterAmountAd},
      {"ColorBombBoosterPriceAd", &GameConfiguration::ColorBombBoosterPriceAd},
      {"RainbowBubbleBoosterAmountGold", &GameConfiguration::RainbowBubbleBoosterAmountGold},
      {"RainbowBubbleBoosterPriceGold", &GameConfiguration::RainbowBubbleBoosterPriceGold},
      {"RainbowBubbleBoosterAmountAd", &GameConfiguration::RainbowBubbleBoosterAmountAd},
      {"RainbowBubbleBoosterPriceAd", &GameConfiguration::RainbowBubbleBoosterPriceAd},
      {"HorizontalBombBoosterAmountGold", &GameConfiguration::HorizontalBombBoosterAmountGold},
      {"HorizontalBombBoosterPriceGold", &GameConfiguration::HorizontalBombBoosterPriceGold},
      {"HorizontalBombBoosterAmountAd", &GameConfiguration::HorizontalBombBoosterAmountAd},
      {"HorizontalBombBoosterPriceAd", &GameConfiguration::HorizontalBombBoosterPriceAd},
      {"TapAndBlastBoosterAmountGold", &GameConfiguration::TapAndBlastBoosterAmountGold},
      {"TapAndBlastBoosterPriceGold", &GameConfiguration::TapAndBlastBoosterPriceGold},
      {"TapAndBlastBoosterAmountAd", &GameConfiguration::TapAndBlastBoosterAmountAd},
      {"TapAndBlastBoosterPriceAd", &GameConfiguration::TapAndBlastBoosterPriceAd},
      {"BeamBoosterAmountGold", &GameConfiguration::BeamBoosterAmountGold},
      {"BeamBoosterPriceGold", &GameConfiguration::BeamBoosterPriceGold},
      {"BeamBoosterAmountAd", &GameConfiguration::BeamBoosterAmountAd},
      {"BeamBoosterPriceAd", &GameConfiguration::BeamBoosterPriceAd},
      {"HookBoosterAmountGold", &GameConfiguration::HookBoosterAmountGold},
      {"HookBoosterPriceGold", &GameConfiguration::HookBoosterPriceGold},
      {"HookBoosterAmountAd", &GameConfiguration::HookBoosterAmountAd},
      {"HookBoosterPriceAd", &GameConfiguration::HookBoosterPriceAd},
      {"ExtraBubblesBoosterAmountGold", &GameConfiguration::ExtraBubblesBoosterAmountGold},
      {"ExtraBubblesBoosterPriceGold", &GameConfiguration::ExtraBubblesBoosterPriceGold},
      {"ExtraBubblesBoosterAmountAd", &GameConfiguration::ExtraBubblesBoosterAmountAd},
      {"ExtraBubblesBoosterPriceAd", &GameConfiguration::ExtraBubblesBoosterPriceAd},
      {"SuperSwapBoosterAmountGold", &GameConfiguration::SuperSwapBoosterAmountGold},
      {"SuperSwapBoosterPriceGold", &GameConfiguration::SuperSwapBoosterPriceGold},
      {"SuperSwapBoosterAmountAd", &GameConfiguration::SuperSwapBoosterAmountAd},
      {"SuperSwapBoosterPriceAd", &GameConfiguration::SuperSwapBoosterPriceAd},
      {"ChargeFillBoosterAmountGold", &GameConfiguration::ChargeFillBoosterAmountGold},
      {"ChargeFillBoosterPriceGold", &GameConfiguration::ChargeFillBoosterPriceGold},
      {"ChargeFillBoosterAmountAd", &GameConfiguration::ChargeFillBoosterAmountAd},
      {"ChargeFillBoosterPriceAd", &GameConfiguration::ChargeFillBoosterPriceAd},
      {"NumExtraBubblesGold", &GameConfiguration::NumExtraBubblesGold},
      {"ExtraBubblesCostGold", &GameConfiguration::ExtraBubblesCostGold},
      {"NumExtraBubblesAd", &GameConfiguration::NumExtraBubblesAd},
      {"ExtraBubblesCostAd", &GameConfiguration::ExtraBubblesCostAd},
      {"tutorialShootLevel", &GameConfiguration::tutorialShootLevel},
      {"tutorialSwapBubble", &GameConfiguration::tutorialSwapBubble},
      {"tutorialChargedShoot", &GameConfiguration::tutorialChargedShoot},
      {"tutorialChargedFill", &GameConfiguration::tutorialChargedFill},
      {"tutorialBird", &GameConfiguration::tutorialBird},
      {"tutorialIGBColorBomb", &GameConfiguration::tutorialIGBColorBomb},
      {"tutorialIGBRainbowBubble", &GameConfiguration::tutorialIGBRainbowBubble},
      {"tutorialIGBHorizontalBomb", &GameConfiguration::tutorialIGBHorizontalBomb},
      {"tutorialIGBTapAndBlast", &GameConfiguration::tutorialIGBTapAndBlast},
      {"tutorialIGBBeam", &GameConfiguration::tutorialIGBBeam},
      {"tutorialIGBHook", &GameConfiguration::tutorialIGBHook},
      {"tutorialSBColorBomb", &GameConfiguration::tutorialSBColorBomb},
      {"tutorialSBDirectionalBlast", &GameConfiguration::tutorialSBDirectionalBlast},
      {"tutorialSBHorizontalBomb", &GameConfiguration::tutorialSBHorizontalBomb},
      {"tutorialSBTintBomb", &GameConfiguration::tutorialSBTintBomb},
      {"tutorialSBSmallBomb", &GameConfiguration::tutorialSBSmallBomb},
      {"tutorialSBFirecrackers", &GameConfiguration::tutorialSBFirecrackers},
      {"tutorialBlockerWeb", &GameConfiguration::tutorialBlockerWeb},
      {"tutorialBlockerFlying", &GameConfiguration::tutorialBlockerFlying},
      {"tutorialBlockerChameleon", &GameConfiguration::tutorialBlockerChameleon},
      {"tutorialBlockerStone", &GameConfiguration::tutorialBlockerStone},
      {"tutorialPGBExtraBubbles", &GameConfiguration::tutorialPGBExtraBubbles},
      {"tutorialPGBSuperSwap", &GameConfiguration::tutorialPGBSuperSwap},
      {"tutorialPGBChargeFill", &GameConfiguration::tutorialPGBChargeFill},
      {"tutorialTimer", &GameConfiguration::tutorialTimer},
  };
  return fields;
}

std::optional<GameConfiguration> GameConfiguration::FromJsonText(const std::string& text) {
  const std::optional<engine::Json> parsed = engine::json::parse(text);
  if (!parsed || !parsed->is_object()) {
    engine::log::error("GameConfiguration: not a JSON object");
    return std::nullopt;
  }
  const engine::Json& j = *parsed;
  GameConfiguration cfg;
  // Asset keys without a row in the table are ignored here. Each row names a different member and
  // cfg starts from the in-class defaults, so the value printed by the warnings is still the
  // default, for example 50 for ScoreDroppedBubble.
  for (const Field& f : IntFields()) {
    auto it = j.find(f.name);
    if (it == j.end()) {
      engine::log::warn("GameConfiguration: {} missing, using {}", f.name, cfg.*f.member);
      continue;
    }
    // The type test comes first, so get() runs only on an integer. Reading a long long lets the
    // limits be compared before narrowing: 2147483648 is one above the int maximum and is refused,
    // where a direct cast would store a different number. Negative values within the int range
    // pass.
    if (!it->is_number_integer() || it->get<long long>() < std::numeric_limits<int>::min() ||
        it->get<long long>() > std::numeric_limits<int>::max()) {
      engine::log::warn("GameConfiguration: {} is not a 32-bit integer, using {}", f.name, cfg.*f.member);
      continue;
    }
    cfg.*f.member = static_cast<int>(it->get<long long>());
  }
  // If IapItems is missing or is not an array, the list stays empty without a log line, unlike the
  // int fields above.
  if (auto it = j.find("IapItems"); it != j.end() && it->is_array()) {
    for (const auto& e : *it) {
      // The order of these tests matters: the object test guards the key lookups, and contains()
      // guards each indexing, because indexing a const JSON object by an absent key is not
      // allowed.
      if (!e.is_object() || !e.contains("productID") || !e["productID"].is_string() || !e.contains("rewardCoins") ||
          !e["rewardCoins"].is_number_integer()) {
        engine::log::warn("GameConfiguration: skipping a malformed IapItems entry");
        continue;
      }
      long long coins = e["rewardCoins"].get<long long>();
      // Zero coins are accepted and negative amounts are not. A refused entry is dropped alone;
      // the others keep their asset order, and a repeated productID is kept as a second entry.
      if (coins < 0 || coins > std::numeric_limits<int>::max()) {
        engine::log::warn("GameConfiguration: skipping an IapItems entry with rewardCoins out of range");
        continue;
      }
      cfg.IapItems.push_back({e["productID"].get<std::string>(), static_cast<int>(coins)});
    }
  }
  return cfg;
}

std::optional<GameConfiguration> GameConfiguration::Load(const std::string& path) {
  // Binary mode passes the bytes on without newline translation. An empty file opens normally, but
  // its text is not a JSON object, so it still ends in nullopt.
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    engine::log::error("GameConfiguration: cannot read {}", path);
    return std::nullopt;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  return FromJsonText(ss.str());
}

// The static local is initialised on the first call only, so later edits to the asset are not seen
// until the program restarts. A failed load is remembered too: the defaults, such as MaxLives 0,
// then stay for the whole run.
const GameConfiguration& GameConfiguration::Shipped() {
  static const GameConfiguration cfg = [] {
    auto loaded = Load(engine::assetPath("config/GameConfiguration.json"));
    return loaded ? *loaded : GameConfiguration{};
  }();
  return cfg;
}
