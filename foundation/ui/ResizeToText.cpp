/*
 * Each frame compares the text, the own size and the axes with those of the last pass, and on a
 * difference measures the text and writes new sizes. Refresh looks up both rectangles and forces
 * the next pass, and start calls it once. A Text assigned after that needs another Refresh,
 * because update stops while _isTextNull is set.
 */
#include "foundation/ui/ResizeToText.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiObject.h"

widget_geometry::TextFit ResizeToText::fitInputs() const {
  widget_geometry::TextFit f;
  f.ownSize = _selfRectTransform ? _selfRectTransform->size() : engine::Vec2{};
  f.padding = Padding;
  f.minSize = MinSize;
  f.maxSize = MaxSize;
  f.axes = ControlAxes;
  return f;
}

float ResizeToText::MinX() const { return fitInputs().minX(); }
float ResizeToText::MinY() const { return fitInputs().minY(); }
float ResizeToText::MaxX() const { return fitInputs().maxX(); }
float ResizeToText::MaxY() const { return fitInputs().maxY(); }

void ResizeToText::start() { Refresh(); }

void ResizeToText::Refresh() {
  _forceRefresh = true;
  _isTextNull = !Text;
  _textRectTransform = Text ? engine::Ref<engine::ui::RectTransform>(&engine::ui::rectOf(Text->gameObject())) : nullptr;
  _selfRectTransform = engine::Ref<engine::ui::RectTransform>(&engine::ui::rectOf(gameObject()));
}

void ResizeToText::update(float) {
  if (_isTextNull || !Text || !_selfRectTransform) return;
  const engine::Vec2 own = _selfRectTransform->size();
  // Padding, MinSize and MaxSize are not compared, so a change to one of them alone takes effect
  // only after Refresh.
  if (Text->text == _lastText && own == _lastSize && !_forceRefresh && ControlAxes == _lastControlAxes) return;

  const widget_geometry::TextFit fit = fitInputs();
  // An axis that is not controlled measures within the own size less padding: with Vertical only,
  // width 300 and padding 20, the text is measured at width 280.
  const engine::Vec2 preferred = Text->preferredSize({fit.maxX(), fit.maxY()});
  const engine::Vec2 size = widget_geometry::fitToText(fit, preferred);
  using engine::ui::Axis;
  if (hasAxis(ControlAxes, Mode::Horizontal)) {
    _selfRectTransform->setSizeWithCurrentAnchors(Axis::Horizontal, size.x);
    if (ResizeTextObject && _textRectTransform) _textRectTransform->setSizeWithCurrentAnchors(Axis::Horizontal, size.x);
  }
  if (hasAxis(ControlAxes, Mode::Vertical)) {
    _selfRectTransform->setSizeWithCurrentAnchors(Axis::Vertical, size.y);
    if (ResizeTextObject && _textRectTransform) _textRectTransform->setSizeWithCurrentAnchors(Axis::Vertical, size.y);
  }
  _lastText = Text->text;
  // Read back after the resize, so the change made here does not trigger another pass next frame.
  _lastSize = _selfRectTransform->size();
  _lastControlAxes = ControlAxes;
  _forceRefresh = false;
}
