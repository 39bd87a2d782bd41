#include "app/assembly/Assembly.h"

#include <algorithm>

#include "app/assembly/OnlineLinks.h"
#include "app/demo/DemoScene.h"
#include "app/home/HomeScene.h"
#include "app/picker/SampleLevelPicker.h"
#include "board/Board.h"
#include "board/screen/GameScene.h"
#include "board/screen/GameScreen.h"
#include "engine/core/Runtime.h"
#include "engine/store/GameStore.h"
#include "foundation/Foundation.h"
#include "foundation/data/PPBoosterData.h"
#include "foundation/ui/FoundationScenes.h"
#include "meta/Meta.h"
#include "meta/economy/EconomyScenes.h"
#include "tutorials/Tutorials.h"
#include "tutorials/flow/RecipeTutorialScript.h"

namespace assembly {

namespace {

void registerScenes(engine::Runtime& rt) {
  rt.registerScene(kHomeSceneName, home_scene::build);
  // Until the chapter map exists, its scene picks a sample level.
  rt.registerScene(GameScreen::kMapScene, [](engine::Runtime& r) { sample_level_picker::build(r); });
  // The showcase, with a way home and the back key of a screen.
  rt.registerScene(demo_scene::kDemoScene, [](engine::Runtime& r) {
    demo_scene::buildDemoScene(r);
    engine::GameObject& canvas = foundation_scenes::createCanvas(r);
    foundation_scenes::addSceneButton(canvas, "HomeButton", "Home", kHomeSceneName, "button_orange", {370, -870},
                                      {260, 110});
    foundation_scenes::addScreen(r, "DemoScreen", canvas);
  });
  // The recipe tutorial on a stand-in map, until the map's queue opens it.
  rt.registerScene(recipe_tutorial::kTrySceneName, recipe_tutorial::buildTryScene);
  rt.registerScene(GameScreen::kSceneName, [](engine::Runtime& r) {
    economy_scenes::addLivesService(r);
    game_scene::build(r);
  });
}

}  // namespace

void assemble(engine::Runtime& rt, const Def& def) {
  // Settings first: everything after reads them (the scenes read the sound switches).
  if (def.diskStore) engine::installGameStore(rt, def.storeGate);
  foundation::init(rt, {.cache = def.cache, .keepSoundSamples = def.keepSoundSamples, .silentMusic = def.silentMusic});
  if (def.stockBoosters > 0)
    for (int t = 0; t <= static_cast<int>(IGBBubbleType::Hook); ++t) {
      const auto type = static_cast<IGBBubbleType>(t);
      PPBoosterData::setIGBUnlocked(type);
      PPBoosterData::setIGBCount(type, std::max(PPBoosterData::getIGBCount(type), def.stockBoosters));
    }
  board::init(rt);
  online_links::install(rt);
  meta::init(rt);
  tutorials::install(rt);
  registerScenes(rt);
}

}  // namespace assembly
