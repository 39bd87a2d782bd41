#pragma once
// A colour bubble that changes colour after completed turns. It matches and
// groups exactly like a colour bubble of its current Type.
#include "board/model/ColorBubble.h"

class BlockerChameleonBubble : public ColorBubble {};
