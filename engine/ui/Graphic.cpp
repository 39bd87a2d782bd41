/*
 * Ties a graphic to its object's rectangle and to the nearest canvas above it; hits are judged by
 * the rectangle, not by visible pixels.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiObject.h"

namespace engine::ui {

void Graphic::awake() { rectOf(gameObject()); }

RectTransform& Graphic::rectTransform() { return rectOf(gameObject()); }

Canvas* Graphic::canvas() const { return getComponentInParent<Canvas>(); }

bool Graphic::hitTestLocal(Vec2 local) { return rectTransform().rect().contains(local); }

}  // namespace engine::ui
