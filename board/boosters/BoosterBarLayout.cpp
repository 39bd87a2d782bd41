/*
 * Builds the in-game booster bar and the single PGB buttons in code. Each builder creates a root
 * box, adds the component that will run it, then creates the child images, labels and buttons and
 * stores references to them in that component. Presses are bound to the component's own methods,
 * so the component has to exist before its button is made. The caller gets a reference to the
 * finished component.
 */
#include "board/boosters/BoosterBarLayout.h"

#include <string>

#include "board/boosters/BoosterRules.h"
#include "board/boosters/ButtonPGB.h"
#include "board/boosters/InGameBoostersWidget.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiObject.h"
#include "foundation/ui/AnimatedButton.h"
#include "foundation/ui/LayoutKit.h"

namespace lk = layout_kit;
using engine::Vec2;

namespace booster_bar_layout {

namespace {

const engine::Color kBadgeTint = engine::Color::hex(0xE8413C);

constexpr Vec2 kButtonSize{132, 132};
// Buttons are 132 wide, so a step of 152 leaves a gap of 20 between neighbours.
constexpr float kButtonStep = 152;

InGameBoosterButton& boosterButton(engine::GameObject& bar, IGBBubbleType type, Vec2 pos) {
  engine::GameObject& root = lk::box(bar, std::string("Booster") + std::string(EnumName(type)), pos, kButtonSize);
  auto& button = root.addComponent<InGameBoosterButton>();
  button.boosterBubbleType = type;
  AnimatedButton& b = lk::button(root, "Button", booster_rules::spriteName(type), "", {0, 0}, kButtonSize,
                                 lk::action(button, &InGameBoosterButton::OnButtonPressed));
  // The picture is the Image on the button's own object, so changing boosterImage changes what the
  // player presses.
  button.boosterImage = engine::Ref<engine::ui::Image>(b.gameObject().getComponent<engine::ui::Image>());
  engine::ui::Image& ring = lk::image(root, "Ring", "booster_ring", {0, 0}, {176, 176});
  // The ring is 176 wide over a 132 button and would reach 2 units into the neighbour (88 against
  // 152 - 66 = 86), so it must not take presses.
  ring.raycastTarget = false;
  button.BackgroundRing = engine::Ref<engine::GameObject>(&ring.gameObject());
  ring.gameObject().setActive(false);

  // The two pivots are 1 by 1 boxes that only mark positions: the upper one is where the badge
  // starts, the other lies near the lower right corner.
  button.pivotAmountAvailable = engine::Ref<engine::GameObject>(&lk::box(root, "PivotAvailable", {48, 48}, {1, 1}));
  button.pivotAmountUnavailable =
      engine::Ref<engine::GameObject>(&lk::box(root, "PivotUnavailable", {48, -44}, {1, 1}));
  engine::ui::Image& badge = lk::image(root, "Amount", "pill", {48, 48}, {60, 60});
  badge.color = kBadgeTint;
  badge.raycastTarget = false;
  button.GOAmount = engine::Ref<engine::GameObject>(&badge.gameObject());
  button.amountText =
      engine::Ref<engine::ui::Text>(&lk::whiteLabel(badge.gameObject(), "Text", "0", {0, 0}, {60, 60}, 40));
  return button;
}

}  // namespace

InGameBoostersWidget& buildBoosterBar(engine::GameObject& canvas) {
  // Six steps plus 40 make 952. The outermost buttons end 380 + 66 = 446 from the centre, which
  // leaves 30 at each end.
  const Vec2 size{6 * kButtonStep + 40, 190};
  engine::GameObject& root = lk::box(canvas, "BoosterBar", {0, 0}, size);
  auto& rect = engine::ui::rectOf(root);
  // Anchor and pivot both sit at the bottom centre, so the offset below puts the bar's lower edge
  // 12 above the canvas bottom at any canvas width.
  rect.setAnchors({0.5f, 0}, {0.5f, 0});
  rect.pivot = {0.5f, 0};
  rect.setAnchoredPosition({0, 12});
  auto& bar = root.addComponent<InGameBoostersWidget>();
  engine::ui::Image& back = lk::image(root, "Back", "pill", {0, 0}, size);
  back.color = lk::kBarTint.withAlpha(0.55f);
  back.raycastTarget = false;

  for (int i = 0; i < InGameBoostersWidget::kButtonCount; ++i) {
    // The loop index doubles as the enum value and as the slot in both arrays, so the first
    // kButtonCount values of IGBBubbleType must be the boosters in bar order.
    const auto type = static_cast<IGBBubbleType>(i);
    // Centres the six buttons on the bar: i = 0 gives -2.5 * 152 = -380 and i = 5 gives 380. The
    // 2.5 is tied to a count of six.
    const float x = (static_cast<float>(i) - 2.5f) * kButtonStep;
    InGameBoosterButton& b = boosterButton(root, type, {x, 0});
    bar.buttons[static_cast<std::size_t>(i)] = engine::Ref<InGameBoosterButton>(&b);
    bar.boosterSprites[static_cast<std::size_t>(i)] = lk::sprite(booster_rules::spriteName(type));
  }
  AnimatedButton& cancel = lk::button(root, "CancelButton", "button_orange", "Cancel", {0, 0}, {320, 120},
                                      lk::action(bar, &InGameBoostersWidget::btnCancelPressed));
  bar.GOCancelButton = engine::Ref<engine::GameObject>(&cancel.gameObject());
  // Starts hidden, since it lies across the middle of the bar and would cover the boosters there.
  cancel.gameObject().setActive(false);
  return bar;
}

ButtonPGB& buildButtonPGB(engine::GameObject& parent, PGBType type, Vec2 pos) {
  const Vec2 size{170, 170};
  engine::GameObject& root = lk::box(parent, std::string("PGB") + std::string(EnumName(type)), pos, size);
  auto& button = root.addComponent<ButtonPGB>();
  button.type = type;
  // Must match the sprite the status image is created with below, so that a new button shows the
  // off state.
  button.refSpritePGBDisabled = lk::sprite("booster_ring");
  button.refSpritePGBEnabled = lk::sprite("icon_star");
  lk::button(root, "Button", booster_rules::spriteName(type), "", {0, 0}, {150, 150},
             lk::action(button, &ButtonPGB::btnPGBPressed));
  // The status mark in the corner: a plain ring while off, a star while on.
  engine::ui::Image& status = lk::image(root, "Status", "booster_ring", {56, -56}, {64, 64});
  status.raycastTarget = false;
  button.imgPGBStatus = engine::Ref<engine::ui::Image>(&status);
  engine::ui::Image& badge = lk::image(root, "Count", "pill", {56, 56}, {64, 64});
  badge.color = kBadgeTint;
  badge.raycastTarget = false;
  button.txtPGBStatus =
      engine::Ref<engine::ui::Text>(&lk::whiteLabel(badge.gameObject(), "Text", "0", {0, 0}, {64, 64}, 40));
  return button;
}

}  // namespace booster_bar_layout
