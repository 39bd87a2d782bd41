// Quillmoor: opens the window on the home screen. `quillmoor --help` lists the
// options (app/CommandLine.cpp).
#include <algorithm>
#include <cstdio>
#include <string>

#include "app/AppIcon.h"
#include "app/CommandLine.h"
#include "app/HomeScene.h"
#include "app/LevelLinks.h"
#include "app/OnlineLinks.h"
#include "app/Startup.h"
#include "app/demo/DemoScene.h"
#include "app/picker/SampleLevelPicker.h"
#include "board/screen/GameScene.h"
#include "board/screen/GameScreen.h"
#include "board/screen/LevelPopupLayouts.h"
#include "engine/audio/SoundBank.h"
#include "engine/core/Log.h"
#include "engine/files/Assets.h"
#include "engine/files/BakeCache.h"
#include "engine/platform/App.h"
#include "engine/render/PngFile.h"
#include "engine/store/GameStore.h"
#include "engine/ui/ToastView.h"
#include "foundation/art/GameArt.h"
#include "foundation/data/PPBoosterData.h"
#include "foundation/data/PPLevelData.h"
#include "foundation/data/SaveWarning.h"
#include "foundation/events/GameLayers.h"
#include "foundation/sound/SoundLibrary.h"
#include "foundation/ui/FoundationScenes.h"
#include "meta/chapters/ChapterAssetsManager.h"
#include "meta/chapters/ChapterManager.h"
#include "meta/economy/EconomyLayouts.h"
#include "meta/economy/EconomyScenes.h"
#include "tutorials/Tutorials.h"
#include "tutorials/flow/RecipeTutorialScript.h"

int main(int argc, char** argv) {
  const auto parsed = command_line::parseCommandLine({argv + 1, argv + argc});
  if (!parsed.options) {
    std::fprintf(stderr, "quillmoor: %s\n\n%s", parsed.error.c_str(), command_line::usage().c_str());
    return command_line::kUsageExitCode;
  }
  const command_line::CommandLine& options = *parsed.options;
  if (options.help) {
    std::fputs(command_line::usage().c_str(), stdout);
    return 0;
  }
  const std::string& screenshot = options.screenshot;
  std::string scene = options.scene.empty() ? kHomeSceneName : options.scene;
  if (!options.artSheet.empty()) {
    GameArt art;
    return engine::savePng(art.contactSheet(), options.artSheet) ? 0 : 1;
  }
  if (!options.icon.empty()) {
    GameArt art;
    return engine::savePng(app_icon::paintAppIcon(art, options.iconSize), options.icon) ? 0 : 1;
  }
  // One copy at a time on a data directory; held until the store has flushed.
  const auto dataDir = engine::files::dataDir();
  auto claim = startup::claimDataDir(dataDir, !screenshot.empty());
  if (!claim) return 1;

  engine::platform::AppConfig cfg;
  cfg.headless = !screenshot.empty();
  engine::platform::App app(cfg);
  engine::Runtime& rt = app.runtime();
  // Painted art and synthesised sounds from earlier starts. Made first, so it
  // goes last: the workers that use it stop before.
  const auto& cache = rt.addService<engine::BakeCache>(engine::BakeCache::defaultDir("quillmoor"));
  engine::log::info("Quillmoor starting (assets in {}, data in {})", engine::assetRoot(), dataDir.string());
  // Settings on disk before anything reads them (the scenes read the sound switches); flushed at quit.
  engine::installGameStore(rt, [&claim] { return claim->mayWrite(); });
  rt.service<SaveWarning>();
  if (options.boosters)
    for (int t = 0; t < static_cast<int>(IGBBubbleType::Hook) + 1; ++t) {
      const auto type = static_cast<IGBBubbleType>(t);
      PPBoosterData::setIGBUnlocked(type);
      PPBoosterData::setIGBCount(type, std::max(PPBoosterData::getIGBCount(type), command_line::kTryBoosters));
    }
  // The economy and the level flow report to the online services.
  online_links::install(rt);
  game_layers::define();
  rt.service<GameArt>().setCache(&cache);
  rt.service<engine::SoundBank>().setCache(&cache);
  // Without a device the clips' lengths are all the silent backend needs.
  rt.service<engine::SoundBank>().setKeepSamples(!rt.service<engine::AudioService>().silent());
  sound_library::install(rt);
  rt.service<engine::ui::ToastView>().setBackground(rt.service<GameArt>().sprite("pill"));
  registerFoundationScenes(rt);
  level_popup_layouts::registerLevelPopupLayouts(rt);
  economy_layouts::registerEconomyLayouts(rt);
  rt.service<app::LevelLinks>();
  // Chapter content, shipped and downloaded: the game's levels come from it.
  ChapterAssetsManager::Instance();
  tutorials::install(rt);
  rt.registerScene(kHomeSceneName, home_scene::build);
  // Until the chapter map exists, its scene picks a sample level.
  rt.registerScene("LevelScreen", [](engine::Runtime& r) { sample_level_picker::build(r); });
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
  if (!rt.hasScene(scene)) {
    engine::log::error("No scene named '{}'; starting on the home screen", scene);
    scene = kHomeSceneName;
  }
  if (scene == GameScreen::kSceneName) {
    // The game screen reads its level from the chapter store's current
    // package: the last played level's chapter first, the scene on its answer.
    const int level = std::max(PPLevelData::getLastPlayedLevel(), 1);
    ChapterAssetsManager::Instance()->getChapterData(
        ChapterManager().getChapterNumberForLevel(level),
        [&rt](EnChapterFetchStatus status, std::shared_ptr<const ChapterData>) {
          if (status != EnChapterFetchStatus::comingSoon && status != EnChapterFetchStatus::fetching)
            rt.loadScene(GameScreen::kSceneName);  // at the end of a frame: once the package is current
        });
  } else {
    rt.loadSceneNow(scene);
  }
  // The first screen's sprites are painted; sounds are made on a worker (the
  // music starts when it is ready), and the other sprites are baked for the
  // next start once the first frame is on screen.
  rt.service<engine::SoundBank>().loadInBackground();
  rt.startRoutine([](engine::Runtime& r) -> engine::Routine {
    co_await engine::EndOfFrame{};
    r.service<GameArt>().bakeInBackground();
  }(rt));
  if (!screenshot.empty()) {
    app.runHeadlessFrames(30);
    bool ok = app.render().saveScreenshot(screenshot);
    app.close();
    return ok ? 0 : 1;
  }
  return app.run();
}
