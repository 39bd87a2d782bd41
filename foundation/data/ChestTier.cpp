/*
 * Converts chest tiers to their names, and plain numbers to tiers.
 */
#include "foundation/data/ChestTier.h"

#include <cassert>

std::string_view toString(ChestTier tier) {
  switch (tier) {
    case ChestTier::WoodenChest: return "WoodenChest";
    case ChestTier::SilverChest: return "SilverChest";
    case ChestTier::GoldenChest: return "GoldenChest";
  }
  assert(!"ChestTier out of range");
  return "";
}

std::optional<ChestTier> chestTierFromNumber(long long number) {
  // Checked before the cast and at full width, so -1, 3 or a huge number gives none.
  if (number < 0 || number > 2) return std::nullopt;
  return static_cast<ChestTier>(number);
}
