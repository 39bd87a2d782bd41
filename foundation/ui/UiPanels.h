#pragma once
// Building blocks shared by the popup panels and the transition overlay.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/math/Vec.h"

namespace ui_panels {

/// A full-screen image (anchors (0, 0)-(1, 1), pivot centred) under `parent`
/// as its last child, black at alpha 0, that blocks touches even while clear.
engine::GameObject& createBlockingPanel(const std::string& name, engine::GameObject& parent,
                                        engine::Color color = engine::Color::black().withAlpha(0));

/// Sets the alpha of the panel's image (no-op without one).
void setPanelAlpha(engine::GameObject& panel, float alpha);

/// Turns `obj` into a screen-space canvas drawn over every other canvas.
void makeOverlayCanvas(engine::GameObject& obj);

/// A full-screen overlay of `color` under `parent`: an image showing a 1 x 1
/// texture of the colour and a canvas group that is not interactable but
/// blocks touches.
engine::GameObject& createOverlay(const std::string& name, engine::GameObject& parent, engine::Color color);

/// Sets the overlay's group alpha (no-op without a group).
void setOverlayAlpha(engine::GameObject& overlay, float alpha);

}  // namespace ui_panels
