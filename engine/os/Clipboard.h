#pragma once
// The system clipboard (text only). Uses SDL's clipboard when the video
// subsystem is up and the process is not headless; otherwise an in-process
// buffer, so copy-then-paste works the same in tests.
#include <string>

#include "engine/core/Runtime.h"

namespace engine::os {

class Clipboard : public Service {
 public:
  /// Chooses the backend once: SDL when available, the in-process buffer otherwise.
  Clipboard();
  /// Forces the in-process buffer (tests, tools).
  struct InProcess {};
  explicit Clipboard(InProcess) : system_(false) {}

  /// Replaces the clipboard text. Main thread. A failure of the system
  /// clipboard logs a line and keeps the text in the in-process buffer.
  void setText(const std::string& text);
  /// The clipboard text; empty when there is none.
  std::string text() const;
  bool usesSystemClipboard() const { return system_; }

 private:
  bool system_;
  std::string local_;
};

}  // namespace engine::os
