/*
 * Checks how OnlineEventsListener ties its virtual handlers to the static events of OnlineEvents.
 * A Recorder component overrides the handlers and notes each call as text, so a test emits an
 * event and compares the list. The listener is connected on its first frame, which is why tests
 * step the driver before they expect delivery. The events outlive each test's runtime, so a
 * listener also has to be disconnected when it is destroyed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/testing/FrameDriver.h"
#include "foundation/ui/OnlineEventsListener.h"

namespace {

using nlohmann::json;

class Recorder : public OnlineEventsListener {
 public:
  // Calls in the order they came, so an equality check shows missing, extra and misplaced calls
  // alike.
  std::vector<std::string> heard;
  bool optOut = false;

  void ESocketConnected(const json&) override { heard.push_back("ESocketConnected"); }
  void ESocketDisconnected(const json&) override { heard.push_back("ESocketDisconnected"); }
  void ESaveDataUpdated(const json&) override { heard.push_back("ESaveDataUpdated"); }
  void EFacebookSDKLogin(const json&) override { heard.push_back("EFacebookSDKLogin"); }
  void EFacebookFriendsFetch(const json&) override { heard.push_back("EFacebookFriendsFetch"); }
  void EFacebookRequestsFetch(const json&) override { heard.push_back("EFacebookRequestsFetch"); }
  void EFacebookSDKLogout(const json&) override { heard.push_back("EFacebookSDKLogout"); }
  // Adds the payload as compact JSON, so one handler also proves that the data arrives unchanged,
  // as in EServerGuestLogin:{"status":"success"}.
  void EServerGuestLogin(const json& d) override { heard.push_back("EServerGuestLogin:" + d.dump()); }
  void EServerFacebookLogin(const json&) override { heard.push_back("EServerFacebookLogin"); }
  void EServerUserRequestsReceived(const json&) override { heard.push_back("EServerUserRequestsReceived"); }
  void EServerLifeAccepted(const json&) override { heard.push_back("EServerLifeAccepted"); }
  void EServerGetHighscores(const json&) override { heard.push_back("EServerGetHighscores"); }

 protected:
  bool listensToOnlineEvents() const override { return !optOut; }
  // Notes whether the connections already exist when this hook runs. The base class connects
  // first, so a subclass can count on events from here on.
  void onFirstFrame() override { heard.push_back(hooked() ? "first frame (hooked)" : "first frame"); }
};

struct OnlineEventsDelivery : ::testing::Test {
  engine::testing::TestRuntime t;
  Recorder& make(bool optOut = false) {
    auto& r = t.runtime.createObject("listener").addComponent<Recorder>();
    // Set after the component was added yet still respected, because the base class does not ask
    // listensToOnlineEvents before the first frame.
    r.optOut = optOut;
    return r;
  }
};

TEST_F(OnlineEventsDelivery, EventBeforeTheFirstFrameIsNotDelivered) {
  Recorder& r = make();
  // Emitted while nothing is connected. The event is lost and not queued, since the final list
  // holds a single ESaveDataUpdated, from the second emit.
  OnlineEvents::ESaveDataUpdated.emit(json());
  EXPECT_TRUE(r.heard.empty());
  t.driver.step();
  OnlineEvents::ESaveDataUpdated.emit(json());
  EXPECT_EQ(r.heard, (std::vector<std::string>{"first frame (hooked)", "ESaveDataUpdated"}));
}

TEST_F(OnlineEventsDelivery, EachHubEventReachesItsHandler) {
  struct Case {
    JSONTesselEvent* event;
    std::string handler;
  };
  // Event and handler share a name except for EServerGuestCreated, which arrives at
  // EServerGuestLogin.
  const std::vector<Case> cases = {
      {&OnlineEvents::ESocketConnected, "ESocketConnected"},
      {&OnlineEvents::ESocketDisconnected, "ESocketDisconnected"},
      {&OnlineEvents::ESaveDataUpdated, "ESaveDataUpdated"},
      {&OnlineEvents::EFacebookSDKLogin, "EFacebookSDKLogin"},
      {&OnlineEvents::EFacebookFriendsFetch, "EFacebookFriendsFetch"},
      {&OnlineEvents::EFacebookRequestsFetch, "EFacebookRequestsFetch"},
      {&OnlineEvents::EFacebookSDKLogout, "EFacebookSDKLogout"},
      {&OnlineEvents::EServerGuestCreated, "EServerGuestLogin:{\"status\":\"success\"}"},
      {&OnlineEvents::EServerFacebookLogin, "EServerFacebookLogin"},
      {&OnlineEvents::EServerUserRequestsReceived, "EServerUserRequestsReceived"},
      {&OnlineEvents::EServerLifeAccepted, "EServerLifeAccepted"},
      {&OnlineEvents::EServerGetHighscores, "EServerGetHighscores"},
  };
  Recorder& r = make();
  t.driver.step();
  for (const Case& c : cases) {
    // With an empty list before each emit, the equality below means that exactly one handler ran,
    // and ran once.
    r.heard.clear();
    c.event->emit(json{{"status", "success"}});
    EXPECT_EQ(r.heard, std::vector<std::string>{c.handler}) << c.handler;
  }
  // The five events without a base handler reach nobody.
  r.heard.clear();
  for (JSONTesselEvent* e :
       {&OnlineEvents::EServerLifeRequested, &OnlineEvents::EServerLifeSent,
        &OnlineEvents::EServerReceivedDailyBonusStatus, &OnlineEvents::EServerReceivedDailyBonusReward})
    e->emit(json());
  // Emitted apart from the other four because this event takes a second argument and so does not
  // fit the JSONTesselEvent pointer list.
  OnlineEvents::EFacebookImageFetched.emit(json(), nullptr);
  EXPECT_TRUE(r.heard.empty());
}

TEST_F(OnlineEventsDelivery, DestroyedListenerIsUnhooked) {
  Recorder& r = make();
  t.driver.step();
  // Taken after the first frame, so it includes this listener. Comparing with before - 1 keeps the
  // test independent of other listeners on the same event.
  const std::size_t before = OnlineEvents::ESocketConnected.listenerCount();
  t.runtime.destroy(r.gameObject());
  // Gives the destruction a frame to take effect. The reference r must not be used from here on.
  t.driver.step();
  EXPECT_EQ(OnlineEvents::ESocketConnected.listenerCount(), before - 1);
  OnlineEvents::ESocketConnected.emit(json());  // must not reach the dead listener
}

TEST_F(OnlineEventsDelivery, OptedOutListenerHearsNothing) {
  Recorder& r = make(/*optOut=*/true);
  t.driver.step();
  OnlineEvents::ESocketConnected.emit(json());
  // Opting out stops only the connections: the first-frame hook still runs, and it logs the text
  // without "(hooked)" because hooked() is false.
  EXPECT_EQ(r.heard, std::vector<std::string>{"first frame"});
}

}  // namespace
