/*
 * Draws frames into a memory surface through SDL's software renderer and reads them back as
 * images. The constructor builds surface, renderer and rasterizer in that order, each needing the
 * one before; if it fails, raster_ stays null and drawing does nothing.
 */
#include "engine/platform/HeadlessBackend.h"

#include <cstring>

#include "engine/core/Log.h"

namespace engine::platform {

HeadlessBackend::HeadlessBackend(Vec2 size) : size_(size) {
  surface_ =
      SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(size.x), static_cast<int>(size.y), 32, SDL_PIXELFORMAT_RGBA32);
  if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
  if (!renderer_) {
    log::error("Render: cannot create the off-screen renderer: {}", SDL_GetError());
    return;
  }
  raster_ = std::make_unique<SdlRasterizer>(renderer_, surface_->format->format);
}

// Reverse order of creation: the rasterizer destroys its textures through the renderer, and the
// renderer draws on the surface.
HeadlessBackend::~HeadlessBackend() {
  raster_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

void HeadlessBackend::present(const DrawList& list, const Letterbox& box, Color clear, Color bars) {
  if (!raster_) return;
  raster_->draw(list, box, clear, bars);
  SDL_RenderPresent(renderer_);
  ++presents_;
}

void HeadlessBackend::present(const DrawList& list, const Letterbox& box, Color clear, Color bars,
                              const Damage& damage) {
  if (!raster_) return;
  // Full damage goes through the other overload, which counts the present itself, so each frame is
  // counted once.
  if (damage.full) {
    present(list, box, clear, bars);
    return;
  }
  raster_->draw(list, box, clear, bars, outputRects(damage, box, size_));
  SDL_RenderFlush(renderer_);
  ++presents_;
}

// Overwrites the surface like a present does, but leaves presentCount() unchanged.
Image HeadlessBackend::capture(const DrawList& list, const Letterbox& box, Color clear, Color bars) {
  if (!raster_) return {};
  raster_->draw(list, box, clear, bars);
  SDL_RenderFlush(renderer_);
  return pixels();
}

Image HeadlessBackend::pixels() const {
  if (!surface_) return {};
  Image img(surface_->w, surface_->h);
  SDL_LockSurface(surface_);
  // Copied row by row because the surface's pitch may be larger than width times four bytes, while
  // the image rows are packed.
  for (int y = 0; y < surface_->h; ++y)
    std::memcpy(&img.at(0, y), static_cast<const char*>(surface_->pixels) + y * surface_->pitch,
                static_cast<size_t>(surface_->w) * 4);
  SDL_UnlockSurface(surface_);
  return img;
}

std::string HeadlessBackend::describe() const {
  return "headless software " + std::to_string(static_cast<int>(size_.x)) + "x" +
         std::to_string(static_cast<int>(size_.y));
}

}  // namespace engine::platform
