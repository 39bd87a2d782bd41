// The win popup and the end-game popups: stars, score, piggy-bank coins, the
// friends' leaderboard and Replay; and the leaderboard's rules as tables.
#include <gtest/gtest.h>

#include "PopupFixture.h"
#include "board/screen/EndGamePopups.h"
#include "board/screen/LeaderBoardView.h"
#include "board/screen/LevelPopupRules.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/data/PPLevelData.h"
#include "foundation/data/PPSocialData.h"
#include "foundation/events/OnlineEvents.h"
#include "foundation/ui/ScreenTransition.h"

namespace {

using namespace popup_test;
namespace lp = level_popup_rules;
using nlohmann::json;

// ---- rules ---------------------------------------------------------------------------------------

TEST(LeaderBoardRules, FriendsArriveInOrderWithScore0) {
  // Only entries with a string id are taken: the numeric 7 and the entry without an id are
  // skipped, while the two good ones keep the order of the reply.
  lp::LeaderBoardEntries entries;
  const auto ids =
      lp::readFriends(json::parse(R"({"status":"success","data":[{"id":"30","name":"Ann"},{"id":"12","name":"Bo"},)"
                                  R"({"id":7,"name":"bad id"},{"name":"no id"}]})"),
                      entries);
  ASSERT_TRUE(ids);
  EXPECT_EQ(*ids, (std::vector<std::string>{"30", "12"}));
  EXPECT_EQ(entries.at("30"), (lp::LeaderBoardData{"30", "Ann", 0, 0}));
  EXPECT_EQ(entries.size(), 2u);
  // Covers a failed status, a missing one, and replies that are not objects at all. Each must give
  // no ids and leave the entries untouched.
  for (const char* failed : {R"({"status":"failed"})", R"({"data":[]})", R"([1,2])", R"("success")"}) {
    lp::LeaderBoardEntries none;
    EXPECT_FALSE(lp::readFriends(json::parse(failed), none)) << failed;
    EXPECT_TRUE(none.empty()) << failed;
  }
}

TEST(LeaderBoardRules, HighScoresMergeSortAndDropZeros) {
  lp::LeaderBoardEntries entries;
  // Stored under the key "self" while its fbID is "55", so the player's row is found without
  // knowing the id. Of 1200 and 1500 it keeps 1500.
  entries["self"] = lp::selfEntry("55", 1200, 1500);
  for (const char* id : {"30", "12", "40", "77"}) entries[id] = {id, std::string("F") + id, 0, 0};
  // Each row tests one rule: 900.9 is cut to 900, the string "900" is read as a number, 0 drops
  // out of the sorted list, the unknown 99 is not added, a numeric id is skipped, and the closing
  // `true` does not overwrite the 900 that "30" already has.
  const json reply = json::parse(R"({"status":"success","data":{"highScores":[
      {"fbID":"30","highScore":900.9},
      {"fbID":"12","highScore":1500},
      {"fbID":"40","highScore":"900"},
      {"fbID":"77","highScore":0},
      {"fbID":"99","highScore":5000},
      {"fbID":12,"highScore":7},
      {"fbID":"30","highScore":true}]}})");
  EXPECT_TRUE(lp::applyHighScores(reply, entries));
  const auto sorted = lp::sortedLeaderBoard(entries);
  std::vector<std::pair<std::string, int>> got;
  for (const auto& e : sorted) got.push_back({e.fbID, e.score});
  // The player keeps the larger of score and best; equal scores go by descending id; 0 and unknown ids are out.
  EXPECT_EQ(got, (std::vector<std::pair<std::string, int>>{{"55", 1500}, {"12", 1500}, {"40", 900}, {"30", 900}}));
  EXPECT_EQ(sorted[0].name, "You");
  EXPECT_FALSE(lp::applyHighScores(json::parse(R"({"status":"timeout"})"), entries));
}

TEST(WinRules, StarsScoresAndThePiggyStep) {
  // New stars less previous ones, and the result may be negative: 2 after 3 gives -1. Code that
  // pays out coins has to treat that as nothing earned.
  EXPECT_EQ(lp::starsEarned(3, 3), 0);
  EXPECT_EQ(lp::starsEarned(2, 3), -1);
  // The old best comes first and the new score second. Only a strictly higher score counts, so
  // 1000 against 1000 is no record.
  EXPECT_FALSE(lp::isNewHighScore(1000, 1000));
  EXPECT_TRUE(lp::isNewHighScore(999, 1000));
  // The bank step starts above level 10, so 11 is the first level that runs it.
  EXPECT_FALSE(lp::piggyStepRuns(10));
  EXPECT_TRUE(lp::piggyStepRuns(11));
  const auto& fw = lp::fireworkSchedule();
  // Asserted before front() and back(), which are undefined on an empty container.
  ASSERT_EQ(fw.size(), 12u);
  EXPECT_FLOAT_EQ(fw.front().atSeconds, 1.5f);
  EXPECT_STREQ(fw.front().name, "FireCrackerLaunch");
  EXPECT_FLOAT_EQ(fw.back().atSeconds, 3.6f);
}

// ---- the popup ------------------------------------------------------------------------------------

class WinPopupFlow : public PopupTest {
 protected:
  WinPopup* openWin(int level, int stars, int previousStars, int score) {
    // Reuses the screen when a table test calls this again, since one fixture serves all its rows.
    if (!game) makeGameScreen();
    // Level and score are set before the popup opens because its set-up callback reads both.
    game->level = makeLevel(level);
    game->logic->gameState->Score = score;
    WinPopup* p = open<WinPopup>("Popups/WinPopup", [this, stars, previousStars](WinPopup& w) {
      w.SetStars(stars, previousStars);
      w.setLevelData(*game->logic->gameState, *game->level);
    });
    // open() returns before the popup's first frame, so this step runs it.
    t.driver.step();
    return p;
  }
  /// Long enough for stamps, piggy step and leaderboard slide.
  void settle() { t.driver.runFor(8); }
};

TEST_F(WinPopupFlow, NewlyEarnedStarsFillThePiggyBankPastLevel10) {
  // A bank holds at most 70 coins and takes one for each newly earned star. On level 11, 3 stars
  // after 1 earn 2, so 5 becomes 7. With 69 stored, 3 new stars add one coin and the other 2 count
  // as bounced.
  const struct {
    const char* name;
    int level, stars, previous, coins;
    int coinsAfter, bounced;
  } cases[] = {
      {"level 10 skips the bank", 10, 3, 0, 5, 5, 0},
      {"level 11 counts its stars", 11, 3, 1, 5, 7, 0},
      {"a replay of three stars earns none", 11, 3, 3, 5, 5, 0},
      {"fewer stars than before earn none", 11, 1, 3, 5, 5, 0},
      {"a bank one short of full takes one", 12, 3, 0, 69, 70, 2},
      {"a full bank takes none", 12, 2, 0, 70, 70, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PPEconomyData::setPiggyCoinsAmountPP(c.coins);
    WinPopup* p = openWin(c.level, c.stars, c.previous, 2500);
    ASSERT_NE(p, nullptr);
    settle();
    EXPECT_EQ(PPEconomyData::getPiggyCoinsAmount(), c.coinsAfter);
    EXPECT_EQ(p->starsBounced(), c.bounced);
    EXPECT_TRUE(p->GOleaderBoard->activeSelf());
    EXPECT_NEAR(p->GOleaderBoard->transform().localPosition.x, 0, 0.01);
    EXPECT_TRUE(p->buttonNext->activeSelf());
    p->Close();
    // Gives the closed popup time to leave. Otherwise the next openWin() would find the old
    // WinPopup still on top and return that.
    t.driver.runFor(0.6);
  }
}

TEST_F(WinPopupFlow, TheStampsTurnTheEarnedStarsAndTheScoreIsShown) {
  prefs().setInt("level_score_12", 2000);
  WinPopup* p = openWin(12, 2, 0, 2000);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->txtlevelNumber->text, "Level 12");
  EXPECT_EQ(p->txtScore->text, "2000");
  EXPECT_EQ(p->txtHighScore->text, "") << "equal to the best is no new high score";
  settle();
  // Despite the name, disabledStarSprite is what an earned star shows after its stamp. Two stars
  // were earned, so the third must still show something else.
  EXPECT_EQ(p->star1->sprite, p->disabledStarSprite[0]);
  EXPECT_EQ(p->star2->sprite, p->disabledStarSprite[1]);
  EXPECT_NE(p->star3->sprite, p->disabledStarSprite[2]);
  EXPECT_EQ(p->dictLeaderBoard.at("self").score, 2000);

  // Lowers the stored best to 1000 and fills the open popup again, so 1500 is now a record and the
  // text must change.
  prefs().setInt("level_score_12", 1000);
  game->logic->gameState->Score = 1500;
  p->setLevelData(*game->logic->gameState, *game->level);
  EXPECT_EQ(p->txtHighScore->text, "New HighScore");
}

TEST_F(WinPopupFlow, LoggedInTheLeaderboardFillsFromTheFriendsAndTheirScores) {
  // Stored before the popup opens, because the friends are asked for during opening and a guest's
  // popup asks nobody.
  PPSocialData::setFBID("55");
  WinPopup* p = openWin(12, 3, 0, 3100);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(friends.friendsAsked, 1);
  OnlineEvents::EFacebookFriendsFetch.emit(json::parse(R"({"status":"failed"})"));
  EXPECT_TRUE(friends.highScoresAsked.empty()) << "a failed friends list asks the server nothing";
  OnlineEvents::EFacebookFriendsFetch.emit(
      json::parse(R"({"status":"success","data":[{"id":"30","name":"Ann"},{"id":"12","name":"Bo"}]})"));
  // Stops here unless exactly one request was made, since the next lines index the first.
  ASSERT_EQ(friends.highScoresAsked.size(), 1u);
  EXPECT_EQ(friends.highScoresAsked[0].first, 11) << "the server counts levels from 0";
  EXPECT_EQ(friends.highScoresAsked[0].second, json::parse(R"(["30","12"])"));
  OnlineEvents::EServerGetHighscores.emit(json::parse(
      R"({"status":"success","data":{"highScores":[{"fbID":"30","highScore":4000},{"fbID":"12","highScore":0}]}})"));
  auto* list = dynamic_cast<LeaderBoardList*>(p->leaderBoard.get());
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->rows().size(), 2u);
  // The last field is the rank, counted from 1. Ann's 4000 beats the player's 3100, and Bo's 0
  // leaves him off the board. The player's own row appears although the reply does not mention id
  // "55".
  EXPECT_EQ(list->rows()[0], (lp::LeaderBoardData{"30", "Ann", 4000, 1}));
  EXPECT_EQ(list->rows()[1], (lp::LeaderBoardData{"55", "You", 3100, 2}));
}

TEST_F(WinPopupFlow, AsAGuestNobodyIsAskedAndTheBoardStaysEmpty) {
  WinPopup* p = openWin(12, 1, 0, 1100);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(friends.friendsAsked, 0);
  // A reply that arrives anyway must not add rows to a guest's board.
  OnlineEvents::EServerGetHighscores.emit(
      json::parse(R"({"status":"success","data":{"highScores":[{"fbID":"30","highScore":4000}]}})"));
  auto* list = dynamic_cast<LeaderBoardList*>(p->leaderBoard.get());
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(list->rows().empty());
  settle();
  EXPECT_TRUE(p->GOleaderBoard->activeSelf()) << "it still slides in, empty";
}

TEST_F(WinPopupFlow, ReplayRestartsWithALifeOrUnlimitedLivesAndTakesNone) {
  const struct {
    const char* name;
    int lives;
    bool unlimited;
    bool restarts;
  } cases[] = {{"one life", 1, false, true}, {"no lives", 0, false, false}, {"unlimited at a stored 0", 0, true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    setLives(c.lives);
    // Written for every row, with -10 meaning no unlimited time, so a row's result rests on its
    // own values alone.
    PPLivesData::setUnlimitedLifeEndTime(c.unlimited ? 600 : -10);
    WinPopup* p = openWin(12, 3, 0, 3000);
    ASSERT_NE(p, nullptr);
    // The screen is shared by all rows, so the RestartLevel recorded in the first would otherwise
    // be counted again in the second.
    game->calls.clear();
    p->OnReplayButtonPressed();
    EXPECT_EQ(game->count("RestartLevel"), c.restarts ? 1 : 0);
    EXPECT_EQ(game->count("CloseTopCanvas"), c.restarts ? 1 : 0);
    EXPECT_EQ(p->closing(), c.restarts);
    // Reads the stored number, which stays 0 in the unlimited row even though the replay is
    // allowed.
    EXPECT_EQ(PPLivesData::getLivesCount(), c.lives) << "no life is taken";
    // Time for the lives popup to come up in the row where replay is refused.
    t.driver.runFor(0.3);
    if (!c.restarts) {
      EXPECT_EQ(topName(), "BuyLivesPopup");
      // The lives popup lies on top, so it is closed and given time to go before the win popup
      // under it.
      topPopup()->Close();
      t.driver.runFor(0.6);
      p->Close();
    }
    t.driver.runFor(0.6);
  }
}

TEST_F(WinPopupFlow, ReplayOffTheGameScreenAndCloseLeaveForTheMap) {
  makeMapScreen();
  // With lives in stock, a lack of them cannot be why the replay does nothing; only the missing
  // game screen can.
  setLives(3);
  auto* p = open<WinPopup>("Popups/WinPopup");
  ASSERT_NE(p, nullptr);
  p->OnReplayButtonPressed();
  EXPECT_FALSE(p->closing()) << "nothing to replay off the game screen";
  p->OnCloseButtonPressed();
  // Closing starts a transition to a scene the fixture has registered. The canvas checked next
  // shows that it has begun, with no frame stepped in between.
  EXPECT_EQ(p->transition->Scene, "LevelScreen");
  EXPECT_NE(rt().findObject("TransitionCanvas"), nullptr);
}

}  // namespace
