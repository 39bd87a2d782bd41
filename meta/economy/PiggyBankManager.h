#pragma once
// PiggyBankManager: the piggy bank's button on the level map, and the bank's
// fixed values under the names the rest of the game reads.
//
// First frame: listens to the bank's coin changes and to PiggyFull; unlocks
// the bank (stored, PiggyUnlocked raised once) when the stored next level is
// above 11; opens the popup when the full bank was not shown yet (and stores
// that it was); shows the bank when unlocked, else hides its object.
// setPiggyBankData (on every coin change): "NN / 70" on the normal
// background, or "FULL" on the full one with the full decoration and the
// 48-hour countdown, refreshed once a second (one timer, whatever the number
// of changes); the first tick that finds the window over stops the countdown
// and opens the popup in last-call mode. The countdown runs only while the
// button exists (the map is shown). Popups open on the screen object named
// "LevelScreen"; without one nothing opens. Main thread only.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Runtime.h"
#include "engine/render/Texture.h"
#include "foundation/data/PiggyBankLimits.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

class PiggyBankManager : public engine::Component {
 public:
  static constexpr std::int64_t resetTime = PiggyBankLimits::resetTime;
  static constexpr int PiggyCoinLimitMin = PiggyBankLimits::PiggyCoinLimitMin;
  static constexpr int PiggyCoinLimitMax = PiggyBankLimits::PiggyCoinLimitMax;
  static constexpr const char* productID = PiggyBankLimits::productID;
  static constexpr const char* kPopupPath = "Popups/PiggyBankPopup";
  static constexpr const char* kScreenObject = "LevelScreen";
  /// The bank unlocks once the next level is above this one.
  static constexpr int kLockedUpToNextLevel = 11;

  /// Raised once, when the bank unlocks (per runtime:
  /// `runtime().signal<PiggyBankManager::PiggyUnlocked>()`).
  struct PiggyUnlocked : engine::Event<> {};

  /// The full decoration, with the countdown.
  engine::Ref<engine::GameObject> GOPiggyBankFull;
  engine::Ref<engine::ui::Text> piggyBankCoins;
  engine::Ref<engine::ui::Text> piggyBankTimer;
  engine::Ref<engine::ui::Image> piggyBankCoinsBG;
  engine::SpritePtr piggyBankCoinsNormal;
  engine::SpritePtr piggyBankCoinsFull;
  bool isResetTimerRunnig = false;

  /// The map button: opens the popup.
  void btnPiggyBankPressed();
  /// The bank has just become full: opens the popup and stores that it was shown.
  void ShowPiggyBank();
  void OnPiggyCoinsChanged() { setPiggyBankData(); }
  void setPiggyBankData();
  /// The countdown's tick.
  void resetTimerUpdate();
  void setResetTimerText(std::int64_t seconds);
  /// Opens the popup in last-call mode.
  void piggyBankLastCall();

 protected:
  void start() override;

 private:
  void openPopup(bool lastCall);
  void stopTimer();

  engine::RoutineHandle timer_;
};
