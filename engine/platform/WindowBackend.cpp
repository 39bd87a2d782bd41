/*
 * Opens the game's window, settles whether SDL draws it on the GPU or in software, and sends draw
 * lists through one SdlRasterizer. create() is the only way to get an object: it decides the kind,
 * then makes window, renderer and rasteriser, each needing the one before. present() and capture()
 * share that rasteriser, and kind_ decides whether a damaged frame may be redrawn in part.
 */
#include "engine/platform/WindowBackend.h"

#include <SDL_opengl.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "engine/core/Log.h"

namespace engine::platform {
namespace {

// Name of the GL renderer a context would get, from a hidden probe window.
bool probeGl(std::string& name) {
  SDL_Window* w = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (!w) return false;
  bool ok = false;
  if (SDL_GLContext ctx = SDL_GL_CreateContext(w)) {
    using GetString = const GLubyte*(APIENTRY*)(GLenum);
    if (auto fn = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"))) {
      if (const GLubyte* s = fn(GL_RENDERER)) {
        // Copied now, since the string belongs to the context deleted below.
        name = reinterpret_cast<const char*>(s);
        ok = true;
      }
    }
    SDL_GL_DeleteContext(ctx);
  }
  SDL_DestroyWindow(w);
  return ok;
}

// Any GPU device node at all; without one GL can only be a CPU rasteriser, and
// probing it would load that rasteriser (tens of MiB) for nothing.
bool hasGpuDevice() {
#ifdef __linux__
  // A missing /dev/dri sets ec and gives an empty range instead of throwing, so the answer is
  // false.
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator("/dev/dri", ec))
    if (e.path().filename().string().rfind("renderD", 0) == 0 || e.path().filename().string().rfind("card", 0) == 0)
      return true;
  return false;
#else
  return true;
#endif
}

}  // namespace

std::unique_ptr<WindowBackend> WindowBackend::create(const WindowConfig& cfg) {
  std::unique_ptr<WindowBackend> b(new WindowBackend());
  // The config's override beats QM_RENDERER, and either one skips the probe, which leaves glName_
  // empty.
  std::string env = cfg.rendererOverride;
  if (env.empty())
    if (const char* e = std::getenv("QM_RENDERER")) env = e;
  bool gl = false;
  if (env.empty() && hasGpuDevice()) {
    gl = probeGl(b->glName_);
    SDL_GL_UnloadLibrary();
  }
  b->kind_ = chooseRenderer(env, b->glName_, gl || !env.empty());

  // Fit a 9:16 window into the usable display area.
  int w = cfg.width, h = cfg.height;
  SDL_Rect usable;
  // Only the height is tested. With 1040 usable, 960 exceeds 956.8, so h becomes 936 and w 526;
  // multiplying by 9 first keeps the integer division from giving 0.
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0 && h > usable.h * 0.92) {
    h = static_cast<int>(usable.h * 0.9);
    w = h * 9 / 16;
  }
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  // Must precede the first use of the window surface, when SDL reads the hint.
  if (b->kind_ == RendererKind::Software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  b->window_ = SDL_CreateWindow(cfg.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
  if (!b->window_) {
    log::error("Render: cannot open the window: {}", SDL_GetError());
    return nullptr;
  }
  SDL_SetWindowMinimumSize(b->window_, 180, 320);
  if (b->kind_ == RendererKind::Accelerated) {
    b->renderer_ = SDL_CreateRenderer(b->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    SDL_RendererInfo info;
    // kind_ has to match what SDL really gave, because present() relies on it to choose partial
    // updates.
    if (b->renderer_ && SDL_GetRendererInfo(b->renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE))
      b->kind_ = RendererKind::Software;
    if (!b->renderer_) {
      log::warn("Render: no accelerated renderer ({}); using software", SDL_GetError());
      b->kind_ = RendererKind::Software;
    }
  }
  if (!b->renderer_) b->renderer_ = SDL_CreateRenderer(b->window_, -1, SDL_RENDERER_SOFTWARE);
  if (!b->renderer_) {
    log::error("Render: cannot create a renderer for the window: {}", SDL_GetError());
    SDL_DestroyWindow(b->window_);
    // b is destroyed on return, and its destructor would destroy the window again if this were
    // left set.
    b->window_ = nullptr;
    return nullptr;
  }
  // Stands if the queries below fail; otherwise textures follow the window surface's format in
  // software, or the first format the accelerated renderer lists.
  Uint32 target = SDL_PIXELFORMAT_ARGB8888;
  if (b->kind_ == RendererKind::Software) {
    if (SDL_Surface* surface = SDL_GetWindowSurface(b->window_)) target = surface->format->format;
  } else if (SDL_RendererInfo info; SDL_GetRendererInfo(b->renderer_, &info) == 0 && info.num_texture_formats > 0) {
    target = info.texture_formats[0];
  }
  b->raster_ = std::make_unique<SdlRasterizer>(b->renderer_, target);
  log::info("Render: {}", b->describe());
  return b;
}

// Textures go before the renderer that owns them, and the renderer before its window. The null
// tests cover a create() that gave up early.
WindowBackend::~WindowBackend() {
  raster_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
}

Vec2 WindowBackend::outputSize() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

Vec2 WindowBackend::windowSize() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

void WindowBackend::present(const DrawList& list, const Letterbox& box, Color clear, Color bars) {
  raster_->draw(list, box, clear, bars);
  SDL_RenderPresent(renderer_);
}

void WindowBackend::present(const DrawList& list, const Letterbox& box, Color clear, Color bars, const Damage& damage) {
  // Partial drawing relies on the target keeping the last frame's pixels outside the rectangles,
  // which an accelerated renderer does not promise after a present.
  if (damage.full || kind_ != RendererKind::Software) {
    present(list, box, clear, bars);
    return;
  }
  std::vector<SDL_Rect> rects = outputRects(damage, box, outputSize());
  raster_->draw(list, box, clear, bars, rects);
  // SDL queues render commands; they must reach the surface before its rectangles are copied to
  // the window.
  SDL_RenderFlush(renderer_);
  if (SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size())) != 0)
    SDL_RenderPresent(renderer_);
}

Image WindowBackend::capture(const DrawList& list, const Letterbox& box, Color clear, Color bars) {
  raster_->draw(list, box, clear, bars);
  Vec2 s = outputSize();
  Image img(static_cast<int>(s.x), static_cast<int>(s.y));
  // Read before any present, after which the target's contents are not guaranteed. Rows are packed
  // at 4 bytes a pixel, so 540 pixels take 2160 bytes.
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, img.pixels.data(), img.width * 4) != 0) {
    log::warn("Render: cannot read the window's pixels: {}", SDL_GetError());
    return {};
  }
  return img;
}

std::string WindowBackend::describe() const {
  SDL_RendererInfo info{};
  if (renderer_) SDL_GetRendererInfo(renderer_, &info);
  Vec2 o = outputSize(), w = windowSize();
  std::string s = std::string(kind_ == RendererKind::Software ? "software" : "accelerated") + " renderer '" +
                  (info.name ? info.name : "?") + "'";
  if (!glName_.empty()) s += " (GL: " + glName_ + ")";
  s += ", window " + std::to_string(int(w.x)) + "x" + std::to_string(int(w.y)) + ", pixels " +
       std::to_string(int(o.x)) + "x" + std::to_string(int(o.y));
  return s;
}

}  // namespace engine::platform
