/*
 * Drives an InputField the way a player would: a tap gives it focus, typed text edits it, and
 * submitting or pressing elsewhere ends the edit. Most steps call the event system directly; the
 * last test sends keys through the input service and steps whole frames. The fixture records each
 * end-of-edit text, so tests can check both its content and how often it fired.
 */
#include <gtest/gtest.h>

#include "engine/ui/InputField.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine::ui {
namespace {

using testing::UiFixture;

// Label and placeholder are children that cover the whole field, so their raycastTarget is turned
// off to let taps reach the background that carries the InputField. The listener captures this, so
// a fixture must stay where it was built.
struct FieldFixture : UiFixture {
  InputField* field;
  Text* label;
  Image* placeholder;
  std::vector<std::string> ended;
  FieldFixture() {
    Image& bg = image("Field", {0, 0}, {400, 80});
    label = &box("Text", bg.gameObject(), {0, 0}, {400, 80}).addComponent<Text>();
    label->raycastTarget = false;
    placeholder = &image("Placeholder", bg.gameObject(), {0, 0}, {400, 80});
    placeholder->raycastTarget = false;
    field = &bg.gameObject().addComponent<InputField>();
    field->textComponent = label;
    field->placeholder = placeholder;
    field->onEndEdit.connect([this](const std::string& s) { ended.push_back(s); });
  }
};

TEST(UiInputField, ClickFocusesTypingEditsSubmitEnds) {
  FieldFixture f;
  f.events().textInput("ignored");
  EXPECT_EQ(f.field->text(), "");
  // The centre of the 1080x1920 screen, where the field lies.
  f.tap({540, 960});
  EXPECT_TRUE(f.field->isFocused());
  EXPECT_TRUE(f.events().wantsTextInput());
  f.events().textInput("Chef");
  f.events().textInput(" \u20b9");
  EXPECT_EQ(f.label->text, "Chef \u20b9");
  EXPECT_FALSE(f.placeholder->enabled());
  f.events().backspace();  // removes the whole multi-byte character
  EXPECT_EQ(f.field->text(), "Chef ");
  f.events().submit();
  EXPECT_FALSE(f.field->isFocused());
  EXPECT_EQ(f.ended, (std::vector<std::string>{"Chef "}));
}

TEST(UiInputField, PressElsewhereEndsEditAndLimitCuts) {
  FieldFixture f;
  f.field->characterLimit = 3;
  f.tap({540, 960});
  f.events().textInput("a\u2022bcd");
  // The limit counts characters, not bytes: the bullet takes three bytes in UTF-8, so the kept
  // text is three characters but five bytes.
  EXPECT_EQ(f.field->text(), "a\u2022b");
  // The field spans x 340 to 740, so this press misses it.
  f.tap({100, 100});
  EXPECT_FALSE(f.field->isFocused());
  EXPECT_EQ(f.ended.size(), 1u);
  f.field->setText("");
  EXPECT_TRUE(f.placeholder->enabled());
}

TEST(UiInputField, KeyboardTextFromTheInputServiceReachesTheFocusedField) {
  FieldFixture f;
  f.tap({540, 960});
  // Input for a frame is queued between beginFrame() and step(). "Pi" at the end also shows that
  // the typed text was not applied again in the second frame.
  f.input().beginFrame();
  f.input().typeText("Pie");
  f.t.driver.step();
  f.input().beginFrame();
  f.input().keyDown(Key::Backspace);
  f.t.driver.step();
  EXPECT_EQ(f.field->text(), "Pi");
  f.input().beginFrame();
  f.input().keyDown(Key::Enter);
  f.t.driver.step();
  EXPECT_EQ(f.ended, (std::vector<std::string>{"Pi"}));
}

}  // namespace
}  // namespace engine::ui
