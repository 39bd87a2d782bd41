/*
 * Schedules reminders from stored game state when the game goes to the background and cancels them
 * when it comes back. SendNotifications reads the lives, daily-bonus and piggy-bank state in turn,
 * works out the delays and passes them through a small method per kind to schedule, which builds
 * the notification and sends it. The lives branch reads GameConfig, so Initialize has to run
 * before the first pause for its limits to apply.
 */
#include "online/device/NotificationManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/LogText.h"
#include "engine/store/Store.h"
#include "foundation/data/DateEncoding.h"
#include "foundation/data/PPConstants.h"
#include "foundation/data/PPEconomyData.h"
#include "foundation/data/PPLivesData.h"
#include "foundation/data/PiggyBankLimits.h"
#include "online/device/LocalNotifications.h"

namespace {
constexpr std::int64_t kDaySeconds = 24 * 60 * 60;
constexpr std::string_view kNextDailyBonusClaim = "nextDailyBonusClaim";

// The stored next claim in Unix seconds, clamped to the stored range: 0 when
// absent, empty or unreadable.
std::int64_t nextDailyBonusClaim() {
  // The value may be held as an int or as text, so the raw entry is read and both forms are
  // handled. A result of 0 lies before the current time, which makes SendNotifications fall back
  // to the default reminders.
  auto raw = engine::prefs().raw(kNextDailyBonusClaim);
  if (!raw) return 0;
  if (const int* i = std::get_if<int>(&*raw)) return DateEncoding::clampStoredUnixSeconds(*i);
  if (const std::string* s = std::get_if<std::string>(&*raw)) {
    if (s->empty()) return 0;
    if (auto v = DateEncoding::parseUnixSeconds(*s)) return *v;
    engine::log::warn("Notifications: stored next daily-bonus claim '{}' is not a number; taken as 0",
                      engine::log::escaped(*s, 80));
  }
  return 0;
}
}  // namespace

void NotificationManager::awake() { runtime().provide<INotificationScheduler>(*this); }

void NotificationManager::onManagerDestroy() { runtime().withdraw<INotificationScheduler>(*this); }

void NotificationManager::onApplicationPause(bool paused) {
  if (paused)
    SendNotifications();
  else
    CancelNotification();
}

void NotificationManager::Initialize(const GameConfiguration& gameConfig) {
  CancelNotification();
  GameConfig = gameConfig;
  ILocalNotifications& n = runtime().use<ILocalNotifications>();
  for (const auto& [id, channelName] : kChannels)
    n.registerChannel({id, channelName, kChannelDescription, kImportanceHigh});
}

void NotificationManager::CancelNotification() {
  ILocalNotifications& n = runtime().use<ILocalNotifications>();
  n.cancelAllDisplayed();
  n.cancelAllScheduled();
}

std::optional<std::chrono::seconds> NotificationManager::lifeRefillDelay(int lives, int maxLives,
                                                                         int timeToNextLifeSeconds,
                                                                         engine::SystemTime nextLife,
                                                                         engine::SystemTime now) {
  if (lives >= maxLives) return std::nullopt;
  if (nextLife <= now) return std::chrono::seconds{0};
  // Lives still missing after the next one; the upper clamp matters when the stored count is
  // negative. With 2 of 5 lives, 1800 s per life and the next in 600 s, k is 2 and the delay is
  // 600 + 2 * 1800 = 4200 s.
  const int k = std::clamp(maxLives - lives - 1, 0, maxLives);
  const auto untilNext = std::chrono::duration_cast<std::chrono::seconds>(nextLife - now);
  // k is widened before multiplying so that the product cannot overflow int.
  return untilNext + std::chrono::seconds{static_cast<std::int64_t>(k) * timeToNextLifeSeconds};
}

void NotificationManager::SendNotifications() {
  const engine::SystemTime now = runtime().clock().utcNow();

  if (engine::prefs().hasKey(PPConstants::nextLifeTime)) {
    const std::string text = PPLivesData::getNextLifeTime();
    if (auto nextLife = DateEncoding::decodeNextLifeTime(text)) {
      if (auto delay = lifeRefillDelay(PPLivesData::getLivesCount(), GameConfig.MaxLives, GameConfig.TimeToNextLife,
                                       DateEncoding::clampStoredInstant(*nextLife), now))
        LifeRefillNotification(*delay);
    } else {
      engine::log::warn("Notifications: stored next-life time '{}' is not readable; no lives notification",
                        engine::log::escaped(text, 80));
    }
  }

  const std::int64_t s = runtime().clock().unixSeconds();
  const std::int64_t c = nextDailyBonusClaim();
  // Strictly before, so a claim due this very second gets the default reminders instead of a zero
  // delay.
  if (s < c)
    DailyBonusNotification(c - s);
  else
    DefaultNotification();

  if (PPEconomyData::getPiggyFullPopupShown()) {
    // Time left of the window, less the lead. Started 30 h ago, a 48 h window leaves 48 - 30 - 12
    // = 6 h; started 40 h ago it gives -4 h and nothing is scheduled.
    const std::int64_t seconds =
        PiggyBankLimits::resetTime + PPEconomyData::getPiggyStartTime() - s - kPiggyReminderLeadSeconds;
    if (seconds >= 0)
      PiggyTimerNotification(seconds);
    else
      engine::log::debug("Notifications: the piggy-bank reminder time has passed; none scheduled");
  }
}

void NotificationManager::DefaultNotification() {
  constexpr std::int64_t days[] = {1, 3, 7};
  // One index walks both lists, so a new text needs a day of its own in days.
  for (std::size_t i = 0; i < notifications.size(); ++i)
    schedule("DefaultID", notifications[i], std::chrono::seconds{days[i] * kDaySeconds});
}

void NotificationManager::LifeRefillNotification(std::chrono::seconds delay) {
  schedule("LifeStatID", pick(lifeRefillNotifications), delay);
}

void NotificationManager::DailyBonusNotification(std::int64_t seconds) {
  schedule("DailyBonusID", pick(dailyRewardNotifications), std::chrono::seconds{seconds});
}

void NotificationManager::PiggyTimerNotification(std::int64_t seconds) {
  schedule("PiggyTimerID", pick(piggy_notification), std::chrono::seconds{seconds});
}

void NotificationManager::schedule(const std::string& channelId, const std::string& text, std::chrono::seconds delay) {
  LocalNotification n;
  n.title = kTitle;
  n.text = text;
  n.smallIcon = kSmallIcon;
  n.largeIcon = kLargeIcon;
  n.style = kBigTextStyle;
  n.fireTime = runtime().clock().utcNow() + delay;
  runtime().use<ILocalNotifications>().send(n, channelId);
}

template <std::size_t N>
const char* NotificationManager::pick(const std::array<const char*, N>& texts) {
  // The generator set by useRandom wins; otherwise the engine's shared one is used.
  engine::Random& rng = rng_ ? *rng_ : engine::random();
  return texts[static_cast<std::size_t>(rng.next(static_cast<int>(N)))];
}
