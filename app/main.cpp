// Quillmoor: opens the window on the home screen. `quillmoor --help` lists the
// options (app/CommandLine.cpp).
#include <algorithm>
#include <cstdio>
#include <string>

#include "app/AppIcon.h"
#include "app/CommandLine.h"
#include "app/Startup.h"
#include "app/assembly/Assembly.h"
#include "board/screen/GameScreen.h"
#include "engine/audio/AudioService.h"
#include "engine/audio/SoundBank.h"
#include "engine/core/Log.h"
#include "engine/files/Assets.h"
#include "engine/files/BakeCache.h"
#include "engine/platform/App.h"
#include "engine/render/PngFile.h"
#include "foundation/art/GameArt.h"
#include "foundation/data/PPLevelData.h"
#include "foundation/ui/FoundationScenes.h"
#include "meta/chapters/ChapterAssetsManager.h"
#include "meta/chapters/ChapterManager.h"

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
  assembly::assemble(rt, {.diskStore = true,
                          .storeGate = [&claim] { return claim->mayWrite(); },
                          .cache = &cache,
                          // Without a device the clips' lengths are all the silent backend needs.
                          .keepSoundSamples = !rt.service<engine::AudioService>().silent(),
                          .stockBoosters = options.boosters ? command_line::kTryBoosters : 0});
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
