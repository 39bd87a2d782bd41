#pragma once
// The hint image of the selection popups: an endless swing to local x -64
// at constant speed over 0.4 s, then back to 0 over 0.4 s.
#include "engine/core/GameObject.h"
#include "engine/tween/Sequence.h"

namespace selection_hint {

inline constexpr float kSwing = -64, kSwingSeconds = 0.4f;

engine::tween::Sequence swing(engine::GameObject& image);

}  // namespace selection_hint
