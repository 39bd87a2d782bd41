/*
 * Converts between the player's stored data and one ordered JSON record. Going out, getSavedData
 * reads the accessors and builds the record. Coming in, a reply passes through parseReply, which
 * gives a checked struct or nothing, and writeRecord then spreads that struct over the accessors
 * inside applyInOneTransaction, which raises the update event after a successful commit.
 * replaceSavedData runs the wipe, the first-launch values and the record in that order within one
 * such transaction. A level's index in the array is its number minus one, and both directions
 * depend on that.
 */
#include "foundation/data/PPSaveData.h"

#include <algorithm>
#include <functional>

#include "engine/core/Log.h"
#include "engine/core/LogText.h"
#include "engine/core/Runtime.h"
#include "engine/store/Store.h"
#include "foundation/data/DateEncoding.h"
#include "foundation/data/PPBoosterData.h"
#include "foundation/data/PPConstants.h"
#include "foundation/data/PPEconomyData.h"
#include "foundation/data/PPLevelData.h"
#include "foundation/data/PPLivesData.h"
#include "foundation/data/PPRewardData.h"
#include "foundation/data/RecipeCatalogue.h"
#include "foundation/data/SoundSwitches.h"
#include "foundation/events/OnlineEvents.h"

namespace {

constexpr std::string_view kSoundEnabled = "sound_enabled";
constexpr std::string_view kMusicEnabled = "music_enabled";

// Counts below zero from a server are stored as 0, with one line naming them.
SDIUpdatedSaveData withoutNegativeCounts(SDIUpdatedSaveData d) {
  std::string refused;
  // The text is added before the count is zeroed, so the log shows what arrived: goldCoins -5 and
  // lives.count -1 give "goldCoins -5, lives.count -1". The names follow the record's members, not
  // the struct's fields.
  const auto clamp = [&](int& count, std::string_view name) {
    if (count >= 0) return;
    if (!refused.empty()) refused += ", ";
    refused += std::string(name) + " " + std::to_string(count);
    count = 0;
  };
  clamp(d.goldCoins, "goldCoins");
  clamp(d.adCoins, "adCoins");
  clamp(d.piggyCoins, "numPiggyCoins");
  clamp(d.lives.count, "lives.count");
  auto& igb = d.inGameBoosters;
  clamp(igb.colorBomb, "powerUps.colorBomb");
  clamp(igb.rainbowBubble, "powerUps.rainbowBubble");
  clamp(igb.horizontalBomb, "powerUps.horizontalBomb");
  clamp(igb.tapAndBlast, "powerUps.TapAndBlast");
  clamp(igb.beam, "powerUps.beam");
  clamp(igb.hook, "powerUps.hook");
  auto& pgb = d.preGameBoosters;
  clamp(pgb.chargefill, "powerUps.chargeFill");
  clamp(pgb.extrabubbles, "powerUps.extraBubbles");
  clamp(pgb.superswap, "powerUps.superSwap");
  if (!refused.empty()) engine::log::warn("Save record: counts below zero stored as 0: {}", refused);
  return d;
}

engine::OrderedJson stringArray(const std::vector<std::string>& v) {
  auto a = engine::OrderedJson::array();
  for (auto& s : v) a.push_back(s);
  return a;
}

}  // namespace

engine::OrderedJson PPSaveData::getSavedData() {
  using J = engine::OrderedJson;
  J r = J::object();
  r["goldCoins"] = PPEconomyData::getGoldCoinsAmount();
  r["adCoins"] = PPEconomyData::getAdCoinsAmount();
  r["numPiggyCoins"] = PPEconomyData::getPiggyCoinsAmount();

  J levels = J::array();
  // Widening to long long before the subtraction keeps an extreme stored level from overflowing.
  if (static_cast<long long>(PPLevelData::getNextLevel()) - 1 > static_cast<long long>(SDIUpdatedSaveData::maxLevels))
    engine::log::warn("Save record: next level {} is beyond the {} levels a record carries",
                      PPLevelData::getNextLevel(), SDIUpdatedSaveData::maxLevels);
  // The next level itself is not finished, so it is left out: next level 4 gives last 3 and three
  // entries, and next level 1 gives 0 and an empty array. Next level 10002 is cut from 10001 to
  // 10000 entries, the most that applySavedData accepts.
  const long long last = std::min<long long>(static_cast<long long>(PPLevelData::getNextLevel()) - 1,
                                             static_cast<long long>(SDIUpdatedSaveData::maxLevels));
  for (int level = 1; level <= last; ++level) {
    J l = J::object();
    l["stars"] = PPLevelData::getLevelStars(level);
    l["score"] = PPLevelData::getLevelScore(level);
    l["goldenPin"] = PPLevelData::getGoldenPinStatusForLevel(level);
    levels.push_back(std::move(l));
  }
  r["levels"] = std::move(levels);

  J p = J::object();
  p["colorBomb"] = PPBoosterData::getIGBCount(IGBBubbleType::ColorBomb);
  p["rainbowBubble"] = PPBoosterData::getIGBCount(IGBBubbleType::RainbowBubble);
  p["horizontalBomb"] = PPBoosterData::getIGBCount(IGBBubbleType::HorizontalBomb);
  p["TapAndBlast"] = PPBoosterData::getIGBCount(IGBBubbleType::TapAndBlast);
  p["beam"] = PPBoosterData::getIGBCount(IGBBubbleType::Beam);
  p["hook"] = PPBoosterData::getIGBCount(IGBBubbleType::Hook);
  p["superSwap"] = PPBoosterData::getPGBCount(PGBType::SuperSwap);
  p["extraBubbles"] = PPBoosterData::getPGBCount(PGBType::ExtraBubbles);
  p["chargeFill"] = PPBoosterData::getPGBCount(PGBType::ChargeFill);
  r["powerUps"] = std::move(p);

  J lives = J::object();
  lives["count"] = PPLivesData::getLivesCount();
  lives["timeToNextLife"] = PPLivesData::getNextLifeTime();
  r["lives"] = std::move(lives);

  auto& recipes = engine::Runtime::current().use<RecipeCatalogue>();
  r["recipeUnlocked"] = stringArray(recipes.GetUnlockedRecipeNames());
  r["chapterReward"] = J(PPRewardData::GetUnlockedChapterRewards());
  r["collectionReward"] = stringArray(recipes.GetCollectionRewardClaimed());
  return r;
}

namespace {
template <class J>
std::optional<SDIUpdatedSaveData> parseReply(const J& reply) {
  const J* data = engine::json::member(reply, "data");
  if (!data) {
    engine::log::warn("Save record not applied: the reply has no \"data\" member");
    return std::nullopt;
  }
  std::string error;
  auto parsed = SDIUpdatedSaveData::parse(*data, &error);
  if (!parsed) engine::log::warn("Save record not applied: {}", error);
  return parsed;
}
}  // namespace

std::optional<SDIUpdatedSaveData> PPSaveData::parseSavedData(const engine::Json& reply) { return parseReply(reply); }

std::optional<SDIUpdatedSaveData> PPSaveData::parseSavedData(const engine::OrderedJson& reply) {
  return parseReply(reply);
}

// Opens no transaction of its own, so callers must run it through applyInOneTransaction; otherwise
// a failure midway could leave half a record.
void PPSaveData::writeRecord(const SDIUpdatedSaveData& record) {
  const SDIUpdatedSaveData d = withoutNegativeCounts(record);
  PPEconomyData::setGoldCoinsAmount(d.goldCoins);
  PPEconomyData::setAdCoinsAmount(d.adCoins);

  // Three entries mean levels 1 to 3 are done and 4 is next; an empty list gives 1. The cast
  // cannot overflow, as both callers hold the count to maxLevels.
  const int next = static_cast<int>(d.levels.size()) + 1;  // parse bounds the count
  PPLevelData::setNextLevel(next);
  PPLevelData::setLastPlayedLevel(next);
  for (std::size_t i = 0; i < d.levels.size(); ++i) {
    const int level = static_cast<int>(i) + 1;
    PPLevelData::setLevelStars(level, d.levels[i].stars);
    PPLevelData::setLevelScore(level, d.levels[i].score);
    // A false flag makes no call, so when a record is written over existing data a golden pin
    // already stored stays.
    if (d.levels[i].goldenPin) PPLevelData::setGoldenPinStatusForLevel(level);
  }

  const auto& igb = d.inGameBoosters;
  PPBoosterData::setIGBCount(IGBBubbleType::ColorBomb, igb.colorBomb);
  PPBoosterData::setIGBCount(IGBBubbleType::RainbowBubble, igb.rainbowBubble);
  PPBoosterData::setIGBCount(IGBBubbleType::HorizontalBomb, igb.horizontalBomb);
  PPBoosterData::setIGBCount(IGBBubbleType::TapAndBlast, igb.tapAndBlast);
  PPBoosterData::setIGBCount(IGBBubbleType::Beam, igb.beam);
  PPBoosterData::setIGBCount(IGBBubbleType::Hook, igb.hook);
  PPBoosterData::setPGBCount(PGBType::ChargeFill, d.preGameBoosters.chargefill);
  PPBoosterData::setPGBCount(PGBType::ExtraBubbles, d.preGameBoosters.extrabubbles);
  PPBoosterData::setPGBCount(PGBType::SuperSwap, d.preGameBoosters.superswap);

  PPLivesData::setLivesCount(d.lives.count);
  // Decoding serves only as a check here: the text is stored as it came, not rebuilt from the
  // decoded value. Text that fails is replaced, so later readers do not meet it.
  if (DateEncoding::decodeNextLifeTime(d.lives.timeToNextLife)) {
    PPLivesData::setNextLifeTime(d.lives.timeToNextLife);
  } else {
    engine::log::warn("Save record: next-life time \"{}\" is not a date; a life is due now",
                      engine::log::escaped(d.lives.timeToNextLife, 80));
    PPLivesData::setNextLifeTime(std::string(DateEncoding::kAbsentNextLifeTime));
  }

  PPLevelData::setUnlockedNextLevel(false);

  auto& recipes = engine::Runtime::current().use<RecipeCatalogue>();
  recipes.UpdateRecipeUnlocks(d.recipeNames);
  PPRewardData::UpdateUnlockedChapterRewards(d.chapterRewards);
  PPEconomyData::setPiggyCoinsAmountPP(d.piggyCoins);
  recipes.UpdateCollectionRewardClaimed(d.collectionReward);
}

namespace {
// Runs `write` in one store transaction (all of it or nothing), then announces
// the new data. A unit that does not reach the disk is taken back, so what the
// game shows never differs from what it could save.
bool applyInOneTransaction(const std::function<void()>& write) {
  try {
    engine::Store::Transaction tx(engine::prefs());
    write();
    if (!tx.commit()) {
      // A failed commit alone would leave the new values in the store to be written later, which
      // the first-launch code accepts. Here they must be withdrawn, since the caller is told that
      // nothing was applied.
      tx.rollback();
      engine::log::error("Save record not applied: the store could not save it (the store is unchanged)");
      return false;
    }
  } catch (const std::exception& e) {
    engine::log::error("Save record not applied: {} (the store is unchanged)", e.what());
    return false;
  }
  // Raised outside the try block, when the transaction object is already gone: handlers see the
  // committed values, and an exception from one is not logged as a failed save.
  OnlineEvents::ESaveDataUpdated(engine::Json());
  engine::log::info("Updated saved data");
  return true;
}
}  // namespace

bool PPSaveData::applySavedData(const SDIUpdatedSaveData& d) {
  // Parsed replies already meet this limit, but a caller can pass a struct it filled itself.
  // Checking before the transaction opens means nothing has to be undone.
  if (d.levels.size() > SDIUpdatedSaveData::maxLevels) {
    engine::log::warn("Save record not applied: {} level entries (at most {})", d.levels.size(),
                      SDIUpdatedSaveData::maxLevels);
    return false;
  }
  return applyInOneTransaction([&] { writeRecord(d); });
}

bool PPSaveData::updateSavedData(const engine::Json& reply) {
  auto parsed = parseSavedData(reply);
  // Without a parsed record the right side is not evaluated, so the store is not touched.
  return parsed && applySavedData(*parsed);
}

bool PPSaveData::updateSavedData(const engine::OrderedJson& reply) {
  auto parsed = parseSavedData(reply);
  return parsed && applySavedData(*parsed);
}

bool PPSaveData::replaceSavedData(const engine::Json& reply, const GameConfiguration& gameConfig) {
  auto parsed = parseSavedData(reply);
  // Leaving before the transaction starts keeps a bad reply from ever reaching deleteAll.
  if (!parsed) return false;
  return applyInOneTransaction([&] {
    engine::prefs().deleteAll();
    // Must come after the wipe and before the record. The starting coins set here are then
    // overwritten: with 100 initial gold and 250 in the record, 250 remains. The sound flags and
    // the initialisation flag stay, because writeRecord does not set them. The result is ignored,
    // as the outer commit decides the answer.
    initializeSaveData(gameConfig);
    writeRecord(*parsed);
  });
}

bool PPSaveData::initializeSaveData(const GameConfiguration& gameConfig) {
  engine::Store::Transaction tx(engine::prefs());
  engine::prefs().setInt(kSoundEnabled, 1);
  engine::prefs().setInt(kMusicEnabled, 1);
  auto& sound = engine::Runtime::current().use<SoundSwitches>();
  sound.SetSoundEnabled(true);
  sound.SetMusicEnabled(true);
  PPEconomyData::setGoldCoinsAmount(gameConfig.InitialGoldCoins);
  PPEconomyData::setAdCoinsAmount(gameConfig.InitialAdCoins);
  // Part of the same transaction as the starting values, so the flag that isSaveDataInitialized
  // tests is committed together with them.
  engine::prefs().setInt(PPConstants::saveDataInitializationStatus, 1);
  return tx.commit();
}

bool PPSaveData::resetSavedData(const GameConfiguration& gameConfig) {
  engine::Store::Transaction tx(engine::prefs());
  engine::prefs().deleteAll();
  // deleteAll also removes the initialisation flag, so this has to follow it or the store would
  // count as never set up.
  initializeSaveData(gameConfig);
  return tx.commit();
}

bool PPSaveData::isSaveDataInitialized() {
  // A missing key reads as 0, so a new or wiped store answers false.
  return engine::prefs().getInt(PPConstants::saveDataInitializationStatus) != 0;
}
