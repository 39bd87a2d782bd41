// Quillmoor: opens the window on the home screen.
//   quillmoor                       play
//   quillmoor --demo                the engine showcase (every bubble kind, buttons, music switch)
//   quillmoor --scene NAME          start on another scene ("LevelScreen", "GameScreen")
//   quillmoor --screenshot out.png  render the first frames to a PNG and quit
//   quillmoor --art-sheet out.png   write every generated sprite to one sheet
#include <string>

#include "app/demo/DemoScene.h"
#include "board/model/LevelInfoLoader.h"
#include "board/model/LevelPreview.h"
#include "engine/audio/SoundBank.h"
#include "engine/core/Log.h"
#include "engine/files/BakeCache.h"
#include "engine/platform/App.h"
#include "engine/render/Camera.h"
#include "engine/render/PngFile.h"
#include "engine/store/GameStore.h"
#include "engine/ui/ToastView.h"
#include "foundation/art/GameArt.h"
#include "foundation/sound/SoundLibrary.h"
#include "foundation/ui/FoundationScenes.h"
#include "meta/economy/EconomyLayouts.h"
#include "meta/economy/EconomyScenes.h"

int main(int argc, char** argv) {
  std::string artSheet, screenshot, scene = kHomeSceneName;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    bool hasValue = i + 1 < argc;
    if (a == "--art-sheet" && hasValue)
      artSheet = argv[++i];
    else if (a == "--screenshot" && hasValue)
      screenshot = argv[++i];
    else if (a == "--scene" && hasValue)
      scene = argv[++i];
    else if (a == "--demo")
      scene = demo::kDemoScene;
    else
      engine::log::warn("Unknown argument '{}'", a);
  }
  if (!artSheet.empty()) {
    GameArt art;
    return engine::savePng(art.contactSheet(), artSheet) ? 0 : 1;
  }

  engine::platform::AppConfig cfg;
  cfg.headless = !screenshot.empty();
  engine::platform::App app(cfg);
  engine::Runtime& rt = app.runtime();
  engine::log::info("Quillmoor starting");
  // Settings on disk before anything reads them (the scenes read the sound switches); flushed at quit.
  engine::installGameStore(rt);
  // Painted art and synthesised sounds from earlier starts.
  const auto& cache = rt.addService<engine::BakeCache>(engine::BakeCache::defaultDir("quillmoor"));
  rt.service<GameArt>().setCache(&cache);
  rt.service<engine::SoundBank>().setCache(&cache);
  // Without a device the clips' lengths are all the silent backend needs.
  rt.service<engine::SoundBank>().setKeepSamples(!rt.service<engine::AudioService>().silent());
  sound_library::install(rt);
  rt.service<engine::ui::ToastView>().setBackground(rt.service<GameArt>().sprite("pill"));
  registerFoundationScenes(rt);
  economy_layout::registerEconomyLayouts(rt);
  // Until the real home screen and map exist, their placeholders carry the currency bar.
  for (const char* name : {kHomeSceneName, "LevelScreen"})
    rt.registerScene(name, [scene = std::string(name)](engine::Runtime& r) {
      buildPlaceholderScene(r, scene);
      economy_scene::addToPlaceholderScene(r);
    });
  // The showcase, with a way home and the back key of a screen.
  rt.registerScene(demo::kDemoScene, [](engine::Runtime& r) {
    demo::buildDemoScene(r);
    engine::GameObject& canvas = foundation_scene::createCanvas(r);
    foundation_scene::addSceneButton(canvas, "HomeButton", "Home", kHomeSceneName, "button_orange", {370, -870},
                                     {260, 110});
    foundation_scene::addScreen(r, "DemoScreen", canvas);
  });
  // Until the game screen exists, its scene shows the first level's board.
  rt.registerScene("GameScreen", [](engine::Runtime& r) {
    auto& camObj = r.createObject("Main Camera");
    auto& cam = camObj.addComponent<engine::Camera>();
    cam.orthographicSize = 6.8f;
    cam.backgroundColor = engine::Color::hex(0x2B3F73);
    camObj.transform().localPosition = {0, 0, -10};
    if (auto level = LevelInfoLoader::loadFile(LevelInfoLoader::shippedLevelPath(1)))
      buildLevelPreview(r, *level, 4.9f);
    buildPlaceholderScene(r, "GameScreen", false);
    economy_scene::addLivesService(r);
  });
  if (!rt.hasScene(scene)) {
    engine::log::error("No scene named '{}'; starting on the home screen", scene);
    scene = kHomeSceneName;
  }
  rt.loadSceneNow(scene);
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
