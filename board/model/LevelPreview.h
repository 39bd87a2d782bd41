#pragma once
// A level's starting board laid out in the scene, every bubble at its cell
// position: for the demonstration scene and for screenshots. The pools use
// flat stand-in art (tinted discs) until the game's sprites are wired.
#include <memory>

#include "board/model/Level.h"
#include "board/model/LevelInfo.h"
#include "board/model/ScreenLayoutInfo.h"
#include "engine/core/Runtime.h"

class LevelPreview : public engine::Component {
 public:
  std::unique_ptr<Level> level;
  ScreenLayoutInfo layout{};
  LevelInfo info;
};

/// Builds the preview under a new root object "LevelPreview"; the top line
/// sits at `topLineY`. Random colour classes use the level's own colour order.
LevelPreview& buildLevelPreview(engine::Runtime& rt, const LevelInfo& info, float topLineY = 4.6f);
