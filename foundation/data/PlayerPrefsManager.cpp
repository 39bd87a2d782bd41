/*
 * Writes each change to the store at once through the matching accessor, and nearly every setter
 * then calls saveData to have the record uploaded later. The pending routine handle is the shared
 * state: while it runs, further requests fold into the upload already waiting.
 */
#include "foundation/data/PlayerPrefsManager.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "foundation/data/PPBoosterData.h"
#include "foundation/data/PPEconomyData.h"
#include "foundation/data/PPLevelData.h"
#include "foundation/data/PPLivesData.h"
#include "foundation/data/SaveUploader.h"

void PlayerPrefsManager::saveLevelStars(int level, int stars) {
  engine::log::debug("Saving stars");
  PPLevelData::setLastLevelStarAnimationCompleted(false);
  PPLevelData::setLevelStars(level, stars);
  saveData();
}

void PlayerPrefsManager::saveLevelScore(int level, int score) {
  engine::log::debug("Saving scores");
  PPLevelData::setLevelScore(level, score);
  saveData();
}

void PlayerPrefsManager::updateGoldCoins(int n) {
  engine::log::debug("Saving coins");
  PPEconomyData::setGoldCoinsAmount(n);
  saveData();
}

void PlayerPrefsManager::updateAdCoins(int n) {
  engine::log::debug("Saving coins");
  PPEconomyData::setAdCoinsAmount(n);
  saveData();
}

void PlayerPrefsManager::updateLifeCount(int n) {
  PPLivesData::setLivesCount(n);
  saveData();
}

void PlayerPrefsManager::updateNextLifeTime(const std::string& text) { PPLivesData::setNextLifeTime(text); }

void PlayerPrefsManager::updateIGBCount(IGBBubbleType type, int n) {
  PPBoosterData::setIGBCount(type, n);
  saveData();
}

void PlayerPrefsManager::updatePGBCount(PGBType type, int n) {
  engine::log::debug("Saving PGB");
  PPBoosterData::setPGBCount(type, n);
  saveData();
}

void PlayerPrefsManager::saveData() {
  if (pendingUpload_.running()) return;  // the pending upload reads the store when it goes
  // Changes at 0, 0.4 and 0.9 seconds give one upload at about 1 second, carrying all three.
  pendingUpload_ = startRoutine(uploadAfterDelay());
}

void PlayerPrefsManager::requestUpload() {
  if (auto* m = Instance()) m->saveData();
}

engine::Routine PlayerPrefsManager::uploadAfterDelay() {
  co_await engine::WaitSeconds{uploadDelaySeconds};
  // Cleared before the uploader is called, so a change made during that call can start a new wait
  // instead of being taken as covered by this upload.
  pendingUpload_.reset();
  runtime().use<ISaveUploader>().saveDataOnServer();
}
