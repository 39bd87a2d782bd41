/*
 * Animates a rising coin amount as a sequence of small steps and shows a fall at once. last_ is
 * where the next count starts, target_ is the real amount and shown_ is what the text displays.
 * Call bind before the other methods so there is a text to draw on, then reset to set the starting
 * amount and change for later ones.
 */
#include "meta/economy/CoinCounter.h"

#include <algorithm>

#include "engine/tween/TransformTweens.h"
#include "meta/economy/EconomyText.h"

void CoinCounter::bind(const engine::Object& owner, engine::Ref<engine::ui::Text> text,
                       engine::Ref<engine::GameObject> icon) {
  owner_ = engine::tween::TweenTarget(owner);
  text_ = std::move(text);
  icon_ = std::move(icon);
}

void CoinCounter::show(int amount) {
  shown_ = amount;
  if (engine::ui::Text* t = text_.get()) t->text = economy_text::formatCoins(amount);
}

void CoinCounter::stop() {
  if (!seq_.isActive()) return;
  seq_.kill();
  // A killed bounce would otherwise leave the icon at a size between 1 and 1.5.
  if (engine::GameObject* icon = icon_.get()) icon->transform().localScale = {1, 1, 1};
}

void CoinCounter::reset(int amount) {
  stop();
  last_ = amount;
  target_ = amount;
  show(amount);
}

void CoinCounter::change(int amount) {
  if (seq_.isActive() && amount == target_) return;
  stop();
  target_ = amount;
  if (last_ >= amount) {
    show(amount);
    return;
  }
  using namespace engine::tween;
  const int from = last_;
  // Widened so that rise * i below cannot overflow an int. The rise is at least 1 here, so steps
  // is not zero.
  const long long rise = static_cast<long long>(amount) - from;
  const int steps = static_cast<int>(std::min<long long>(rise, kMaxSteps));
  const float stepSeconds = timing_.stepSeconds > 0 ? timing_.stepSeconds : 1.0f / static_cast<float>(steps);

  seq_ = sequence(owner_);
  if (timing_.leadSeconds > 0) seq_.appendInterval(timing_.leadSeconds);
  if (engine::GameObject* icon = icon_.get()) {
    seq_.append(scaleTo(icon->transform(), kBounceScale, kBounceSeconds).setEase(Ease::Linear));
    seq_.appendInterval(kHoldSeconds);
    seq_.append(scaleTo(icon->transform(), 1.0f, kBounceSeconds).setEase(Ease::Linear));
  } else {
    // Without an icon the same 0.6 s passes, so the count starts at the same moment.
    seq_.appendInterval(2 * kBounceSeconds + kHoldSeconds);
  }
  for (int i = 1; i <= steps; ++i) {
    // From 0 to 250 in 100 steps gives 2, 5, 7 and so on, with the last step landing exactly on
    // 250.
    const int value = static_cast<int>(from + rise * i / steps);
    seq_.appendInterval(stepSeconds);
    seq_.appendCallback([this, value] {
      last_ = std::min(value, target_);
      show(last_);
    });
  }
  seq_.appendInterval(kEndSeconds);
  seq_.appendCallback([this] { show(target_); });
}
