#pragma once
// Orthographic 2D camera: maps world units to logical screen pixels.
//
// `orthographicSize` is half the view height in world units; the view width
// follows the screen's aspect. The camera looks at its transform's world x/y
// (rotation is not applied). World y points up, screen y down.
#include "engine/core/Component.h"
#include "engine/math/Vec.h"

namespace engine {

class Runtime;

class Camera : public Component {
 public:
  float orthographicSize = 5;  ///< half view height, world units
  Color backgroundColor = Color::hex(0x2a2238);

  /// First enabled camera on an active object (tree order), or null. Cameras
  /// sign in and out as they are enabled and disabled: no scene walk.
  static Camera* main();
  static Camera* main(const Runtime& rt);

  /// Logical screen size this camera renders to (the Screen service's, or the
  /// reference size when there is none); tests may override it.
  Vec2 screenSize() const;
  void setScreenSizeOverride(Vec2 size) { override_ = size; }

  float aspect() const {
    Vec2 s = screenSize();
    return s.y > 0 ? s.x / s.y : 1.f;
  }
  /// Logical screen pixels per world unit.
  float pixelsPerUnit() const { return screenSize().y / (2 * orthographicSize); }
  /// World units covered by one logical screen pixel.
  float pixelSizeWorld() const { return 1.f / pixelsPerUnit(); }
  Vec2 center() const;

  Vec2 worldToScreen(Vec3 world) const;
  Vec2 worldToScreen(Vec2 world) const { return worldToScreen(Vec3{world}); }
  /// Inverse of worldToScreen; z is the camera's z.
  Vec3 screenToWorld(Vec2 screen) const;
  /// Visible world rectangle (x, y = bottom-left).
  struct WorldRect {
    float x, y, w, h;
  };
  WorldRect viewRect() const;

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  Vec2 override_{};
};

}  // namespace engine
