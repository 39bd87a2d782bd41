#pragma once
// ImageAspectMaintainer: at creation, sizes a background image to the screen
// height at its aspect ratio (never narrower than the screen) and scales the
// bottom strip and the text by the screen height against 1920.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class RectTransform;
}

class ImageAspectMaintainer : public engine::Component {
 public:
  engine::Ref<engine::ui::RectTransform> RTImage;
  /// Width / height of the image (0.5625 for a 9:16 picture).
  float aspectRatio = 0.5625f;
  engine::Ref<engine::GameObject> GOBottom;
  engine::Ref<engine::GameObject> GOText;

 protected:
  void awake() override;
};
