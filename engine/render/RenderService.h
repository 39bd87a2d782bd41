#pragma once
// Draws the scene once per frame in the Render phase.
//
// Walks the scene in tree order (Runtime::roots(), then children in sibling
// order), visiting active objects only, and calls draw() on every enabled
// Drawable that is not a canvas graphic. A Canvas is itself a Drawable (not a
// canvas graphic) that draws its own subtree of graphics into the same list;
// a canvas nested inside another, drawn by its parent, answers
// isCanvasGraphic() true. The list is then sorted (layer, order, submission)
// and handed to the backend, unless its fingerprint equals the last presented
// one and nothing forced a redraw (resize, expose): a still screen costs one
// tree walk and no rasterisation.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/render/DrawList.h"
#include "engine/render/Drawable.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Screen.h"

namespace engine {

class Camera;

class RenderService : public Service {
 public:
  /// Hooks the Render phase of `rt` and uses (or creates) its Screen service.
  explicit RenderService(Runtime& rt);
  ~RenderService() override;

  /// Takes ownership of the backend; null detaches it (frames are then built
  /// but not drawn). Release before SDL shuts down.
  void setBackend(std::unique_ptr<RenderBackend> backend);
  RenderBackend* backend() const { return backend_.get(); }

  /// Next frame is drawn even if unchanged (window resized or exposed).
  void forceRedraw() { forced_ = true; }

  /// Walks the scene into a fresh sorted list (no backend needed).
  const DrawList& buildFrame();
  /// The Render phase: build, then present unless unchanged.
  void renderFrame();
  /// Builds the current frame and draws it into an image of the backend's
  /// output size; empty without a backend.
  Image capture();
  /// capture() written as PNG; false (and a log line) on failure.
  bool saveScreenshot(const std::string& path);

  /// Frames handed to the backend so far.
  std::uint64_t presentCount() const { return presents_; }
  /// Frames whose drawing was skipped because nothing changed.
  std::uint64_t skippedCount() const { return skipped_; }
  const DrawList& lastList() const { return list_; }

  /// Colour of the letterbox bars outside the game's viewport.
  Color barColor = Color::hex(0x101014);
  /// Viewport colour when no camera is enabled.
  Color defaultClearColor = Color::hex(0x2a2238);

  Screen& screen() const { return *screen_; }

 private:
  void syncScreen();
  void walk(GameObject& obj, DrawContext& ctx);
  Color clearColor(const Camera* cam) const;

  Runtime& rt_;
  Screen* screen_;
  std::unique_ptr<RenderBackend> backend_;
  DrawList list_;
  ScopedConnection hook_;
  std::uint64_t lastPresented_ = 0;
  bool hasPresented_ = false;
  bool forced_ = false;
  std::uint64_t presents_ = 0, skipped_ = 0;
};

}  // namespace engine
