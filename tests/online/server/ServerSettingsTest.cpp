/*
 * Checks how settings text, an override value and the shipped settings file become the WebSocket
 * address of the server. FromJsonText builds settings from JSON, WithOverride lays a host over
 * existing ones, and Load supplies the shipped ones. The tests compare the whole url(), so scheme,
 * host, port and the fixed path are covered together.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "online/server/ServerSettings.h"

namespace {

constexpr const char* kTarget = "/socket.io/?EIO=4&transport=websocket";

TEST(ServerSettings, TheAddressFromTheSettings) {
  struct Case {
    const char* text;
    std::string url;
    bool logged;
  };
  const std::string fallback = std::string("ws://127.0.0.1:5000") + kTarget;
  const Case cases[] = {
      {"{}", fallback, false},
      {R"({"host":"game.example.com"})", std::string("ws://game.example.com:5000") + kTarget, false},
      {R"({"host":"wss://game.example.com"})", std::string("wss://game.example.com:5000") + kTarget, false},
      {R"({"host":"ws://10.0.0.2:5001"})", std::string("ws://10.0.0.2:5001") + kTarget, false},
      {R"({"host":"127.0.0.1","port":6000})", std::string("ws://127.0.0.1:6000") + kTarget, false},
      {R"({"host":"game.example.com/other?x=1"})", fallback, true},
      {R"({"host":"a b"})", fallback, true},
      {R"({"host":"user@game.example.com"})", fallback, true},
      {R"({"host":"ftp://game.example.com"})", fallback, true},
      {R"({"port":0})", fallback, true},
      {R"({"port":70000})", fallback, true},
      {R"({"port":"5000"})", fallback, true},
      {R"({"host":5})", fallback, true},
      {"[]", fallback, true},
      {"not json", fallback, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    engine::log::Capture cap;
    const ServerSettings s = ServerSettings::FromJsonText(c.text);
    EXPECT_EQ(s.url(), c.url);
    // "{}" and rejected text give the same address, so only the log line tells a plain default
    // from a refused setting.
    EXPECT_EQ(cap.contains("Server settings:"), c.logged);
  }
}

TEST(ServerSettings, QmServerReplacesTheHost) {
  ServerSettings shipped;
  shipped.host = "game.example.com";
  struct Case {
    const char* value;
    std::string url;
  };
  const Case cases[] = {
      {nullptr, std::string("ws://game.example.com:5000") + kTarget},
      {"", std::string("ws://game.example.com:5000") + kTarget},
      {"127.0.0.1:5001", std::string("ws://127.0.0.1:5001") + kTarget},
      {"localhost", std::string("ws://localhost:5000") + kTarget},
      {"wss://localhost:5443", std::string("wss://localhost:5443") + kTarget},
      {"http://localhost", std::string("ws://game.example.com:5000") + kTarget},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value ? c.value : "(unset)");
    EXPECT_EQ(ServerSettings::WithOverride(shipped, c.value).url(), c.url);
  }
}

TEST(ServerSettings, TheShippedFileNamesALocalServerOnPort5000) {
  ::unsetenv("QM_SERVER");
  // The variable is cleared first so that a value set on the developer's machine cannot decide the
  // result.
  EXPECT_EQ(ServerSettings::Load().url(), std::string("ws://127.0.0.1:5000") + kTarget);
}

}  // namespace
