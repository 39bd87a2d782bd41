/*
 * Shows the current toast notice as a fading pill on its own overlay canvas. The toast's shown
 * signal builds the objects on first use, sizes the pill to the text and restarts the fade. A
 * late-update hook then sets the opacity each frame from the elapsed and remaining time, and
 * deactivates the overlay once the toast has no current notice.
 */
#include "engine/ui/ToastView.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiObject.h"

namespace engine::ui {

namespace {
// Padding on each side of the text, so the pill grows by twice these values.
constexpr float kPadX = 56, kPadY = 30;
const Color kPillColor{0.08f, 0.07f, 0.11f, 0.82f};
}  // namespace

ToastView::ToastView(Runtime& rt) : rt_(rt), toast_(rt.service<os::Toast>()) {
  shown_ = toast_.shown.connect([this](const std::string& text) { onShown(text); });
  // After the Toast's own LateUpdate countdown (order 0), so an expired
  // notice is never drawn for one more frame.
  hook_ = rt.onPhase(
      FramePhase::LateUpdate, [this](float dt) { refresh(dt); }, 100);
  // A notice raised before this service existed sent its signal unheard, so it is picked up here.
  if (toast_.current()) onShown(toast_.current()->text);
}

// With 0.05 s elapsed and 1 s left the ramps are 0.33 and 1, giving 0.33. A notice shorter than
// both fades together never reaches 1.
float ToastView::opacity(float elapsedSeconds, float remainingSeconds) {
  float in = math::clamp01(elapsedSeconds / kFadeInSeconds);
  float out = math::clamp01(remainingSeconds / kFadeOutSeconds);
  return std::min(in, out);
}

// Kept in background_ as well, because the pill may not be built yet; build() applies it then.
void ToastView::setBackground(SpritePtr sprite) {
  background_ = std::move(sprite);
  if (Image* pill = pill_.get()) pill->sprite = background_;
}

bool ToastView::visible() const {
  GameObject* root = root_.get();
  return root && root->activeSelf() && toast_.current().has_value();
}

void ToastView::build() {
  GameObject& root = rt_.createObject("Toast Overlay");
  root.dontDestroyOnLoad();
  auto& canvas = root.addComponent<Canvas>();
  canvas.renderMode = RenderMode::ScreenSpaceOverlay;
  canvas.referenceResolution = {1080, 1920};
  canvas.sortingLayerName = "Overlay";
  canvas.sortingOrder = kSortingOrder;
  auto& group = root.addComponent<CanvasGroup>();
  group.blocksRaycasts = false;
  group.interactable = false;

  GameObject& pillObj = createUiObject("Pill", root);
  auto& pr = rectOf(pillObj);
  // Both anchors are the same point, bottom centre, so sizeDelta is the pill's full size, as
  // layoutFor relies on.
  pr.setAnchors({0.5f, 0}, {0.5f, 0});
  pr.setAnchoredPosition({0, kBottomOffset});
  auto& pill = pillObj.addComponent<Image>();
  pill.sprite = background_;
  pill.type = ImageType::Sliced;
  pill.pixelsPerUnitMultiplier = 1.1f;
  pill.color = kPillColor;
  pill.raycastTarget = false;

  GameObject& textObj = createUiObject("Text", pillObj);
  rectOf(textObj).stretchToParent();
  // Stretched to the pill, a negative sizeDelta insets the text by the padding on each side.
  rectOf(textObj).sizeDelta = {-2 * kPadX, -2 * kPadY};
  auto& label = textObj.addComponent<Text>();
  label.fontSize = kFontSize;
  label.color = Color::white();
  label.raycastTarget = false;

  root_ = &root;
  group_ = &group;
  pill_ = &pill;
  label_ = &label;
}

void ToastView::layoutFor(const std::string& text) {
  Text& label = *label_;
  label.text = text;
  const float maxText = kMaxWidth - 2 * kPadX;
  // Glyphs rasterised for a small window run relatively wider than this
  // measure, so a notice that fits on one line is never wrapped.
  label.wrap = false;
  // Wrapping is turned on only for text wider than 788 units, which is 900 less 56 on both sides.
  if (label.preferredWidth() > maxText) label.wrap = true;
  Vec2 size = label.preferredSize({maxText, 1e6f});
  // Text 300 wide gives a pill of 412; text 100 wide gives 212, raised to the minimum 260. The
  // height is at least one font size plus padding, 100.
  float w = std::clamp(size.x + 2 * kPadX, kMinWidth, kMaxWidth);
  float h = std::max(size.y + 2 * kPadY, kFontSize + 2 * kPadY);
  pill_->rectTransform().sizeDelta = {w, h};
}

void ToastView::onShown(const std::string& text) {
  if (rt_.shutDown()) return;
  // Must come before layoutFor and the alpha change, which use the references build() sets.
  if (!root_) build();
  elapsed_ = 0;
  layoutFor(text);
  // Starts transparent, so the previous notice's opacity does not show before refresh computes the
  // new one.
  group_->alpha = 0;
  root_->setActive(true);
}

void ToastView::refresh(float dt) {
  GameObject* root = root_.get();
  if (!root) return;
  const auto& cur = toast_.current();
  if (!cur) {
    if (root->activeSelf()) root->setActive(false);
    return;
  }
  // Counts from the zero set in onShown, so a new notice replacing a visible one fades in afresh.
  elapsed_ += dt;
  group_->alpha = opacity(elapsed_, cur->remainingSeconds);
}

}  // namespace engine::ui
