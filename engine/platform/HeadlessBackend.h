#pragma once
// Off-screen backend: SDL's software renderer on an RGBA surface. Needs no
// window or display (works with SDL_VIDEODRIVER=dummy or no video at all).
#include <memory>

#include "engine/platform/SdlRasterizer.h"
#include "engine/render/RenderBackend.h"

namespace engine::platform {

class HeadlessBackend final : public RenderBackend {
 public:
  /// Target of `size` pixels (1080x1920 by default).
  explicit HeadlessBackend(Vec2 size = Screen::kReferenceSize);
  ~HeadlessBackend() override;

  Vec2 outputSize() const override { return size_; }
  void present(const DrawList& list, const Letterbox& box, Color clear, Color bars) override;
  /// Redraws only the damage; the surface always holds the whole frame.
  void present(const DrawList& list, const Letterbox& box, Color clear, Color bars, const Damage& damage) override;
  Image capture(const DrawList& list, const Letterbox& box, Color clear, Color bars) override;
  std::string describe() const override;

  /// The surface as it stands (the last presented or captured frame).
  Image pixels() const;
  std::uint64_t presentCount() const { return presents_; }
  SdlRasterizer* rasterizer() const { return raster_.get(); }

 private:
  Vec2 size_;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<SdlRasterizer> raster_;
  std::uint64_t presents_ = 0;
};

}  // namespace engine::platform
