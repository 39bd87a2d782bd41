#include "app/HomeScene.h"

#include "app/OnlineServices.h"
#include "foundation/ui/FoundationScenes.h"
#include "meta/economy/EconomyScenes.h"

namespace home_scene {

void build(engine::Runtime& rt) {
  // Until the real home screen exists, its placeholder carries the currency bar
  // and starts the online services.
  buildPlaceholderScene(rt, kHomeSceneName);
  economy_scenes::addToPlaceholderScene(rt);
  addOnlineServicesToHome(rt);
}

}  // namespace home_scene
