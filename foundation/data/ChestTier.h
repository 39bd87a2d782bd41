#pragma once
// The three reward chests on a chapter's star bar. The value names are part of
// stored keys ("ChapterRewards3:GoldenChest"); the save record uses the numbers.
#include <optional>
#include <string_view>

enum class ChestTier { WoodenChest = 0, SilverChest = 1, GoldenChest = 2 };

inline constexpr ChestTier kAllChestTiers[] = {ChestTier::WoodenChest, ChestTier::SilverChest, ChestTier::GoldenChest};

/// "WoodenChest", "SilverChest" or "GoldenChest". Asserts on values outside the enumeration.
std::string_view toString(ChestTier tier);
/// The tier with this number, or none outside 0 to 2 (numbers come from server text).
std::optional<ChestTier> chestTierFromNumber(long long number);
