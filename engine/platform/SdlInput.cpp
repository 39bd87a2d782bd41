/*
 * Folds mouse and touch into one pointer and translates keys and window events. owner_ carries the
 * state from one event to the next: a press claims the pointer only when nobody holds it, and only
 * the holder's release frees it. This keeps pointerDown and pointerUp paired even when a finger
 * and the mouse are used together. Window changes are not applied here but written to the caller's
 * WindowEffects.
 */
#include "engine/platform/SdlInput.h"

namespace engine::platform {
namespace {

void pressKey(SDL_Keycode k, Input& in) {
  switch (k) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      in.keyDown(Key::Back);
      in.keyDown(Key::Escape);
      break;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: in.keyDown(Key::Enter); break;
    case SDLK_SPACE: in.keyDown(Key::Space); break;
    case SDLK_LEFT: in.keyDown(Key::Left); break;
    case SDLK_RIGHT: in.keyDown(Key::Right); break;
    case SDLK_UP: in.keyDown(Key::Up); break;
    case SDLK_DOWN: in.keyDown(Key::Down); break;
    case SDLK_F1: in.keyDown(Key::F1); break;
    case SDLK_BACKSPACE: in.keyDown(Key::Backspace); break;
    // Unmapped keys still register as a press, so code waiting for any key can react.
    default: in.keyDown(Key::Other); break;
  }
}

}  // namespace

void SdlInput::handle(const SDL_Event& e, Input& in, const Screen& screen, WindowEffects& fx) {
  auto mousePos = [&](int x, int y) { return screen.windowToScreen({static_cast<float>(x), static_cast<float>(y)}); };
  // SDL gives finger positions as fractions of the window, so they are scaled to window units
  // first: 0.5 across a window 800 wide is 400. After that they take the same mapping as the
  // mouse.
  auto fingerPos = [&](float nx, float ny) {
    Vec2 w = screen.windowSize();
    return screen.windowToScreen({nx * w.x, ny * w.y});
  };
  switch (e.type) {
    case SDL_QUIT: fx.quit = true; break;
    case SDL_KEYDOWN:
      // Auto-repeat is dropped so that a held key acts once, except for backspace, which keeps
      // deleting.
      if (!e.key.repeat || e.key.keysym.sym == SDLK_BACKSPACE) pressKey(e.key.keysym.sym, in);
      break;
    case SDL_TEXTINPUT: in.typeText(e.text.text); break;
    case SDL_MOUSEBUTTONDOWN:
      // The same touch also arrives as a finger event, so taking this one too would handle it
      // twice.
      if (e.button.which == SDL_TOUCH_MOUSEID) break;
      if (e.button.button == SDL_BUTTON_X1) {
        in.keyDown(Key::Back);
        in.keyDown(Key::Escape);
      } else if (e.button.button == SDL_BUTTON_LEFT && owner_ == Owner::None) {
        owner_ = Owner::Mouse;
        in.pointerDown(mousePos(e.button.x, e.button.y));
      }
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID) break;
      if (e.button.button == SDL_BUTTON_LEFT && owner_ == Owner::Mouse) {
        owner_ = Owner::None;
        in.pointerUp(mousePos(e.button.x, e.button.y));
      }
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      // With no owner the mouse still moves the pointer, which gives hover; while a finger holds
      // it, mouse motion is ignored.
      if (owner_ != Owner::Finger) in.pointerMove(mousePos(e.motion.x, e.motion.y));
      break;
    case SDL_FINGERDOWN:
      if (owner_ == Owner::None) {
        owner_ = Owner::Finger;
        // Remembers which finger claimed the pointer. Further fingers are ignored until this one
        // lifts, because motion and release are matched against the id.
        finger_ = e.tfinger.fingerId;
        in.pointerDown(fingerPos(e.tfinger.x, e.tfinger.y));
      }
      break;
    case SDL_FINGERMOTION:
      if (owner_ == Owner::Finger && e.tfinger.fingerId == finger_) in.pointerMove(fingerPos(e.tfinger.x, e.tfinger.y));
      break;
    case SDL_FINGERUP:
      if (owner_ == Owner::Finger && e.tfinger.fingerId == finger_) {
        owner_ = Owner::None;
        in.pointerUp(fingerPos(e.tfinger.x, e.tfinger.y));
      }
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE: fx.quit = true; break;
        case SDL_WINDOWEVENT_MINIMIZED:
          fx.paused = true;
          fx.minimized = true;
          break;
        // Losing focus pauses but leaves minimized unset, since the window may still be visible.
        case SDL_WINDOWEVENT_FOCUS_LOST: fx.paused = true; break;
        case SDL_WINDOWEVENT_RESTORED:
          fx.paused = false;
          fx.minimized = false;
          fx.redraw = true;
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: fx.paused = false; break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN: fx.redraw = true; break;
        default: break;
      }
      break;
    default: break;
  }
}

}  // namespace engine::platform
