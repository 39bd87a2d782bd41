#pragma once
// The game's shared enumerations. Their numeric values are stored and sent to
// the server, and their names appear in stored keys: never reorder them.
#include <array>
#include <optional>
#include <string_view>

enum class ColorBubbleType { Red = 0, Green = 1, Blue = 2, Purple = 3, Yellow = 4 };
enum class IGBBubbleType { ColorBomb = 0, RainbowBubble = 1, HorizontalBomb = 2, TapAndBlast = 3, Beam = 4, Hook = 5 };
enum class PGBType { ExtraBubbles = 0, SuperSwap = 1, ChargeFill = 2 };
enum class LevelObjectiveType { ClearAllBubbles = 0, Timer = 1, CollectObjects = 2, BirdEscape = 3 };
enum class SpecialBubbleType {
  Bomb = 0,
  HorizontalBomb = 1,
  DirectionalLineBlast = 2,
  FireCrackers = 3,
  TintBomb = 4,
  ColorBomb = 5
};
enum class BlockerBubbleType { IronBubble = 0, SpiderWeb = 1, Chameleon = 2, FlyingBubble = 3 };
enum class CoverType { None = 0, Ice = 1, Cloud = 2 };
enum class CollectableBubbleType { Recipe = 0 };
enum class RandomBubbleType {
  Random1 = 0,
  Random2,
  Random3,
  Random4,
  Random5,
  Random6,
  Random7,
  Random8,
  Random9,
  Random10
};
enum class EnumIGBEventType { activated = 0, shot = 1, used = 2, cancelled = 3 };
enum class Rarity { Common = 0, Rare = 1, Epic = 2 };
enum class EnChapterFetchStatus {
  success = 0,
  comingSoon = 1,
  fetching = 2,
  internetError = 3,
  unableToCheck = 4,
  error = 5
};

namespace ChapterRewards {
enum class ChestTier { WoodenChest = 0, SilverChest = 1, GoldenChest = 2 };
}

/// Names of enumeration values as the game spells them in keys and logs, and
/// the reverse lookup for loaders. `count` is the number of values.
template <class E>
struct EnumInfo;

#define QM_ENUM_INFO(E, ...)                                     \
  template <>                                                    \
  struct EnumInfo<E> {                                           \
    static constexpr std::array names{__VA_ARGS__};              \
    static constexpr int count = static_cast<int>(names.size()); \
  };
QM_ENUM_INFO(ColorBubbleType, "Red", "Green", "Blue", "Purple", "Yellow")
QM_ENUM_INFO(IGBBubbleType, "ColorBomb", "RainbowBubble", "HorizontalBomb", "TapAndBlast", "Beam", "Hook")
QM_ENUM_INFO(PGBType, "ExtraBubbles", "SuperSwap", "ChargeFill")
QM_ENUM_INFO(LevelObjectiveType, "ClearAllBubbles", "Timer", "CollectObjects", "BirdEscape")
QM_ENUM_INFO(SpecialBubbleType, "Bomb", "HorizontalBomb", "DirectionalLineBlast", "FireCrackers", "TintBomb",
             "ColorBomb")
QM_ENUM_INFO(BlockerBubbleType, "IronBubble", "SpiderWeb", "Chameleon", "FlyingBubble")
QM_ENUM_INFO(CoverType, "None", "Ice", "Cloud")
QM_ENUM_INFO(CollectableBubbleType, "Recipe")
QM_ENUM_INFO(RandomBubbleType, "Random1", "Random2", "Random3", "Random4", "Random5", "Random6", "Random7", "Random8",
             "Random9", "Random10")
QM_ENUM_INFO(EnumIGBEventType, "activated", "shot", "used", "cancelled")
QM_ENUM_INFO(Rarity, "Common", "Rare", "Epic")
QM_ENUM_INFO(EnChapterFetchStatus, "success", "comingSoon", "fetching", "internetError", "unableToCheck", "error")
QM_ENUM_INFO(ChapterRewards::ChestTier, "WoodenChest", "SilverChest", "GoldenChest")
#undef QM_ENUM_INFO

/// The value's name; "" for a value outside the enumeration.
template <class E>
constexpr std::string_view EnumName(E e) {
  int i = static_cast<int>(e);
  return (i >= 0 && i < EnumInfo<E>::count) ? std::string_view(EnumInfo<E>::names[i]) : std::string_view();
}
/// The value for an integer, if it is one of the enumeration's.
template <class E>
constexpr std::optional<E> EnumFromInt(long long v) {
  if (v < 0 || v >= EnumInfo<E>::count) return std::nullopt;
  return static_cast<E>(v);
}
template <class E>
constexpr std::optional<E> EnumFromName(std::string_view name) {
  for (int i = 0; i < EnumInfo<E>::count; ++i)
    if (EnumInfo<E>::names[i] == name) return static_cast<E>(i);
  return std::nullopt;
}
