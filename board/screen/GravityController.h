#pragma once
// A marker of the game scene with no data and no behaviour.
#include "engine/core/Component.h"

class GravityController : public engine::Component {};
