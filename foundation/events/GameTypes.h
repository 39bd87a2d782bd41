#pragma once
// The game's shared enumerations; values are stored and sent as these numbers.

enum class ColorBubbleType { Red = 0, Green = 1, Blue = 2, Purple = 3, Yellow = 4 };
enum class IGBBubbleType { ColorBomb = 0, RainbowBubble = 1, HorizontalBomb = 2, TapAndBlast = 3, Beam = 4, Hook = 5 };
enum class PGBType { ExtraBubbles = 0, SuperSwap = 1, ChargeFill = 2 };
enum class LevelObjectiveType { ClearAllBubbles = 0, Timer = 1, CollectObjects = 2, BirdEscape = 3 };
enum class SpecialBubbleType { Bomb = 0, HorizontalBomb = 1, DirectionalLineBlast = 2, FireCrackers = 3, TintBomb = 4, ColorBomb = 5 };
enum class BlockerBubbleType { IronBubble = 0, SpiderWeb = 1, Chameleon = 2, FlyingBubble = 3 };
enum class CoverType { None = 0, Ice = 1, Cloud = 2 };
enum class CollectableBubbleType { Recipe = 0 };
enum class RandomBubbleType {
  Random1 = 0, Random2, Random3, Random4, Random5, Random6, Random7, Random8, Random9, Random10
};
enum class EnumIGBEventType { activated = 0, shot = 1, used = 2, cancelled = 3 };
