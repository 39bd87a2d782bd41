#pragma once
// Tile records of a level definition: one per board cell, row 0 first. A plain
// TileInfo is an empty cell; the derived records say what the cell holds.
#include <memory>
#include <vector>

#include "foundation/events/GameTypes.h"

struct TileInfo {
  virtual ~TileInfo() = default;
  bool hasSpiderWeb = false;
  bool isFlyingBubble = false;
};

/// A colour bubble of `Type` (or a chameleon), with an optional cover.
struct BubbleTileInfo : TileInfo {
  ColorBubbleType Type = ColorBubbleType::Red;
  ::CoverType CoverType = ::CoverType::None;
  bool hasChameleon = false;
};

/// A colour bubble of the level's colour class `Type` (Random1 is the first
/// colour of the stored shuffled order), or a chameleon, with an optional cover.
struct RandomBubbleTileInfo : TileInfo {
  RandomBubbleType Type = RandomBubbleType::Random1;
  ::CoverType CoverType = ::CoverType::None;
  bool hasChameleon = false;
};

struct BlockerTileInfo : TileInfo {
  BlockerBubbleType BubbleType = BlockerBubbleType::IronBubble;
};

/// A special bubble.
struct BoosterTileInfo : TileInfo {
  SpecialBubbleType BubbleType = SpecialBubbleType::Bomb;
};

struct CollectableTileInfo : TileInfo {
  CollectableBubbleType Type = CollectableBubbleType::Recipe;
};

/// One colour of a fixed player sequence; never a board cell.
struct FixedBubbleTileInfo : TileInfo {
  ColorBubbleType Type = ColorBubbleType::Red;
};

struct FixedBubbleSequence {
  std::vector<FixedBubbleTileInfo> Tiles;
};

/// One board row, one record per cell from column 0; null is an empty cell.
struct LevelRow {
  std::vector<std::shared_ptr<const TileInfo>> Tiles;
};
