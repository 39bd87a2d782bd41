// The defaults of the level flow's interface slots, for a runtime where
// nothing outside board play has provided them.
#include <algorithm>

#include "board/screen/CoinPurse.h"
#include "board/screen/FriendsScores.h"
#include "board/screen/LevelFlowAnalytics.h"
#include "board/screen/LevelSource.h"
#include "board/screen/LevelStartHooks.h"
#include "board/screen/LifeBank.h"
#include "board/screen/ShippedLevels.h"
#include "board/screen/ShopAnalytics.h"
#include "board/screen/TutorialHooks.h"
#include "engine/core/Log.h"
#include "foundation/data/PPEconomyData.h"

namespace {

// Keeps no count: CanPlay stays true however many times RemoveLife has run, so a lost level never
// blocks the next attempt.
class AnyoneMayPlay final : public LifeBank {
 public:
  void RemoveLife() override { engine::log::info("Lives: no lives service; no life taken"); }
  bool CanPlay() const override { return true; }
};

// Holds no balance of its own. Both getters read PPEconomyData on every call, so a change made to
// the store elsewhere shows at the next read.
class StoredCoins final : public CoinPurse {
 public:
  int gold() const override { return PPEconomyData::getGoldCoinsAmount(); }
  int ad() const override { return PPEconomyData::getAdCoinsAmount(); }
  // The inner max turns a negative amount into 0, so a spend can't add coins; the outer one stops
  // the balance at 0. With 50 gold, spending 80 stores 0 and spending -20 stores 50 again. Nothing
  // reports a shortfall, so the caller has to compare with gold() beforehand.
  void SpendGoldCoins(int amount) override {
    PPEconomyData::setGoldCoinsAmount(std::max(gold() - std::max(amount, 0), 0));
  }
  void SpendAdCoins(int amount) override { PPEconomyData::setAdCoinsAmount(std::max(ad() - std::max(amount, 0), 0)); }
};

class LoggedAnalytics final : public LevelFlowAnalytics {
 public:
  void trackLevelStarted(int levelNumber) override { engine::log::info("Analytics: level {} started", levelNumber); }
  void trackLevelFailed() override { engine::log::info("Analytics: level failed"); }
  void trackLevelUp() override { engine::log::info("Analytics: level up"); }
};

// showTutorial opens nothing, so no closing ever follows it. A caller has to ask
// shouldShowTutorial first and carry on when it is false, not wait for a tutorial to end.
class NoTutorials final : public TutorialHooks {
 public:
  void InitializeInGame(int) override {}
  bool shouldShowTutorial() const override { return false; }
  void showTutorial(BaseScreen&) override {}
};

class LoggedShopAnalytics final : public ShopAnalytics {
 public:
  void trackFirstExpenditure(const std::string& item) override {
    engine::log::info("Analytics: Tracking event qe_first_expenditure ({})", item);
    // The state is stored even though the event is merely logged: it is what records that the
    // first expenditure has been reported.
    PPEconomyData::setFirstExpenditureTrackingState(static_cast<int>(EnFirstExpenditureTrackingStatus::Tracked));
  }
};

// Neither request raises a reply event, so whoever asks must be able to go on without an answer.
class NoFriends final : public FriendsScores {
 public:
  void getUserFriends() override { engine::log::info("Leaderboard: no social network; no friends asked for"); }
  void getHighScores(int, const nlohmann::json&) override {}
};

class NoStartHooks final : public LevelStartHooks {
 public:
  void InitializeStartGamePopup(int, StartGamePopup&) override {}
  void setupForPGBTutorial(PGBType, StartGamePopup&) override {}
  // An empty optional means there is no chest, which differs from a chest with 0 stars.
  std::optional<int> chapterStarsCount() override { return std::nullopt; }
};

}  // namespace

std::unique_ptr<LevelSource> LevelSource::makeDefault(engine::Runtime&) { return std::make_unique<ShippedLevels>(); }
// The runtime goes unused because these defaults keep no link to it; the caller owns the returned
// object.
std::unique_ptr<LifeBank> LifeBank::makeDefault(engine::Runtime&) { return std::make_unique<AnyoneMayPlay>(); }
std::unique_ptr<CoinPurse> CoinPurse::makeDefault(engine::Runtime&) { return std::make_unique<StoredCoins>(); }
std::unique_ptr<LevelFlowAnalytics> LevelFlowAnalytics::makeDefault(engine::Runtime&) {
  return std::make_unique<LoggedAnalytics>();
}
std::unique_ptr<TutorialHooks> TutorialHooks::makeDefault(engine::Runtime&) { return std::make_unique<NoTutorials>(); }
std::unique_ptr<ShopAnalytics> ShopAnalytics::makeDefault(engine::Runtime&) {
  return std::make_unique<LoggedShopAnalytics>();
}
std::unique_ptr<FriendsScores> FriendsScores::makeDefault(engine::Runtime&) { return std::make_unique<NoFriends>(); }
std::unique_ptr<LevelStartHooks> LevelStartHooks::makeDefault(engine::Runtime&) {
  return std::make_unique<NoStartHooks>();
}
