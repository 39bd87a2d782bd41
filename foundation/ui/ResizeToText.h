#pragma once
// ResizeToText: fits its rectangle (and optionally the text's) to the text's
// preferred size, within MinSize..MaxSize, plus Padding, on the chosen axes.
// Re-measures only when the text, its own size or the axes changed, or after
// Refresh().
#include <limits>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec.h"
#include "foundation/ui/WidgetGeometry.h"

namespace engine::ui {
class RectTransform;
class Text;
}  // namespace engine::ui

class ResizeToText : public engine::Component {
 public:
  using Mode = ResizeMode;

  engine::Ref<engine::ui::Text> Text;
  /// Resize the text's rectangle too.
  bool ResizeTextObject = true;
  engine::Vec2 Padding{0, 0};
  engine::Vec2 MaxSize{1000, std::numeric_limits<float>::infinity()};
  engine::Vec2 MinSize{0, 0};
  Mode ControlAxes = Mode::Both;

  float MinX() const;
  float MinY() const;
  float MaxX() const;
  float MaxY() const;
  /// Makes the next frame resize even if nothing changed.
  void Refresh();

 protected:
  void start() override;
  void update(float dt) override;

 private:
  widget_geometry::TextFit fitInputs() const;

  std::string _lastText;
  Mode _lastControlAxes = Mode::None;
  engine::Vec2 _lastSize{-1, -1};
  bool _forceRefresh = false;
  bool _isTextNull = true;
  engine::Ref<engine::ui::RectTransform> _textRectTransform;
  engine::Ref<engine::ui::RectTransform> _selfRectTransform;
};
