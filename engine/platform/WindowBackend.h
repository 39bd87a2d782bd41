#pragma once
// The game window: portrait, resizable, high-DPI aware; the logical screen is
// letterboxed into it. Uses the GPU renderer when a real GPU is present and
// SDL's software renderer on the window framebuffer otherwise (see
// RendererChoice). Requires SDL video to be initialised.
#include <memory>
#include <string>

#include "engine/platform/RendererChoice.h"
#include "engine/platform/SdlRasterizer.h"
#include "engine/render/RenderBackend.h"

namespace engine::platform {

struct WindowConfig {
  std::string title = "Quillmoor";
  int width = 540;  ///< points; shrunk to fit the display, keeping 9:16
  int height = 960;
  /// Empty: read QM_RENDERER, then probe the GL renderer.
  std::string rendererOverride;
};

class WindowBackend final : public RenderBackend {
 public:
  /// The window, or null (and a log line) when it cannot be created.
  static std::unique_ptr<WindowBackend> create(const WindowConfig& cfg);
  ~WindowBackend() override;

  Vec2 outputSize() const override;
  Vec2 windowSize() const override;
  void present(const DrawList& list, const Letterbox& box, Color clear, Color bars) override;
  /// On the window framebuffer (software) only the damage is redrawn and
  /// shown (SDL_UpdateWindowSurfaceRects); the GPU path draws whole frames.
  void present(const DrawList& list, const Letterbox& box, Color clear, Color bars, const Damage& damage) override;
  Image capture(const DrawList& list, const Letterbox& box, Color clear, Color bars) override;
  std::string describe() const override;

  SDL_Window* window() const { return window_; }
  Uint32 windowId() const { return SDL_GetWindowID(window_); }
  RendererKind kind() const { return kind_; }

 private:
  WindowBackend() = default;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<SdlRasterizer> raster_;
  RendererKind kind_ = RendererKind::Software;
  std::string glName_;
};

}  // namespace engine::platform
