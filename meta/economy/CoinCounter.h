#pragma once
// CoinCounter: the count-up of one currency's amount on display.
//
// A rise plays: `leadSeconds`, the icon scaling to 1.5 in 0.2 s (linear), a
// 0.2 s hold, back to 1 in 0.2 s, then one step per coin, each a pause
// followed by the next amount, then 0.02 s and the new amount. Gold's steps
// share one second (1/n s each); ad coins take 0.04 s per coin. Above
// kMaxSteps coins the steps go by larger amounts, so no count takes more
// than kMaxSteps steps.
//
// `last` is the amount counted up to. A change to it shows at once; a fall
// below it shows at once and leaves `last` where it was, so only a rise past
// the highest amount counted counts up again (1000 → 900 → 950 shows 950 at
// once; a later 1050 counts from 1001). A new change stops a running count
// first, so the display never goes above the real amount; a change to the
// amount already being counted to leaves the count running. Each currency
// has its own counter: one never holds the other up.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Text.h"

class CoinCounter {
 public:
  struct Timing {
    float leadSeconds = 0;
    /// Seconds per coin; 0: the steps share one second.
    float stepSeconds = 0;
  };
  static constexpr Timing kGold{0.0f, 0.0f};
  static constexpr Timing kAd{0.8f, 0.04f};
  static constexpr float kBounceScale = 1.5f;
  static constexpr float kBounceSeconds = 0.2f;
  static constexpr float kHoldSeconds = 0.2f;
  static constexpr float kEndSeconds = 0.02f;
  static constexpr int kMaxSteps = 100;

  CoinCounter() = default;
  explicit CoinCounter(Timing timing) : timing_(timing) {}

  /// What the counter draws on; tweens are bound to `owner` and die with it.
  void bind(const engine::Object& owner, engine::Ref<engine::ui::Text> text, engine::Ref<engine::GameObject> icon);
  /// Shows `amount` and counts from it from now on (first frame, an applied save).
  void reset(int amount);
  /// The real amount changed (see the header).
  void change(int amount);

  int last() const { return last_; }
  int shown() const { return shown_; }
  bool counting() const { return seq_.isActive(); }

 private:
  void show(int amount);
  void stop();

  Timing timing_{};
  engine::tween::TweenTarget owner_;
  engine::Ref<engine::ui::Text> text_;
  engine::Ref<engine::GameObject> icon_;
  engine::tween::Sequence seq_;
  int last_ = 0;
  int target_ = 0;
  int shown_ = 0;
};
