#pragma once
// ServerCommunicator: the game's one client of its game server, a Socket.IO
// connection for the whole process. It logs in (as a guest or with the social
// account), creates accounts, uploads and synchronises the save record,
// reports purchases, and carries lives between friends, friends' high scores
// and the daily bonus.
//
// Requests. Each is one event with one JSON object, members in the order the
// server expects. A request with a callback ends in exactly one call of it:
// the server's ack (a JSON array, element 0 the answer), [{"status":"timeout"}]
// 5 s (game time) later, [{"status":"disconnected"}] before sendSocketEvent
// returns when there is no connection, or [{"status":"disconnected"}] when the
// game quits with the request still waiting. A late ack, or one for a request
// no longer waiting, is ignored. Answer handlers update the store and the save
// record, or raise their OnlineEvents event with the answer.
//
// Connection (setSocket, once per process): reconnects every 2000 ms while
// down. Its notifications run one frame after they arrive:
//   open   ignored while the session id is empty or the state is already
//          connected; else state connected, ESocketConnected, and unless the
//          login is completed: "loginFacebook" for a social player, else
//          "loginGuest" with a guest id, else "createGuest" (once per run: an
//          answer lost with its connection may still have made the account,
//          so later connections of the run wait for the next start, or for a
//          social login); a login sent is reported to analytics (a created
//          guest is reported by its answer).
//   close  state disconnected, the login no longer completed, ESocketDisconnected.
//   error  unless already in error: state error, the login no longer
//          completed, ESocketDisconnected.
// Pause: the login is no longer completed (a pending upload is not sent
// early). Resume, with a client bound: connect when down; with a stored id and
// a connection, "loginGuest" (or "loginFacebook" without a guest id), the
// login reported, and the login completed. Without a connection the next
// "open" logs in instead.
//
// The save upload ("saveData", no ack) goes only with a guest id stored;
// otherwise it is skipped (logged), and the next upload carries the whole
// record anyway. Debug lines that echo requests and answers mask every id,
// token and receipt (LogMask.h). Main thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/json/Json.h"
#include "engine/net/SocketClient.h"
#include "foundation/data/SaveUploader.h"
#include "foundation/events/OnlineEvents.h"
#include "foundation/events/Singleton.h"
#include "online/device/StoreProduct.h"
#include "online/server/ServerSettings.h"

class ServerCommunicator : public Singleton<ServerCommunicator>, public ISaveUploader {
 public:
  enum class EnumSocketState { connected = 0, disconnected = 1, error = 2 };
  /// Receives the ack's argument array.
  using Callback = std::function<void(const engine::Json& ack)>;

  static constexpr float kAckTimeoutSeconds = 5.0f;
  static constexpr std::chrono::milliseconds kReconnectDelay{2000};

  /// Binds a client to `settings`' address and connects. Once per process:
  /// a second call while a client is held is logged and ignored.
  void setSocket(const ServerSettings& settings);
  /// The client, null until setSocket.
  engine::net::SocketClient* socket() const { return socket_.get(); }

  /// Sends one request (see the header comment).
  void sendSocketEvent(const std::string& endPoint, const engine::OrderedJson& data, Callback callback = {});

  void loginGuest();
  void createGuest();
  /// `tokenUserId`: the user id of the social SDK's current access token.
  void createFacebookUser(const std::string& tokenUserId);
  void loginFacebook();
  void synchronize();
  void saveDataOnServer() override;
  void updatePurchases(const StoreProduct& product, int coinsRewarded);
  void sendLife(const std::string& fbIDReceiver, const std::string& name, const std::string& requestID);
  void requestLife(const std::string& fbIDReceiver, const std::string& name);
  void acceptLife(const std::string& requestID, const std::string& fbIDSender);
  void getUserRequests();
  void getHighScores(int levelNumber, const std::vector<std::string>& fbIDs);
  void requestDailyBonusStatus();
  void claimDailyBonus();

  static std::string getOSType();
  static std::string getPlayerID();
  static std::string getDeviceID();
  static std::string getfbID();
  static std::string getGoogleID();

  EnumSocketState socketState() const { return socketState_; }
  bool isLoginCompleted() const { return isLoginCompleted_; }
  /// Requests waiting for their ack.
  std::size_t pendingRequests() const { return pending_.size(); }

  /// Element 0 of an ack when it is an object, else an empty object.
  static engine::Json answerOf(const engine::Json& ack);
  /// The answer's "status" string; "" when it has none.
  static std::string statusOf(const engine::Json& answer);

 protected:
  void awake() override;
  void onApplicationPause(bool paused) override;
  void onManagerQuit() override;
  void onManagerDestroy() override;

 private:
  struct Pending {
    std::string endPoint;
    Callback callback;
    engine::RoutineHandle wait;
  };

  engine::Routine waitForAck(std::uint64_t key);
  void onAck(std::uint64_t key, const engine::Json& args);
  void finish(std::uint64_t key, const engine::Json& ack);
  void failAllPending();
  void releaseSocket();

  engine::Routine afterAFrame(std::function<void()> handle);
  void handleOpen();
  void handleClose(const std::string& name);
  void handleError(const std::string& data);

  void handleCreateGuest(const engine::Json& ack);
  void handleCreateFacebookUser(const std::string& tokenUserId, const engine::Json& ack);
  void handleLoginFacebook(const engine::Json& ack);
  void handleSynchronize(const engine::Json& ack);
  void handleUpdatePurchases(const engine::Json& ack);
  /// An answer handed on unchanged to the hub.
  Callback passOn(const char* line, const JSONTesselEvent& event);

  std::unique_ptr<engine::net::SocketClient> socket_;
  std::vector<engine::ScopedConnection> subscriptions_;
  EnumSocketState socketState_ = EnumSocketState::disconnected;
  bool isLoginCompleted_ = false;
  // The open handling sent "createGuest" in this run. Its answer may be lost
  // (a dropped connection, a time-out) after the server made the account, so
  // it is not sent again until the next start; a "disconnected" answer (the
  // request never left) clears it.
  bool guestAsked_ = false;
  std::uint64_t nextKey_ = 0;
  std::map<std::uint64_t, Pending> pending_;
};
