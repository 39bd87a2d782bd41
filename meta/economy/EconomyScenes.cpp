/*
 * Puts the lives service into a scene first and the currency bar second, because the bar is handed
 * both the service and its configuration. Calling addLivesService() again returns the service
 * already there.
 */
#include "meta/economy/EconomyScenes.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/UiObject.h"
#include "meta/economy/CheckForFreeLives.h"
#include "meta/economy/CurrencyBar.h"
#include "meta/economy/EconomyLayouts.h"

namespace economy_scenes {

CheckForFreeLives& addLivesService(engine::Runtime& rt, const GameConfiguration& config) {
  // An existing service keeps its own configuration; `config` is then ignored.
  if (CheckForFreeLives* existing = findLivesService(rt)) return *existing;
  engine::GameObject& g = rt.createObject("LivesService");
  g.setActive(false);  // configured before its creation step runs
  auto& lives = g.addComponent<CheckForFreeLives>();
  lives.GameConfig = &config;
  g.setActive(true);
  return lives;
}

CurrencyBar* addCurrencyBar(engine::Runtime& rt) {
  CheckForFreeLives& lives = addLivesService(rt);
  engine::GameObject* canvas = rt.findObject("Canvas");
  if (!canvas) {
    engine::log::error("Economy: the scene has no \"Canvas\" for the currency bar");
    return nullptr;
  }
  CurrencyBar& bar = economy_layouts::buildCurrencyBar(*canvas);
  // Set before the bar's first frame, so CurrencyBar::start() does not search for a service.
  bar.freeLivesChecker = engine::Ref<CheckForFreeLives>(&lives);
  bar.GameConfig = lives.GameConfig;
  return &bar;
}

CurrencyBar* addToPlaceholderScene(engine::Runtime& rt) {
  CurrencyBar* bar = addCurrencyBar(rt);
  // The button is moved even when no bar could be made.
  if (engine::GameObject* gear = rt.findObject("SettingsButton"))
    engine::ui::rectOf(*gear).setAnchoredPosition({430, 670});
  return bar;
}

}  // namespace economy_scenes
