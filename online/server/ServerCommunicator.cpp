/*
 * Turns calls from the game into Socket.IO events and turns each ack, time-out or lost connection
 * into one callback. Requests go through sendSocketEvent, which files those with a callback in
 * pending_ under a fresh key; onAck, waitForAck and failAllPending then compete to settle the
 * entry, and finish lets only the first of them through. Socket notifications take another path:
 * they are put off by a frame, then change socketState_ and isLoginCompleted_ and start a login.
 * setSocket must come first, since until then requests are answered "disconnected" and uploads
 * return early.
 */
#include "online/server/ServerCommunicator.h"

#include "engine/core/Log.h"
#include "foundation/data/PPBoosterData.h"
#include "foundation/data/PPSaveData.h"
#include "foundation/data/PPSocialData.h"
#include "foundation/data/SaveUploader.h"
#include "online/analytics/Analytics.h"
#include "online/device/DeviceInfo.h"
#include "online/server/LogMask.h"

namespace {

using engine::OrderedJson;

// Builds an answer in the shape of a server ack, an array whose element 0 is the object, so that
// answerOf and the handlers treat a local "timeout" or "disconnected" like any answer from the
// server.
engine::Json statusAnswer(const char* status) { return engine::Json::array({{{"status", status}}}); }

// The save record's members of these names, in this order, appended to `payload`.
void appendRecord(OrderedJson& payload, const OrderedJson& record, std::initializer_list<const char*> members) {
  // A member the record lacks is still written, as null, so it keeps its place in the order: a
  // record without "lives" gives {"goldCoins":…,"levels":…,"powerUps":…,"lives":null} for
  // createGuest.
  for (const char* m : members) {
    auto it = record.find(m);
    payload[m] = it != record.end() ? *it : OrderedJson();
  }
}

// Shared by synchronize and saveDataOnServer, so both send the same members in the same order. It
// can be kept as an initializer_list because at namespace scope its backing array lives as long as
// the program.
constexpr std::initializer_list<const char*> kSyncedRecord = {"goldCoins",      "adCoins",       "levels",
                                                              "powerUps",       "lives",         "numPiggyCoins",
                                                              "recipeUnlocked", "chapterReward", "collectionReward"};

}  // namespace

// ---- binding ------------------------------------------------------------------

void ServerCommunicator::awake() { runtime().provide<ISaveUploader>(*this); }

// Repeats the quit steps for a destroy that had no quit before it; running them twice does no
// harm, as the client is then null and pending_ empty. The uploader is withdrawn last, after the
// callbacks have run.
void ServerCommunicator::onManagerDestroy() {
  releaseSocket();
  failAllPending();
  runtime().withdraw<ISaveUploader>(*this);
}

// The client goes first, so that requests made by the callbacks below are
// answered "disconnected" at once and no ack arrives afterwards.
void ServerCommunicator::onManagerQuit() {
  releaseSocket();
  failAllPending();
}

// The subscriptions go first because they are attached to signals that belong to the client
// destroyed on the next line.
void ServerCommunicator::releaseSocket() {
  subscriptions_.clear();
  socket_.reset();  // stops its IO thread; nothing is delivered after this
}

void ServerCommunicator::setSocket(const ServerSettings& settings) {
  if (socket_) {
    engine::log::warn("Server: a client is already bound; ignoring another");
    return;
  }
  engine::net::SocketSettings s;
  s.url = settings.url();
  s.reconnectDelay = kReconnectDelay;
  s.autoConnect = true;
  s.reconnect = true;
  s.caFile = settings.caFile;
  s.userAgent = settings.userAgent;
  s.dispatcher = &runtime().dispatcher();
  socket_ = std::make_unique<engine::net::SocketClient>(std::move(s));

  // The handlers hold a Ref, not a bare pointer, and look at it twice: once when the notification
  // arrives and again a frame later, since this object may go away in between. The text arguments
  // are captured by value because they are needed after the signal call has returned.
  engine::Ref<ServerCommunicator> self(this);
  auto later = [self](std::function<void(ServerCommunicator&)> fn) {
    if (ServerCommunicator* c = self.get())
      c->startRoutine(c->afterAFrame([self, fn] {
        if (ServerCommunicator* cc = self.get()) fn(*cc);
      }));
  };
  subscriptions_.emplace_back(
      socket_->onOpen().connect([later] { later([](ServerCommunicator& c) { c.handleOpen(); }); }));
  subscriptions_.emplace_back(socket_->onClose().connect(
      [later](const std::string& name) { later([name](ServerCommunicator& c) { c.handleClose(name); }); }));
  subscriptions_.emplace_back(socket_->onError().connect(
      [later](const std::string& data) { later([data](ServerCommunicator& c) { c.handleError(data); }); }));
  // Connects only once the three handlers are attached, so that the first "open" cannot be missed.
  socket_->connect();
}

// The handler is taken by value so that it lives in the coroutine's own frame; a reference to the
// caller's temporary would dangle after the wait.
engine::Routine ServerCommunicator::afterAFrame(std::function<void()> handle) {
  co_await engine::NextFrame{};
  handle();
}

// ---- sending ------------------------------------------------------------------

void ServerCommunicator::sendSocketEvent(const std::string& endPoint, const OrderedJson& data, Callback callback) {
  // Asks the client itself, not socketState_, which lags by a frame. The callback runs inside this
  // call, so callers must have their own state ready before sending. Without a callback the event
  // is dropped and nobody is told.
  if (!socket_ || !socket_->isConnected()) {
    if (callback) callback(statusAnswer("disconnected"));
    return;
  }
  // Events without a callback get no entry and no time-out: "loginGuest" and "saveData" are sent
  // this way, and whether they arrived is not known here.
  if (!callback) {
    socket_->emit(endPoint, data);
    return;
  }
  // Keys count up from 1 and are not reused, so an ack that comes late can't be taken for the
  // answer to a newer request, even one for the same endPoint.
  const std::uint64_t key = ++nextKey_;
  Pending& p = pending_[key];
  p.endPoint = endPoint;
  p.callback = std::move(callback);
  // The entry is complete, with callback and timer, before the event is emitted, so an ack finds
  // all it needs however soon it comes.
  p.wait = startRoutine(waitForAck(key));
  engine::Ref<ServerCommunicator> self(this);
  socket_->emit(endPoint, data, [self, key](const engine::Json& args) {
    if (ServerCommunicator* c = self.get()) c->onAck(key, args);
  });
}

// Takes the key and not a reference to the entry, which may be erased during the wait; the entry
// is looked up again afterwards. The name is logged before finish erases it.
engine::Routine ServerCommunicator::waitForAck(std::uint64_t key) {
  co_await engine::WaitSeconds{kAckTimeoutSeconds};
  auto it = pending_.find(key);
  if (it == pending_.end()) co_return;
  engine::log::info("Request timedout ({})", it->second.endPoint);
  finish(key, statusAnswer("timeout"));
}

// An ack arriving 6 s after sending finds no entry, because waitForAck settled the request at 5 s;
// it is logged and changes nothing. One arriving at 2 s stops the timer first, then hands its
// arguments to the callback.
void ServerCommunicator::onAck(std::uint64_t key, const engine::Json& args) {
  auto it = pending_.find(key);
  if (it == pending_.end()) {
    engine::log::debug("Server: an ack came for request {}, which no longer waits; ignored", key);
    return;
  }
  it->second.wait.stop();
  finish(key, args);
}

// The callback is moved out and its entry erased before it is called. It may therefore send new
// requests, which change pending_, and a second finish with the same key finds nothing, which
// keeps the callback to a single call.
void ServerCommunicator::finish(std::uint64_t key, const engine::Json& ack) {
  auto it = pending_.find(key);
  if (it == pending_.end()) return;
  Callback cb = std::move(it->second.callback);
  pending_.erase(it);
  if (cb) cb(ack);
}

// Call only after releaseSocket. Callbacks may send again, as handleLoginFacebook does through
// synchronize; without a client those requests are answered at once and add no entry, so the loop
// ends. It takes begin() afresh each round because callbacks can change the map, and goes from the
// oldest key to the newest.
void ServerCommunicator::failAllPending() {
  while (!pending_.empty()) {
    const std::uint64_t key = pending_.begin()->first;
    pending_.begin()->second.wait.stop();
    finish(key, statusAnswer("disconnected"));
  }
}

// Gives handlers an object whatever the server sent: [{"status":"timeout"}] becomes
// {"status":"timeout"}, while [] or ["ok"] becomes {}, whose status reads as "" and so matches no
// branch for a known status.
engine::Json ServerCommunicator::answerOf(const engine::Json& ack) {
  if (ack.is_array() && !ack.empty() && ack[0].is_object()) return ack[0];
  return engine::Json::object();
}

std::string ServerCommunicator::statusOf(const engine::Json& answer) {
  return engine::json::readString(answer, "status").value_or("");
}

// ---- connection ---------------------------------------------------------------

void ServerCommunicator::handleOpen() {
  // The check for connected keeps a repeated "open" from logging in again; handleClose and
  // handleError move the state away from it, which lets the next "open" through.
  if (!socket_ || socket_->sessionId().empty() || socketState_ == EnumSocketState::connected) return;
  engine::log::info("Socket connected {}", socket_->url());
  socketState_ = EnumSocketState::connected;
  OnlineEvents::ESocketConnected.emit(engine::Json::object());
  // Already true when a resume logged in on a live connection while this "open" was still waiting
  // for its frame; a second login is then not sent.
  if (isLoginCompleted_) return;
  if (PPSocialData::isFacebookLoggedIn()) {
    loginFacebook();
  } else if (PPSocialData::isLoggedInGuest()) {
    loginGuest();
  } else if (guestAsked_) {
    engine::log::info(
        "Server: no guest id, but a guest account was asked for in this run already; the first request may have "
        "made one, so the next start asks again");
    // Returns before trackLogin, as no login was sent.
    return;
  } else {
    // Must be set before createGuest: if the connection has dropped meanwhile, the "disconnected"
    // answer arrives inside that call and clears the flag, and setting it afterwards would undo
    // that.
    guestAsked_ = true;
    createGuest();
    return;
  }
  Analytics::trackLogin();
}

// Requests still waiting are not failed here; each ends by its ack or its time-out.
void ServerCommunicator::handleClose(const std::string& name) {
  engine::log::info("Socket Disconnected {}", name);
  socketState_ = EnumSocketState::disconnected;
  isLoginCompleted_ = false;
  OnlineEvents::ESocketDisconnected.emit(engine::Json::object());
}

void ServerCommunicator::handleError(const std::string& data) {
  // Lets a run of errors raise ESocketDisconnected once rather than at every failed attempt. A
  // close has no such check, so error, error, close raises it twice.
  if (socketState_ == EnumSocketState::error) return;
  engine::log::info("Socket Error {}", data);
  socketState_ = EnumSocketState::error;
  isLoginCompleted_ = false;
  OnlineEvents::ESocketDisconnected.emit(engine::Json::object());
}

void ServerCommunicator::onApplicationPause(bool paused) {
  engine::log::debug("Application Pause status : {}", paused ? "True" : "False");
  if (paused) {
    isLoginCompleted_ = false;
    return;
  }
  if (!socket_) return;
  if (!socket_->isConnected()) socket_->connect();
  if (!PPSocialData::isLoggedInSocial() && !PPSocialData::isLoggedInGuest()) return;
  // Checked again because connect() may not have finished by the time it returns.
  if (!socket_->isConnected()) return;  // the next "open" logs in
  // The order differs from handleOpen: here a stored guest id wins, there the social account does.
  // A player with both sends "loginGuest" on resume and "loginFacebook" on a new connection.
  if (PPSocialData::isLoggedInGuest())
    loginGuest();
  else
    loginFacebook();
  Analytics::trackLogin();
  // Set when the login has been sent, without waiting for an answer.
  isLoginCompleted_ = true;
}

// ---- requests -----------------------------------------------------------------

std::string ServerCommunicator::getOSType() { return DeviceInfo::osType(); }
// The stored guest id is what requests carry as the player's "id".
std::string ServerCommunicator::getPlayerID() { return PPSocialData::getGuestID(); }
std::string ServerCommunicator::getDeviceID() { return DeviceInfo::deviceUniqueIdentifier(); }
std::string ServerCommunicator::getfbID() { return PPSocialData::getFBID(); }
std::string ServerCommunicator::getGoogleID() { return PPSocialData::getGoogleID(); }

void ServerCommunicator::loginGuest() {
  engine::log::debug("Guest login called");
  OrderedJson payload = OrderedJson::object();
  payload["id"] = getPlayerID();
  sendSocketEvent("loginGuest", payload);
}

void ServerCommunicator::createGuest() {
  const OrderedJson record = PPSaveData::getSavedData();
  OrderedJson payload = OrderedJson::object();
  payload["deviceID"] = getDeviceID();
  payload["osType"] = getOSType();
  appendRecord(payload, record, {"goldCoins", "levels", "powerUps", "lives"});
  // Capturing this is enough here, as in the other handlers: the callback is kept in this object's
  // own pending_, and the function given to the client holds a Ref instead.
  sendSocketEvent("createGuest", payload, [this](const engine::Json& ack) { handleCreateGuest(ack); });
}

void ServerCommunicator::handleCreateGuest(const engine::Json& ack) {
  const engine::Json answer = answerOf(ack);
  engine::log::debug("Create guest callback received {}", log_mask::forLog(answer));
  if (statusOf(answer) == "success") {
    // Points into answer, or is null when there is no "data" object, so answer must outlive it. A
    // non-empty id below implies that data is not null.
    const engine::Json* data = engine::json::readObject(answer, "data");
    const std::string id = data ? engine::json::readString(*data, "id").value_or("") : "";
    if (id.empty()) {
      engine::log::warn("Creating guest user failed: the answer carries no id");
    } else {
      PPSocialData::setGuestID(id);
      if (engine::json::readString(*data, "loginState").value_or("") == "oldLogin")
        Analytics::trackLogin();
      else
        Analytics::trackCreateRole(id);
    }
  } else {
    engine::log::debug("Creating guest user failed");
    // Answered at once without a connection: the request never left, so no account was made.
    if (statusOf(answer) == "disconnected") guestAsked_ = false;
  }
  // Raised for every outcome, time-outs included, after the id is stored; listeners must read the
  // status and can already use the new guest id.
  OnlineEvents::EServerGuestCreated.emit(answer);
}

void ServerCommunicator::createFacebookUser(const std::string& tokenUserId) {
  if (tokenUserId.empty()) {
    engine::log::warn("Server: no social access token; the social user is not created");
    // Listeners get the plain object {"status":"failed"}, the same form as a server's answer, so a
    // caller waiting for the event isn't left without one.
    OnlineEvents::EServerFacebookLogin.emit(answerOf(statusAnswer("failed")));
    return;
  }
  engine::log::debug("Sending server facebook login request");
  OrderedJson payload = OrderedJson::object();
  // Left out when there is no guest id, rather than sent empty.
  if (PPSocialData::isLoggedInGuest()) payload["id"] = getPlayerID();
  payload["deviceID"] = getDeviceID();
  payload["osType"] = getOSType();
  payload["fbID"] = tokenUserId;
  sendSocketEvent("createFacebookUser", payload,
                  [this, tokenUserId](const engine::Json& ack) { handleCreateFacebookUser(tokenUserId, ack); });
}

// The token's user id is stored only on "newLogin" or "oldLogin". Any other status, "timeout"
// among them, changes neither ids nor save record and just raises the event.
void ServerCommunicator::handleCreateFacebookUser(const std::string& tokenUserId, const engine::Json& ack) {
  const engine::Json answer = answerOf(ack);
  engine::log::debug("Server login data is {}", log_mask::forLog(answer));
  const std::string status = statusOf(answer);
  if (status == "newLogin") {
    engine::log::debug("Facebook SDK Login new");
    PPSocialData::setFBID(tokenUserId);
    Analytics::trackLogin();
  } else if (status == "oldLogin") {
    const engine::Json* data = engine::json::readObject(answer, "data");
    const std::string id = data ? engine::json::readString(*data, "id").value_or("") : "";
    if (!id.empty())
      PPSocialData::setGuestID(id);
    else
      engine::log::warn("Server: the social account's answer carries no guest id; keeping the stored one");
    PPSocialData::setFBID(tokenUserId);
    // Receives the whole answer, not its "data" member, as in handleSynchronize.
    PPSaveData::updateSavedData(answer);
    Analytics::trackLogin();
    engine::log::debug("Facebook Server Login old");
  }
  OnlineEvents::EServerFacebookLogin.emit(answer);
}

void ServerCommunicator::loginFacebook() {
  engine::log::debug("Login facebook with server");
  OrderedJson payload = OrderedJson::object();
  payload["fbID"] = getfbID();
  payload["deviceID"] = getDeviceID();
  sendSocketEvent("loginFacebook", payload, [this](const engine::Json& ack) { handleLoginFacebook(ack); });
}

void ServerCommunicator::handleLoginFacebook(const engine::Json& ack) {
  const engine::Json answer = answerOf(ack);
  engine::log::debug("Login facebook callback received {}", log_mask::forLog(answer));
  // Anything but "success" leads here, a time-out too. synchronize does not call loginFacebook
  // back, so there is no loop: with a silent server the login gives up after 5 s and the
  // synchronisation 5 s later.
  if (statusOf(answer) != "success") synchronize();
}

void ServerCommunicator::synchronize() {
  OrderedJson payload = OrderedJson::object();
  payload["fbID"] = getfbID();
  payload["deviceID"] = getDeviceID();
  appendRecord(payload, PPSaveData::getSavedData(), kSyncedRecord);
  sendSocketEvent("synchronize", payload, [this](const engine::Json& ack) { handleSynchronize(ack); });
}

void ServerCommunicator::handleSynchronize(const engine::Json& ack) {
  const engine::Json answer = answerOf(ack);
  engine::log::debug("Sync callback received {}", log_mask::forLog(answer));
  const std::string status = statusOf(answer);
  if (status == "success") {
    isLoginCompleted_ = true;
  } else if (status == "failed") {
    // "failed" also completes the login, but here the answer goes into the local save record,
    // whereas "success" leaves that record as it is. With any other status the login stays
    // uncompleted.
    isLoginCompleted_ = true;
    PPSaveData::updateSavedData(answer);
  } else {
    engine::log::debug("Server synchronize error");
  }
}

void ServerCommunicator::saveDataOnServer() {
  // Tests only that a client is bound. When it is bound but down, sendSocketEvent drops the upload
  // without a log line.
  if (!socket_) return;
  if (!PPSocialData::isLoggedInGuest()) {
    engine::log::info("Save upload skipped: no guest id yet; the next upload carries the whole record");
    return;
  }
  OrderedJson payload = OrderedJson::object();
  payload["id"] = getPlayerID();
  if (const std::string fb = getfbID(); !fb.empty()) payload["fbID"] = fb;
  appendRecord(payload, PPSaveData::getSavedData(), kSyncedRecord);
  sendSocketEvent("saveData", payload);
}

void ServerCommunicator::updatePurchases(const StoreProduct& product, int coinsRewarded) {
  OrderedJson payload = OrderedJson::object();
  payload["id"] = getPlayerID();
  payload["transactionID"] = product.transactionID;
  payload["itemID"] = product.storeId;
  payload["receipt"] = product.receipt;
  payload["price"] = product.localizedPrice;
  payload["currency"] = product.isoCurrencyCode;
  // Sent as text, not as a number: 500 coins go out as "500".
  payload["coinsRewarded"] = std::to_string(coinsRewarded);
  sendSocketEvent("updatePurchases", payload, [this](const engine::Json& ack) { handleUpdatePurchases(ack); });
}

void ServerCommunicator::handleUpdatePurchases(const engine::Json& ack) {
  const engine::Json answer = answerOf(ack);
  engine::log::debug("Update purchases callback received {}", log_mask::forLog(answer));
  // A failed report is only logged; nothing here keeps the purchase or sends it again.
  if (statusOf(answer) != "success") engine::log::warn("Update purchase failed");
}

// The callback keeps the pointer and a reference to the event, not copies, so both must outlive
// the request. Callers pass string literals and OnlineEvents members. Time-outs and disconnections
// are raised through the event as well.
ServerCommunicator::Callback ServerCommunicator::passOn(const char* line, const JSONTesselEvent& event) {
  return [line, &event](const engine::Json& ack) {
    const engine::Json answer = answerOf(ack);
    engine::log::debug("{}{}", line, log_mask::forLog(answer));
    event.emit(answer);
  };
}

void ServerCommunicator::sendLife(const std::string& fbIDReceiver, const std::string& name,
                                  const std::string& requestID) {
  OrderedJson payload = OrderedJson::object();
  payload["fbIDSender"] = getfbID();
  payload["fbIDReceiver"] = fbIDReceiver;
  payload["senderName"] = name;
  // An empty requestID leaves the member out, for a life sent without a request to refer to.
  if (!requestID.empty()) payload["requestID"] = requestID;
  engine::log::debug("Sending life {}", log_mask::forLog(payload));
  sendSocketEvent("sendLife", payload, passOn("Received send life callback ", OnlineEvents::EServerLifeSent));
}

void ServerCommunicator::requestLife(const std::string& fbIDReceiver, const std::string& name) {
  OrderedJson payload = OrderedJson::object();
  payload["fbIDSender"] = getfbID();
  payload["fbIDReceiver"] = fbIDReceiver;
  payload["senderName"] = name;
  engine::log::debug("Requesting life {}", log_mask::forLog(payload));
  sendSocketEvent("requestLife", payload,
                  passOn("Received request life callback ", OnlineEvents::EServerLifeRequested));
}

void ServerCommunicator::acceptLife(const std::string& requestID, const std::string& fbIDSender) {
  OrderedJson payload = OrderedJson::object();
  // The roles are turned round compared with sendLife: the player accepting is the receiver, and
  // the friend is the sender.
  payload["fbIDReceiver"] = getfbID();
  payload["fbIDSender"] = fbIDSender;
  payload["requestID"] = requestID;
  engine::log::debug("Accepting life {}", log_mask::forLog(payload));
  sendSocketEvent("acceptLife", payload, passOn("Received accept life callback ", OnlineEvents::EServerLifeAccepted));
}

void ServerCommunicator::getUserRequests() {
  OrderedJson payload = OrderedJson::object();
  // One id at most is sent, the fbID before the googleID. With neither, the request still goes,
  // carrying an empty object.
  if (const std::string fb = getfbID(); !fb.empty())
    payload["fbID"] = fb;
  else if (const std::string google = getGoogleID(); !google.empty())
    payload["googleID"] = google;
  else
    engine::log::debug("Trying to add social ID, not found");
  engine::log::debug("Fetching requests {}", log_mask::forLog(payload));
  sendSocketEvent("getUserRequests", payload,
                  passOn("Received user requests callback ", OnlineEvents::EServerUserRequestsReceived));
}

void ServerCommunicator::getHighScores(int levelNumber, const std::vector<std::string>& fbIDs) {
  OrderedJson payload = OrderedJson::object();
  payload["fbIDs"] = fbIDs;
  payload["levelNumber"] = levelNumber;
  engine::log::debug("Getting High Scores {}", log_mask::forLog(payload));
  sendSocketEvent("getHighScores", payload, passOn("Get Highscores callback ", OnlineEvents::EServerGetHighscores));
}

void ServerCommunicator::requestDailyBonusStatus() {
  OrderedJson payload = OrderedJson::object();
  payload["id"] = getPlayerID();
  engine::log::debug("Requesting daily Bonus status {}", log_mask::forLog(payload));
  sendSocketEvent("getDailyBonusStatus", payload,
                  passOn("Received dailybonus status callback ", OnlineEvents::EServerReceivedDailyBonusStatus));
}

void ServerCommunicator::claimDailyBonus() {
  OrderedJson locks = OrderedJson::object();
  // The values say whether a booster is unlocked, so true means available, although the member
  // that holds them is called "boosterLockStatus".
  locks["colorBomb"] = PPBoosterData::isIGBUnlocked(IGBBubbleType::ColorBomb);
  locks["rainbowBubble"] = PPBoosterData::isIGBUnlocked(IGBBubbleType::RainbowBubble);
  locks["horizontalBomb"] = PPBoosterData::isIGBUnlocked(IGBBubbleType::HorizontalBomb);
  locks["tapAndBlast"] = PPBoosterData::isIGBUnlocked(IGBBubbleType::TapAndBlast);
  locks["beam"] = PPBoosterData::isIGBUnlocked(IGBBubbleType::Beam);
  locks["hook"] = PPBoosterData::isIGBUnlocked(IGBBubbleType::Hook);
  locks["superSwap"] = PPBoosterData::isPGBUnlocked(PGBType::SuperSwap);
  locks["chargeFill"] = PPBoosterData::isPGBUnlocked(PGBType::ChargeFill);
  locks["extraBubbles"] = PPBoosterData::isPGBUnlocked(PGBType::ExtraBubbles);
  OrderedJson payload = OrderedJson::object();
  payload["id"] = getPlayerID();
  payload["boosterLockStatus"] = locks;
  engine::log::debug("Claiming Daily Bonus reward for {}", log_mask::forLog(payload));
  sendSocketEvent("claimDailyBonus", payload,
                  passOn("Received dailybonus claim callback ", OnlineEvents::EServerReceivedDailyBonusReward));
}
