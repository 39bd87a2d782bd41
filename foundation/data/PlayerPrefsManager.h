#pragma once
// The stored-data manager: saves level results, coins, lives and boosters and
// asks for the save-record upload.
//
// The upload coalesces: the first request after a quiet period starts a 1 s
// wait (game time) on this manager; requests during the wait change nothing,
// since the uploader reads the whole record from the store when it goes. When
// the wait ends the pending handle is cleared and the runtime's ISaveUploader
// is asked to send. Pausing neither sends nor cancels a pending upload. Main thread only.
#include <string>

#include "engine/core/Routine.h"
#include "foundation/events/GameTypes.h"
#include "foundation/events/Singleton.h"

class PlayerPrefsManager : public Singleton<PlayerPrefsManager> {
 public:
  /// Upload delay, seconds.
  static constexpr float uploadDelaySeconds = 1.0f;

  /// Clears the star-animation flag, then stores the level's stars; uploads.
  void saveLevelStars(int level, int stars);
  void saveLevelScore(int level, int score);
  void updateGoldCoins(int n);
  void updateAdCoins(int n);
  /// Through PPLivesData::setLivesCount (skipped during unlimited lives); uploads either way.
  void updateLifeCount(int n);
  /// Stores the next-life text; no upload (it travels with the next one).
  void updateNextLifeTime(const std::string& text);
  /// Through PPBoosterData::setIGBCount (negative counts ignored); uploads.
  void updateIGBCount(IGBBubbleType type, int n);
  void updatePGBCount(PGBType type, int n);
  /// Asks for the upload (see the header comment).
  void saveData();
  /// True while an upload waits.
  bool uploadPending() const { return pendingUpload_.running(); }

  /// saveData() on the current manager; does nothing once the runtime shuts down.
  static void requestUpload();

 private:
  engine::Routine uploadAfterDelay();

  engine::RoutineHandle pendingUpload_;
};
