/*
 * Decides which game server address the client connects to. Load starts from the type's defaults,
 * applies the shipped JSON file, then lets the QM_SERVER environment variable replace the host.
 * Each stage changes a copy and adopts it only if valid accepts it; otherwise it logs the reason
 * and keeps the settings it had.
 */
#include "online/server/ServerSettings.h"

#include "engine/core/Log.h"
#include "engine/files/Assets.h"
#include "engine/files/Paths.h"
#include "engine/json/Json.h"
#include "engine/net/SocketUrl.h"

std::string ServerSettings::url() const { return engine::net::socketIoUrl(host, port); }

bool ServerSettings::valid(std::string* why) const {
  std::string error;
  // Both ends are allowed, so 0 and 65536 fail. `why` may be null and is written only on failure.
  if (port < 1 || port > 65535) {
    if (why) *why = "port " + std::to_string(port) + " is out of range";
    return false;
  }
  // The composed address is checked, not the host alone, because url() is what the client is
  // given.
  auto parsed = engine::net::parseSocketUrl(url(), &error);
  if (!parsed) {
    if (why) *why = error;
    return false;
  }
  // The setting names a server, never a path or a query on it.
  if (parsed->target != engine::net::kSocketIoTarget) {
    if (why) *why = "the host setting holds more than a scheme, a host and a port";
    return false;
  }
  return true;
}

ServerSettings ServerSettings::FromJsonText(std::string_view text) {
  ServerSettings out;
  auto j = engine::json::parse(text);
  if (!j || !j->is_object()) {
    engine::log::error("Server settings: not a JSON object; using {}", out.host);
    return out;
  }
  // `out` keeps the defaults as the fallback. A member of the wrong type loses only itself, but a
  // port of 70000 fails the final check and discards the host and caFile too.
  ServerSettings read = out;
  // Presence is tested first, so an absent member keeps its default silently and only a wrong one
  // is logged.
  if (engine::json::member(*j, "host")) {
    if (auto h = engine::json::readString(*j, "host"); h && !h->empty())
      read.host = *h;
    else
      engine::log::error("Server settings: 'host' is not a non-empty string; keeping {}", out.host);
  }
  if (engine::json::member(*j, "port")) {
    if (auto p = engine::json::readInt(*j, "port"))
      read.port = *p;
    else
      engine::log::error("Server settings: 'port' is not a number; keeping {}", out.port);
  }
  if (engine::json::member(*j, "caFile")) {
    if (auto c = engine::json::readString(*j, "caFile"))
      read.caFile = *c;
    else
      engine::log::error("Server settings: 'caFile' is not a string; ignored");
  }
  std::string why;
  if (!read.valid(&why)) {
    engine::log::error("Server settings: {} (host '{}', port {}); using {}", why, read.host, read.port, out.url());
    return out;
  }
  return read;
}

ServerSettings ServerSettings::WithOverride(ServerSettings settings, const char* overrideHost) {
  if (!overrideHost || !*overrideHost) return settings;
  // Only the host changes; the port and caFile carry over.
  ServerSettings over = settings;
  over.host = overrideHost;
  std::string why;
  if (!over.valid(&why)) {
    engine::log::error("Server settings: QM_SERVER '{}' is not an address ({}); using {}", overrideHost, why,
                       settings.url());
    return settings;
  }
  engine::log::info("Server settings: QM_SERVER gives {}", over.url());
  return over;
}

ServerSettings ServerSettings::Load() {
  const std::string path = engine::assetPath("config/GameServer.json");
  ServerSettings shipped;
  if (auto text = engine::files::readFile(path, true))
    shipped = FromJsonText(*text);
  else
    engine::log::error("Server settings: cannot read {}; using {}", path, shipped.url());
  // An unset variable gives null, which WithOverride treats as no override.
  return WithOverride(shipped, std::getenv("QM_SERVER"));
}
