// What each request puts on the wire, as the npm peer receives it: members,
// their order and JSON types, the optional ones, and whether an ack is asked.
#include "ServerFixture.h"
#include "engine/core/Log.h"
#include "foundation/data/PPBoosterData.h"
#include "foundation/data/PPEconomyData.h"
#include "foundation/data/PPLevelData.h"
#include "foundation/data/PPLivesData.h"
#include "foundation/data/PPSocialData.h"
#include "foundation/data/PlayerPrefsManager.h"

namespace {

// Agrees with what baseStore writes: level 1 with 3 stars and score 900. Next level is 2, so the
// array has just that one entry.
constexpr const char* kLevels = R"("levels":[{"stars":3,"score":900,"goldenPin":false}])";
// TapAndBlast 2 and chargeFill 1 are the counts baseStore sets; the other boosters stay at 0. Key
// spelling and order belong to this object alone: claimDailyBonus expects "tapAndBlast" with a
// small t, and puts extraBubbles last.
constexpr const char* kPowerUps =
    R"("powerUps":{"colorBomb":0,"rainbowBubble":0,"horizontalBomb":0,"TapAndBlast":2,"beam":0,"hook":0,)"
    R"("superSwap":0,"extraBubbles":0,"chargeFill":1})";
// The count is the 4 from baseStore. The time is expected as a quoted string, not as a JSON
// number, and baseStore does not set it itself.
constexpr const char* kLives = R"("lives":{"count":4,"timeToNextLife":"-8586032189287672718"})";

// The synchronised record members after what precedes them.
std::string syncedRecord() {
  // synchronize and both saveData cases share this tail after their own ids. createGuest spells
  // out its members instead, because it carries goldCoins but neither adCoins nor the members
  // after lives.
  return std::string(R"("goldCoins":120,"adCoins":30,)") + kLevels + "," + kPowerUps + "," + kLives +
         R"(,"numPiggyCoins":5,"recipeUnlocked":[],"chapterReward":[],"collectionReward":[])";
}

// Wipes the store before filling it, so a key that one case deleted or added (guest_id, fb_id,
// google_id, unlock flags) cannot leak into the next. The values here and the expected JSON above
// must be changed together.
void baseStore() {
  engine::prefs().deleteAll();
  PPSocialData::setGuestID("guest-1");
  PPSocialData::setFBID("fb-9");
  PPEconomyData::setGoldCoinsAmount(120);
  PPEconomyData::setAdCoinsAmount(30);
  PPEconomyData::setPiggyCoinsAmountPP(5);
  PPLevelData::setNextLevel(2);
  PPLevelData::setLevelStars(1, 3);
  PPLevelData::setLevelScore(1, 900);
  PPLivesData::setLivesCount(4);
  PPBoosterData::setIGBCount(IGBBubbleType::TapAndBlast, 2);
  PPBoosterData::setPGBCount(PGBType::ChargeFill, 1);
}

// updatePurchases sends storeId as itemID and localizedPrice as price. The form with the currency
// sign, localizedPriceString, differs from localizedPrice so that a mix-up between the two would
// show in the payload.
StoreProduct product() {
  StoreProduct p;
  p.storeId = "com.quillmoor.coins.small";
  p.transactionID = "GPA.1";
  p.receipt = "R-1";
  p.localizedPriceString = "$0.99";
  p.localizedPrice = "0.99";
  p.isoCurrencyCode = "USD";
  return p;
}

class ServerRequests : public ::testing::Test {
 protected:
  // The store is filled before connecting because opening the connection sends a login from the
  // stored ids. Waiting for that login here keeps it from arriving in the middle of a test and
  // upsetting its event counts.
  ServerRequests() {
    baseStore();
    EXPECT_TRUE(s.connect());
    EXPECT_TRUE(s.waitFor("loginFacebook", 1));  // the open's login, left unanswered
  }
  ServerCommunicator& server() { return s.server(); }
  ServerSession s;
};

// Runs each request against a freshly filled store and compares the last event of that name with
// the exact text expected. A new request needs one more row; a row that needs a different store
// changes it inside its send function, which runs after baseStore.
TEST_F(ServerRequests, EachRequestPutsItsMembersInOrder) {
  const std::string dev = s.deviceId();
  struct Case {
    const char* what;
    const char* event;
    std::function<void()> send;
    std::string payload;
    bool asksAck;
  };
  ServerCommunicator& c = server();
  const Case cases[] = {
      {"loginGuest", "loginGuest", [&] { c.loginGuest(); }, R"({"id":"guest-1"})", false},
      {"createGuest", "createGuest", [&] { c.createGuest(); },
       R"({"deviceID":")" + dev + R"(","osType":"Others","goldCoins":120,)" + kLevels + "," + kPowerUps + "," + kLives +
           "}",
       true},
      {"createFacebookUser with a guest id", "createFacebookUser", [&] { c.createFacebookUser("token-7"); },
       R"({"id":"guest-1","deviceID":")" + dev + R"(","osType":"Others","fbID":"token-7"})", true},
      {"createFacebookUser without a guest id", "createFacebookUser",
       [&] {
         // Without a stored guest id the "id" member is left out altogether, rather than sent
         // empty or null.
         engine::prefs().deleteKey("guest_id");
         c.createFacebookUser("token-7");
       },
       R"({"deviceID":")" + dev + R"(","osType":"Others","fbID":"token-7"})", true},
      {"loginFacebook", "loginFacebook", [&] { c.loginFacebook(); }, R"({"fbID":"fb-9","deviceID":")" + dev + R"("})",
       true},
      {"synchronize", "synchronize", [&] { c.synchronize(); },
       R"({"fbID":"fb-9","deviceID":")" + dev + R"(",)" + syncedRecord() + "}", true},
      {"saveData with a social id", "saveData", [&] { c.saveDataOnServer(); },
       R"({"id":"guest-1","fbID":"fb-9",)" + syncedRecord() + "}", false},
      {"saveData without a social id", "saveData",
       [&] {
         engine::prefs().deleteKey("fb_id");
         c.saveDataOnServer();
       },
       R"({"id":"guest-1",)" + syncedRecord() + "}", false},
      {"updatePurchases", "updatePurchases", [&] { c.updatePurchases(product(), 500); },
       R"({"id":"guest-1","transactionID":"GPA.1","itemID":"com.quillmoor.coins.small","receipt":"R-1",)"
       R"("price":"0.99","currency":"USD","coinsRewarded":"500"})",
       true},
      {"sendLife with a request id", "sendLife", [&] { c.sendLife("fb-2", "Ann", "r-1"); },
       R"({"fbIDSender":"fb-9","fbIDReceiver":"fb-2","senderName":"Ann","requestID":"r-1"})", true},
      {"sendLife without one", "sendLife", [&] { c.sendLife("fb-2", "Ann", ""); },
       R"({"fbIDSender":"fb-9","fbIDReceiver":"fb-2","senderName":"Ann"})", true},
      {"requestLife", "requestLife", [&] { c.requestLife("fb-2", "Ann"); },
       R"({"fbIDSender":"fb-9","fbIDReceiver":"fb-2","senderName":"Ann"})", true},
      {"acceptLife", "acceptLife", [&] { c.acceptLife("r-1", "fb-2"); },
       R"({"fbIDReceiver":"fb-9","fbIDSender":"fb-2","requestID":"r-1"})", true},
      {"getUserRequests with a social id", "getUserRequests", [&] { c.getUserRequests(); }, R"({"fbID":"fb-9"})", true},
      {"getUserRequests with a Google id", "getUserRequests",
       [&] {
         engine::prefs().deleteKey("fb_id");
         // With fb_id gone and google_id present, the payload names the Google id alone. The next
         // baseStore removes the key again.
         engine::prefs().setString("google_id", "g-5");
         c.getUserRequests();
       },
       R"({"googleID":"g-5"})", true},
      {"getUserRequests with neither", "getUserRequests",
       [&] {
         engine::prefs().deleteKey("fb_id");
         c.getUserRequests();
       },
       "{}", true},
      {"getHighScores", "getHighScores",
       [&] {
         // The ids come first on the wire although the level is the first argument. levelNumber is
         // a bare number, while coinsRewarded in updatePurchases is the string "500".
         c.getHighScores(12, {"fb-2", "fb-3"});
       },
       R"({"fbIDs":["fb-2","fb-3"],"levelNumber":12})", true},
      {"getDailyBonusStatus", "getDailyBonusStatus", [&] { c.requestDailyBonusStatus(); }, R"({"id":"guest-1"})", true},
      {"claimDailyBonus", "claimDailyBonus",
       [&] {
         // ColorBomb is unlocked here while its count is 0, and its flag is still expected to be
         // true: the lock status follows the unlock, not the number owned.
         PPBoosterData::setIGBUnlocked(IGBBubbleType::ColorBomb);
         PPBoosterData::setIGBUnlocked(IGBBubbleType::TapAndBlast);
         PPBoosterData::setPGBUnlocked(PGBType::ChargeFill);
         c.claimDailyBonus();
       },
       R"({"id":"guest-1","boosterLockStatus":{"colorBomb":true,"rainbowBubble":false,"horizontalBomb":false,)"
       R"("tapAndBlast":true,"beam":false,"hook":false,"superSwap":false,"chargeFill":true,"extraBubbles":false}})",
       true},
  };
  for (const auto& cs : cases) {
    SCOPED_TRACE(cs.what);
    baseStore();
    // Counts are relative because several cases share an event name and the fixture has already
    // caused one loginFacebook. For that case before is 1, so the wait is for a second event.
    const std::size_t before = s.sent(cs.event);
    cs.send();
    // Must stop the test on failure: without a new event, back() below would return an older one
    // or read an empty list.
    ASSERT_TRUE(s.waitFor(cs.event, before + 1));
    const auto ev = s.peer->events(cs.event).back();
    // Compared as text, not as parsed JSON, so a changed member order or a number turned into a
    // string fails too.
    EXPECT_EQ(ev.payload, cs.payload);
    EXPECT_EQ(ev.ackId.has_value(), cs.asksAck);
  }
}

TEST_F(ServerRequests, AGetUserRequestsWithoutSocialIdsSaysSo) {
  engine::prefs().deleteKey("fb_id");
  engine::log::Capture cap;
  server().getUserRequests();
  EXPECT_TRUE(cap.contains("Trying to add social ID, not found"));
}

TEST_F(ServerRequests, NoSaveDataGoesOutWithoutAGuestId) {
  engine::prefs().deleteKey("guest_id");
  engine::log::Capture cap;
  server().saveDataOnServer();
  // A count of zero means something only after earlier traffic has had the chance to reach the
  // peer, hence the flush first.
  ASSERT_TRUE(s.flush());
  EXPECT_EQ(s.sent("saveData"), 0u);
  EXPECT_TRUE(cap.contains("Save upload skipped: no guest id yet"));
}

// Both changes happen before time moves. Nothing may be sent after 0.9 s; at 1.1 s in total the
// first upload must already hold both new values.
TEST_F(ServerRequests, TheDelayedUploadSendsTheRecordOneSecondLater) {
  PlayerPrefsManager::Instance()->updateGoldCoins(777);
  PlayerPrefsManager::Instance()->updateAdCoins(44);
  s.t.driver.runFor(0.9);
  ASSERT_TRUE(s.flush());
  EXPECT_EQ(s.sent("saveData"), 0u);
  s.t.driver.runFor(0.2);
  ASSERT_TRUE(s.waitFor("saveData", 1));
  const auto record = engine::json::parseOrdered(s.peer->events("saveData")[0].payload);
  ASSERT_TRUE(record);
  EXPECT_EQ((*record)["goldCoins"], 777);
  EXPECT_EQ((*record)["adCoins"], 44);
}

TEST_F(ServerRequests, DebugLinesNeverShowTheCredentials) {
  // Answers each request with success and a new guest id, so the reply handlers run as well and
  // have an id of their own that could end up in the log.
  s.peer->setScenario({{"default", {{"ack", {{{"status", "success"}, {"data", {{"id", "guest-new"}}}}}}}}});
  engine::log::Capture cap;
  server().loginGuest();
  server().requestDailyBonusStatus();
  server().claimDailyBonus();
  server().updatePurchases(product(), 500);
  server().createGuest();
  server().createFacebookUser("token-7");
  // Waits until the replies have been handled, since the callbacks log too. Checking earlier would
  // miss their lines.
  ASSERT_TRUE(s.pump([&] { return server().pendingRequests() == 1; }));  // the open's loginFacebook stays
  // These two lines prove that the capture saw the request and reply logging; with an empty log
  // the search below would pass without testing anything.
  EXPECT_TRUE(cap.contains("Create guest callback received"));
  EXPECT_TRUE(cap.contains("Server login data is"));
  for (const char* secret : {"guest-1", "guest-new", "R-1", "token-7"}) {
    SCOPED_TRACE(secret);
    for (const auto& line : cap.lines()) EXPECT_EQ(line.text.find(secret), std::string::npos) << line.text;
  }
}

}  // namespace
