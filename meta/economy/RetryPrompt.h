#pragma once
// Offers to try again after something did not answer: an interface slot of
// the runtime (`rt.use<IRetryPrompt>()`). The default opens
// "Popups/retry_popup" (RetryPopup) with its Retry and Close
// (desktop/StandIns.h). Main thread only.
#include <functional>
#include <memory>

class BaseScreen;
namespace engine {
class Runtime;
}

class IRetryPrompt {
 public:
  virtual ~IRetryPrompt() = default;
  /// Opens the retry popup on `screen`; its retry button closes it and runs `retry`.
  virtual void offerRetry(BaseScreen& screen, std::function<void()> retry) = 0;
  /// The slot's default: the board's retry popup.
  static std::unique_ptr<IRetryPrompt> makeDefault(engine::Runtime& rt);
};
