#pragma once
// The spider web: an overlay child of the bubble it holds, or a web cell of its own.
#include "board/model/BlockerBubble.h"

class BlockerSpiderWeb : public BlockerBubble {
 public:
  BlockerSpiderWeb() { Type = BlockerBubbleType::SpiderWeb; }
};
