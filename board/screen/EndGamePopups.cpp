/*
 * Drives the popups that end a level, the win popup above all. Its animation is a chain in which
 * each stage starts the next: SetStars stamps the stars, StarFlyToPiggyBankAnim turns newly earned
 * ones into piggy coins, and slideInLeaderBoard brings in the scores and then the next button.
 * Beside that chain runs an online one: the friends' reply triggers the high score request, whose
 * reply fills the leaderboard. Both chains meet in levelNumber, which setLevelData sets. Delayed
 * callbacks hold a Ref and test it, because the popup may be gone when they run.
 */
#include "board/screen/EndGamePopups.h"

#include <algorithm>
#include <string>

#include "board/logic/GameLogic.h"
#include "board/logic/GameState.h"
#include "board/model/LevelInfo.h"
#include "board/screen/AdCoinsOffer.h"
#include "board/screen/FriendsScores.h"
#include "board/screen/LeaderBoardView.h"
#include "board/screen/LevelPopupHost.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/json/Json.h"
#include "engine/store/Store.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "foundation/data/PPEconomyData.h"
#include "foundation/data/PPLevelData.h"
#include "foundation/data/PPLivesData.h"
#include "foundation/data/PPSocialData.h"
#include "foundation/data/PiggyBankLimits.h"
#include "foundation/sound/SoundPlayer.h"
#include "foundation/ui/BaseScreen.h"
#include "foundation/ui/ScreenTransition.h"

namespace tw = engine::tween;

// ---- end-game popup -------------------------------------------------------------

void EndGamePopup::onPopupStart() {
  // A missing "sound_enabled" entry counts as 0, so the sound stays off until the setting has been
  // stored as 1.
  if (!endGameSound.empty() && engine::prefs().getInt("sound_enabled", 0) == 1) SoundPlayer::PlaySoundFx(endGameSound);
}

void EndGamePopup::OnCloseButtonPressed() {
  // leaving_ lets the transition start once; OnReplayButtonPressed tests it too, so a replay can't
  // begin while the popup is leaving for the map. It is set only when there is a transition to
  // perform.
  if (leaving_) return;
  if (ScreenTransition* t = transition.get()) {
    leaving_ = true;
    t->PerformTransition();
  }
}

void EndGamePopup::OnReplayButtonPressed() {
  LevelPopupHost* host = levelHostOf(*this);
  // Without a game screen as host there is no attempt to restart, and a popup already leaving or
  // closing must not restart one behind itself.
  if (!host || leaving_ || closing()) return;
  // Without a life the press ends here with this popup still open under the lives popup, so the
  // player can press Replay again after getting one.
  if (!PPLivesData::hasLifeToPlay()) {
    if (BaseScreen* screen = ParentScreen.get()) screen->OpenPopup<Popup>(kBuyLivesPopupPath);
    return;
  }
  host->popupGameLogic().RestartGame();
  host->CloseTopCanvas();
  Close();
}

// ---- win popup ----------------------------------------------------------------------

void WinPopup::onPopupAwake() {
  if (PPSocialData::isLoggedInSocial()) runtime().use<FriendsScores>().getUserFriends();
  for (int i = 1; i <= 3; ++i)
    if (engine::GameObject* s = piggyStar(i)) s->setActive(false);
  // The bank starts at zero size and StarFlyToPiggyBankAnim grows it to full size. When the piggy
  // step is skipped it simply stays invisible.
  if (GOPiggyBankHolder) GOPiggyBankHolder->transform().localScale = {0, 0, 1};
  if (GOleaderBoard) {
    GOleaderBoard->setActive(false);
    // Parks the board off to the side at x = 1200; slideInLeaderBoard later activates it and moves
    // it back to x = 0.
    tw::localMoveX(GOleaderBoard->transform(), kLeaderBoardOffX, 0.5f).setEase(tw::Ease::Linear);
  }
  // The next button stays hidden until slideInLeaderBoard has finished, so both the piggy path and
  // the path that skips it must end there.
  if (buttonNext) buttonNext->setActive(false);
}

engine::GameObject* WinPopup::piggyStar(int index) const {
  switch (index) {
    case 1: return GOPiggyStar1.get();
    case 2: return GOPiggyStar2.get();
    case 3: return GOPiggyStar3.get();
  }
  return nullptr;
}

void WinPopup::SetStars(int stars) {
  // The sounds run on their own timers from this call and aren't tied to the stamp sequence. The
  // name is copied into the callback because it is used after the loop has ended.
  for (const auto& s : level_popup_rules::fireworkSchedule()) {
    const std::string name = s.name;
    invoke(s.atSeconds, [name] { SoundPlayer::PlaySoundFx(name); });
  }

  const std::array<engine::ui::Image*, 3> stamps{animStar1.get(), animStar2.get(), animStar3.get()};
  const std::array<engine::ui::Image*, 3> images{star1.get(), star2.get(), star3.get()};
  for (engine::ui::Image* stamp : stamps) {
    if (!stamp) continue;
    // Each stamp starts ten times too large and fully transparent, then shrinks to size 1 while it
    // fades in.
    stamp->transform().localScale = {10, 10, 1};
    stamp->color = stamp->color.withAlpha(0);
  }
  engine::Ref<WinPopup> self(this);
  tw::Sequence seq = tw::sequence(*this);
  // Limits the loop to the three images there are. The unclamped value still goes to starsEarned
  // at the end of the sequence.
  const int shown = std::clamp(stars, 0, 3);
  for (int i = 0; i < shown; ++i) {
    engine::ui::Image* stamp = stamps[static_cast<std::size_t>(i)];
    if (!stamp) continue;
    engine::Ref<engine::ui::Image> stampRef(stamp), imageRef(images[static_cast<std::size_t>(i)]);
    seq.appendCallback([stampRef] {
      if (stampRef) stampRef->gameObject().setActive(true);
    });
    // The fade and the joined scaling run together for 0.4 seconds and the stars follow one
    // another, so three stars take 1.2 seconds before the piggy step starts.
    seq.append(tw::fade(*stamp, 1, 0.4f));
    seq.join(tw::scaleTo(stamp->transform(), engine::Vec3{1, 1, 1}, 0.4f).setEase(tw::Ease::OutBack));
    // Once the stamp has landed, the star image below takes over with its new sprite and the stamp
    // is hidden.
    seq.appendCallback([self, stampRef, imageRef, i] {
      WinPopup* p = self.get();
      if (!p) return;
      if (imageRef) imageRef->sprite = p->disabledStarSprite[static_cast<std::size_t>(i)];
      if (stampRef) stampRef->gameObject().setActive(false);
    });
  }
  // previousStarCount is copied when SetStars is called, so it has to be set before; a later
  // change doesn't reach this callback. With no stars to stamp the sequence still holds this step,
  // and the leaderboard still comes.
  seq.appendCallback([self, stars, previous = previousStarCount] {
    WinPopup* p = self.get();
    if (!p) return;
    const int earned = level_popup_rules::starsEarned(stars, previous);
    engine::log::info("Stars earned  = current - previous => {}", earned);
    p->StarFlyToPiggyBankAnim(earned);
  });
}

void WinPopup::StarFlyToPiggyBankAnim(int earned) {
  // Levels without the piggy step, and layouts without a bank, go straight to the leaderboard;
  // returning without that call would leave the next button hidden.
  if (!level_popup_rules::piggyStepRuns(levelNumber) || !GOPiggyBankHolder) {
    slideInLeaderBoard();
    return;
  }
  engine::Ref<WinPopup> self(this);
  engine::GameObject& bank = *GOPiggyBankHolder;
  if (txtAmountPiggyCoins) txtAmountPiggyCoins->text = std::to_string(PPEconomyData::getPiggyCoinsAmount());
  tw::Sequence seq = tw::sequence(*this);
  seq.append(tw::scaleTo(bank.transform(), engine::Vec3{1, 1, 1}, 0.4f).setEase(tw::Ease::InOutBack));
  seq.appendInterval(0.6f);
  const engine::Vec3 target =
      GOPiggyStarFlyToLocation ? GOPiggyStarFlyToLocation->transform().localPosition : engine::Vec3{};
  const int flying = std::clamp(earned, 0, level_popup_rules::kMaxPiggyStars);
  for (int n = 0; n < flying; ++n) {
    // Stars leave from the highest index down: with two earned, star 3 flies first and star 2
    // second. Two flights give 0.4 + 0.6 + 2 x 0.6 + 1.0 + 0.6 = 3.8 seconds before the
    // leaderboard starts to slide in.
    const int index = 3 - n;
    engine::GameObject* star = piggyStar(index);
    if (!star) continue;
    engine::Ref<engine::GameObject> starRef(star);
    engine::Transform& tr = star->transform();
    seq.appendCallback([starRef] {
      if (starRef) starRef->setActive(true);
    });
    seq.append(tw::localMoveTo(tr, target, 0.6f).setEase(tw::Ease::Linear));
    seq.join(tw::scaleTo(tr, engine::Vec3{0.3f, 0.3f, 1}, 0.6f).setEase(tw::Ease::Linear));
    seq.appendCallback([self, starRef, index] {
      WinPopup* p = self.get();
      engine::GameObject* s = starRef.get();
      if (!p || !s) return;
      // The amount is read afresh at each landing because the star before may have added a coin.
      // With room for one coin and two stars flying, the first is stored and the second bounces.
      const int coins = PPEconomyData::getPiggyCoinsAmount();
      if (level_popup_rules::piggyCountsStar(coins, PiggyBankLimits::PiggyCoinLimitMax)) {
        s->setActive(false);
        PPEconomyData::setPiggyCoinsAmount(coins + 1);
        ++p->piggyCoinsAdded_;
        if (p->txtAmountPiggyCoins) p->txtAmountPiggyCoins->text = std::to_string(PPEconomyData::getPiggyCoinsAmount());
        return;
      }
      ++p->starsBounced_;
      const engine::Vec2 to = kBounceTargets[static_cast<std::size_t>(index - 1)];
      // The bounce is a sequence of its own on the star, so the main one doesn't wait for it; the
      // last bounce takes 0.5 seconds and fits in the one second pause before the bank leaves.
      tw::sequence(*s)
          .append(tw::localJumpTo(s->transform(), {to.x, to.y, 0}, 300, 1, 0.5f).setEase(tw::Ease::Linear))
          .join(tw::localRotateTo(s->transform(), -90, 0.5f));
    });
  }
  seq.appendInterval(1.0f);
  seq.append(tw::localMoveTo(bank.transform(), {-1200, 0, 0}, 0.6f).setEase(tw::Ease::Linear));
  seq.appendCallback([self] {
    WinPopup* p = self.get();
    if (!p) return;
    p->slideInLeaderBoard();
    if (p->GOPiggyBankHolder) p->GOPiggyBankHolder->setActive(false);
  });
}

void WinPopup::slideInLeaderBoard() {
  engine::Ref<WinPopup> self(this);
  tw::Sequence seq = tw::sequence(*this);
  if (GOleaderBoard) {
    GOleaderBoard->setActive(true);
    seq.appendInterval(0.2f);
    seq.append(tw::localMoveX(GOleaderBoard->transform(), 0, 0.5f).setEase(tw::Ease::Linear));
  }
  // This step is added with or without a leaderboard object, so the next button appears either
  // way.
  seq.appendCallback([self] {
    if (WinPopup* p = self.get(); p && p->buttonNext) p->buttonNext->setActive(true);
  });
}

void WinPopup::setLevelData(const GameState& gameState, const LevelInfo& levelInfo) {
  const int number = levelInfo.Number;
  if (txtlevelNumber) txtlevelNumber->text = "Level " + std::to_string(number);
  // The stored score has to be read before this win's score is saved, or the win would be compared
  // with itself. That is why onWinPopupShown calls this method before saveLevelScore. A level
  // never scored reads as 0.
  const int previous = engine::prefs().getInt(std::string(PPLevelData::levelScorePrefix) + std::to_string(number), 0);
  engine::log::info("Current score is {} Previous score is {}", gameState.Score, previous);
  if (txtScore) txtScore->text = std::to_string(gameState.Score);
  if (txtHighScore)
    txtHighScore->text = level_popup_rules::isNewHighScore(previous, gameState.Score) ? "New HighScore" : "";
  levelNumber = number;
  // The player's own entry goes in under a fixed key, so a second call replaces it instead of
  // adding another.
  dictLeaderBoard[level_popup_rules::kSelfKey] =
      level_popup_rules::selfEntry(PPSocialData::getFBID(), gameState.Score, previous);
}

void WinPopup::EFacebookFriendsFetch(const nlohmann::json& data) {
  // Names and ids of friends are personal: debug builds only.
  engine::log::debug("Received friends {}", engine::json::dump(data));
  // Fills dictLeaderBoard from the reply and gives back the ids to ask scores for; an unreadable
  // reply ends the online chain here.
  const auto ids = level_popup_rules::readFriends(data, dictLeaderBoard);
  if (!ids) {
    engine::log::info("Error fetching facebook friends");
    return;
  }
  nlohmann::json array = nlohmann::json::array();
  for (const std::string& id : *ids) array.push_back(id);
  // levelNumber counts from 1 and getHighScores from 0, so level 12 asks for index 11.
  runtime().use<FriendsScores>().getHighScores(levelNumber - 1, array);
}

void WinPopup::EServerGetHighscores(const nlohmann::json& data) {
  engine::log::debug("REceived highscore {}", engine::json::dump(data));
  // A bad reply is logged but doesn't stop the method: the leaderboard is still filled with the
  // entries held so far.
  if (!level_popup_rules::applyHighScores(data, dictLeaderBoard)) engine::log::info("Error fetching facebook friends");
  const auto sorted = level_popup_rules::sortedLeaderBoard(dictLeaderBoard);
  for (const auto& e : sorted) engine::log::debug("Friend data is {}", e.score);
  if (PPSocialData::isLoggedInSocial() && leaderBoard) leaderBoard->setupData(sorted);
}
