#pragma once
// AlertPopup: a message with the OK button alone, or, after
// setupTwoButtonAlert, a confirm and a cancel button. Confirm runs the
// callback and leaves closing to it; OK and cancel close.
#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "foundation/ui/Popup.h"

namespace engine::ui {
class Text;
}

class AlertPopup : public Popup {
 public:
  engine::Ref<engine::GameObject> GOConfirmButton;
  engine::Ref<engine::ui::Text> txtConfirmButton;
  engine::Ref<engine::GameObject> GOCancelButton;
  engine::Ref<engine::ui::Text> txtCancelButton;
  engine::Ref<engine::GameObject> GOOkButton;
  engine::Ref<engine::ui::Text> textLabel;
  std::function<void()> confirmationCallback;

  void SetText(const std::string& text);
  void setupTwoButtonAlert(std::function<void()> callback, const std::string& btnConfirmText,
                           const std::string& btnCanceltext);
  /// Confirm button: the callback, if any; the alert stays open.
  void OnConfirmButtonPressed();
  /// OK and cancel buttons.
  void OnCloseButtonPressed() { Close(); }
};
