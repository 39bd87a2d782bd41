#pragma once
// Draws the scene once per frame in the Render phase.
//
// Walks the scene in tree order (Runtime::roots(), then children in sibling
// order), visiting active objects only, and calls draw() on every enabled
// Drawable that is not a canvas graphic (the walk is kept while
// Runtime::treeVersion() stays the same; a draw() may not restructure the tree). A Canvas is itself a Drawable (not a
// canvas graphic) that draws its own subtree of graphics into the same list;
// a canvas nested inside another, drawn by its parent, answers
// isCanvasGraphic() true. The list is then sorted (layer, order, submission)
// and compared with the last presented one (see Damage.h): only the changed
// rectangles are redrawn and shown, nothing at all when nothing changed, and
// the whole frame when most of it changed, the clear colour or the screen
// mapping changed, or something forced a redraw (resize, expose, capture).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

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

  /// Redraw only what changed (default); false draws every changed frame whole.
  void setDirtyRegions(bool on) {
    dirtyRegions_ = on;
    forced_ = true;
  }
  bool dirtyRegions() const { return dirtyRegions_; }
  /// What the last presented frame redrew.
  const Damage& lastDamage() const { return lastDamage_; }
  /// True when the last Render phase presented a frame (it changed).
  bool lastFrameChanged() const { return lastChanged_; }

  /// Frames handed to the backend so far.
  std::uint64_t presentCount() const { return presents_; }
  /// Frames whose drawing was skipped because nothing changed.
  std::uint64_t skippedCount() const { return skipped_; }
  const DrawList& lastList() const { return listIsPresented_ ? presented_ : list_; }

  /// Colour of the letterbox bars outside the game's viewport.
  Color barColor = Color::hex(0x101014);
  /// Viewport colour when no camera is enabled.
  Color defaultClearColor = Color::hex(0x2a2238);

  Screen& screen() const { return *screen_; }

  /// 0 while the picture changes (something animates) or a redraw is forced.
  double secondsUntilDue() const override { return lastChanged_ || forced_ ? 0 : kNever; }
  const char* name() const override { return "render (the last frame changed)"; }

 private:
  void syncScreen();
  void collectDrawables(GameObject& obj);
  Color clearColor(const Camera* cam) const;

  Runtime& rt_;
  Screen* screen_;
  std::unique_ptr<RenderBackend> backend_;
  DrawList list_, presented_;
  // Enabled drawables on active objects in tree order, as of drawablesVersion_.
  std::vector<Ref<Drawable>> drawables_;
  std::vector<Drawable*> drawablePointers_;
  std::uint64_t drawablesVersion_ = 0;
  bool listIsPresented_ = false;
  ScopedConnection hook_;
  Color lastClear_;
  Letterbox lastBox_;
  Damage lastDamage_;
  bool hasPresented_ = false;
  bool forced_ = false;
  bool dirtyRegions_ = true;
  bool lastChanged_ = false;
  std::uint64_t presents_ = 0, skipped_ = 0;
};

}  // namespace engine
