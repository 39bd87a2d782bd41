#pragma once
// Draws a DrawList with an SDL_Renderer: one rasteriser for the window and
// the off-screen surface, so both produce the same picture.
//
// Triangles go through SDL_RenderGeometry (textured, per-vertex tint, straight
// alpha blending); runs of items with the same texture and clip are batched.
// Textures are uploaded on first use and cached by Texture::id(), with
// box-filtered half-size levels chosen by on-screen scale (the software
// renderer samples nearest texels, so minified art would shimmer otherwise).
// Entries unused for a few seconds of frames are released.
#include <SDL.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/Screen.h"

namespace engine::platform {

class SdlRasterizer {
 public:
  /// Does not own `renderer`; destroy this before the renderer.
  explicit SdlRasterizer(SDL_Renderer* renderer);
  ~SdlRasterizer();
  SdlRasterizer(const SdlRasterizer&) = delete;
  SdlRasterizer& operator=(const SdlRasterizer&) = delete;

  /// Clears the target to `bars`, the viewport to `clear`, then draws `list`
  /// (logical pixels) mapped through `box`. Does not present.
  void draw(const DrawList& list, const Letterbox& box, Color clear, Color bars);
  /// Drops every cached texture (the renderer lost them, or it is going away).
  void flush();
  std::size_t cachedTextureCount() const { return cache_.size(); }

 private:
  struct Entry {
    std::vector<SDL_Texture*> levels;  // level 0 = full size; built on demand
    std::uint64_t lastFrame = 0;
  };
  SDL_Texture* textureFor(const Texture& t, int level);
  void flushBatch();
  void evictUnused();

  SDL_Renderer* r_;
  std::unordered_map<std::uint64_t, Entry> cache_;
  std::uint64_t frame_ = 0;
  std::vector<SDL_Vertex> batch_;
  SDL_Texture* batchTex_ = nullptr;
  SDL_Rect batchClip_{};
};

}  // namespace engine::platform
