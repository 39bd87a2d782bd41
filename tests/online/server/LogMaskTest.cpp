// Debug lines never show an id, a token or a receipt: the mask itself, and
// its list checked against every event the client sends and receives.
#include <gtest/gtest.h>

#include <cctype>
#include <set>

#include "ServerFixture.h"
#include "engine/core/Log.h"
#include "foundation/data/PPSocialData.h"
#include "online/server/LogMask.h"

namespace {

using engine::OrderedJson;

// Each input is parsed, masked by forLog and compared as text. The table fixes the edges: an empty
// string stays "" and null stays null, a number such as 42 becomes the string "***", and a masked
// member hides every value below it, as with "nested". The bare string "id" stays, because only
// member names decide and it has none.
TEST(LogMask, HidesMaskedMembersAtAnyDepthAndKeepsTheRest) {
  struct Case {
    const char* in;
    const char* out;
  };
  const Case cases[] = {
      {R"({"id":"guest-1","osType":"Android"})", R"({"id":"***","osType":"Android"})"},
      {R"({"status":"success","data":{"id":"g","loginState":"newLogin"}})",
       R"({"status":"success","data":{"id":"***","loginState":"newLogin"}})"},
      {R"({"fbID":"123","receipt":"R","price":"0.99"})", R"({"fbID":"***","receipt":"***","price":"0.99"})"},
      {R"({"fbIDs":["1","2"],"levelNumber":3})", R"({"fbIDs":["***","***"],"levelNumber":3})"},
      {R"({"id":""})", R"({"id":""})"},
      {R"({"id":42})", R"({"id":"***"})"},
      {R"({"id":{"nested":"x","n":null}})", R"({"id":{"nested":"***","n":null}})"},
      {R"({"data":{"requests":[{"_id":"r1","senderID":"s","type":"lifeRequested"}],"x":{"id":"deep"}}})",
       R"({"data":{"requests":[{"_id":"***","senderID":"***","type":"lifeRequested"}],"x":{"id":"***"}}})"},
      {R"([{"id":"in an array"}])", R"([{"id":"***"}])"},
      {R"("id")", R"("id")"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    // The ordered parser keeps the members as written. In the second case "status" stands before
    // "data", so a parser that sorted names would change the text and fail the comparison.
    auto j = engine::json::parseOrdered(c.in);
    ASSERT_TRUE(j);
    EXPECT_EQ(log_mask::forLog(*j), c.out) << "member order kept";
  }
}

// The rule the list stands for: a member carries an id, a token or a receipt
// when one word of its name (camelCase or snake_case) is "id", "ids", "token"
// or "receipt".
bool carriesAnId(const std::string& name) {
  // Reading past the end gives '\0', so the rule can look one letter ahead on the last character.
  // The cast is needed because the cctype functions are undefined for negative char values.
  const auto at = [&](std::size_t i) { return i < name.size() ? static_cast<unsigned char>(name[i]) : '\0'; };
  // Starts with one empty word so that words.back() is valid from the first letter. "_id"
  // therefore splits into "" and "id", and the empty word matches nothing.
  std::vector<std::string> words(1);
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (name[i] == '_') {
      words.emplace_back();
      continue;
    }
    // A capital starts a word after a small letter (fb|ID) and after an
    // acronym that a word follows (ID|Sender); a plural s stays (IDs).
    const bool upper = std::isupper(at(i)) != 0;
    const bool starts =
        upper && i > 0 &&
        (std::islower(at(i - 1)) || (std::isupper(at(i - 1)) && std::islower(at(i + 1)) && at(i + 1) != 's'));
    if (starts && !words.back().empty()) words.emplace_back();
    words.back() += static_cast<char>(std::tolower(at(i)));
  }
  // Whole words are compared, not parts of them: "video" contains "id" but is the single word
  // "video", so it carries nothing.
  for (const auto& w : words)
    if (w == "id" || w == "ids" || w == "token" || w == "receipt") return true;
  return false;
}

TEST(LogMask, TheRuleReadsNamesAsWords) {
  for (const char* yes : {"id", "_id", "fbID", "fbIDs", "fbIDSender", "senderID", "deviceID", "accessToken", "receipt"})
    EXPECT_TRUE(carriesAnId(yes)) << yes;
  for (const char* no : {"idle", "video", "guide", "osType", "senderName", "highScore", "rewardType", "status"})
    EXPECT_FALSE(carriesAnId(no)) << no;
}

// Walks objects and arrays to any depth and adds each member name once to the set. Plain values
// end the recursion and are not collected.
void collectNames(const engine::Json& v, std::set<std::string>& out) {
  if (v.is_object()) {
    for (auto it = v.begin(); it != v.end(); ++it) {
      out.insert(it.key());
      collectNames(it.value(), out);
    }
  } else if (v.is_array()) {
    for (const auto& e : v) collectNames(e, out);
  }
}

// Wraps one answer as the peer's scenario expects it, {"ack": [answer]}: the array holds the
// arguments of the acknowledgement, and the client reads element 0.
OrderedJson answer(OrderedJson a) { return OrderedJson{{"ack", OrderedJson::array({std::move(a)})}}; }

// The answers of the game server, with every member its listeners read.
OrderedJson serverAnswers() {
  // Shared by three answers. Values under names that carry an id begin with SECRET, which is what
  // the log search at the end looks for; a new id added here needs the same prefix to be noticed.
  const OrderedJson request = {
      {"_id", "SECRET-r1"}, {"type", "lifeReceived"}, {"senderID", "SECRET-s1"}, {"receiverID", "SECRET-v1"}};
  return {
      {"createGuest", answer({{"status", "success"}, {"data", {{"id", "SECRET-g1"}, {"loginState", "newLogin"}}}})},
      {"createFacebookUser", answer({{"status", "newLogin"}, {"data", {{"id", "SECRET-g2"}}}})},
      {"loginFacebook", answer({{"status", "success"}})},
      {"synchronize", answer({{"status", "success"}})},
      {"updatePurchases", answer({{"status", "success"}})},
      {"sendLife", answer({{"status", "success"}, {"request", request}})},
      {"requestLife", answer({{"status", "success"}, {"request", request}})},
      {"acceptLife", answer({{"status", "success"}, {"requestID", "SECRET-r2"}})},
      {"getUserRequests", answer({{"status", "success"}, {"data", {{"requests", OrderedJson::array({request})}}}})},
      {"getHighScores",
       answer({{"status", "success"},
               {"data", {{"highScores", OrderedJson::array({{{"fbID", "SECRET-f1"}, {"highScore", 1200}}})}}}})},
      {"getDailyBonusStatus",
       answer(
           {{"status", "success"},
            {"data", {{"status", "available"}, {"timeToNext", "3600"}, {"chestType", "wooden"}, {"dailyStreak", 2}}}})},
      {"claimDailyBonus",
       answer({{"status", "success"},
               {"data", {{"rewards", OrderedJson::array({{{"rewardType", "coins"}, {"count", 50}}})}}}})},
  };
}

// Sends every request once against scripted answers, then checks two things: that the mask's list
// agrees with the naming rule for each name seen on the wire, and that no secret value reached a
// log line.
TEST(LogMask, EveryMemberCarryingAnIdIsMaskedInEveryEventSentAndReceived) {
  const OrderedJson answers = serverAnswers();
  ServerSession s(OrderedJson{{"events", answers}});
  PPSocialData::setGuestID("SECRET-guest");
  PPSocialData::setFBID("SECRET-fb");
  // The capture starts before connecting, so the lines of the login sent on "open" are searched
  // too.
  engine::log::Capture log;
  ASSERT_TRUE(s.connect());  // loginFacebook, answered "success"
  StoreProduct product;
  product.storeId = "SECRET-item";
  product.transactionID = "SECRET-tx";
  product.receipt = "SECRET-receipt";
  product.localizedPrice = "0.99";
  product.isoCurrencyCode = "USD";
  ServerCommunicator& c = s.server();
  c.loginGuest();
  c.createGuest();
  c.createFacebookUser("SECRET-token");
  c.synchronize();
  c.saveDataOnServer();
  c.updatePurchases(product, 500);
  c.sendLife("SECRET-fb2", "Ann", "SECRET-rq");
  c.requestLife("SECRET-fb2", "Ann");
  c.acceptLife("SECRET-rq", "SECRET-fb3");
  c.getUserRequests();
  c.getHighScores(3, {"SECRET-fb4", "SECRET-fb5"});
  c.requestDailyBonusStatus();
  c.claimDailyBonus();
  // Waits until each request that asked for an answer has had it handled, so that the answers are
  // in the log. The flush then makes sure the peer has also received events that ask for none,
  // such as loginGuest.
  ASSERT_TRUE(s.pump([&] { return c.pendingRequests() == 0; }));
  ASSERT_TRUE(s.flush());

  std::set<std::string> names;
  std::set<std::string> events;
  for (const auto& e : s.peer->events()) {
    events.insert(e.name);
    const auto payload = engine::json::parse(e.payload);
    ASSERT_TRUE(payload) << e.name;
    collectNames(*payload, names);
  }
  collectNames(engine::Json(answers), names);
  // "flush" is the test's own marker event and not a request of the client, so it must not count
  // among the 14.
  events.erase("flush");
  EXPECT_EQ(events.size(), 14u) << "every request of the client";
  // Checks both directions: a name that carries an id but is missing from the list fails, and so
  // does a harmless name that is masked without need. A new member with an id must therefore be
  // added to the mask.
  for (const auto& name : names) EXPECT_EQ(log_mask::isMasked(name), carriesAnId(name)) << name;

  // The device id does not come from this test's SECRET values, so it is searched for by its own
  // text.
  const std::string device = s.deviceId();
  for (const auto& line : log.lines()) {
    EXPECT_EQ(line.text.find("SECRET"), std::string::npos) << line.text;
    EXPECT_EQ(line.text.find(device), std::string::npos) << line.text;
  }
  // Without these two checks the search above would also pass on an empty log.
  EXPECT_TRUE(log.contains("Received user requests callback")) << "the answers were logged";
  EXPECT_TRUE(log.contains("Sending life"));
}

}  // namespace
