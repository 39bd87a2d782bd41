#pragma once
// Graphic: base of everything a Canvas draws (Image, Text, RawImage).
//
// A Graphic draws only under a Canvas, which calls populateMesh() in tree
// order; the render service's world pass skips it. With raycastTarget set it
// takes part in hit-testing over its whole rectangle, even when fully
// transparent (an invisible image is how a panel blocks touches).
#include "engine/math/Vec.h"
#include "engine/render/Drawable.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiMesh.h"

namespace engine::ui {

class Canvas;

class Graphic : public Drawable {
 public:
  Color color = Color::white();
  bool raycastTarget = true;
  /// Multiplied with `color` when drawing; buttons' colour transitions set it.
  Color tint = Color::white();

  /// The colour vertices get: color x tint.
  Color drawColor() const { return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a}; }
  void setAlpha(float a) { color.a = a; }
  float alpha() const { return color.a; }

  RectTransform& rectTransform();
  /// The nearest Canvas above (or on) this object, or null.
  Canvas* canvas() const;

  /// Emits triangles in local space for the current rectangle.
  virtual void populateMesh(UiMesh& mesh, const MeshContext& ctx) = 0;
  /// Whether a point in local space hits this graphic (default: inside the rect).
  virtual bool hitTestLocal(Vec2 local);

  void draw(DrawContext&) final {}
  bool isCanvasGraphic() const final { return true; }

 protected:
  void awake() override;
};

}  // namespace engine::ui
