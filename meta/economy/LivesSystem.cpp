#include "meta/economy/LivesSystem.h"

#include <algorithm>

#include "engine/store/Store.h"
#include "foundation/data/PPConstants.h"
#include "foundation/data/PPLivesData.h"
#include "foundation/data/PlayerPrefsManager.h"

void LivesSystem::StoreEarned(int n) {
  if (PPLivesData::isUnlimitedLifeActive()) {
    engine::prefs().setInt(PPConstants::numLives, n);
    PlayerPrefsManager::requestUpload();
  } else if (auto* m = PlayerPrefsManager::Instance()) {
    m->updateLifeCount(n);
  } else {
    PPLivesData::setLivesCount(n);  // quitting: the manager is gone, the life still counts
  }
}

void LivesSystem::AddLife(const GameConfiguration& config) {
  // A count above the cap (a gift, an applied save) is kept, never cut back.
  const int lives = PPLivesData::getLivesCount();
  StoreEarned(std::max(lives, std::min(lives + 1, config.MaxLives)));
}

void LivesSystem::RemoveLife(const GameConfiguration&) {
  if (PPLivesData::isUnlimitedLifeActive()) return;
  const int n = std::max(PPLivesData::getLivesCount() - 1, 0);
  if (auto* m = PlayerPrefsManager::Instance())
    m->updateLifeCount(n);
  else
    PPLivesData::setLivesCount(n);
}

void LivesSystem::Refill(const GameConfiguration& config) { StoreEarned(config.MaxLives); }

bool LivesSystem::CanPlay() { return PPLivesData::hasLifeToPlay(); }
