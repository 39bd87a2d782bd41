#pragma once
// InputField: a single text the player types into.
//
// A click focuses it (EventSystem::setSelected); while focused, text from
// EventSystem::textInput/backspace arrives here; submit(), a press elsewhere
// or losing focus ends the edit and raises onEndEdit with the text. The
// placeholder shows while the text is empty.
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace engine::ui {

class InputField : public Selectable, public IPointerClickHandler, public ISelectHandler {
 public:
  Ref<Text> textComponent;
  Ref<Graphic> placeholder;
  /// Maximum number of characters (code points); 0 = no limit.
  int characterLimit = 0;

  Signal<const std::string&> onValueChanged;
  Signal<const std::string&> onEndEdit;

  const std::string& text() const { return text_; }
  /// Replaces the text (cut to the limit); raises onValueChanged when it changed.
  void setText(std::string t);
  bool isFocused() const { return focused_; }
  /// Takes or gives up focus as a click or a press elsewhere would.
  void activate();
  void deactivate();

  void onPointerClick(PointerEventData& e) override;
  void onSelect() override;
  void onDeselect() override;
  void onTextInput(const std::string& utf8) override;
  void onBackspace() override;
  void onSubmit() override;

 protected:
  void awake() override;
  void onDisable() override;

 private:
  void refresh();
  std::string text_;
  bool focused_ = false;
};

}  // namespace engine::ui
