#pragma once
// Image: a sprite, or a plain colour when it has none, over its rectangle.
//
//   Simple  the sprite stretched over the rect (preserveAspect: fitted inside it,
//           centred).
//   Sliced  9-slice with the sprite's borders kept at their pixel size (scaled
//           down evenly when the rect is smaller than the two borders).
//   Filled  a part of the sprite: fillAmount 0..1 of it, from fillOrigin
//           - Horizontal: FillOrigin::Left / Right
//           - Vertical:   FillOrigin::Bottom / Top
//           - Radial360:  a sweep about the centre starting at Bottom, Right,
//             Top or Left, clockwise by default; angles are measured in the
//             rect's normalised square, so 0.25 covers one quarter.
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };
enum class FillOrigin { Left, Right, Bottom, Top };

class Image : public Graphic {
 public:
  SpritePtr sprite;
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  FillOrigin fillOrigin = FillOrigin::Bottom;
  float fillAmount = 1;  ///< clamped to 0..1 when drawn
  bool fillClockwise = true;
  bool preserveAspect = false;
  bool fillCenter = true;  ///< Sliced: draw the middle part
  /// Sliced: border pixels per canvas unit (2 halves the borders' size).
  float pixelsPerUnitMultiplier = 1;

  /// Sets the rect size to the sprite's pixel size.
  void setNativeSize();

  void populateMesh(UiMesh& mesh, const MeshContext& ctx) override;

 private:
  RectF drawRect();
};

}  // namespace engine::ui
