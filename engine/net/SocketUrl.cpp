/*
 * Parses WebSocket URLs into their parts and builds them from a host setting. parseSocketUrl
 * strips the scheme, splits the rest at the first '/' or '?', then checks target, host and port in
 * turn, leaving at the first fault. socketIoUrl only assembles text and checks nothing, so a bad
 * host setting shows up when its result is parsed.
 */
#include "engine/net/SocketUrl.h"

#include <cctype>

namespace engine::net {

namespace {

// Lets callers pass a null error when they don't want the reason.
bool fail(std::string* error, std::string what) {
  if (error) *error = std::move(what);
  return false;
}

// The cast matters: std::isalnum is undefined for negative values, which bytes above 0x7f become
// where char is signed.
bool validHostChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.' || c == '_'; }

}  // namespace

// A colon can only mean IPv6 here, because parseSocketUrl keeps the port and brackets out of host.
// The port is written even when it is the scheme's default.
std::string SocketUrl::hostHeader() const {
  const bool v6 = host.find(':') != std::string::npos;
  return (v6 ? "[" + host + "]" : host) + ":" + std::to_string(port);
}

std::string SocketUrl::text() const { return std::string(tls ? "wss://" : "ws://") + hostHeader() + target; }

std::optional<SocketUrl> parseSocketUrl(std::string_view url, std::string* error) {
  SocketUrl out;
  if (url.starts_with("ws://")) {
    url.remove_prefix(5);
  } else if (url.starts_with("wss://")) {
    out.tls = true;
    url.remove_prefix(6);
  } else {
    fail(error, "needs ws:// or wss://");
    return std::nullopt;
  }
  const auto slash = url.find_first_of("/?");
  std::string_view authority = url.substr(0, slash);
  out.target = slash == std::string_view::npos ? std::string(kSocketIoTarget) : std::string(url.substr(slash));
  if (!out.target.starts_with('/')) out.target.insert(0, "/");
  if (out.target == "/") out.target = std::string(kSocketIoTarget);
  // An HTTP request line is split at spaces and ended by a line break, so neither may appear in
  // the target.
  for (char c : out.target)
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) {
      fail(error, "the path has a space or a control character");
      return std::nullopt;
    }
  if (authority.find('@') != std::string_view::npos) {
    fail(error, "user info is not allowed");
    return std::nullopt;
  }
  std::string_view portText;
  // IPv6 addresses contain colons, so the port is looked for only after the bracket: "[::1]:5000"
  // gives host "::1" and port text "5000".
  if (authority.starts_with('[')) {
    const auto close = authority.find(']');
    if (close == std::string_view::npos) {
      fail(error, "unclosed '[' in the host");
      return std::nullopt;
    }
    out.host = std::string(authority.substr(1, close - 1));
    const auto after = authority.substr(close + 1);
    if (!after.empty() && !after.starts_with(':')) {
      fail(error, "unexpected text after the host");
      return std::nullopt;
    }
    if (!after.empty()) portText = after.substr(1);
    for (char c : out.host)
      if (!std::isxdigit(static_cast<unsigned char>(c)) && c != ':' && c != '.') {
        fail(error, "bad IPv6 address");
        return std::nullopt;
      }
  } else {
    const auto colon = authority.find(':');
    out.host = std::string(authority.substr(0, colon));
    if (colon != std::string_view::npos) portText = authority.substr(colon + 1);
    for (char c : out.host)
      if (!validHostChar(c)) {
        fail(error, "bad character in the host name");
        return std::nullopt;
      }
  }
  if (out.host.empty()) {
    fail(error, "the host is empty");
    return std::nullopt;
  }
  if (portText.empty()) {
    out.port = out.tls ? 443 : 80;
  } else {
    unsigned long n = 0;
    for (char c : portText) {
      // Checking n before it grows keeps long input from overflowing: 700000 stops at its sixth
      // digit, while 70000 leaves the loop and fails the range test below.
      if (c < '0' || c > '9' || n > 65535) {
        fail(error, "bad port");
        return std::nullopt;
      }
      n = n * 10 + static_cast<unsigned long>(c - '0');
    }
    if (n == 0 || n > 65535) {
      fail(error, "the port is out of range");
      return std::nullopt;
    }
    out.port = static_cast<std::uint16_t>(n);
  }
  return out;
}

std::string socketIoUrl(std::string_view hostSetting, int port) {
  std::string scheme = "ws://";
  if (hostSetting.starts_with("wss://")) {
    scheme = "wss://";
    hostSetting.remove_prefix(6);
  } else if (hostSetting.starts_with("ws://")) {
    hostSetting.remove_prefix(5);
  }
  while (hostSetting.ends_with('/')) hostSetting.remove_suffix(1);
  std::string authority(hostSetting);
  // For a bracketed address only "]:" marks a port, so "[::1]" still gets one appended.
  const bool hasPort =
      authority.starts_with('[') ? authority.find("]:") != std::string::npos : authority.find(':') != std::string::npos;
  if (!hasPort) authority += ":" + std::to_string(port);
  return scheme + authority + std::string(kSocketIoTarget);
}

}  // namespace engine::net
