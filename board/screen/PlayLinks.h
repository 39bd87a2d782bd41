#pragma once
// Links from the game screen and its popups to services built outside board
// play: the level definitions, lives, coins, the level-flow analytics and the
// tutorial controller. One set per runtime; the app (or a test) sets the real
// ones, the pointers are not owned and must outlive their use. While a link
// is unset a stand-in answers:
//   levels      the levels shipped with the game (ShippedLevels.h)
//   lives       any player may play; a life taken is logged, nothing stored
//   coins       the stored gold and ad coins, spent straight from the store
//   analytics   logs the event
//   tutorials   no tutorial is due on any level
// Main thread only.
#include <memory>

#include "board/logic/LevelAnalytics.h"
#include "engine/core/Runtime.h"

struct LevelInfo;
class BaseScreen;

/// Where level definitions come from (the chapter content store, or the shipped levels).
class LevelSource {
 public:
  virtual ~LevelSource() = default;
  /// The definition of level `number`, or null when no package holds it.
  virtual std::shared_ptr<const LevelInfo> getLevelInfo(int number) = 0;
};

/// The lives service, as a level attempt uses it.
class LifeBank {
 public:
  virtual ~LifeBank() = default;
  /// One life less (a lost or abandoned level).
  virtual void RemoveLife() = 0;
  /// A level may start: a life to spend, or unlimited lives running.
  virtual bool CanPlay() const = 0;
};

/// The coin service, as the popups of a level spend.
class CoinPurse {
 public:
  virtual ~CoinPurse() = default;
  virtual int gold() const = 0;
  virtual int ad() const = 0;
  /// Spends without checking the balance (callers check first); never below 0.
  virtual void SpendGoldCoins(int amount) = 0;
  virtual void SpendAdCoins(int amount) = 0;
};

/// The analytics a level attempt reports; the level-up comes from the turn controller.
class LevelFlowAnalytics : public LevelAnalytics {
 public:
  virtual void trackLevelStarted(int levelNumber) = 0;
  virtual void trackLevelFailed() = 0;
};

/// The tutorial controller, as the game screen drives it.
class TutorialHooks {
 public:
  virtual ~TutorialHooks() = default;
  /// The level is being built; the controller decides whether a tutorial is due.
  virtual void InitializeInGame(int levelNumber) = 0;
  /// A tutorial is due on the level being played.
  virtual bool shouldShowTutorial() const = 0;
  /// Shows the due tutorial on `screen`; its closing calls GameScreen::completeTutorial.
  virtual void showTutorial(BaseScreen& screen) = 0;
};

class PlayLinks : public engine::Service {
 public:
  PlayLinks();
  ~PlayLinks() override;
  static PlayLinks& current() { return engine::Runtime::current().service<PlayLinks>(); }

  LevelSource& levels() { return levels_ ? *levels_ : *defaultLevels_; }
  void setLevels(LevelSource* s) { levels_ = s; }
  LifeBank& lives() { return lives_ ? *lives_ : *defaultLives_; }
  void setLives(LifeBank* l) { lives_ = l; }
  CoinPurse& coins() { return coins_ ? *coins_ : *defaultCoins_; }
  void setCoins(CoinPurse* c) { coins_ = c; }
  LevelFlowAnalytics& analytics() { return analytics_ ? *analytics_ : *defaultAnalytics_; }
  void setAnalytics(LevelFlowAnalytics* a) { analytics_ = a; }
  TutorialHooks& tutorials() { return tutorials_ ? *tutorials_ : *defaultTutorials_; }
  void setTutorials(TutorialHooks* t) { tutorials_ = t; }

 private:
  LevelSource* levels_ = nullptr;
  LifeBank* lives_ = nullptr;
  CoinPurse* coins_ = nullptr;
  LevelFlowAnalytics* analytics_ = nullptr;
  TutorialHooks* tutorials_ = nullptr;
  std::unique_ptr<LevelSource> defaultLevels_;
  std::unique_ptr<LifeBank> defaultLives_;
  std::unique_ptr<CoinPurse> defaultCoins_;
  std::unique_ptr<LevelFlowAnalytics> defaultAnalytics_;
  std::unique_ptr<TutorialHooks> defaultTutorials_;
};
