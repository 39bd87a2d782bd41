#pragma once
// Draws a DrawList with an SDL_Renderer: one rasteriser for the window and
// the off-screen surface, so both produce the same picture.
//
// Axis-aligned quads of one colour (unrotated sprites, the pieces of a
// 9-slice, text, UI images) are blits: the texture region is resampled once
// to its on-screen pixel size (filtered, cached per size) and copied with
// SDL_RenderCopy, which the software renderer does with its blitters; plain
// coloured rectangles are fills. Everything else (rotated or shaped) goes
// through SDL_RenderGeometry (textured, per-vertex tint, straight alpha
// blending), batched by texture and clip, with box-filtered half-size levels
// chosen by on-screen scale (the software renderer samples nearest texels,
// so minified art would shimmer otherwise). Cached textures unused for a few
// seconds of frames are released.
//
// A frame may be drawn into a region only (the changed rectangles): each
// rectangle is cleared and every item that touches it is drawn clipped to it.
#include <SDL.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/render/Damage.h"
#include "engine/render/DrawList.h"
#include "engine/render/Screen.h"

namespace engine::platform {

struct RasterOptions {
  /// Axis-aligned quads as blits of pre-scaled images (false: every item as
  /// triangles, the older path, kept for comparison).
  bool blits = true;
};

/// Damage rectangles (logical pixels) as output pixel rectangles, grown by a
/// pixel for rounding and kept inside `output`.
std::vector<SDL_Rect> outputRects(const Damage& damage, const Letterbox& box, Vec2 output);

class SdlRasterizer {
 public:
  /// Does not own `renderer`; destroy this before the renderer. Textures are
  /// made in the alpha format matching `targetFormat` (the pixels drawn into),
  /// so SDL's fastest blitters apply.
  explicit SdlRasterizer(SDL_Renderer* renderer, Uint32 targetFormat = SDL_PIXELFORMAT_RGBA32,
                         RasterOptions options = {});
  ~SdlRasterizer();
  SdlRasterizer(const SdlRasterizer&) = delete;
  SdlRasterizer& operator=(const SdlRasterizer&) = delete;

  /// Clears the target to `bars`, the viewport to `clear`, then draws `list`
  /// (logical pixels) mapped through `box`. Does not present.
  void draw(const DrawList& list, const Letterbox& box, Color clear, Color bars);
  /// The same, but only inside `region` (output pixels): elsewhere the target
  /// keeps what it had.
  void draw(const DrawList& list, const Letterbox& box, Color clear, Color bars, const std::vector<SDL_Rect>& region);
  /// Drops every cached texture (the renderer lost them, or it is going away).
  void flush();
  std::size_t cachedTextureCount() const { return cache_.size(); }
  std::size_t cachedScaledCount() const { return scaled_.size(); }
  const RasterOptions& options() const { return options_; }
  void setOptions(RasterOptions o) { options_ = o; }
  /// Items drawn as blits and as triangles in the last frame (for tests).
  int lastBlits() const { return blits_; }
  int lastTriangleItems() const { return triangleItems_; }

 private:
  struct Entry {
    std::vector<SDL_Texture*> levels;  // level 0 = full size; built on demand
    std::uint64_t lastFrame = 0;
  };
  struct ScaledKey {
    std::uint64_t texture;
    int sx, sy, sw, sh;  // source region, 1/16 texel
    int w, h;
    int flip;
    bool operator==(const ScaledKey&) const = default;
  };
  struct ScaledKeyHash {
    std::size_t operator()(const ScaledKey& k) const;
  };
  struct Scaled {
    SDL_Texture* texture = nullptr;
    bool opaque = false;
    std::uint64_t lastFrame = 0;
  };
  /// One axis-aligned piece of an item.
  struct Blit {
    const Texture* texture;  // null: a fill
    float u0, v0, u1, v1;    // texture coordinates at dst's left/top and right/bottom
    SDL_Rect dst;
    SDL_Color color;
  };
  struct Prepared {
    bool done = false;
    bool asBlits = false;
    bool opaque = false;  // one opaque blit: hides what lies under its rectangle
    SDL_Rect clip{}, bounds{};
    std::vector<Blit> blits;
    std::vector<SDL_Vertex> vertices;
    SDL_Texture* texture = nullptr;  // geometry texture
    bool skip = false;
  };

  void drawRegion(const DrawList& list, const Letterbox& box, Color clear, Color bars,
                  const std::vector<SDL_Rect>& region);
  void prepare(const DrawItem& it, const Letterbox& box, const SDL_Rect& view, Prepared& p);
  bool textureOpaque(const Texture& t);
  void drawBlit(const Blit& b, const SDL_Rect& clip);
  SDL_Texture* textureFor(const Texture& t, int level);
  Scaled* scaledFor(const Texture& t, float u0, float v0, float u1, float v1, int w, int h);
  SDL_Texture* upload(const Image& img, const std::string& name, bool* opaque = nullptr);
  void flushBatch();
  void evictUnused();

  SDL_Renderer* r_;
  Uint32 textureFormat_;
  RasterOptions options_;
  std::unordered_map<std::uint64_t, Entry> cache_;
  std::unordered_map<ScaledKey, Scaled, ScaledKeyHash> scaled_;
  std::unordered_map<std::uint64_t, bool> opaque_;  // by texture id
  std::uint64_t frame_ = 0;
  std::vector<Prepared> prepared_;  // per item; storage kept between frames
  std::vector<std::size_t> live_;   // prepared items that draw
  std::vector<SDL_Vertex> batch_;
  SDL_Texture* batchTex_ = nullptr;
  SDL_Rect batchClip_{};
  int blits_ = 0, triangleItems_ = 0;
};

}  // namespace engine::platform
