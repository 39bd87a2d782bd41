#include "foundation/events/GameLayers.h"

#include "engine/physics/LayerMask.h"
#include "engine/render/DrawList.h"

namespace game_layers {

void define() {
  engine::defineLayer("Wall", 8);
  engine::defineLayer("Bubble", 9);
  engine::defineLayer("TopBound", 10);
  // Board art below effects; the engine's canvases ("UI") stay on top.
  engine::SortingLayers::define("Background", -100);
  engine::SortingLayers::define("Bubbles", 10);
  engine::SortingLayers::define("Effects", 20);
}

}  // namespace game_layers
