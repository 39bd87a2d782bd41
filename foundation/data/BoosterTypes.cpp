/*
 * Maps the booster enumerators to views of string literals, which stay valid for the whole run.
 */
#include "foundation/data/BoosterTypes.h"

#include <cassert>

std::string_view toString(IGBBubbleType type) {
  switch (type) {
    case IGBBubbleType::ColorBomb: return "ColorBomb";
    case IGBBubbleType::RainbowBubble: return "RainbowBubble";
    case IGBBubbleType::HorizontalBomb: return "HorizontalBomb";
    case IGBBubbleType::TapAndBlast: return "TapAndBlast";
    case IGBBubbleType::Beam: return "Beam";
    case IGBBubbleType::Hook: return "Hook";
  }
  // A negated string literal is false, so this fires for a value no case matched; with NDEBUG the
  // empty name is returned instead.
  assert(!"IGBBubbleType out of range");
  return "";
}

std::string_view toString(PGBType type) {
  switch (type) {
    case PGBType::ExtraBubbles: return "ExtraBubbles";
    case PGBType::SuperSwap: return "SuperSwap";
    case PGBType::ChargeFill: return "ChargeFill";
  }
  assert(!"PGBType out of range");
  return "";
}
