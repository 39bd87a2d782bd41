#pragma once
// The short popups of a level: the objective popup (closes itself after
// popupDurationLevelObjective), the first-attempt popup (closes itself after
// popupDurationFirstAttempt, then starts play on the game screen: the
// screen's own close handler runs first), and the retry popup (its button
// closes it, then runs the retry callback). Main thread only.
#include <array>
#include <functional>

#include "engine/render/Texture.h"
#include "foundation/ui/Popup.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui
struct LevelInfo;

class LevelObjectivePopup : public Popup {
 public:
  engine::Ref<engine::ui::Text> txtObjectiveDescription, txtObjectiveHeader;
  engine::Ref<engine::ui::Image> imageObjective;
  /// One per LevelObjectiveType.
  std::array<engine::SpritePtr, 4> spritesObjectives{};

  /// The first goal's texts and picture.
  void SetGoals(const LevelInfo& levelInfo);

 protected:
  void onPopupStart() override;
};

class FirstAttemptPopup : public Popup {
 public:
  /// Walks the goals and changes nothing (the pin needs no set-up).
  void setupGoldenPin(const LevelInfo&) {}

 protected:
  void onPopupStart() override;
};

class RetryPopup : public Popup {
 public:
  static constexpr const char* kPath = "Popups/retry_popup";

  engine::Ref<engine::ui::Text> txtMessage;
  std::function<void()> retryCallback;

  void setRetryCallback(std::function<void()> callback) { retryCallback = std::move(callback); }
  /// The retry button: closes, then calls retryCallback when one is set.
  void TryAgain();
};
