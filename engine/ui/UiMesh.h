#pragma once
// Triangles a Graphic emits, in its own local space (canvas units, y up).
#include <memory>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"

namespace engine::ui {

struct UiMesh {
  struct Batch {
    const Texture* texture = nullptr;  ///< null: vertex colour only
    std::vector<Vertex> vertices;      ///< triangle list
  };
  std::vector<Batch> batches;

  /// Starts a batch for `tex` (reuses the last one when the texture matches).
  Batch& batch(const Texture* tex) {
    if (batches.empty() || batches.back().texture != tex) {
      batches.push_back({tex, {}});
      if (!spare_.empty()) {
        batches.back().vertices = std::move(spare_.back());
        spare_.pop_back();
      }
    }
    return batches.back();
  }
  /// Quad from bottom-left (x0,y0) to top-right (x1,y1) with texture
  /// coordinates u0..u1 and v at the bottom (vb) and top (vt).
  void quad(const Texture* tex, float x0, float y0, float x1, float y1, float u0, float vb, float u1, float vt,
            Color c) {
    auto& v = batch(tex).vertices;
    Vertex bl{{x0, y0}, c, {u0, vb}}, tl{{x0, y1}, c, {u0, vt}}, tr{{x1, y1}, c, {u1, vt}}, br{{x1, y0}, c, {u1, vb}};
    v.insert(v.end(), {tl, tr, br, tl, br, bl});
  }
  /// Empties the mesh; the batches' storage is kept for the next one.
  void clear() {
    for (Batch& b : batches) {
      b.vertices.clear();
      spare_.push_back(std::move(b.vertices));
    }
    batches.clear();
  }

 private:
  std::vector<std::vector<Vertex>> spare_;
};

/// What a Graphic needs to know about where it is drawn.
struct MeshContext {
  /// Screen pixels per local unit (for text sharpness); 1 in tests.
  float pixelScale = 1;
};

}  // namespace engine::ui
