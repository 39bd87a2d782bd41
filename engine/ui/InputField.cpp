/*
 * Holds one line of UTF-8 text and edits it at its end only. Typed text and backspace both go
 * through setText(), which filters, limits, stores, refreshes the visuals and then signals. Focus
 * follows the EventSystem's selection: activate() requests it, and onSelect() and onDeselect()
 * record the change.
 */
#include "engine/ui/InputField.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace engine::ui {

namespace {
// UTF-8 bytes of the form 10xxxxxx continue a character; counting the other bytes counts code
// points.
bool isContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

std::size_t codepoints(const std::string& s) {
  std::size_t n = 0;
  for (char c : s) n += !isContinuation(c);
  return n;
}

/// Keeps the first `limit` code points.
std::string cut(const std::string& s, std::size_t limit) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < s.size(); ++i)
    if (!isContinuation(s[i]) && n++ == limit) return s.substr(0, i);
  return s;
}
}  // namespace

void InputField::awake() {
  Selectable::awake();
  refresh();
}

void InputField::onDisable() {
  Selectable::onDisable();
  if (focused_) deactivate();
}

void InputField::setText(std::string t) {
  // Single line: line breaks are dropped.
  std::erase(t, '\n');
  std::erase(t, '\r');
  if (characterLimit > 0 && codepoints(t) > static_cast<std::size_t>(characterLimit))
    t = cut(t, static_cast<std::size_t>(characterLimit));
  // Compared after filtering and cutting, so typing at the limit raises no signal.
  if (t == text_) return;
  text_ = std::move(t);
  refresh();
  onValueChanged.emit(text_);
}

void InputField::activate() {
  if (!isInteractable() || !isActiveAndEnabled()) return;
  runtime().service<EventSystem>().setSelected(&gameObject());
}

void InputField::deactivate() {
  auto& es = runtime().service<EventSystem>();
  if (es.selected() == &gameObject())
    es.setSelected(nullptr);
  else if (focused_)
    onDeselect();
}

void InputField::onPointerClick(PointerEventData& e) {
  if (e.button == PointerButton::Primary) activate();
}

void InputField::onSelect() { focused_ = true; }

void InputField::onDeselect() {
  // Raises onEndEdit at most once per focus, even if deselection is reported again.
  if (!focused_) return;
  focused_ = false;
  onEndEdit.emit(text_);
}

void InputField::onTextInput(const std::string& utf8) {
  if (focused_) setText(text_ + utf8);
}

void InputField::onBackspace() {
  if (!focused_ || text_.empty()) return;
  std::string t = text_;
  // Steps back to the lead byte so that a whole code point goes: a two-byte "é" loses both bytes.
  std::size_t i = t.size() - 1;
  while (i > 0 && isContinuation(t[i])) --i;
  t.erase(i);
  setText(std::move(t));
}

void InputField::onSubmit() {
  if (focused_) deactivate();
}

void InputField::refresh() {
  if (Text* t = textComponent.get()) t->text = text_;
  if (Graphic* p = placeholder.get()) p->setEnabled(text_.empty());
}

}  // namespace engine::ui
