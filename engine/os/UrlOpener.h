#pragma once
// Opening a URL in the system's browser or mail app. Never goes through a
// shell: the SDL backend hands the URL to SDL_OpenURL, which starts the
// desktop's opener directly. Headless, a recording backend keeps the URLs.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"

namespace engine::os {

/// Where accepted URLs go.
class UrlBackend {
 public:
  virtual ~UrlBackend() = default;
  /// Opens `url`; answers whether the system accepted it.
  virtual bool open(const std::string& url) = 0;
};

class SdlUrlBackend final : public UrlBackend {
 public:
  bool open(const std::string& url) override;
};

/// Keeps every URL instead of opening it (tests, headless runs).
class RecordingUrlBackend final : public UrlBackend {
 public:
  bool open(const std::string& url) override {
    opened.push_back(url);
    return accept;
  }
  std::vector<std::string> opened;
  bool accept = true;  ///< what open() answers
};

class UrlOpener : public Service {
 public:
  /// SDL when not headless, else a RecordingUrlBackend.
  UrlOpener();
  explicit UrlOpener(std::unique_ptr<UrlBackend> backend);

  /// Opens an "http:", "https:" or "mailto:" URL. Other schemes, empty text,
  /// spaces and control characters are refused with a log line (the URL is
  /// expected to be escaped already). Answers whether it was handed on and accepted.
  bool open(const std::string& url);
  /// The recording backend when that is the one in use, else null.
  RecordingUrlBackend* recorder() const { return dynamic_cast<RecordingUrlBackend*>(backend_.get()); }
  void setBackend(std::unique_ptr<UrlBackend> backend) { backend_ = std::move(backend); }

  /// Whether `url` has an allowed scheme and no blank or control characters.
  static bool acceptable(const std::string& url);

 private:
  std::unique_ptr<UrlBackend> backend_;
};

}  // namespace engine::os
