#pragma once
// World-space text: rasterised by the Fonts service, drawn as one tinted quad
// at the object's transform. `characterSize` is world units per font pixel,
// so sizePx 48 at 0.01 gives text 0.48 units tall. The anchor places the
// text's box relative to the object's origin (0.5, 0.5 = centred).
// Draws nothing while no Fonts service exists.
#include <memory>
#include <string>

#include "engine/render/Font.h"
#include "engine/render/Renderer.h"

namespace engine {

class TextMesh : public Renderer {
 public:
  std::string text;
  TextStyle style;
  float characterSize = 0.01f;
  Vec2 anchor{0.5f, 0.5f};
  Color color = Color::white();  ///< multiplied with style.color

  void draw(DrawContext& ctx) override;

 private:
  std::shared_ptr<const Texture> cached_;
  std::string cachedText_;
  float cachedSize_ = -1;
  bool cachedBold_ = false;
  float cachedWrap_ = -1;
  TextAlign cachedAlign_ = TextAlign::Center;
};

}  // namespace engine
