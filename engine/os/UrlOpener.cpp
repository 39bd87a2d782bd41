/*
 * Filters URLs before they reach a replaceable backend. UrlOpener::open() runs acceptable() first,
 * so SDL and recording backends alike receive only URLs that passed; false means either a refusal
 * or a backend that did not accept.
 */
#include "engine/os/UrlOpener.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"
#include "engine/os/Headless.h"

namespace engine::os {

bool SdlUrlBackend::open(const std::string& url) {
  if (SDL_OpenURL(url.c_str()) != 0) {
    log::warn("Url: the system could not open {} ({})", url, SDL_GetError());
    return false;
  }
  return true;
}

UrlOpener::UrlOpener()
    : backend_(headless() ? std::unique_ptr<UrlBackend>(std::make_unique<RecordingUrlBackend>())
                          : std::unique_ptr<UrlBackend>(std::make_unique<SdlUrlBackend>())) {}

UrlOpener::UrlOpener(std::unique_ptr<UrlBackend> backend) : backend_(std::move(backend)) {}

bool UrlOpener::acceptable(const std::string& url) {
  auto colon = url.find(':');
  if (colon == std::string::npos || colon == 0) return false;
  std::string scheme = url.substr(0, colon);
  // Schemes compare without regard to case, so "HTTPS:" passes; the URL itself is handed on
  // unchanged.
  std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
  if (scheme != "http" && scheme != "https" && scheme != "mailto") return false;
  // A bare scheme such as "mailto:" has its colon at 6 and size 7, so it is refused.
  if (url.size() == colon + 1) return false;
  // Bytes from 0x80 up pass this test, so unescaped UTF-8 is accepted.
  return std::none_of(url.begin(), url.end(), [](unsigned char c) { return c <= 0x20 || c == 0x7f; });
}

bool UrlOpener::open(const std::string& url) {
  if (!acceptable(url)) {
    log::warn("Url: refused to open \"{}\" (needs http, https or mailto and no blanks)", url);
    return false;
  }
  return backend_ && backend_->open(url);
}

}  // namespace engine::os
