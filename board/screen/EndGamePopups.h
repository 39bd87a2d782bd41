#pragma once
// The popups that end a level.
//
// EndGamePopup: plays its sound on its first frame when "sound_enabled" is 1;
// Close leaves for the map by its transition; Replay (on the game screen
// only) restarts the attempt with no life taken, hides the top canvas and
// closes when the player may play (a life left, or unlimited lives), and
// opens the lives popup otherwise.
//
// WinPopup: the won level. SetStars stamps the earned stars with firework
// sounds; at the end of the stamps the stars earned over previousStarCount
// (the level's stored stars before this win: the game screen sets it before
// SetStars, or passes it to SetStars(stars, previousStars)) fly to
// the piggy bank on levels past 10, one coin each while it holds fewer than
// its limit (each star is stored as it lands, so leaving early keeps them);
// then the friends' leaderboard slides in and the next button shows.
// setLevelData shows "Level n", the score and "New HighScore". Logged in
// with the social account, the popup asks for the friends at creation and
// for their high scores on this level when the friends arrive; the sorted
// scores fill the leaderboard. Main thread only.
#include <array>
#include <string>

#include "board/screen/LevelPopupRules.h"
#include "engine/render/Texture.h"
#include "foundation/ui/Popup.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui
class GameState;
class LeaderBoardView;
class ScreenTransition;
struct LevelInfo;

class EndGamePopup : public Popup {
 public:
  /// Played on the first frame.
  std::string endGameSound;
  /// Its Scene is the map (set in the layout).
  engine::Ref<ScreenTransition> transition;

  void OnCloseButtonPressed();
  void OnReplayButtonPressed();

 protected:
  void onPopupStart() override;
  bool leaving_ = false;
};

/// Nothing opens it; kept for layouts that end a level without a win.
class LosePopup : public EndGamePopup {};

class WinPopup : public EndGamePopup {
 public:
  /// Where the bouncing piggy stars (3, 2, 1) land.
  static constexpr std::array<engine::Vec2, 3> kBounceTargets{engine::Vec2{194, -80}, engine::Vec2{-230, 0},
                                                              engine::Vec2{230, 0}};
  static constexpr float kLeaderBoardOffX = 1200;

  engine::Ref<engine::ui::Image> star1, star2, star3;
  engine::Ref<engine::ui::Image> animStar1, animStar2, animStar3;
  /// The sprites the star images take when stamped.
  std::array<engine::SpritePtr, 3> disabledStarSprite{};
  engine::Ref<engine::GameObject> buttonNext;
  engine::Ref<engine::GameObject> GOPiggyBankHolder;
  engine::Ref<engine::GameObject> GOPiggyStar1, GOPiggyStar2, GOPiggyStar3;
  engine::Ref<engine::GameObject> GOPiggyStarFlyToLocation;
  engine::Ref<engine::ui::Text> txtAmountPiggyCoins;
  engine::Ref<engine::ui::Text> txtScore, txtHighScore, txtlevelNumber;
  engine::Ref<engine::GameObject> GOleaderBoard;
  engine::Ref<LeaderBoardView> leaderBoard;
  int previousStarCount = 0;
  int levelNumber = 1;
  level_popup_rules::LeaderBoardEntries dictLeaderBoard;

  void SetStars(int stars);
  /// SetStars with the level's stored stars before this win: only stars above
  /// `previousStars` reach the piggy bank (a replayed win credits none again).
  void SetStars(int stars, int previousStars) {
    previousStarCount = previousStars;
    SetStars(stars);
  }
  void setLevelData(const GameState& gameState, const LevelInfo& levelInfo);
  void EFacebookFriendsFetch(const nlohmann::json& data) override;
  void EServerGetHighscores(const nlohmann::json& data) override;

  /// Piggy coins stored by this popup so far, and stars that bounced off a full bank.
  int piggyCoinsAdded() const { return piggyCoinsAdded_; }
  int starsBounced() const { return starsBounced_; }

 protected:
  void onPopupAwake() override;

 private:
  void StarFlyToPiggyBankAnim(int earned);
  void slideInLeaderBoard();
  engine::GameObject* piggyStar(int index) const;

  int piggyCoinsAdded_ = 0;
  int starsBounced_ = 0;
};
