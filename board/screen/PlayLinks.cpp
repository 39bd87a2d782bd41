#include "board/screen/PlayLinks.h"

#include <algorithm>

#include "board/screen/ShippedLevels.h"
#include "engine/core/Log.h"
#include "foundation/data/PPEconomyData.h"

namespace {

class AnyoneMayPlay : public LifeBank {
 public:
  void RemoveLife() override { engine::log::info("Lives: no lives service; no life taken"); }
  bool CanPlay() const override { return true; }
};

// Keeps no balance of its own: each call reads the store, so changes made elsewhere show at once.
class StoredCoins : public CoinPurse {
 public:
  int gold() const override { return PPEconomyData::getGoldCoinsAmount(); }
  int ad() const override { return PPEconomyData::getAdCoinsAmount(); }
  void SpendGoldCoins(int amount) override {
    // The inner max turns a negative amount into 0, so spending cannot add coins; the outer one
    // stops at 0. Spending 80 from 50 leaves 0.
    PPEconomyData::setGoldCoinsAmount(std::max(gold() - std::max(amount, 0), 0));
  }
  void SpendAdCoins(int amount) override { PPEconomyData::setAdCoinsAmount(std::max(ad() - std::max(amount, 0), 0)); }
};

class LoggedAnalytics : public LevelFlowAnalytics {
 public:
  void trackLevelStarted(int levelNumber) override { engine::log::info("Analytics: level {} started", levelNumber); }
  void trackLevelFailed() override { engine::log::info("Analytics: level failed"); }
  void trackLevelUp() override { engine::log::info("Analytics: level up"); }
};

class NoTutorials : public TutorialHooks {
 public:
  void InitializeInGame(int) override {}
  bool shouldShowTutorial() const override { return false; }
  void showTutorial(BaseScreen&) override {}
};

}  // namespace

PlayLinks::PlayLinks()
    : defaultLevels_(std::make_unique<ShippedLevels>()),
      defaultLives_(std::make_unique<AnyoneMayPlay>()),
      defaultCoins_(std::make_unique<StoredCoins>()),
      defaultAnalytics_(std::make_unique<LoggedAnalytics>()),
      defaultTutorials_(std::make_unique<NoTutorials>()) {}

PlayLinks::~PlayLinks() = default;
