/*
 * Fills the booster selection popup for one type: it borrows the real button, points the hand at
 * it and writes the text.
 */
#include "tutorials/flow/IGBSelection.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiObject.h"
#include "tutorials/flow/SelectionHint.h"
#include "tutorials/flow/TutorialDecision.h"

void IGBSelection::setupForIGBType(int type, engine::GameObject& button) {
  IGBType = type;
  if (engine::GameObject* image = GOImage.get()) hint_ = selection_hint::swing(*image);
  engine::ui::setParentKeepingPlace(button, gameObject());
  if (engine::GameObject* hand = GOHand.get()) {
    // This follows the reparenting, so the hand comes after the button among the siblings and
    // `localPosition` is already relative to the popup.
    hand->setAsLastSibling();
    const engine::Vec3 at = button.transform().localPosition;
    hand->transform().localPosition = {at.x, at.y + kHandAboveButton, at.z};
  }
  if (engine::ui::Text* text = txtDescription.get()) text->text = tutorial_decision::igbSelectionText(type);
}
