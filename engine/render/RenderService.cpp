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
  hasPresented_ = false;
  syncScreen();
}

void RenderService::syncScreen() {
  if (backend_) screen_->setOutput(backend_->windowSize(), backend_->outputSize());
}

void RenderService::walk(GameObject& obj, DrawContext& ctx) {
  if (!obj.activeSelf()) return;
  for (auto& c : obj.components()) {
    auto* d = dynamic_cast<Drawable*>(c.get());
    if (d && d->enabled() && !d->isCanvasGraphic()) d->draw(ctx);
  }
  // Index loop: a draw() may not restructure the tree, but stay safe if it
  // appends children.
  for (std::size_t i = 0; i < obj.childCount(); ++i) walk(*obj.child(i), ctx);
}

const DrawList& RenderService::buildFrame() {
  syncScreen();
  list_.clear();
  const Camera* cam = Camera::main(rt_);
  DrawContext ctx{list_, cam, screen_->size()};
  ctx.outputScale = screen_->letterbox().scale;
  for (GameObject* root : rt_.roots()) walk(*root, ctx);
  list_.sort();
  return list_;
}

Color RenderService::clearColor(const Camera* cam) const { return cam ? cam->backgroundColor : defaultClearColor; }

void RenderService::renderFrame() {
  buildFrame();
  if (!backend_) return;
  std::uint64_t fp = list_.fingerprint();
  const Camera* cam = Camera::main(rt_);
  Color clear = clearColor(cam);
  // The clear colour is part of the picture.
  fp ^= static_cast<std::uint64_t>(Image::pack(clear)) * 0x9E3779B97F4A7C15ull;
  if (hasPresented_ && fp == lastPresented_ && !forced_) {
    ++skipped_;
    return;
  }
  backend_->present(list_, screen_->letterbox(), clear, barColor);
  lastPresented_ = fp;
  hasPresented_ = true;
  forced_ = false;
  ++presents_;
}

Image RenderService::capture() {
  buildFrame();
  if (!backend_) return {};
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
