// The online services in the game: the home scene binds them once, the save
// upload, pause and quit reach them, and without a server the game plays on.
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/assembly/Assembly.h"
#include "app/home/OnlineServices.h"
#include "engine/audio/SoundBank.h"
#include "engine/testing/FrameDriver.h"
#include "engine/testing/SocketPeer.h"
#include "engine/ui/Image.h"
#include "foundation/art/GameArt.h"
#include "foundation/data/PPSocialData.h"
#include "foundation/data/PlayerPrefsManager.h"
#include "foundation/sound/SoundLibrary.h"
#include "foundation/ui/BaseScreen.h"
#include "foundation/ui/FoundationScenes.h"
#include "meta/economy/PiggyBankManager.h"
#include "online/analytics/AnalyticsServices.h"
#include "online/analytics/AnalyticsSettings.h"
#include "online/analytics/FirstLaunchAnalytics.h"
#include "online/analytics/RewardAnalytics.h"
#include "online/device/DesktopDevice.h"
#include "online/device/NotificationManager.h"
#include "online/purchases/PurchaseManager.h"
#include "online/server/ServerCommunicator.h"
#include "online/server/SocketState.h"
#include "tests/support/TempDir.h"

namespace {

using State = ServerCommunicator::EnumSocketState;

/// QM_SERVER for the fixture's lifetime.
struct ServerOverride {
  // The 1 makes setenv replace a value that is already set. In the tests the override is declared
  // before the game, so the variable stays set for the game's whole life, teardown included.
  explicit ServerOverride(const std::string& value) { ::setenv("QM_SERVER", value.c_str(), 1); }
  ~ServerOverride() { ::unsetenv("QM_SERVER"); }
};

// The scripted answer to createGuest: one acknowledgement that reports success, a new login and
// the id guest-77, which the first test then finds in the stored data and in the upload.
engine::OrderedJson localServer() {
  return {{"events",
           {{"createGuest",
             {{"ack", {{{"status", "success"}, {"data", {{"id", "guest-77"}, {"loginState", "newLogin"}}}}}}}}}}};
}

struct Game {
  // Declared before the runtime, so it is destroyed after it and the game never runs or shuts down
  // outside the temporary data directory.
  qmtest::DataDirOverride dataDir;
  engine::testing::TestRuntime t;

  Game() { assembly::assemble(t.runtime, {.silentMusic = true}); }
  ServerCommunicator& server() { return *ServerCommunicator::Instance(); }
  // Waits for something that depends on real network traffic, for up to ten seconds of real time.
  // The predicate is tried before the deadline, so a condition that already holds returns at once.
  // Frames of zero length deliver the results without moving game time on.
  bool pump(const std::function<bool()>& pred) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!pred()) {
      if (std::chrono::steady_clock::now() >= end) return false;
      t.runtime.dispatcher().waitForWork(std::chrono::milliseconds(5));
      t.driver.step(0);
    }
    return true;
  }
  void load(const char* scene) {
    // The switch is only requested here. Callers read what a scene's start sets, such as the
    // icon's sprite, so the frames below have to run first.
    t.runtime.loadScene(scene);
    t.driver.step(0);
    t.driver.step(0);
  }
};

TEST(OnlineServices, TheHomeSceneConnectsCreatesAGuestAndUploadsChanges) {
  engine::testing::SocketPeer peer(localServer());
  // The peer is created first because its port is known only then.
  ServerOverride server("127.0.0.1:" + std::to_string(peer.port()));
  Game g;
  g.t.runtime.loadSceneNow(kHomeSceneName);
  g.t.driver.step(0);  // the home scene's first frame
  ASSERT_NE(g.server().socket(), nullptr);
  ASSERT_TRUE(g.pump([&] { return PPSocialData::getGuestID() == "guest-77"; }));
  EXPECT_NE(g.t.runtime.findFirst<RewardAnalytics>(), nullptr);
  EXPECT_NE(g.t.runtime.findFirst<FirstLaunchAnalytics>(), nullptr);

  PlayerPrefsManager::Instance()->updateGoldCoins(640);
  // The upload is looked for after 1.1 seconds of game time; the zero-length frames of pump()
  // would not bring it closer.
  g.t.driver.runFor(1.1);
  // Has to stop the test on failure, because the lines below read the first event.
  ASSERT_TRUE(peer.waitForEvents("saveData", 1));
  EXPECT_NE(peer.events("saveData")[0].payload.find(R"("id":"guest-77")"), std::string::npos);
  EXPECT_NE(peer.events("saveData")[0].payload.find(R"("goldCoins":640)"), std::string::npos);

  // Back home: the client is not bound again, and the icon shows the connection.
  engine::net::SocketClient* client = g.server().socket();
  g.load("LevelScreen");
  g.load(kHomeSceneName);
  EXPECT_EQ(g.server().socket(), client);
  // The icon is read on the second visit because SocketState picks its sprite only in start(). By
  // now the guest has been created over the connection, which was not yet certain in the first
  // visit's opening frame.
  auto* icon = g.t.runtime.findFirst<SocketState>();
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->UIImage->sprite, g.t.runtime.service<GameArt>().sprite("icon_wifi_on"));
  EXPECT_EQ(peer.connects(), 1);
  EXPECT_EQ(peer.userAgents(), std::vector<std::optional<std::string>>{"Quillmoor"}) << "the game names itself";
}

TEST(OnlineServices, PauseAndQuitReachTheNotificationsAndTheServer) {
  ServerOverride server("127.0.0.1:1");  // nothing listens there
  Game g;
  g.t.runtime.loadSceneNow(kHomeSceneName);
  g.t.driver.step(0);
  auto& scheduled = dynamic_cast<DesktopNotifications&>(g.t.runtime.use<ILocalNotifications>());
  g.t.runtime.setPaused(true);
  EXPECT_EQ(scheduled.scheduled().size(), 3u) << "the three reminders";
  EXPECT_FALSE(g.server().isLoginCompleted());
  g.t.runtime.setPaused(false);
  // Coming back empties the schedule, so the three reminders counted after QuitGame() are new ones
  // and not left over from the pause.
  EXPECT_TRUE(scheduled.scheduled().empty());

  g.t.runtime.findFirst<BaseScreen>()->QuitGame();
  EXPECT_EQ(scheduled.scheduled().size(), 3u);
  EXPECT_TRUE(g.t.runtime.quitRequested());
}

TEST(OnlineServices, ThePiggyBanksUnlockAndPurchaseReachAnalytics) {
  // Keeps the event names and drops values and parameters. It is declared before the game, so it
  // outlives the runtime that calls it.
  struct Recorder final : ISocialAppEvents {
    std::vector<std::string> names;
    void logAppEvent(const std::string& name, std::optional<float>, const AppEventParams&) override {
      names.push_back(name);
    }
    void activateApp() override {}
    void setAutoLogAppEventsEnabled(bool) override {}
  } recorder;
  ServerOverride server("127.0.0.1:1");
  Game g;
  // The recorder takes the slot before the home scene loads, so it is in place when that scene
  // binds the online services.
  g.t.runtime.provide<ISocialAppEvents>(recorder);
  g.t.runtime.service<AnalyticsSettings>().setDevelopmentBuild(false);
  g.t.runtime.loadSceneNow(kHomeSceneName);
  g.t.driver.step(0);
  // The signals are sent by hand, without filling a piggy bank or making a purchase, so this
  // checks just the links from signal to analytics.
  g.t.runtime.signal<PiggyBankManager::PiggyUnlocked>().emit();
  g.t.runtime.signal<PurchaseManager::PiggyOpened>().emit(35);
  EXPECT_EQ(recorder.names, (std::vector<std::string>{"qe_piggy_unlocked", "qe_piggy_opened"}));
  g.t.runtime.shutdown();
}

TEST(OnlineServices, WithoutAServerTheGamePlaysOn) {
  ServerOverride server("127.0.0.1:1");
  Game g;
  g.t.runtime.loadSceneNow(kHomeSceneName);
  g.t.driver.step(0);
  // Waiting for the error state makes sure the failed attempt is over before the probe goes out.
  ASSERT_TRUE(g.pump([&] { return g.server().socketState() == State::error; }));
  std::vector<std::string> acks;
  g.server().sendSocketEvent("probe", engine::OrderedJson::object(),
                             [&](const engine::Json& a) { acks.push_back(engine::json::dump(a)); });
  // No frame runs between the call and this check, so the acknowledgement must arrive within
  // sendSocketEvent() itself. A caller gets an answer even without a server.
  EXPECT_EQ(acks, std::vector<std::string>{R"([{"status":"disconnected"}])"});
  g.load("LevelScreen");
  g.load("GameScreen");
  g.load(kHomeSceneName);
  EXPECT_EQ(g.t.runtime.activeSceneName(), kHomeSceneName);
  auto* icon = g.t.runtime.findFirst<SocketState>();
  ASSERT_NE(icon, nullptr);
  // The error state is not connected, so start() chose the disconnected sprite when the home scene
  // loaded again.
  EXPECT_EQ(icon->UIImage->sprite, g.t.runtime.service<GameArt>().sprite("icon_wifi_off"));
}

}  // namespace
