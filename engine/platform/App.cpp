/*
 * Starts the runtime and its services, picks a window or off-screen backend, drives frames and
 * tears everything down in order. The constructor falls back to the headless backend when video or
 * the window cannot be created. On the desktop, run() lends a stack-based MainLoop to pumpEvents
 * through loop_, so that player input reaches the loop as well as Input. Headless frames are
 * ticked directly with a fixed step. Both paths end in close(), which the destructor also calls.
 */
#include "engine/platform/App.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/HeadlessBackend.h"
#include "engine/ui/ToastView.h"

namespace engine::platform {
namespace {

// Window events, quit requests and the dispatcher's wake event fall to the default, so they do not
// count as the player doing something.
bool isPlayerInput(Uint32 type) {
  switch (type) {
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEWHEEL:
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_TEXTINPUT:
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: return true;
    default: return false;
  }
}

// Unset, empty and "0" are off; any other text is on, even "false".
bool envFlag(const char* name) {
  const char* v = std::getenv(name);
  return v && *v && std::string(v) != "0";
}

class SdlLoopHost final : public LoopHost {
 public:
  double now() override {
    return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
  }
  bool waitForEvent(double seconds) override {
    // Whole milliseconds, rounded up: waking early would find nothing due yet.
    const int ms = static_cast<int>(std::ceil(seconds * 1000.0));
    // The null event pointer leaves the event in SDL's queue, where pumpEvents finds it on the
    // next frame. A wait of 0.0162 s becomes 17 ms, and the minimum is 1 ms.
    return SDL_WaitEventTimeout(nullptr, std::max(ms, 1)) == 1;
  }
  // Rounds down, unlike the wait above: 0.0169 s sleeps for 16 ms.
  void sleep(double seconds) override { SDL_Delay(static_cast<Uint32>(seconds * 1000.0)); }
};

// QM_LOOP_TRACE=1: once a second, how many frames ran and what kept the loop
// from sleeping, to find what animates on a screen that should be still.
class LoopTrace {
 public:
  explicit LoopTrace(bool on) : on_(on) {}
  static constexpr double kHorizon = 5;  // seconds ahead a timed cause is named
  void afterFrame(const Runtime& rt, const RenderService& render, double now) {
    if (!on_) return;
    ++frames_;
    if (std::string why = rt.dueReason(kHorizon); !why.empty()) {
      // Cuts the countdown off the reason, so one cause seen at different remaining times adds to
      // a single counter. Without a countdown, find gives npos and the whole text is kept.
      ++reasons_[why.substr(0, why.find(" (in "))];
      if (render.lastFrameChanged() && !render.lastDamage().full)
        for (const RectF& r : render.lastDamage().rects)
          if (damage_.size() < 4) damage_.push_back(r);
    }
    if (now - since_ < 1.0) return;
    std::string text;
    for (const auto& [why, n] : reasons_) text += fmt::format("; {} x{}", why, n);
    for (const RectF& r : damage_) text += fmt::format("; redrew {:.0f},{:.0f} {:.0f}x{:.0f}", r.x, r.y, r.w, r.h);
    log::info("loop: {} frames in {:.2f} s{}", frames_, now - since_, text);
    frames_ = 0;
    reasons_.clear();
    damage_.clear();
    since_ = now;
  }

 private:
  bool on_;
  double since_ = 0;
  int frames_ = 0;
  std::map<std::string, int> reasons_;
  std::vector<RectF> damage_;
};

}  // namespace

App::App(AppConfig cfg) : rt_(std::make_unique<Runtime>()) {
  input_ = &rt_->service<Input>();
  rt_->service<Screen>();
  render_ = &rt_->service<RenderService>();
  // Toasts show over whatever scene is loaded.
  rt_->service<ui::ToastView>();
  headless_ = cfg.headless || envFlag("QM_HEADLESS");
  if (!headless_) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
      log::warn("App: no display ({}); running headless", SDL_GetError());
      headless_ = true;
    } else {
      videoInit_ = true;
      auto win = WindowBackend::create(cfg.window);
      if (win) {
        render_->setBackend(std::move(win));
      } else {
        log::warn("App: no window; running headless");
        headless_ = true;
      }
    }
  }
  if (headless_) render_->setBackend(std::make_unique<HeadlessBackend>(cfg.headlessSize));
  rt_->onPhase(
      FramePhase::Input, [this](float) { pumpEvents(); }, -1000);
}

App::~App() { close(); }

// A target rate of zero or below falls back to 60, which also avoids dividing by zero; 30 gives a
// step of about 0.033 s.
float App::fixedStep() const {
  int fps = rt_->time().targetFrameRate;
  return 1.f / static_cast<float>(fps > 0 ? fps : 60);
}

void App::pumpEvents() {
  // Input is reset before events are added, and also when there is no video, so input from the
  // previous frame does not linger in headless runs.
  input_->beginFrame();
  if (!videoInit_) return;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (loop_ && isPlayerInput(e.type)) loop_->noteInput();
    // Fresh for each event: an unset paused or minimized means this event says nothing about it,
    // and the current state stays.
    WindowEffects fx;
    events_.handle(e, *input_, render_->screen(), fx);
    if (fx.quit) rt_->requestQuit();
    if (fx.redraw) render_->forceRedraw();
    if (fx.minimized) minimized_ = *fx.minimized;
    if (fx.paused) rt_->setPaused(*fx.paused);
  }
}

void App::runHeadlessFrames(int n) {
  if (closed_) return;
  // Quit is tested before each tick, so a request made during one frame stops the next.
  for (int i = 0; i < n && !rt_->quitRequested(); ++i) rt_->tick(fixedStep());
}

int App::run() {
  if (closed_) return 1;
  if (headless_) {
    int frames = 600;
    if (const char* f = std::getenv("QM_HEADLESS_FRAMES")) frames = std::atoi(f);
    runHeadlessFrames(frames);
  } else {
    SdlLoopHost host;
    MainLoop loop(*rt_, host);
    loop.idleWait = !envFlag("QM_NO_IDLE");
    // Work posted from another thread interrupts the idle wait.
    static const Uint32 wakeEvent = SDL_RegisterEvents(1);
    rt_->dispatcher().setWakeHook([] {
      SDL_Event e{};
      e.type = wakeEvent;
      SDL_PushEvent(&e);
    });
    loop_ = &loop;
    LoopTrace trace(envFlag("QM_LOOP_TRACE"));
    while (!rt_->quitRequested()) {
      // A minimised window needs no smooth animation, so its frames are capped at ten a second.
      loop.frameRateCap = minimized_ ? 10 : 0;
      loop.frame();
      trace.afterFrame(*rt_, *render_, host.now());
    }
    // The hook and the pointer are cleared before close() and before the local loop goes out of
    // scope.
    rt_->dispatcher().setWakeHook({});
    loop_ = nullptr;
  }
  close();
  return 0;
}

// The order matters. The runtime shuts down while the backend still exists, then the backend is
// dropped while SDL is still up, because its destructor frees SDL objects. render_ and input_
// point at the runtime's services, so they are cleared before it is destroyed. Setting closed_
// first makes a second call return at once.
void App::close() {
  if (closed_) return;
  closed_ = true;
  rt_->shutdown();
  render_->setBackend(nullptr);
  render_ = nullptr;
  input_ = nullptr;
  rt_.reset();
  if (videoInit_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  SDL_Quit();
}

}  // namespace engine::platform
