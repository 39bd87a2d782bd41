#pragma once
// A polyline of constant width, drawn as untextured (or textured) quads with
// mitred joints. Points are world positions, or local to the object when
// `useWorldSpace` is false.
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace engine {

class LineRenderer : public Renderer {
 public:
  std::vector<Vec3> points;
  float width = 0.05f;  ///< world units
  Color startColor = Color::white();
  Color endColor = Color::white();
  bool useWorldSpace = true;
  bool loop = false;
  /// Optional texture stretched along the line (u along, v across).
  std::shared_ptr<const Texture> texture;

  void setColor(Color c) { startColor = endColor = c; }
  void setPositions(std::vector<Vec3> pts) { points = std::move(pts); }
  std::size_t positionCount() const { return points.size(); }

  void draw(DrawContext& ctx) override;
};

}  // namespace engine
