/*
 * Sets the layer name on each enable; without a Canvas it does nothing.
 */
#include "foundation/ui/OverrideCanvasSortingLayer.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

void OverrideCanvasSortingLayer::onEnable() {
  if (auto* c = getComponent<engine::ui::Canvas>()) c->sortingLayerName = "UI";
}
