#pragma once
// Base of the cover objects a colour bubble can carry (its second child).
#include "engine/core/Component.h"

class BubbleCover : public engine::Component {};
