/*
 * Checks two platform decisions: which renderer is chosen, and how SDL events turn into engine
 * input and window effects. The renderer choice is a plain table of inputs and wanted results. The
 * input tests build SDL events by hand and pass them through a fixture that holds the screen, the
 * input state and the translator together. State therefore carries over from one event to the next
 * within a fixture, while the window effects start empty for each event.
 */
#include <gtest/gtest.h>

#include "engine/platform/RendererChoice.h"
#include "engine/platform/SdlInput.h"

using namespace engine;
using namespace engine::platform;

namespace {

// A setting in the first column wins over the GL probe, in upper case too. With it empty, a
// software rasteriser's name or a failed probe gives Software.
TEST(RendererChoice, PicksSoftwareOnCpuRasterisers) {
  struct Case {
    const char* env;
    const char* gl;
    bool glOk;
    RendererKind want;
  } cases[] = {
      {"", "llvmpipe (LLVM 15.0.6, 256 bits)", true, RendererKind::Software},
      {"", "softpipe", true, RendererKind::Software},
      {"", "Mesa Intel(R) UHD Graphics 620", true, RendererKind::Accelerated},
      {"", "", false, RendererKind::Software},
      {"accelerated", "llvmpipe", true, RendererKind::Accelerated},
      {"SOFTWARE", "NVIDIA GeForce", true, RendererKind::Software},
  };
  for (auto& c : cases) EXPECT_EQ(chooseRenderer(c.env, c.gl, c.glOk), c.want) << c.env << " / " << c.gl;
}

struct InputFixture {
  Screen screen;
  Input input;
  SdlInput events;
  InputFixture() { screen.setOutput({540, 960}, {540, 960}); }  // half-size window
  WindowEffects send(SDL_Event e) {
    WindowEffects fx;
    events.handle(e, input, screen, fx);
    return fx;
  }
  // SDL_Event is a union, so the coordinates must go into the member that matches the type: motion
  // for moves, button for presses and releases.
  static SDL_Event mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = x;
      e.motion.y = y;
      e.motion.which = which;
    } else {
      e.button.x = x;
      e.button.y = y;
      e.button.button = button;
      e.button.which = which;
    }
    return e;
  }
  // SDL gives finger positions as fractions of the window from 0 to 1, not as points.
  static SDL_Event finger(Uint32 type, float x, float y, SDL_FingerID id = 1) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.x = x;
    e.tfinger.y = y;
    e.tfinger.fingerId = id;
    return e;
  }
  static SDL_Event window(Uint8 ev) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = ev;
    return e;
  }
};

TEST(SdlInput, MouseAndTouchAreOnePointerInLogicalPixels) {
  InputFixture f;
  f.send(InputFixture::mouse(SDL_MOUSEBUTTONDOWN, 100, 200));
  EXPECT_TRUE(f.input.pointerDownThisFrame());
  // The window is half the logical size, so (100, 200) doubles to (200, 400).
  EXPECT_EQ(f.input.pointerPosition(), (Vec2{200, 400}));
  // A finger while the mouse holds the pointer is ignored.
  f.send(InputFixture::finger(SDL_FINGERDOWN, 0.9f, 0.9f));
  EXPECT_EQ(f.input.pointerPosition(), (Vec2{200, 400}));
  f.send(InputFixture::mouse(SDL_MOUSEBUTTONUP, 110, 200));
  EXPECT_TRUE(f.input.pointerUpThisFrame());
  EXPECT_FALSE(f.input.pointerHeld());

  f.input.beginFrame();
  // The mouse button is up again, so finger 7 can take the pointer.
  f.send(InputFixture::finger(SDL_FINGERDOWN, 0.5f, 0.25f, 7));
  EXPECT_TRUE(f.input.pointerHeld());
  // 0.5 of 1080 is 540 and 0.25 of 1920 is 480.
  EXPECT_EQ(f.input.pointerPosition(), (Vec2{540, 480}));
  // Mouse events synthesised from the touch do not move the pointer.
  f.send(InputFixture::mouse(SDL_MOUSEMOTION, 0, 0, 0, SDL_TOUCH_MOUSEID));
  EXPECT_EQ(f.input.pointerPosition(), (Vec2{540, 480}));
  f.send(InputFixture::finger(SDL_FINGERMOTION, 0.5f, 0.5f, 8));  // another finger
  EXPECT_EQ(f.input.pointerPosition(), (Vec2{540, 480}));
  f.send(InputFixture::finger(SDL_FINGERUP, 0.25f, 0.5f, 7));
  EXPECT_FALSE(f.input.pointerHeld());
  // The release also moves the pointer: 0.25 of 1080 is 270 and 0.5 of 1920 is 960.
  EXPECT_EQ(f.input.pointerPosition(), (Vec2{270, 960}));
}

TEST(SdlInput, BackKeysAndMouseBackButtonGiveBackAndEscape) {
  // A new fixture per pass keeps the first pass's key state from satisfying the second.
  for (bool viaMouse : {false, true}) {
    InputFixture f;
    SDL_Event e{};
    if (viaMouse) {
      e = InputFixture::mouse(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_X1);
    } else {
      e.type = SDL_KEYDOWN;
      e.key.keysym.sym = SDLK_ESCAPE;
    }
    f.send(e);
    EXPECT_TRUE(f.input.keyDownThisFrame(Key::Back)) << viaMouse;
    EXPECT_TRUE(f.input.keyDownThisFrame(Key::Escape)) << viaMouse;
    EXPECT_FALSE(f.input.pointerHeld()) << "the back button is not a click";
  }
}

TEST(SdlInput, WindowEventsPauseResumeQuitAndRedraw) {
  InputFixture f;
  struct Case {
    Uint8 ev;
    // Empty means the event says nothing about pausing, which differs from false, a resume.
    std::optional<bool> paused;
    bool quit;
    bool redraw;
  } cases[] = {
      {SDL_WINDOWEVENT_MINIMIZED, true, false, false},      {SDL_WINDOWEVENT_FOCUS_LOST, true, false, false},
      {SDL_WINDOWEVENT_RESTORED, false, false, true},       {SDL_WINDOWEVENT_FOCUS_GAINED, false, false, false},
      {SDL_WINDOWEVENT_CLOSE, std::nullopt, true, false},   {SDL_WINDOWEVENT_SIZE_CHANGED, std::nullopt, false, true},
      {SDL_WINDOWEVENT_EXPOSED, std::nullopt, false, true},
  };
  for (auto& c : cases) {
    WindowEffects fx = f.send(InputFixture::window(c.ev));
    EXPECT_EQ(fx.paused, c.paused) << int(c.ev);
    EXPECT_EQ(fx.quit, c.quit) << int(c.ev);
    EXPECT_EQ(fx.redraw, c.redraw) << int(c.ev);
  }
  SDL_Event q{};
  q.type = SDL_QUIT;
  EXPECT_TRUE(f.send(q).quit);
}

}  // namespace
