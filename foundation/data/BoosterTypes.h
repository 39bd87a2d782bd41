#pragma once
// Booster kinds and their value names. The names are part of stored keys
// ("igb_count_TapAndBlast"), so they never change.
#include <array>
#include <optional>
#include <string_view>

/// In-game boosters, fired from the booster bar.
enum class IGBBubbleType { ColorBomb = 0, RainbowBubble = 1, HorizontalBomb = 2, TapAndBlast = 3, Beam = 4, Hook = 5 };

/// Pre-game boosters, chosen in the start popup.
enum class PGBType { ExtraBubbles = 0, SuperSwap = 1, ChargeFill = 2 };

inline constexpr std::array<IGBBubbleType, 6> kAllIGBTypes{IGBBubbleType::ColorBomb,  IGBBubbleType::RainbowBubble,
                                                          IGBBubbleType::HorizontalBomb, IGBBubbleType::TapAndBlast,
                                                          IGBBubbleType::Beam,       IGBBubbleType::Hook};
inline constexpr std::array<PGBType, 3> kAllPGBTypes{PGBType::ExtraBubbles, PGBType::SuperSwap, PGBType::ChargeFill};

/// The enumeration value's name, e.g. "TapAndBlast". Asserts on values outside the enumeration.
std::string_view toString(IGBBubbleType type);
/// The enumeration value's name, e.g. "ExtraBubbles".
std::string_view toString(PGBType type);
