#pragma once
// ToastView: draws the notice of os::Toast over every scene.
//
// A dark translucent pill with white text near the bottom of the screen, on
// its own overlay canvas sorted above every other canvas ("Overlay" layer,
// kSortingOrder). The canvas object is created at the first notice and kept
// across scene loads; it is inactive (draws nothing) while no notice is
// shown. Each notice fades in over kFadeInSeconds and out over the last
// kFadeOutSeconds of its time. The overlay never takes touches.
//
// The App creates the service, so every scene shows toasts; headless tests
// create it with rt.service<ui::ToastView>(). The game gives the pill its
// sprite (a 9-sliced rounded bar) with setBackground; without one the pill is
// a plain rectangle.
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/os/Toast.h"
#include "engine/render/Texture.h"

namespace engine::ui {

class CanvasGroup;
class Image;
class Text;

class ToastView : public Service {
 public:
  static constexpr float kFadeInSeconds = 0.15f;
  static constexpr float kFadeOutSeconds = 0.3f;
  static constexpr int kSortingOrder = 30000;
  /// Pill layout in 1080x1920 reference units.
  static constexpr float kBottomOffset = 240;  ///< pill centre above the bottom edge
  static constexpr float kMaxWidth = 900;
  static constexpr float kMinWidth = 260;
  static constexpr float kFontSize = 40;

  /// Listens to the Toast service of `rt` (created when missing); updates in
  /// the LateUpdate phase after the Toast has counted down.
  explicit ToastView(Runtime& rt);

  /// Opacity 0..1 of a notice `elapsedSeconds` after it appeared with
  /// `remainingSeconds` left: the smaller of the fade-in and fade-out ramps.
  static float opacity(float elapsedSeconds, float remainingSeconds);

  /// The pill's sprite, drawn 9-sliced and tinted; null for a plain rectangle.
  void setBackground(SpritePtr sprite);

  /// The overlay root, or null before the first notice.
  GameObject* overlay() const { return root_.get(); }
  /// Whether the pill is on screen this frame.
  bool visible() const;

 private:
  void onShown(const std::string& text);
  void refresh(float dt);
  void build();
  void layoutFor(const std::string& text);

  Runtime& rt_;
  os::Toast& toast_;
  Ref<GameObject> root_;
  Ref<CanvasGroup> group_;
  Ref<Image> pill_;
  Ref<Text> label_;
  SpritePtr background_;
  float elapsed_ = 0;
  ScopedConnection shown_, hook_;
};

}  // namespace engine::ui
