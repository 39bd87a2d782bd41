#pragma once
// ConfirmationPopup: a question with an accept action (its opener always sets
// one) and a button that closes it.
#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "foundation/ui/Popup.h"

namespace engine::ui {
class Text;
}

class ConfirmationPopup : public Popup {
 public:
  engine::Ref<engine::ui::Text> primaryText;
  engine::Ref<engine::ui::Text> secondaryText;
  std::function<void()> onAcceptAction;

  void SetInfo(const std::string& primary, const std::string& secondary, std::function<void()> onAccept);
  void OnAcceptButtonPressed();
};
