#pragma once
// The program's main loop over SDL.
//
//   engine::platform::App app;                 // SDL, window (or headless), services
//   app.runtime().registerScene("Demo", ...);
//   app.runtime().loadSceneNow("Demo");
//   return app.run();                          // until the window closes
//
// The App owns the Runtime and adds its Input, Screen, RenderService and the
// ToastView that draws toasts over every scene. Each frame, in the Input
// phase, it resets Input and pumps SDL events into it (pointer in logical
// screen pixels; the UI EventSystem reads it later in the same phase); window
// minimised or focus lost pauses the runtime, restored or focus regained
// resumes it, closing the window requests quit. The loop (engine/core/MainLoop.h)
// never runs faster than the runtime's targetFrameRate, ticks with the real
// frame time, and sleeps in SDL_WaitEventTimeout while nothing is due (no
// tween, no routine or delayed call due, no animation, no input), waking for
// the next event or due time; work posted to the dispatcher from another
// thread wakes it too. On exit it runs
// runtime.shutdown() (quit hooks, store flush), destroys the runtime and its
// services, then shuts SDL down.
//
// Headless (QM_HEADLESS=1, or no display): no window, an off-screen software
// target, a fixed time step of 1/targetFrameRate; run() then stops after
// QM_HEADLESS_FRAMES frames (default 600) unless quit is requested first.
#include <memory>

#include "engine/core/MainLoop.h"
#include "engine/core/Runtime.h"
#include "engine/platform/SdlInput.h"
#include "engine/platform/WindowBackend.h"
#include "engine/render/RenderService.h"

namespace engine::platform {

struct AppConfig {
  WindowConfig window;
  /// Forces headless regardless of the environment.
  bool headless = false;
  Vec2 headlessSize = Screen::kReferenceSize;  ///< off-screen target pixels
};

class App {
 public:
  static constexpr float kMaxFrameSeconds = MainLoop::kMaxFrameSeconds;

  explicit App(AppConfig cfg = {});
  ~App();
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  Runtime& runtime() { return *rt_; }
  RenderService& render() { return *render_; }
  Input& input() { return *input_; }
  bool headless() const { return headless_; }

  /// Runs frames until quit is requested (or the headless frame budget ends),
  /// then closes. Returns the process exit code.
  int run();
  /// Ticks `n` fixed-step frames (stops early on quit); for tests and tools.
  void runHeadlessFrames(int n);
  /// runtime.shutdown(), runtime destroyed, SDL shut down. Idempotent.
  void close();

 private:
  void pumpEvents();
  float fixedStep() const;

  std::unique_ptr<Runtime> rt_;
  Input* input_ = nullptr;
  RenderService* render_ = nullptr;
  SdlInput events_;
  bool headless_ = false;
  bool videoInit_ = false;
  bool minimized_ = false;
  bool closed_ = false;
  MainLoop* loop_ = nullptr;  // while run() runs the desktop loop
};

}  // namespace engine::platform
