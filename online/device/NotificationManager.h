#pragma once
// NotificationManager: the local notifications that bring the player back
// while the game is in the background. Scheduled when the application pauses
// and when the player quits (the screens reach it through the
// INotificationScheduler slot); all cancelled when it resumes and at Initialize.
//
// SendNotifications, with now from the runtime's clock:
//   lives      below MaxLives with a next-life time t stored: one "LifeStatID"
//              notification when the last missing life is back, that is after
//              (t - now) + k * TimeToNextLife, k = MaxLives - lives - 1 clamped
//              to 0..MaxLives, or at once when t is not after now;
//   daily      a stored next claim c after now: one "DailyBonusID" notification
//              at c; otherwise three "DefaultID" reminders after 1, 3 and 7
//              days with the reminder texts 0, 1 and 2;
//   piggy      once the piggy-bank-full popup has been shown: one
//              "PiggyTimerID" notification 12 h before the bank's 48 h window
//              ends. A moment already past schedules nothing, so pausing in
//              the last 12 h does not notify at once each time.
// Texts of the other lists are picked uniformly at random. Main thread only.
#include <array>
#include <chrono>
#include <cstdint>
#include <optional>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "foundation/events/GameConfiguration.h"
#include "foundation/events/Singleton.h"
#include "foundation/ui/NotificationScheduler.h"
#include "online/device/LocalNotifications.h"

class NotificationManager : public Singleton<NotificationManager>, public INotificationScheduler {
 public:
  static constexpr const char* kTitle = "Quillmoor";
  static constexpr const char* kSmallIcon = "small_icon";
  static constexpr const char* kLargeIcon = "large_icon";
  static constexpr int kBigTextStyle = 2;
  static constexpr const char* kChannelDescription = "Generic notifications";
  static constexpr int kImportanceHigh = 4;
  /// Piggy reminder: this long before the bank's window ends.
  static constexpr std::int64_t kPiggyReminderLeadSeconds = 43200;

  /// Channel ids and names, in registration order.
  static constexpr std::array<std::pair<const char*, const char*>, 4> kChannels{{
      {"DefaultID", "Login Reminder"},
      {"LifeStatID", "Life Refill Reminder"},
      {"DailyBonusID", "Daily Bonus Reminder"},
      {"PiggyTimerID", "Piggy Timer Reminder"},
  }};

  static constexpr std::array<const char*, 3> notifications{"Heyy, I've missed you. - Chef Pimala",
                                                            "Hey Chef! looks like a wonderful day to get bubbling.",
                                                            "Help me please... pretty please. - Chef Pimala"};
  static constexpr std::array<const char*, 2> lifeRefillNotifications{
      "Those little hearts are beating again. Let's shoot for the bubbles.", "Oh look, we're ready for the cook!"};
  static constexpr std::array<const char*, 2> dailyRewardNotifications{"Free treats! Login now and claim them.",
                                                                       "Cook'ing time, come grab some freebies. ;)"};
  static constexpr std::array<const char*, 2> piggy_notification{
      "Don't you want your piggy bank coins?", "All these coins in the piggy bank will go to waste, HURRY!!!"};

  /// MaxLives and TimeToNextLife come from here (none before the first Initialize).
  GameConfiguration GameConfig;

  /// Cancels everything, keeps `gameConfig`, registers the four channels.
  void Initialize(const GameConfiguration& gameConfig);
  /// Cancels every displayed and scheduled notification.
  void CancelNotification();
  /// Schedules from the stored state (see the header comment).
  void SendNotifications();
  /// The three reminders after 1, 3 and 7 days.
  void DefaultNotification();
  void LifeRefillNotification(std::chrono::seconds delay);
  void DailyBonusNotification(std::int64_t seconds);
  void PiggyTimerNotification(std::int64_t seconds);

  void ScheduleNotifications() override { SendNotifications(); }

  /// The delay of the lives notification; none when lives are full.
  static std::optional<std::chrono::seconds> lifeRefillDelay(int lives, int maxLives, int timeToNextLifeSeconds,
                                                             engine::SystemTime nextLife, engine::SystemTime now);

  /// Picks texts with `rng` instead of the runtime's generator (tests).
  void useRandom(engine::Random& rng) { rng_ = &rng; }

 protected:
  void awake() override;
  void onApplicationPause(bool paused) override;
  void onManagerDestroy() override;

 private:
  void schedule(const std::string& channelId, const std::string& text, std::chrono::seconds delay);
  template <std::size_t N>
  const char* pick(const std::array<const char*, N>& texts);

  engine::Random* rng_ = nullptr;
};
