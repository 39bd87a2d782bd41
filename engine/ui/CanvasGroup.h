#pragma once
// CanvasGroup: alpha, interactivity and raycast blocking for a whole subtree.
#include "engine/core/Component.h"

namespace engine::ui {

class CanvasGroup : public Component {
 public:
  /// Multiplies the alpha of every graphic below, nested groups multiplying down.
  float alpha = 1;
  /// False: buttons, toggles and fields below ignore input (they still block touches).
  bool interactable = true;
  /// False: graphics below are invisible to hit-testing (touches pass through).
  bool blocksRaycasts = true;
  /// True: groups above this one do not apply to this subtree.
  bool ignoreParentGroups = false;
};

}  // namespace engine::ui
