/*
 * Builds a static board from a level description. The scene objects are created first: top line,
 * event hub, bubble and effect pools, then the factory that is pointed at the hub and the pool.
 * The factory is prepared with the level's data before it makes one bubble per cell, row by row,
 * and its post-turn setup runs once over the filled board. The returned component owns the Level,
 * while the hub holds a raw pointer to it.
 */
#include "board/model/LevelPreview.h"

#include "board/model/BlockerFlyingBubble.h"
#include "board/model/BlockerSpiderWeb.h"
#include "board/model/BoardEvents.h"
#include "board/model/BubbleFactory.h"
#include "board/model/BubbleTemplates.h"
#include "board/model/ColorBubble.h"
#include "board/model/EffectTemplates.h"
#include "board/model/LevelUtils.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/store/Store.h"
#include "foundation/art/GameArt.h"

LevelPreview& buildLevelPreview(engine::Runtime& rt, const LevelInfo& info, float topLineY) {
  auto& root = rt.createObject("LevelPreview");
  auto& preview = root.addComponent<LevelPreview>();
  preview.info = info;
  preview.level = std::make_unique<Level>(info.Rows, info.Columns);
  // The tile size is the red bubble's drawn size.
  const engine::Vec2 tileSize = rt.service<GameArt>().sprite("bubble_red")->worldSize();
  preview.layout = ScreenLayoutInfo::forBoard(tileSize.x, tileSize.y, info.Rows, info.Columns);
  auto& topLine = rt.createObject("TopLine", &root);
  topLine.transform().localPosition = {0, topLineY, 0};
  auto& line = topLine.addComponent<engine::SpriteRenderer>(rt.service<GameArt>().sprite("top_line"));
  line.setSortingLayer("Bubbles");
  line.sortingOrder = 4;
  line.size = {preview.layout.TotalWidth + tileSize.x * 0.4f, line.localSize().y};
  preview.level->topLine = &topLine;

  auto& logic = rt.createObject("GameLogic", &root).addComponent<BoardEvents>();
  logic.level = preview.level.get();
  logic.layoutInfo = preview.layout;
  logic.GOTopLine = &topLine;

  auto& pools = rt.createObject("BubblePool", &root).addComponent<BubblePool>();
  BubbleTemplates::fill(pools);
  auto& fx = rt.createObject("FxPool", &root).addComponent<FxPool>();
  EffectTemplates::fill(fx);
  logic.fxPool = &fx;

  auto& factory = rt.createObject("BubbleFactory", &root).addComponent<BubbleFactory>();
  factory.GameLogic = &logic;
  factory.BubblePool = &pools;
  // The colour order goes into the preferences only when no count is stored yet, so an existing
  // order is kept. Three colours give a count of 3 and the keys available_colors_0 to
  // available_colors_2.
  if (!engine::prefs().hasKey("num_available_colors")) {
    engine::prefs().setInt("num_available_colors", static_cast<int>(info.AvailableColors.size()));
    for (std::size_t i = 0; i < info.AvailableColors.size(); ++i)
      engine::prefs().setInt("available_colors_" + std::to_string(i), static_cast<int>(info.AvailableColors[i]));
  }
  factory.PreLevelInitialize(preview.info);

  for (int r = 0; r < info.Rows; ++r)
    for (int c = 0; c < preview.level->widthOfRow(r); ++c) {
      const TileInfo* tile = preview.info.tileAt(r, c);
      engine::GameObject* obj = factory.CreateBubble(tile);
      // A cell for which the factory makes nothing stays empty in the level.
      if (!obj) continue;
      obj->transform().setPosition(LevelUtils::getGamePositionFromGridPosition(r, c, preview.layout, topLineY));
      auto* b = obj->getComponent<Bubble>();
      if (!b) continue;
      // The bubble must know its cell before later steps, because LevelUtils finds neighbours from
      // Row and Column, not from the slot in Tiles.
      b->Row = r;
      b->Column = c;
      preview.level->SetTile(r, c, b);
      if (b->hasSpiderWeb) factory.AddSpiderWeb(*b);
      if (b->isFlyingBubble) {
        factory.AddFlyingWings(*b);
        preview.level->containsFlyingBubbles = true;
      }
    }
  // Runs after the loop so that it sees the complete board, not one with later rows still missing.
  factory.PostTurnSetup(*preview.level);
  return preview;
}
