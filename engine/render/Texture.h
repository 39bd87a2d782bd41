#pragma once
// Texture: immutable pixels plus an id the backends use to cache their own
// GPU/software copy. Sprite: a region of a texture with a pivot and a size in
// world units.
#include <atomic>
#include <memory>
#include <string>

#include "engine/render/Image.h"

namespace engine {

class Texture {
 public:
  Texture(Image image, std::string name) : image_(std::move(image)), name_(std::move(name)), id_(nextId()) {}
  const Image& image() const { return image_; }
  int width() const { return image_.width; }
  int height() const { return image_.height; }
  const std::string& name() const { return name_; }
  /// Unique per texture for the process; backends key their caches on it.
  std::uint64_t id() const { return id_; }

 private:
  static std::uint64_t nextId() {
    static std::atomic<std::uint64_t> n{1};
    return n++;
  }
  Image image_;
  std::string name_;
  std::uint64_t id_;
};

struct Sprite {
  std::shared_ptr<const Texture> texture;
  RectI rect;                 ///< region of the texture, pixels
  Vec2 pivot{0.5f, 0.5f};     ///< 0..1 within rect, (0,0) bottom-left
  float pixelsPerUnit = 100;  ///< world size = rect size / pixelsPerUnit
  /// 9-slice borders in pixels (left, bottom, right, top); zero = plain.
  float borderL = 0, borderB = 0, borderR = 0, borderT = 0;
  std::string name;

  Vec2 worldSize() const {
    const RectF r = rect.toFloat();
    return {r.w / pixelsPerUnit, r.h / pixelsPerUnit};
  }
  bool sliced() const { return borderL > 0 || borderB > 0 || borderR > 0 || borderT > 0; }

  static std::shared_ptr<const Sprite> fromTexture(std::shared_ptr<const Texture> t, float ppu = 100,
                                                   std::string name = {}) {
    auto s = std::make_shared<Sprite>();
    s->rect = {0, 0, t->width(), t->height()};
    s->pixelsPerUnit = ppu;
    s->name = name.empty() ? t->name() : std::move(name);
    s->texture = std::move(t);
    return s;
  }
};

using SpritePtr = std::shared_ptr<const Sprite>;

}  // namespace engine
