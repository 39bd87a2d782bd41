#pragma once
// The content records of a chapter package: the chapter's content
// (`ChapterData`, with its chest settings) and the store's chapter count
// (`ChaptersData`). Read-only once loaded; ChapterRecords.h reads and checks
// them. A record holds its level definitions and background by shared
// ownership, so what a screen took from a package stays valid after the
// package is unloaded.
#include <memory>
#include <string>
#include <vector>

#include "board/model/LevelInfo.h"
#include "engine/math/Vec.h"
#include "engine/render/Texture.h"
#include "foundation/events/GameTypes.h"

struct ChapterData {
  enum class RewardType { None = 0, Recipe = 1, Booster = 2, unlimitedLives = 3, PiggyCoins = 4, Coins = 5 };
  enum class BoosterType { None = 0, InGameBooster = 1, PreGameBooster = 2, Random = 3 };

  struct Reward {
    RewardType rewardType = RewardType::None;
    BoosterType boosterType = BoosterType::None;
    IGBBubbleType igbBooster = IGBBubbleType::ColorBomb;
    PGBType pgbBooster = PGBType::ExtraBubbles;
    int quantity = 0;
    std::string recipeName;
  };

  struct Chest {
    ChapterRewards::ChestTier type = ChapterRewards::ChestTier::WoodenChest;
    int starsRequired = 0;
    std::vector<Reward> rewards;
    bool noRecipeChance = false;
  };

  struct RewardChestData {
    /// Where the chest bar sits in the chapter view; (0, 0) means the default.
    engine::Vec2 AnchorLocation{0, 0};
    Chest woodenChest;
    Chest silverChest;
    Chest goldenChest;
  };

  int chapterNumber = 0;
  /// The background; its `name` is the picture's name in the package.
  engine::SpritePtr spriteBG;
  /// The level of the chapter's first pin.
  int startLevel = 0;
  RewardChestData rewardChestData;
  /// One normalised anchor (0 … 1 on both axes) per pin.
  std::vector<engine::Vec2> pinTransforms;
  /// In pin order; an entry may be empty (a level not made yet).
  std::vector<std::shared_ptr<const LevelInfo>> levels;
};

/// The store's chapter count (the package asset "RemoteChaptersData").
struct ChaptersData {
  int chapterCount = 0;
};
