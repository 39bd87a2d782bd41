#pragma once
// Draws the toast of the OS layer (engine::os::Toast) near the bottom of the
// screen: a dark rounded strip with white text, over everything, for as long
// as a notice is current. One per process, kept across scene loads.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class Text;
}

class ToastView : public engine::Component {
 public:
  /// Creates the view unless one exists.
  static void Ensure(engine::Runtime& rt);

 protected:
  void awake() override;
  void update(float dt) override;

 private:
  engine::Ref<engine::GameObject> strip_;
  engine::Ref<engine::ui::Text> text_;
};
