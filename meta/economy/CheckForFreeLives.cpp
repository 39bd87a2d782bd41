/*
 * Counts down to a wall-clock instant, due_, which is also stored so that a later run can pick it
 * up. CheckLives turns the stored count and instant into current lives, then starts a countdown or
 * reports that none is needed; update() calls it again once the instant has passed. AddLife,
 * RemoveLife and RefillLives change the stored count through LivesSystem first and adjust the
 * countdown afterwards, because the signals send the count they read back from storage.
 */
#include "meta/economy/CheckForFreeLives.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/store/Store.h"
#include "foundation/data/DateEncoding.h"
#include "foundation/data/PPConstants.h"
#include "foundation/data/PPLivesData.h"
#include "foundation/data/PlayerPrefsManager.h"
#include "meta/economy/CoinsSystem.h"
#include "meta/economy/CurrencyBar.h"
#include "meta/economy/LivesNotifications.h"
#include "meta/economy/LivesRecount.h"
#include "meta/economy/LivesSystem.h"

CheckForFreeLives* findLivesService(engine::Runtime& rt) { return rt.findFirst<CheckForFreeLives>(); }

bool CheckForFreeLives::CanPlay() { return LivesSystem::CanPlay(); }

CoinsSystem& CheckForFreeLives::coins() { return coinsSystem ? *coinsSystem : CoinsSystem::current(); }

void CheckForFreeLives::awake() {
  // Only an absent key gives full lives; a stored 0 stays 0. This must precede CheckLives, which
  // reads the count.
  if (!engine::prefs().hasKey(PPConstants::numLives)) PPLivesData::setLivesCount(GameConfig->MaxLives);
  CheckLives();
  runtime().use<ILivesNotifications>().Initialize(*GameConfig);
}

void CheckForFreeLives::CheckLives() {
  // Cleared first, so the path without a countdown leaves it stopped; startCountdown sets it
  // again.
  running_ = false;
  const int lives = PPLivesData::getLivesCount();
  std::optional<std::chrono::nanoseconds> sinceDue;
  if (engine::prefs().hasKey(PPConstants::nextLifeTime)) {
    const engine::SystemTime now = runtime().clock().utcNow();
    // Positive once the life is due, negative while waiting: due at 12:00 and now 12:10 gives plus
    // ten minutes. Without a stored time it stays empty.
    sinceDue = std::chrono::duration_cast<std::chrono::nanoseconds>(now - PPLivesData::getNextLifeInstant());
  }
  const LivesRecount r = recountLives(
      lives, {.maxLives = GameConfig->MaxLives, .timeToNextLifeSeconds = GameConfig->TimeToNextLife}, sinceDue);
  if (r.dueClamped)
    engine::log::warn("Lives: the stored next-life time is more than {} s away; counting {} s from now",
                      GameConfig->TimeToNextLife, *r.countdownSeconds);
  // Stored before the countdown starts, since startCountdown sends the stored count to its
  // listeners.
  if (r.store) LivesSystem::StoreEarned(r.lives);
  if (r.countdownSeconds)
    startCountdown(*r.countdownSeconds);
  else
    onCountdownFinished.emit(r.lives);
}

// Sets and stores the due time and marks the countdown running before emitting, so listeners see
// the new state.
void CheckForFreeLives::startCountdown(std::int64_t seconds) {
  timeSpan_ = Seconds{seconds};
  accTime_ = 0;
  due_ = runtime().clock().utcNow() + timeSpan_;
  storeNextLifeTime();
  running_ = true;
  onCountdownUpdated.emit(timeSpan_, PPLivesData::getLivesCount());
}

// Leaves the stored next-life time alone; update() relies on that, as its CheckLives call recounts
// from it straight afterwards.
void CheckForFreeLives::stopCountdown() {
  running_ = false;
  onCountdownFinished.emit(PPLivesData::getLivesCount());
}

void CheckForFreeLives::storeNextLifeTime() {
  if (auto* m = PlayerPrefsManager::Instance())
    m->updateNextLifeTime(DateEncoding::encodeNextLifeTime(due_));
  else
    PPLivesData::setNextLifeInstant(due_);
}

void CheckForFreeLives::update(float dt) {
  // The running() test keeps a second timer from being started in later frames.
  if (isUnlimitedLifeTimerRunning && !unlimitedRefresh_.running())
    unlimitedRefresh_ = invokeRepeating(1.0f, 1.0f, [this] { UpdateUnlimitedTimer(); });
  if (!running_) return;
  const engine::SystemTime now = runtime().clock().utcNow();
  if (now >= due_) {
    // Due: on time, or long ago when no frame ran (a suspend, a stopped
    // process). The recount from the stored due time gives every life since.
    stopCountdown();
    CheckLives();
  } else {
    accTime_ += dt;
    if (accTime_ >= 1.0) {
      accTime_ = 0;
      // The time left is the wall clock's, not a sum of frames.
      timeSpan_ = std::chrono::round<Seconds>(due_ - now);
      // With a 1800 s wait, a clock set back one hour could leave 5400 s; the recount replaces
      // that.
      if (timeSpan_.count() > GameConfig->TimeToNextLife)
        CheckLives();  // the clock was turned back: at most one life's wait
      else
        onCountdownUpdated.emit(timeSpan_, PPLivesData::getLivesCount());
    }
  }
  // Tested again because CheckLives above may have found lives full and started no countdown.
  if (!running_) return;
  // A sleeping loop wakes for the next second someone shows, else for the life.
  const double untilDue = std::chrono::duration<double>(due_ - runtime().clock().utcNow()).count();
  // With listeners and 0.25 s accumulated, the next frame is asked for in 0.75 s. Without them it
  // is the due time, which may just have passed, hence the clamp to zero.
  const double next = onCountdownUpdated.hasListeners() ? 1.0 - accTime_ : untilDue;
  runtime().requestFrameIn(std::max(0.0, next));
}

void CheckForFreeLives::AddLife() {
  LivesSystem::AddLife(*GameConfig);
  // Below the cap a running countdown is left as it is, so a gift does not restart the wait.
  if (PPLivesData::getLivesCount() >= GameConfig->MaxLives)
    stopCountdown();
  else if (!running_)
    startCountdown(GameConfig->TimeToNextLife);
}

void CheckForFreeLives::RemoveLife() {
  LivesSystem::RemoveLife(*GameConfig);
  // Losing a second life keeps the due time of the first: with a cap of 5, going from 5 to 4
  // starts the countdown and 4 to 3 does not.
  if (PPLivesData::getLivesCount() < GameConfig->MaxLives && !running_) startCountdown(GameConfig->TimeToNextLife);
}

void CheckForFreeLives::RefillLives(bool withGoldCoins) {
  LivesSystem::Refill(*GameConfig);
  if (withGoldCoins)
    coins().SpendGoldCoins(GameConfig->LivesRefillCostGold);
  else
    coins().SpendAdCoins(GameConfig->LivesRefillCostAd);
  // Comes after the refill, so finish listeners receive the new count.
  stopCountdown();
}

CheckForFreeLives::Subscription CheckForFreeLives::Subscribe(UpdateCallback update, FinishCallback finish) {
  // Connected before emitting, so the new subscriber hears the current state at once. Existing
  // subscribers hear it again and must accept repeats.
  Subscription s{onCountdownUpdated.connect(std::move(update)), onCountdownFinished.connect(std::move(finish))};
  const int lives = PPLivesData::getLivesCount();
  if (lives < GameConfig->MaxLives)
    onCountdownUpdated.emit(timeSpan_, lives);
  else
    onCountdownFinished.emit(lives);
  return s;
}

void CheckForFreeLives::Unsubscribe(Subscription& s) {
  s.update.disconnect();
  s.finish.disconnect();
}

void CheckForFreeLives::UpdateUnlimitedTimer() {
  if (!isUnlimitedLifeTimerRunning) {
    unlimitedRefresh_.stop();
    return;
  }
  const std::int64_t r = PPLivesData::remainingTime();
  CurrencyBar* bar = runtime().findFirst<CurrencyBar>();
  if (r >= 1) {
    if (bar) bar->UpdateUnlimitedLifeTimer(r);
    return;
  }
  if (bar) bar->removeUnlimitedLivesImage();
  // The flag must clear along with the timer, or update() would start the timer again in the next
  // frame.
  isUnlimitedLifeTimerRunning = false;
  unlimitedRefresh_.stop();
}

void CheckForFreeLives::onApplicationPause(bool paused) {
  if (!paused) CheckLives();
}

void CheckForFreeLives::onApplicationQuit() {
  if (runtime().findObject("GameScreen")) RemoveLife();
}
