// Quillmoor: opens the window and runs the demo scene.
//   quillmoor                       play
//   quillmoor --art-sheet out.png   write every generated sprite to one sheet
//   quillmoor --screenshot out.png  render the first frame to a PNG and quit
#include <string>

#include "engine/demo/DemoScene.h"
#include "engine/art/GameArt.h"
#include "engine/core/Log.h"
#include "engine/platform/App.h"
#include "engine/platform/PngFile.h"
#include "engine/store/GameStore.h"

int main(int argc, char** argv) {
  std::string artSheet, screenshot;
  for (int i = 1; i + 1 < argc; ++i) {
    std::string a = argv[i];
    if (a == "--art-sheet") artSheet = argv[++i];
    else if (a == "--screenshot") screenshot = argv[++i];
  }
  if (!artSheet.empty()) {
    engine::art::GameArt art;
    return engine::platform::savePng(art.contactSheet(), artSheet) ? 0 : 1;
  }

  engine::platform::AppConfig cfg;
  cfg.headless = !screenshot.empty();
  engine::platform::App app(cfg);
  engine::log::info("Quillmoor starting");
  // Settings on disk before anything reads them; flushed in the Quit phase.
  engine::installGameStore(app.runtime());
  engine::demo::registerDemoScene(app.runtime());
  app.runtime().loadSceneNow(engine::demo::kDemoScene);
  if (!screenshot.empty()) {
    app.runHeadlessFrames(1);
    bool ok = app.render().saveScreenshot(screenshot);
    app.close();
    return ok ? 0 : 1;
  }
  return app.run();
}
