#pragma once
// Button: raises onClick for a primary-button click while interactable.
//
// onClick listeners run in the order they were added; add them with
// onClick.connect(fn) (keep the Connection to remove one) and remove them all
// with onClick.disconnectAll(). A listener added during a click first hears
// the next one.
#include "engine/core/Signal.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class Button : public Selectable, public IPointerClickHandler {
 public:
  Signal<> onClick;

  void onPointerClick(PointerEventData& e) override;
  /// Clicks as if tapped (ignored when not interactable).
  void press();
};

}  // namespace engine::ui
