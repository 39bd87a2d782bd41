#pragma once
// Giving pooled objects back. An overlay (cover, web, wings) is a child of its
// bubble while in use; it goes back under its pool's object, so that the
// bubble's next use does not carry it along.
#include "engine/core/GameObject.h"

/// Returns `obj` to the pool it came from, overlays first; an object from no
/// pool is destroyed instead. Safe on null.
void returnToPool(engine::GameObject* obj);
