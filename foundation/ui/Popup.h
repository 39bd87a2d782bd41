#pragma once
// Popup: base of every popup, the root component of its layout.
//
// Life: created by BaseScreen::OpenPopup (awake looks up the animator; then
// the opener's callback runs), first frame (hub handlers hooked, then OnOpen,
// then onPopupStart; a popup that opts out of both raises no OnOpen and hears
// no hub), closing (OnClose, off its screen's stacks, "Close"
// played), destroyed at once without an animator or 0.5 s after closing with
// one. Close() acts once; later calls do nothing.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "foundation/ui/OnlineEventsListener.h"

namespace engine {
class Animator;
}
class BaseScreen;

class Popup : public OnlineEventsListener {
 public:
  /// Seconds a popup with an animator stays after Close while "Close" plays.
  static constexpr float kCloseAnimationSeconds = 0.5f;

  /// The screen that opened it (set by OpenPopup); null for a popup placed by hand.
  engine::Ref<BaseScreen> ParentScreen;
  /// Raised on the popup's first frame, after its hub handlers are hooked.
  engine::Signal<> OnOpen;
  /// Raised once, at the start of Close().
  engine::Signal<> OnClose;
  /// Closes on any touch or primary click, anywhere on the screen.
  bool closeOnOutsideTouch = false;

  /// Closes the popup (any caller); at most once.
  void Close();
  bool closing() const { return closing_; }
  /// The layout's animator (looked up at creation), or none.
  engine::Ref<engine::Animator> animator;
  /// Whether the layout carries an animator that plays "Close".
  bool hasAnimator() const;

 protected:
  /// Creation step, after the animator lookup.
  virtual void onPopupAwake() {}
  /// The popup's own first-frame work, after OnOpen.
  virtual void onPopupStart() {}
  /// Every frame, after the outside-touch check.
  virtual void onPopupUpdate(float /*dt*/) {}
  /// False for a popup whose first frame is its own work alone (no OnOpen).
  virtual bool raisesOnOpen() const { return true; }

  void awake() final;
  void onFirstFrame() final;
  void update(float dt) final;
  /// A popup destroyed by code without Close still leaves the stacks, panel and all.
  void onListenerDestroy() override;

 private:
  void playCloseAnimation();

  bool closing_ = false;
};
