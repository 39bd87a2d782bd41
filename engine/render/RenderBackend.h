#pragma once
// Where a sorted DrawList ends up: the SDL window or an off-screen surface.
#include "engine/render/Damage.h"
#include "engine/render/DrawList.h"
#include "engine/render/Image.h"
#include "engine/render/Screen.h"

namespace engine {

class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  /// Pixels of the render target (a window's drawable size).
  virtual Vec2 outputSize() const = 0;
  /// Size in the units pointer events use; equals outputSize() without high DPI.
  virtual Vec2 windowSize() const { return outputSize(); }
  /// Clears to `bars`, fills the letterbox viewport with `clear`, draws the
  /// sorted `list` (logical pixels, mapped through `box`) and shows the result.
  virtual void present(const DrawList& list, const Letterbox& box, Color clear, Color bars) = 0;
  /// Same, redrawing and showing only `damage` (logical pixels) when the
  /// backend keeps the last frame; a full present otherwise.
  virtual void present(const DrawList& list, const Letterbox& box, Color clear, Color bars, const Damage& damage) {
    (void)damage;
    present(list, box, clear, bars);
  }
  /// Same drawing into an image of outputSize(), without showing it.
  virtual Image capture(const DrawList& list, const Letterbox& box, Color clear, Color bars) = 0;
  /// Short description for the log ("headless software 1080x1920").
  virtual std::string describe() const = 0;
};

}  // namespace engine
