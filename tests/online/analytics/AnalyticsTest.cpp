// The analytics facade: events, parameters, the reporting switch and the log.
#include "AnalyticsFakes.h"
#include "engine/core/Log.h"
#include "engine/files/Paths.h"
#include "engine/store/Store.h"
#include "foundation/data/PPEconomyData.h"
#include "foundation/data/PPLevelData.h"
#include "foundation/data/PPSocialData.h"
#include "online/analytics/Analytics.h"
#include "online/analytics/DesktopAnalytics.h"
#include "tests/support/TempDir.h"

namespace {

using AnalyticsEvents = AnalyticsFixture;
using Status = EnFirstExpenditureTrackingStatus;

// The values are distinctive so that other tests can search logs and files for them.
StoreProduct product() {
  StoreProduct p;
  p.storeId = "com.quillmoor.coins.small";
  p.transactionID = "GPA.1234";
  p.receipt = "RECEIPT-SECRET";
  p.localizedPriceString = "$0.99";
  p.localizedPrice = "0.99";
  p.isoCurrencyCode = "USD";
  return p;
}

// For next level n the level-up events carry n, while the completed event carries n - 1, the level
// just played. The extra event with the number in its name is expected for 2, 3, 5 and 10, but not
// for 4 or 11.
TEST_F(AnalyticsEvents, LevelUpByNextLevel) {
  struct Case {
    int nextLevel;
    std::vector<RecordedEvent> events;
  };
  const Case cases[] = {
      {5,
       {{"attribution", "af_levelup", "level=5"},
        {"attribution", "af_levelup_5", ""},
        {"social", "fb_mobile_level_achieved", "fb_level=i:5"},
        {"social", "qe_level_completed", "level=i:4"}}},
      {4,
       {{"attribution", "af_levelup", "level=4"},
        {"social", "fb_mobile_level_achieved", "fb_level=i:4"},
        {"social", "qe_level_completed", "level=i:3"}}},
      {2,
       {{"attribution", "af_levelup", "level=2"},
        {"attribution", "af_levelup_2", ""},
        {"social", "fb_mobile_level_achieved", "fb_level=i:2"},
        {"social", "qe_level_completed", "level=i:1"}}},
      {3,
       {{"attribution", "af_levelup", "level=3"},
        {"attribution", "af_levelup_3", ""},
        {"social", "fb_mobile_level_achieved", "fb_level=i:3"},
        {"social", "qe_level_completed", "level=i:2"}}},
      {10,
       {{"attribution", "af_levelup", "level=10"},
        {"attribution", "af_levelup_10", ""},
        {"social", "fb_mobile_level_achieved", "fb_level=i:10"},
        {"social", "qe_level_completed", "level=i:9"}}},
      {11,
       {{"attribution", "af_levelup", "level=11"},
        {"social", "fb_mobile_level_achieved", "fb_level=i:11"},
        {"social", "qe_level_completed", "level=i:10"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nextLevel);
    // Without this the list would still hold the events of the rows before.
    sdk.clear();
    PPLevelData::setNextLevel(c.nextLevel);
    Analytics::trackLevelUp();
    EXPECT_EQ(sdk.events, c.events);
  }
}

TEST_F(AnalyticsEvents, EventsAndTheirParameters) {
  // The two stored levels differ on purpose: if the purchase event mixed up the last failed and
  // the last attempted level, 7 and 8 would trade places.
  PPLevelData::setLastLevelFailed(7);
  PPLevelData::setLastPlayedLevel(8);
  struct Case {
    const char* what;
    std::function<void()> call;
    std::vector<RecordedEvent> events;
  };
  const Case cases[] = {
      {"login", [] { Analytics::trackLogin(); }, {{"attribution", "af_login", ""}}},
      {"create role sends no id then logs in",
       [] { Analytics::trackCreateRole("guest-123"); },
       {{"attribution", "af_createrole", ""}, {"attribution", "af_login", ""}}},
      {"level started", [] { Analytics::trackLevelStarted(12); }, {{"social", "qe_level_started", "level=i:12"}}},
      {"level failed reads the stored level",
       [] { Analytics::trackLevelFailed(); },
       {{"social", "qe_level_failed", "level=i:7"}}},
      {"purchase",
       [] { Analytics::trackInAppPurchase(product()); },
       {{"attribution", "af_purchase",
         "af_revenue=$0.99;af_currency=USD;af_quantity=1;af_content_id=com.quillmoor.coins.small;order_id=GPA.1234;"
         "af_receipt_id=RECEIPT-SECRET"},
        {"social", "qe_purchase", "last_level_attempted=i:8;last_level_failed=i:7;transaction_id=s:GPA.1234"}}},
      {"guest login", [] { Analytics::trackCustomFBLogin(); }, {{"social", "qe_login", "type=s:guest"}}},
      {"social login",
       [] {
         // The stored id outlasts this row and turns later logins into social ones, so the guest
         // row has to come before it.
         PPSocialData::setFBID("fb-1");
         Analytics::trackCustomFBLogin();
       },
       {{"social", "qe_login", "type=s:facebook"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    sdk.clear();
    c.call();
    EXPECT_EQ(sdk.events, c.events);
  }
}

// Walks the stored state from DoNotTrack through ShouldTrack to Tracked. A purchase arms it, the
// next expenditure reports and ends it, and nothing leads back.
TEST_F(AnalyticsEvents, FirstExpenditureIsReportedOnceAfterAPurchase) {
  auto state = [] { return PPEconomyData::getFirstExpenditureTrackingEnabled(); };
  EXPECT_EQ(state(), static_cast<int>(Status::DoNotTrack));
  Analytics::trackFirstExpenditure("Lives");
  EXPECT_TRUE(sdk.events.empty()) << "no purchase yet";

  Analytics::trackInAppPurchase(product());
  EXPECT_EQ(state(), static_cast<int>(Status::ShouldTrack));
  // Drops the purchase's own two events, so the list below holds the expenditure alone.
  sdk.clear();
  Analytics::trackFirstExpenditure("Color Bomb");
  EXPECT_EQ(sdk.events, (std::vector<RecordedEvent>{{"social", "qe_first_expenditure", "item=s:Color Bomb"}}));
  EXPECT_EQ(state(), static_cast<int>(Status::Tracked));

  sdk.clear();
  Analytics::trackFirstExpenditure("Lives");
  Analytics::trackInAppPurchase(product());
  EXPECT_EQ(state(), static_cast<int>(Status::Tracked)) << "a second purchase leaves Tracked";
  // Neither call with Lives adds an event, so the names that remain are the two from the purchase
  // between them.
  Analytics::trackFirstExpenditure("Lives");
  EXPECT_EQ(sdk.names(), (std::vector<std::string>{"af_purchase", "qe_purchase"}));
}

// No social id is stored here, so the login that comes with activation is of type guest.
TEST_F(AnalyticsEvents, ActivationReportsTheLogin) {
  Analytics::trackFBAppActivation();
  EXPECT_EQ(sdk.calls, (std::vector<std::string>{"activateApp"}));
  EXPECT_EQ(sdk.events, (std::vector<RecordedEvent>{{"social", "qe_login", "type=s:guest"}}));
}

// The calls still run and log a Tracking line, which lets a developer see what would be sent, but
// no Reporting line follows and no event reaches an SDK.
TEST_F(AnalyticsEvents, ADevelopmentBuildReportsNothingAndSwitchesAutoEventsOff) {
  t.runtime.service<AnalyticsSettings>().setDevelopmentBuild(true);
  engine::log::Capture cap;
  PPLevelData::setNextLevel(5);
  Analytics::trackLevelUp();
  Analytics::trackInAppPurchase(product());
  Analytics::trackLogin();
  // In a development build this asks for automatic events to be turned off instead of activating
  // the app, so the recorded call is autoLog off.
  Analytics::trackFBAppActivation();
  EXPECT_TRUE(sdk.events.empty());
  EXPECT_EQ(sdk.calls, (std::vector<std::string>{"autoLog off"}));
  EXPECT_TRUE(cap.contains("Analytics: Tracking event af_levelup_5"));
  EXPECT_TRUE(cap.contains("Analytics: Tracking event qe_level_completed"));
  EXPECT_TRUE(cap.contains("Analytics: Disabling facebook auto events"));
  EXPECT_EQ(cap.count("Analytics: Reporting"), 0);
  EXPECT_FALSE(cap.contains("RECEIPT-SECRET"));
}

TEST_F(AnalyticsEvents, TheMasterSwitchStopsReporting) {
  // The switch is static and so shared by the whole test process. It is turned on again right
  // after the call, before the checks, so that later tests report as usual.
  Analytics::enableAnalytics = false;
  Analytics::trackLogin();
  Analytics::enableAnalytics = true;
  EXPECT_TRUE(sdk.events.empty());
  Analytics::trackLogin();
  EXPECT_EQ(sdk.events.size(), 1u);
}

TEST_F(AnalyticsEvents, LogLinesCarryTheNameOnly) {
  engine::log::Capture cap;
  Analytics::trackInAppPurchase(product());
  EXPECT_TRUE(cap.contains("Analytics: Reporting attribution event af_purchase"));
  EXPECT_TRUE(cap.contains("Analytics: Reporting facebook event qe_purchase"));
  // The receipt, order number, price and product id all go to the SDKs as parameters, but none may
  // show up in the log.
  for (const char* secret : {"RECEIPT-SECRET", "GPA.1234", "$0.99", "com.quillmoor"})
    EXPECT_FALSE(cap.contains(secret)) << secret;
}

TEST(DesktopAnalytics, EachEventIsOneJsonLineInTheDataDirectory) {
  // Created before the runtime and the first event, so that the file lands in the temporary
  // directory.
  qmtest::DataDirOverride dataDir;
  engine::testing::TestRuntime t;
  t.runtime.service<AnalyticsSettings>().setDevelopmentBuild(false);
  PPLevelData::setNextLevel(3);
  Analytics::trackLevelUp();
  Analytics::trackInAppPurchase(product());

  const auto path = dataDir.dir() / AnalyticsEventFile::kFileName;
  auto text = engine::files::readFile(path);
  ASSERT_TRUE(text);
  // Read and write for the owner, nothing for anyone else.
  EXPECT_EQ(qmtest::modeOf(path), 0600u);
  std::vector<engine::OrderedJson> lines;
  std::size_t from = 0;
  // Each turn takes the text up to the next newline and moves from just past it. A last line
  // without a newline would leave from short of the end, which the size check below catches.
  for (std::size_t nl; (nl = text->find('\n', from)) != std::string::npos; from = nl + 1) {
    auto j = engine::json::parseOrdered(std::string_view(*text).substr(from, nl - from));
    ASSERT_TRUE(j) << text->substr(from, nl - from);
    lines.push_back(*j);
  }
  EXPECT_EQ(from, text->size()) << "the file ends with a whole line";
  ASSERT_EQ(lines.size(), 6u);
  // Compared as text, which works because the ordered parser keeps the keys as they were written.
  // Attribution parameters are strings, so the level is in quotes.
  EXPECT_EQ(engine::json::dump(lines[0]),
            R"({"time":1798761600,"service":"attribution","event":"af_levelup","parameters":{"level":"3"}})");
  // Social parameters keep their type, so here the same level is a bare number.
  EXPECT_EQ(engine::json::dump(lines[2]["parameters"]), R"({"fb_level":3})");
  EXPECT_EQ(lines[2]["service"], "social");
  // The SDK interface is given the full receipt, as the recording fake shows. The desktop file
  // writes a placeholder in its place but keeps the key.
  EXPECT_EQ(
      engine::json::dump(lines[4]["parameters"]),
      R"({"af_revenue":"$0.99","af_currency":"USD","af_quantity":"1","af_content_id":"com.quillmoor.coins.small",)"
      R"j("order_id":"GPA.1234","af_receipt_id":"(withheld)"})j");
  EXPECT_EQ(text->find("RECEIPT-SECRET"), std::string::npos);
}

TEST(DesktopAnalytics, AnUnwritableFileIsLoggedOnceAndTheGameGoesOn) {
  qmtest::TempDir tmp;
  engine::testing::TestRuntime t;
  // A directory of that name makes opening the file for writing fail, whatever rights the test
  // runs with.
  std::filesystem::create_directory(tmp.path() / "taken");  // a directory where the file should be
  DesktopAttribution sdk(t.runtime, tmp.path() / "taken");
  engine::log::Capture cap;
  sdk.trackRichEvent("af_login", {});
  // The second event fails in the same way but must add no log line, or a long session would fill
  // the log.
  sdk.trackRichEvent("af_login", {});
  EXPECT_EQ(cap.count("Analytics: cannot write"), 1);
}

}  // namespace
