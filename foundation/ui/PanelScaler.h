#pragma once
// PanelScaler: scales its panel by the size of its root rectangle against a
// 1080 x 1920 design (see widget_geometry::panelScale). Runs when enabled and
// in any frame in which the root's name differs from the one last seen; a
// panel whose parent is named like its root is left alone.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "foundation/ui/WidgetGeometry.h"

namespace engine::ui {
class RectTransform;
}

class PanelScaler : public engine::Component {
 public:
  PanelScaleMode scaleMode = PanelScaleMode::Horizontal;
  float widthParameter = 1080;
  float heightParameter = 1920;

  /// Applies the scale now.
  void Apply();

 protected:
  void awake() override;
  void onEnable() override;
  void update(float dt) override;

 private:
  engine::GameObject& root() const;

  engine::Ref<engine::ui::RectTransform> panel;
  std::string rootName;
};
