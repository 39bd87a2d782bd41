/*
 * Borrows a live toggle from another popup and gives it back when pressed. setupForPGBType records
 * the toggle's parent, position and sibling index, moves it here, listens to its button and fills
 * in the text and demonstration. btnPGBPressed undoes the move from that record, so setup must
 * have run first.
 */
#include "tutorials/flow/PGBSelectionTutorial.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiObject.h"
#include "foundation/ui/AnimatedButton.h"
#include "tutorials/flow/SelectionHint.h"
#include "tutorials/flow/TutorialDecision.h"

void PGBSelectionTutorial::setupForPGBType(int typeValue, engine::GameObject& toggle) {
  type = static_cast<PGBType>(typeValue);
  GOButton = engine::Ref<engine::GameObject>(&toggle);
  // Parent, position and index must be read before the move below changes them.
  prevParent = engine::Ref<engine::GameObject>(toggle.parent());
  engine::ui::RectTransform& rect = engine::ui::rectOf(toggle);
  prevPos = rect.anchoredPosition();
  prevIndex_ = toggle.siblingIndex();

  engine::ui::setParentKeepingPlace(toggle, gameObject());
  rect.setAnchoredPosition({prevPos.x, kToggleY});
  toggle.transform().localScale = {kToggleScale, kToggleScale, 1};
  if (engine::GameObject* hand = GOHand.get()) {
    hand->setAsLastSibling();
    // Read after the toggle has been placed, so the hand is set from its new position.
    const engine::Vec3 at = toggle.transform().localPosition;
    hand->transform().localPosition = {at.x, at.y + kHandAboveToggle, at.z};
  }
  if (engine::GameObject* image = GOImage.get()) hint_ = selection_hint::swing(*image);

  // After the toggle's own handler, which connected first.
  if (auto* press = toggle.getComponentInChildren<AnimatedButton>())
    pressed_ = press->onClick.connect([self = engine::Ref<PGBSelectionTutorial>(this)] {
      if (PGBSelectionTutorial* p = self.get()) p->btnPGBPressed();
    });

  if (auto text = tutorial_decision::pgbDescription(typeValue))
    if (engine::ui::Text* t = txtDescription.get()) t->text = *text;

  const std::size_t demo = typeValue == 1 ? 1 : typeValue == 2 ? 2 : 0;
  if (engine::GameObject* parent = GOAnimationParent.get(); parent && demonstrations[demo]) {
    engine::GameObject& shown = runtime().instantiate(demonstrations[demo], parent);
    engine::ui::rectOf(shown).setAnchoredPosition({0, 0});
    shown.transform().localScale = {1, 1, 1};
  }
}

void PGBSelectionTutorial::btnPGBPressed() {
  // Disconnecting first keeps a second press from running the return again.
  pressed_.disconnect();
  if (engine::GameObject* toggle = GOButton.get()) {
    if (engine::GameObject* parent = prevParent.get()) {
      toggle->setParent(parent, false);
      toggle->setSiblingIndex(prevIndex_);
    }
    // Anchored positions are relative to the parent, so this follows the change of parent.
    engine::ui::rectOf(*toggle).setAnchoredPosition(prevPos);
    toggle->transform().localScale = {1, 1, 1};
  }
  Close();
}
