#pragma once
// Ice keeps its bubble on the board through one destruction.
#include "board/model/BubbleCover.h"

class IceCover : public BubbleCover {};
