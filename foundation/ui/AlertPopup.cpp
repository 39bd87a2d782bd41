/*
 * Writes an alert's texts and swaps its single OK button for a confirm and cancel pair. Each
 * widget reference is checked, so one that is not set is skipped.
 */
#include "foundation/ui/AlertPopup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

void AlertPopup::SetText(const std::string& text) {
  if (auto* t = textLabel.get()) t->text = text;
}

void AlertPopup::setupTwoButtonAlert(std::function<void()> callback, const std::string& btnConfirmText,
                                     const std::string& btnCanceltext) {
  confirmationCallback = std::move(callback);
  if (auto* t = txtConfirmButton.get()) t->text = btnConfirmText;
  if (auto* t = txtCancelButton.get()) t->text = btnCanceltext;
  if (auto* g = GOOkButton.get()) g->setActive(false);
  if (auto* g = GOConfirmButton.get()) g->setActive(true);
  if (auto* g = GOCancelButton.get()) g->setActive(true);
}

void AlertPopup::OnConfirmButtonPressed() {
  // An alert that never went through the two-button setup has an empty callback, and calling that
  // would throw.
  if (confirmationCallback) confirmationCallback();
}
