/*
 * Shows a question's two texts and holds the accept action until its button is pressed.
 */
#include "foundation/ui/ConfirmationPopup.h"

#include "engine/core/Log.h"
#include "engine/ui/Text.h"

void ConfirmationPopup::SetInfo(const std::string& primary, const std::string& secondary,
                                std::function<void()> onAccept) {
  if (auto* t = primaryText.get()) t->text = primary;
  if (auto* t = secondaryText.get()) t->text = secondary;
  onAcceptAction = std::move(onAccept);
}

// Nothing here calls Close, so closing after acceptance is up to the action.
void ConfirmationPopup::OnAcceptButtonPressed() {
  if (onAcceptAction)
    onAcceptAction();
  else
    engine::log::warn("Confirmation popup: accepted without an accept action");
}
