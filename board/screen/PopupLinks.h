#pragma once
// Links from the level popups to services built outside board play, beside
// the game screen's own (the LevelSource, LifeBank, CoinPurse and LevelFlowAnalytics slots: the level-flow
// analytics): the first-expenditure report, the friends' high scores and the
// start popup's tutorial and map hooks. One set per runtime; the app (or a
// test) sets the real ones, the pointers are not owned and must outlive their
// use. While a link is unset a stand-in answers:
//   shop analytics   logs the event and marks the first expenditure tracked
//   friends          asks nobody (the win popup's leaderboard stays empty)
//   start hooks      no pre-game tutorial, no chapter chest
// Main thread only.
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/core/Runtime.h"
#include "foundation/events/GameTypes.h"

class StartGamePopup;

/// Analytics the booster shop reports.
class ShopAnalytics {
 public:
  virtual ~ShopAnalytics() = default;
  /// The first coin expenditure after a purchase; the tracking state becomes Tracked.
  virtual void trackFirstExpenditure(const std::string& item) = 0;
};

/// The social network and the game server as the win popup's leaderboard asks
/// them. Replies arrive as OnlineEvents (EFacebookFriendsFetch, EServerGetHighscores).
class FriendsScores {
 public:
  virtual ~FriendsScores() = default;
  virtual void getUserFriends() = 0;
  /// High scores of `ids` (a JSON array of social ids) on level `levelIndex` (counted from 0).
  virtual void getHighScores(int levelIndex, const nlohmann::json& ids) = 0;
};

/// What the start popup tells the tutorial controller and asks the map.
class LevelStartHooks {
 public:
  virtual ~LevelStartHooks() = default;
  /// The popup is being filled for `levelNumber`.
  virtual void InitializeStartGamePopup(int levelNumber, StartGamePopup& popup) = 0;
  /// `type` is taught on this level (its toggle has just been granted and unlocked).
  virtual void setupForPGBTutorial(PGBType type, StartGamePopup& popup) = 0;
  /// The star total of the scene's chapter chest (the map), or none off the map.
  virtual std::optional<int> chapterStarsCount() = 0;
};

class PopupLinks : public engine::Service {
 public:
  PopupLinks();
  ~PopupLinks() override;
  static PopupLinks& current() { return engine::Runtime::current().service<PopupLinks>(); }

  ShopAnalytics& analytics() { return analytics_ ? *analytics_ : *defaultAnalytics_; }
  void setAnalytics(ShopAnalytics* a) { analytics_ = a; }
  FriendsScores& friends() { return friends_ ? *friends_ : *defaultFriends_; }
  void setFriends(FriendsScores* f) { friends_ = f; }
  LevelStartHooks& startHooks() { return startHooks_ ? *startHooks_ : *defaultStartHooks_; }
  void setStartHooks(LevelStartHooks* h) { startHooks_ = h; }

 private:
  ShopAnalytics* analytics_ = nullptr;
  FriendsScores* friends_ = nullptr;
  LevelStartHooks* startHooks_ = nullptr;
  std::unique_ptr<ShopAnalytics> defaultAnalytics_;
  std::unique_ptr<FriendsScores> defaultFriends_;
  std::unique_ptr<LevelStartHooks> defaultStartHooks_;
};
