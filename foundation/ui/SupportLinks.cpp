/*
 * Lays the values of a JSON file over the built-in defaults and composes the support mail link.
 * Get reads the file and passes its text to FromJsonText, which falls back field by field, or as a
 * whole when the text is not an object.
 */
#include "foundation/ui/SupportLinks.h"

#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/files/Assets.h"
#include "engine/json/Json.h"
#include "engine/os/UrlEncode.h"

SupportLinks SupportLinks::FromJsonText(std::string_view text) {
  SupportLinks out;
  const std::optional<engine::Json> parsed = engine::json::parse(text);
  if (!parsed || !parsed->is_object()) {
    engine::log::error("Support links: settings are not a JSON object; using the defaults");
    return out;
  }
  const engine::Json& j = *parsed;
  // Each key is handled alone: a bad value is logged and leaves just its own default, while an
  // absent key returns without a log line.
  auto read = [&](const char* key, std::string& field) {
    auto it = j.find(key);
    if (it == j.end()) return;
    if (!it->is_string() || it->get<std::string>().empty()) {
      engine::log::error("Support links: '{}' is not a non-empty string; keeping '{}'", key, field);
      return;
    }
    field = it->get<std::string>();
  };
  read("supportMailAddress", out.supportMailAddress);
  read("termsOfServiceUrl", out.termsOfServiceUrl);
  read("privacyPolicyUrl", out.privacyPolicyUrl);
  return out;
}

const SupportLinks& SupportLinks::Get() {
  // The lambda runs on the first call only, so later edits to the file, or a failed first read,
  // last until the process ends.
  static const SupportLinks links = [] {
    const std::string path = engine::assetPath("config/SupportLinks.json");
    std::ifstream in(path);
    if (!in) {
      engine::log::error("Support links: cannot read {}; using the defaults", path);
      return SupportLinks{};
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return FromJsonText(ss.str());
  }();
  return links;
}

std::string SupportLinks::SupportMailUrl(std::string_view address, std::string_view playerId) {
  const std::string body = "Quillmoor<br>Player ID : " + std::string(playerId) + "<br><br>";
  // Subject and body are escaped separately, which leaves the "?", "&" and "=" that shape the link
  // intact.
  return "mailto:" + std::string(address) + "?subject=" + engine::os::formEncodeSpacesAs20("Quillmoor Support") +
         "&body=" + engine::os::formEncodeSpacesAs20(body);
}
