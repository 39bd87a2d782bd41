#pragma once
// CheckForFreeLives: the lives service, one component in each scene. It keeps
// the countdown to the next life, which survives restarts through the stored
// next-life time, and tells its subscribers about it.
//
// Life:
//   creation     stores MaxLives when "num_lives" is absent, recounts
//                (CheckLives), then hands the configuration to the
//                notification scheduler. Set GameConfig before the object is
//                activated (build it inactive) for it to count.
//   first frame  starts UpdateUnlimitedTimer() once a second.
//   every frame  while counting down: the time left is the stored due time
//                less the wall clock, whatever ran in between (a suspend or a
//                stopped process runs no frames). Each time a second of
//                frames has accumulated the update subscribers hear (time
//                left, lives). Once the due time is past the countdown stops
//                (the finish subscribers hear it) and CheckLives() counts the
//                life due and every one earned since.
//   resume       CheckLives(). Pausing does nothing to lives.
//   quit         RemoveLife() when an object named "GameScreen" exists (a
//                level in play costs its life).
// Unlimited lives do not stop the countdown; lives earned while they last are
// kept (LivesSystem). Instants are compared in UTC, so a daylight-saving
// change neither gives nor takes a life. Main thread only.
#include <chrono>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Signal.h"
#include "engine/core/Time.h"
#include "foundation/events/GameConfiguration.h"

class CoinsSystem;

class CheckForFreeLives : public engine::Component {
 public:
  using Seconds = std::chrono::seconds;
  using UpdateCallback = std::function<void(Seconds timeLeft, int lives)>;
  using FinishCallback = std::function<void(int lives)>;

  /// Both connections of one subscriber; leaving scope unsubscribes.
  struct Subscription {
    engine::ScopedConnection update;
    engine::ScopedConnection finish;
  };

  const GameConfiguration* GameConfig = &GameConfiguration::Shipped();
  /// The coin service that pays for refills; the runtime's when null.
  CoinsSystem* coinsSystem = nullptr;

  /// The countdown moved: (time left, stored lives).
  engine::Signal<Seconds, int> onCountdownUpdated;
  /// No countdown runs because lives are full: (stored lives).
  engine::Signal<int> onCountdownFinished;
  /// The unlimited-lives display wants its once-a-second refresh (set by the
  /// currency bar; the refresh starts in the next frame).
  bool isUnlimitedLifeTimerRunning = false;

  /// Recounts lives from the stored next-life time (LivesRecount.h).
  void CheckLives();
  /// One life more (a tick reaching zero, a friend's gift); counts down again below the cap.
  void AddLife();
  /// One life less (a lost or abandoned level); starts the countdown below the cap.
  void RemoveLife();
  /// Full lives for LivesRefillCostGold gold (true) or LivesRefillCostAd ad
  /// coins (false). The caller checks that the player can pay.
  void RefillLives(bool withGoldCoins);

  /// Adds both callbacks, then tells every update subscriber (time left,
  /// lives) when lives are below the cap, else every finish subscriber (lives).
  [[nodiscard]] Subscription Subscribe(UpdateCallback update, FinishCallback finish);
  void Unsubscribe(Subscription& s);

  /// Once a second: while isUnlimitedLifeTimerRunning, shows the seconds of
  /// unlimited lives left on the scene's currency bar; when they are over,
  /// the bar drops its unlimited look and the flag clears.
  void UpdateUnlimitedTimer();

  bool isRunningCountdown() const { return running_; }
  /// Time left to the next life (meaningful while counting down).
  Seconds timeSpan() const { return timeSpan_; }
  const GameConfiguration& config() const { return *GameConfig; }

  /// A level may start: a life to spend, or unlimited lives.
  static bool CanPlay();

 protected:
  void awake() override;
  void update(float dt) override;
  void onApplicationPause(bool paused) override;
  void onApplicationQuit() override;

 private:
  void startCountdown(std::int64_t seconds);
  void stopCountdown();
  void storeNextLifeTime();
  CoinsSystem& coins();

  bool running_ = false;
  // The once-a-second refresh runs only while the flag is set, so a still
  // screen with no unlimited lives is not woken each second.
  engine::RoutineHandle unlimitedRefresh_;
  double accTime_ = 0;  // frames since the last tick; double: sixty 1/60 s frames make one second
  Seconds timeSpan_{0};
  engine::SystemTime due_{};  // the stored next-life instant while counting down
};

/// The lives service of the loaded scene, or null.
CheckForFreeLives* findLivesService(engine::Runtime& rt);
