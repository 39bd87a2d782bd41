#pragma once
// The sprites of the piggy bank, the chapter chests and the daily bonus,
// painted like the rest of the art (GameArt.h lists every name); the
// catalogue takes them in.
//
//   piggy         piggy_normal (the pig of the popup), piggy_full (the pig on
//                 its heap of coins), piggy_coins_bg, piggy_coins_bg_full (the
//                 map button's coin plates, 9-sliced), piggy_button (the map
//                 button's pig)
//   bars          reward_bar (a bar's frame, 9-sliced), reward_bar_fill (its
//                 fill, filled horizontally), tier_marker (the bar's round
//                 tier marker; tint it), tick_badge (a tier's opened mark)
//   chests        chest_<tier>_base, chest_<tier>_lid, chest_<tier>_lid_open for
//                 the tiers wooden, silver, golden and platinum: three layers
//                 on one 256 x 256 canvas, stacked in one rectangle (base under
//                 the lid; the open lid shows the light inside)
//   daily bonus   daily_chest, daily_chest_off (the map button's chest,
//                 claimable or waiting), streak_ribbon (9-sliced)
//   cards         reward_card (the card, 9-sliced), card_rays (the light behind
//                 a card's picture), unlimited_belt (the unlimited-lives band)
//   hints         hand_tap (a pointing hand, its tip at the top left),
//                 touch_ring (where the finger touches), light_burst
#include <vector>

#include "foundation/art/ArtCatalogue.h"

namespace reward_art {

/// The chest tiers in sprite-name order: "wooden", "silver", "golden", "platinum".
inline constexpr const char* kChestNames[4] = {"wooden", "silver", "golden", "platinum"};

/// Every sprite above, in a stable order.
const std::vector<art_catalogue::Entry>& entries();

}  // namespace reward_art
