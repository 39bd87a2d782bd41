/*
 * Turns the active scene into a sorted draw list and hands it to the backend only when it differs
 * from the last one shown. buildFrame() fills list_; renderFrame() compares it with presented_,
 * presents, then swaps the two so the new list becomes the next baseline. The remembered clear
 * colour and mapping are updated only together with that baseline. capture() shares the build step
 * but skips the comparison.
 */
#include "engine/render/RenderService.h"

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Drawable.h"
#include "engine/render/PngFile.h"

namespace engine {

RenderService::RenderService(Runtime& rt) : rt_(rt), screen_(&rt.service<Screen>()) {
  hook_ = rt.onPhase(FramePhase::Render, [this](float) { renderFrame(); });
}

RenderService::~RenderService() = default;

void RenderService::setBackend(std::unique_ptr<RenderBackend> backend) {
  backend_ = std::move(backend);
  // presented_ describes what the previous backend showed, so the first frame on the new one must
  // be whole.
  hasPresented_ = false;
  syncScreen();
}

void RenderService::syncScreen() {
  if (backend_) screen_->setOutput(backend_->windowSize(), backend_->outputSize());
}

void RenderService::walk(GameObject& obj, DrawContext& ctx) {
  // Returning before the child loop hides the whole subtree of an inactive object.
  if (!obj.activeSelf()) return;
  for (auto& c : obj.components()) {
    auto* d = componentCast<Drawable>(c.get());
    if (d && d->enabled() && !d->isCanvasGraphic()) {
      ctx.list.setSource(d);
      d->draw(ctx);
    }
  }
  // Index loop: a draw() may not restructure the tree, but stay safe if it
  // appends children.
  for (std::size_t i = 0; i < obj.childCount(); ++i) walk(*obj.child(i), ctx);
}

const DrawList& RenderService::buildFrame() {
  syncScreen();
  listIsPresented_ = false;
  list_.clear();
  const Camera* cam = Camera::main(rt_);
  DrawContext ctx{list_, cam, screen_->size()};
  ctx.outputScale = screen_->letterbox().scale;
  for (GameObject* root : rt_.roots()) walk(*root, ctx);
  list_.sort();
  list_.seal();
  return list_;
}

Color RenderService::clearColor(const Camera* cam) const { return cam ? cam->backgroundColor : defaultClearColor; }

void RenderService::renderFrame() {
  buildFrame();
  // Cleared before the early returns, so a skipped frame lets secondsUntilDue() report kNever.
  lastChanged_ = false;
  if (!backend_) return;
  const Color clear = clearColor(Camera::main(rt_));
  const Letterbox& box = screen_->letterbox();
  const bool sameMapping =
      box.scale == lastBox_.scale && box.offset == lastBox_.offset && box.logical == lastBox_.logical;
  Damage damage;
  // A partial redraw is valid only over a kept picture with the same background and mapping;
  // otherwise everything is damaged.
  if (!hasPresented_ || forced_ || !dirtyRegions_ || !(clear == lastClear_) || !sameMapping) {
    damage = Damage::everything();
    // Without dirty regions an unchanged frame is still skipped.
    if (hasPresented_ && !forced_ && !dirtyRegions_ && clear == lastClear_ && sameMapping &&
        diffFrames(presented_, list_, screen_->size()).none())
      damage = {};
  } else {
    damage = diffFrames(presented_, list_, screen_->size());
  }
  if (damage.none()) {
    ++skipped_;
    return;
  }
  backend_->present(list_, box, clear, barColor, damage);
  lastDamage_ = damage;
  lastClear_ = clear;
  lastBox_ = box;
  hasPresented_ = true;
  forced_ = false;
  lastChanged_ = true;
  ++presents_;
  // Swapping avoids copying the list. list_ now holds an older frame until buildFrame() clears it,
  // so lastList() switches to presented_ through the flag.
  std::swap(list_, presented_);
  listIsPresented_ = true;
}

Image RenderService::capture() {
  buildFrame();
  if (!backend_) return {};
  // The capture draws over the backend's kept frame: the next present is whole.
  forced_ = true;
  return backend_->capture(list_, screen_->letterbox(), clearColor(Camera::main(rt_)), barColor);
}

bool RenderService::saveScreenshot(const std::string& path) {
  Image img = capture();
  if (img.empty()) {
    log::warn("Render: no backend to take the screenshot {} with", path);
    return false;
  }
  return savePng(img, path);
}

}  // namespace engine
