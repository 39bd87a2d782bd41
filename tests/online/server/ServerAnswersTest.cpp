// How each answer is handled: the store, the save record, the hub events and
// the analytics reports, with the npm peer giving the answers.
#include "ServerFixture.h"
#include "engine/core/Log.h"
#include "foundation/data/PPBoosterData.h"
#include "foundation/data/PPEconomyData.h"
#include "foundation/data/PPLevelData.h"
#include "foundation/data/PPLivesData.h"
#include "foundation/data/PPRewardData.h"
#include "foundation/data/PPSocialData.h"

namespace {

using engine::OrderedJson;

// A record the server might hold: 900 gold coins, two levels won.
OrderedJson serverRecord() {
  // Element 0 of "levels" is level 1, so the second entry, one star and score 50, belongs to level
  // 2. Tests copy this record and change single members.
  auto j = engine::json::parseOrdered(
      R"({"goldCoins":900,"adCoins":12,"numPiggyCoins":3,"levels":[{"stars":3,"score":100},{"stars":1,"score":50}],)"
      R"("powerUps":{"colorBomb":1,"rainbowBubble":0,"horizontalBomb":0,"TapAndBlast":0,"beam":0,"hook":0},)"
      R"("lives":{"count":5,"timeToNextLife":"-8586032189287672718"}})");
  return *j;
}

// With the default null the answer has no "data" member at all, which is how the plain "success"
// and "failed" answers are made.
OrderedJson answerWith(const char* status, OrderedJson data = nullptr) {
  OrderedJson a = OrderedJson::object();
  a["status"] = status;
  if (!data.is_null()) a["data"] = std::move(data);
  return a;
}

// Gives each test a connected session of a guest whose recorded analytics and hub events start
// empty, so that a test sees only what its own answers cause.
class ServerAnswers : public ::testing::Test {
 protected:
  // The guest id has to be stored before connecting: without one "open" would send createGuest,
  // which does ask for an answer and would leave a request pending. EXPECT is used because the
  // ASSERT macros return and cannot be used in a constructor.
  ServerAnswers() {
    PPSocialData::setGuestID("guest-1");  // "open" sends loginGuest, which asks no ack
    EXPECT_TRUE(s.connect());
    s.analytics.clear();
    s.hub.raised.clear();
  }
  /// Has the peer answer `event` with `answer`, sends it and waits for the handling.
  void answerNext(const std::string& event, const OrderedJson& answer, const std::function<void()>& send) {
    OrderedJson events = OrderedJson::object();
    // Puts the answer into the same {"event": {"ack": [answer]}} form that the other overload
    // takes, so both share one way of sending and waiting.
    events[event] = {{"ack", OrderedJson::array({answer})}};
    answerNext(events, send);
  }
  /// The same with several answers at once ({"event": reply}).
  void answerNext(const OrderedJson& events, const std::function<void()>& send) {
    s.peer->setScenario({{"events", events}});
    // The count is taken before sending, and the wait ends when it is back at that value rather
    // than at zero, so a request already under way does not block it. If the wait fails, the
    // ASSERT leaves only this helper and the calling test goes on to its checks.
    const std::size_t before = s.server().pendingRequests();
    send();
    ASSERT_TRUE(s.pump([&] { return s.server().pendingRequests() == before; }));
    s.settle();
  }
  ServerSession s;
};

// An id is stored only when the status is "success" and the answer holds one. "newLogin" reports
// af_createrole before af_login, "oldLogin" only af_login. The hub event is raised in every case,
// failures included.
TEST_F(ServerAnswers, CreatingAGuest) {
  struct Case {
    const char* what;
    OrderedJson answer;
    std::string guestId;
    std::vector<std::string> analytics;
  };
  const Case cases[] = {
      {"new account",
       answerWith("success", {{"id", "g-new"}, {"loginState", "newLogin"}}),
       "g-new",
       {"af_createrole", "af_login"}},
      {"known device", answerWith("success", {{"id", "g-old"}, {"loginState", "oldLogin"}}), "g-old", {"af_login"}},
      {"failed", answerWith("failed"), "guest-1", {}},
      {"success without an id", answerWith("success", {{"loginState", "newLogin"}}), "guest-1", {}},
      {"no status", OrderedJson::object(), "guest-1", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The id is put back in each round, because an earlier case has stored "g-new" or "g-old" and
    // the failing cases expect "guest-1" to survive.
    PPSocialData::setGuestID("guest-1");
    s.analytics.clear();
    s.hub.raised.clear();
    answerNext("createGuest", c.answer, [&] { s.server().createGuest(); });
    EXPECT_EQ(PPSocialData::getGuestID(), c.guestId);
    EXPECT_EQ(s.analytics.names(), c.analytics);
    ASSERT_EQ(s.hub.names(), std::vector<std::string>{"EServerGuestCreated"});
    // The answer is converted to engine::Json before it is written, so that its members come in
    // the same order as in the hub's text.
    EXPECT_EQ(s.hub.raised[0].second, engine::json::dump(engine::Json(c.answer)));
  }
}

// The gold coins tell whose data won: 500 is the local amount and 900 the server's. "newLogin"
// keeps 500 and "oldLogin" takes 900. When "goldCoins" is the text "lots", the record is not
// applied and 500 stays, yet the id and the login are still taken over.
TEST_F(ServerAnswers, CreatingTheSocialUser) {
  struct Case {
    const char* what;
    OrderedJson answer;
    std::string guestId, fbId, loginStatus;
    int goldCoins;
    std::vector<std::string> hub;
    std::vector<std::string> analytics;
  };
  // The known user's answer carries the id beside the record's own members, in the same object.
  OrderedJson oldData = serverRecord();
  oldData["id"] = "g-server";
  const Case cases[] = {
      {"new social user keeps the local data",
       answerWith("newLogin"),
       "guest-1",
       "token-7",
       "facebook",
       500,
       {"EServerFacebookLogin"},
       {"af_login"}},
      {"known social user takes the server's record",
       answerWith("oldLogin", oldData),
       "g-server",
       "token-7",
       "facebook",
       900,
       {"ESaveDataUpdated", "EServerFacebookLogin"},
       {"af_login"}},
      {"known social user whose record does not apply keeps the local data",
       answerWith("oldLogin", {{"id", "g-server"}, {"goldCoins", "lots"}}),
       "g-server",
       "token-7",
       "facebook",
       500,
       {"EServerFacebookLogin"},
       {"af_login"}},
      {"failed", answerWith("failed"), "guest-1", "", "", 500, {"EServerFacebookLogin"}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The preferences are emptied first, so that login_status and the social id of the round
    // before cannot satisfy this one. The guest id and the coins are set after that, and the
    // recorders are cleared last so that the setup leaves no events in them.
    engine::prefs().deleteAll();
    PPSocialData::setGuestID("guest-1");
    PPEconomyData::setGoldCoinsAmount(500);
    s.analytics.clear();
    s.hub.raised.clear();
    answerNext("createFacebookUser", c.answer, [&] { s.server().createFacebookUser("token-7"); });
    EXPECT_EQ(PPSocialData::getGuestID(), c.guestId);
    EXPECT_EQ(PPSocialData::getFBID(), c.fbId);
    EXPECT_EQ(engine::prefs().getString("login_status"), c.loginStatus);
    EXPECT_EQ(PPEconomyData::getGoldCoinsAmount(), c.goldCoins);
    // The order counts: ESaveDataUpdated comes before EServerFacebookLogin, so the record is
    // already in place when listeners hear of the login.
    EXPECT_EQ(s.hub.names(), c.hub);
    EXPECT_EQ(s.analytics.names(), c.analytics);
  }
}

// Only "success" ends the social login without more traffic. A failure and a missing status both
// make the client send one synchronize by itself.
TEST_F(ServerAnswers, ASocialLoginAnsweredOtherwiseSynchronises) {
  PPSocialData::setFBID("fb-9");
  struct Case {
    const char* what;
    OrderedJson answer;
    bool synchronizes;
  };
  const Case cases[] = {
      {"success", answerWith("success"), false},
      {"failed", answerWith("failed"), true},
      {"no status", OrderedJson::object(), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    s.t.runtime.setPaused(true);  // no login completed
    const std::size_t before = s.sent("synchronize");
    // Both answers are scripted before the login is sent, because the client sends synchronize
    // while it handles the login's answer and the test has no moment to add a reply in between.
    OrderedJson events = OrderedJson::object();
    events["loginFacebook"] = {{"ack", OrderedJson::array({c.answer})}};
    events["synchronize"] = {{"ack", OrderedJson::array({answerWith("success")})}};
    answerNext(events, [&] { s.server().loginFacebook(); });
    ASSERT_TRUE(s.flush());
    // Counts the difference, since the peer's list of events keeps growing from round to round.
    // The flush before it makes sure a synchronize on its way has arrived.
    EXPECT_EQ(s.sent("synchronize") - before, c.synchronizes ? 1u : 0u);
    if (!c.synchronizes) {
      EXPECT_FALSE(s.server().isLoginCompleted()) << "every reconnection logs in again";
    }
    // Resuming logs in at once, here with loginGuest because a guest id is stored. That event asks
    // for no answer, so it does not disturb the pending count of the next round, but it completes
    // the login, which is why each round pauses first.
    s.t.runtime.setPaused(false);
  }
}

// Both "success" and "failed" complete the login; "failed" also brings the server's record, which
// replaces the local data if it applies. With another status or an empty acknowledgement the login
// stays open, the data is kept and an error line is logged.
TEST_F(ServerAnswers, Synchronising) {
  struct Case {
    const char* what;
    OrderedJson answer;
    bool loginCompleted;
    int goldCoins;
    bool recordApplied;
    bool errorLine;
  };
  const Case cases[] = {
      {"success", answerWith("success"), true, 500, false, false},
      {"failed takes the server's record", answerWith("failed", serverRecord()), true, 900, true, false},
      {"failed with a broken record", answerWith("failed", {{"goldCoins", "lots"}}), true, 500, false, false},
      {"timeout-like status", answerWith("busy"), false, 500, false, true},
      {"no element 0", nullptr, false, 500, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PPEconomyData::setGoldCoinsAmount(500);
    s.hub.raised.clear();
    s.t.runtime.setPaused(true);  // no login completed
    // Made anew in each round, so an error line of an earlier case is not counted in a later one.
    engine::log::Capture cap;
    // A null answer stands for an acknowledgement with no arguments. answerNext cannot produce it,
    // as it always wraps the answer in an array of one, so the raw text "[]" is scripted here.
    if (c.answer.is_null()) {
      s.peer->setScenario({{"events", {{"synchronize", {{"ackRaw", "[]"}}}}}});
      const std::size_t before = s.server().pendingRequests();
      s.server().synchronize();
      ASSERT_TRUE(s.pump([&] { return s.server().pendingRequests() == before; }));
    } else {
      answerNext("synchronize", c.answer, [&] { s.server().synchronize(); });
    }
    EXPECT_EQ(s.server().isLoginCompleted(), c.loginCompleted);
    EXPECT_EQ(PPEconomyData::getGoldCoinsAmount(), c.goldCoins);
    EXPECT_EQ(s.hub.count("ESaveDataUpdated"), c.recordApplied ? 1 : 0);
    EXPECT_EQ(cap.contains("Server synchronize error"), c.errorLine);
    s.t.runtime.setPaused(false);
  }
}

// Negative counts are stored as 0 and do not make the record fail: the other members are applied
// and ESaveDataUpdated is raised. The score of level 2 is kept at -50, because only counts are
// limited.
TEST_F(ServerAnswers, ARecordWithCountsBelowZeroStoresZeros) {
  OrderedJson record = serverRecord();
  record["goldCoins"] = -100;
  record["adCoins"] = -1;
  record["numPiggyCoins"] = -7;
  record["lives"]["count"] = -2;
  record["powerUps"]["hook"] = -3;
  // The base record does not contain chargeFill, extraBubbles or superSwap; they are added here,
  // with one valid count among them to show that 4 comes through unchanged.
  record["powerUps"]["chargeFill"] = -2;
  record["powerUps"]["extraBubbles"] = 4;
  record["powerUps"]["superSwap"] = -1;
  record["levels"][1]["score"] = -50;  // not a count
  engine::log::Capture cap;
  // The record is sent with "failed", since that is the synchronize status on which the client
  // takes over the server's data.
  answerNext("synchronize", answerWith("failed", record), [&] { s.server().synchronize(); });
  ASSERT_EQ(s.hub.count("ESaveDataUpdated"), 1);
  EXPECT_EQ(PPEconomyData::getGoldCoinsAmount(), 0);
  EXPECT_EQ(PPEconomyData::getAdCoinsAmount(), 0);
  EXPECT_EQ(PPEconomyData::getPiggyCoinsAmount(), 0);
  EXPECT_EQ(PPLivesData::getLivesCount(), 0);
  EXPECT_EQ(PPBoosterData::getIGBCount(IGBBubbleType::Hook), 0);
  EXPECT_EQ(PPBoosterData::getIGBCount(IGBBubbleType::ColorBomb), 1) << "the rest as given";
  EXPECT_EQ(PPBoosterData::getPGBCount(PGBType::ChargeFill), 0);
  EXPECT_EQ(PPBoosterData::getPGBCount(PGBType::ExtraBubbles), 4);
  EXPECT_EQ(PPBoosterData::getPGBCount(PGBType::SuperSwap), 0);
  EXPECT_EQ(PPLevelData::getLevelScore(2), -50);
  // One line names each corrected member with the value that was given. Its order is fixed by the
  // client and not by the record, where "powerUps" stands before "lives".
  EXPECT_EQ(cap.count("Save record: counts below zero stored as 0: goldCoins -100, adCoins -1, numPiggyCoins -7, "
                      "lives.count -2, powerUps.hook -3, powerUps.chargeFill -2, powerUps.superSwap -1"),
            1);
  EXPECT_EQ(cap.count("Save record: "), 1) << "one line for the record";
}

// The list has 2 + 202 + 1 = 205 entries. "2:1" and "3:2" are valid, so 203 are skipped, and the
// log reports them in one line that quotes only the first.
TEST_F(ServerAnswers, ARecordWithManyBadChapterRewardsLogsOneLine) {
  OrderedJson record = serverRecord();
  OrderedJson rewards = OrderedJson::array({"2:1", "forged\nSocket: connected to ws://elsewhere"});
  for (int i = 0; i < 202; ++i) rewards.push_back("junk" + std::to_string(i));
  // A valid entry at the very end shows that reading goes on after the bad ones: chapter 3 must
  // still get its tier 2.
  rewards.push_back("3:2");
  record["chapterReward"] = rewards;
  engine::log::Capture cap;
  answerNext("synchronize", answerWith("failed", record), [&] { s.server().synchronize(); });
  EXPECT_TRUE(PPRewardData::GetChestTierOpened(2, ChapterRewards::ChestTier::SilverChest));
  EXPECT_TRUE(PPRewardData::GetChestTierOpened(3, ChapterRewards::ChestTier::GoldenChest));
  EXPECT_EQ(cap.count("Rewards: "), 1);
  EXPECT_EQ(cap.count("Rewards: skipped 203 of 205 chapter rewards (expected chapter:tier with chapter >= 1, tier "
                      "0-2); the first: \"forged\\nSocket: connected to ws://elsewhere\""),
            1);
  // The skipped entry contains a line break, which must appear in the log as the two characters
  // \n. A raw one would let the rest of the entry pass for a log line of its own.
  for (const auto& line : cap.lines()) EXPECT_EQ(line.text.find('\n'), std::string::npos) << line.text;
}

TEST_F(ServerAnswers, AFailedPurchaseReportIsLogged) {
  engine::log::Capture cap;
  StoreProduct p;
  p.storeId = "com.quillmoor.coins.small";
  answerNext("updatePurchases", answerWith("failed"), [&] { s.server().updatePurchases(p, 500); });
  EXPECT_TRUE(cap.contains("Update purchase failed"));
  // Cleared between the two answers, or the line from the failed report would still be found after
  // the successful one.
  cap.clear();
  answerNext("updatePurchases", answerWith("success"), [&] { s.server().updatePurchases(p, 500); });
  EXPECT_FALSE(cap.contains("Update purchase failed"));
  EXPECT_TRUE(s.hub.raised.empty()) << "a purchase report raises nothing";
}

// The hub event must carry the answer's exact text. The literals are therefore compact and have
// their members in the order in which the client writes them; a space added to one would fail the
// comparison. The last case has no status and is still passed on.
TEST_F(ServerAnswers, PassedOnAnswersReachTheHubUnchanged) {
  struct Case {
    const char* event;
    std::function<void(ServerCommunicator&)> send;
    const char* hubEvent;
    const char* answer;
  };
  const Case cases[] = {
      {"sendLife", [](ServerCommunicator& c) { c.sendLife("fb-2", "Ann", ""); }, "EServerLifeSent",
       R"({"request":{"_id":"r1","receiverID":"fb-2","senderID":"fb-9","type":"lifeReceived"},"status":"success"})"},
      {"requestLife", [](ServerCommunicator& c) { c.requestLife("fb-2", "Ann"); }, "EServerLifeRequested",
       R"({"request":{"_id":"r2","receiverID":"fb-2","senderID":"fb-9","type":"lifeRequested"},"status":"success"})"},
      {"acceptLife", [](ServerCommunicator& c) { c.acceptLife("r1", "fb-2"); }, "EServerLifeAccepted",
       R"({"requestID":"r1","status":"success"})"},
      {"getUserRequests", [](ServerCommunicator& c) { c.getUserRequests(); }, "EServerUserRequestsReceived",
       R"({"data":{"requests":[{"_id":"r1","receiverID":"fb-9","senderID":"fb-2","type":"lifeReceived"}]},"status":"success"})"},
      {"getHighScores", [](ServerCommunicator& c) { c.getHighScores(3, {"fb-2"}); }, "EServerGetHighscores",
       R"({"data":{"highScores":[{"fbID":"fb-2","highScore":4200}]},"status":"success"})"},
      {"getDailyBonusStatus", [](ServerCommunicator& c) { c.requestDailyBonusStatus(); },
       "EServerReceivedDailyBonusStatus",
       R"({"data":{"chestType":"silver","dailyStreak":3,"status":"available","timeToNext":"0"},"status":"success"})"},
      {"claimDailyBonus", [](ServerCommunicator& c) { c.claimDailyBonus(); }, "EServerReceivedDailyBonusReward",
       R"({"data":{"rewards":[{"count":2,"rewardType":"colorBomb"}]},"status":"success"})"},
      {"getDailyBonusStatus", [](ServerCommunicator& c) { c.requestDailyBonusStatus(); },
       "EServerReceivedDailyBonusStatus", R"({"data":{}})"},
  };
  for (const auto& c : cases) {
    // Traced by the answer and not by the event, because getDailyBonusStatus occurs twice in the
    // table.
    SCOPED_TRACE(c.answer);
    s.hub.raised.clear();
    answerNext(c.event, *engine::json::parseOrdered(c.answer), [&] { c.send(s.server()); });
    ASSERT_EQ(s.hub.names(), std::vector<std::string>{c.hubEvent});
    EXPECT_EQ(s.hub.raised[0].second, c.answer);
  }
}

// An acknowledgement "[]" has no element 0. Listeners still get their event, with "{}" in place of
// the answer, so one that waits for a reply is not left waiting.
TEST_F(ServerAnswers, AnEmptyAckReachesTheHubAsAnAnswerWithoutStatus) {
  s.peer->setScenario({{"events", {{"getHighScores", {{"ackRaw", "[]"}}}}}});
  s.server().getHighScores(3, {"fb-2"});
  // Waits for the hub event itself and not for the pending count, as the event is what this test
  // is about.
  ASSERT_TRUE(s.pump([&] { return s.hub.count("EServerGetHighscores") == 1; }));
  EXPECT_EQ(s.hub.raised.back().second, "{}");
}

}  // namespace
