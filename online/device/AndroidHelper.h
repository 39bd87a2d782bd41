#pragma once
// Direct calls into the phone's runtime through the runtime's IPlatformBridge. Both do
// nothing while there is no current activity. Main thread.
#include <string>

struct AndroidHelper {
  static constexpr const char* kClipLabel = "simple text";
  static constexpr const char* kCopiedToast = "Copied to Clipboard";

  /// Puts the stored guest id on the clipboard as plain text, then toasts kCopiedToast.
  static void copyToClipboard();
  /// A short toast, shown on the UI thread.
  static void DisplayToast(const std::string& toast);
};
