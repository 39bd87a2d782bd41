#pragma once
// Base of chapter views: where the marker's path enters and leaves the
// chapter, and the parent of its pins (child i is pin i).
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

class Chapter : public engine::Component {
 public:
  engine::ui::RectTransform* rectPathStart = nullptr;
  /// Where the path leaves, next to the chest.
  engine::ui::RectTransform* rectPathEnd = nullptr;
  engine::GameObject* GOButtonsParent = nullptr;

  /// Pin `pinNumber` (child `pinNumber` of GOButtonsParent), or null.
  engine::GameObject* getPinNumber(int pinNumber) const {
    if (!GOButtonsParent || pinNumber < 0) return nullptr;
    return GOButtonsParent->child(static_cast<std::size_t>(pinNumber));
  }
};
