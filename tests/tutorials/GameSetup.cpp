// Each test process starts as the game does: with the game's layers defined.
#include "foundation/events/GameLayers.h"

namespace {
[[maybe_unused]] const bool kGameLayersDefined = (game_layers::define(), true);
}  // namespace
