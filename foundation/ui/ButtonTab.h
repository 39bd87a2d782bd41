#pragma once
// ButtonTab: a tab button showing its selected or unselected sprite, with a
// white or lilac label.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec.h"
#include "engine/render/Texture.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

class ButtonTab : public engine::Component {
 public:
  static constexpr engine::Color kUnselectedTextColor{0.86f, 0.83f, 0.984f, 1};

  engine::Ref<engine::ui::Image> imgButton;
  engine::SpritePtr refSelected;
  engine::SpritePtr refUnselected;
  engine::Ref<engine::ui::Text> txtTab;

  bool selected() const { return _selected; }
  void setSelected(bool on);

 private:
  bool _selected = false;
};
