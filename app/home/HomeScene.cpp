#include "app/home/HomeScene.h"

#include "app/home/OnlineServices.h"
#include "foundation/ui/FoundationScenes.h"
#include "meta/economy/EconomyScenes.h"

namespace home_scene {

namespace {
constexpr int kIdleFrameRate = 30;
}  // namespace

void build(engine::Runtime& rt) {
  // Until the real home screen exists, its placeholder carries the currency bar
  // and starts the online services.
  buildPlaceholderScene(rt, kHomeSceneName);
  economy_scenes::addToPlaceholderScene(rt);
  addOnlineServicesToHome(rt);
  // Only the Play button's pulse moves here: half the frames once the player rests.
  rt.setIdleFrameRate(kIdleFrameRate);
}

}  // namespace home_scene
