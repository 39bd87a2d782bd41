/*
 * Covers the screen, loads a scene and uncovers it again, all from one routine. LoadLevel adds the
 * component, whose awake makes the canvas, then starts the routine and moves the object under that
 * canvas. Destroying the canvas at the end therefore removes the overlay and the transition
 * together. newestCanvas is shared by all transitions and serves canvasObject alone; the routine
 * works on its own canvas_.
 */
#include "foundation/ui/Transition.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "foundation/sound/BackgroundMusic.h"
#include "foundation/ui/UiPanels.h"

namespace {
engine::Ref<engine::GameObject>& newestCanvas() {
  static engine::Ref<engine::GameObject> c;
  return c;
}
}  // namespace

engine::GameObject* Transition::canvasObject() { return newestCanvas().get(); }

void Transition::awake() {
  engine::GameObject& c = runtime().createObject("TransitionCanvas");
  ui_panels::makeOverlayCanvas(c);
  // The routine still has to fade out after loadScene, so its canvas must survive the load.
  c.dontDestroyOnLoad();
  canvas_ = engine::Ref<engine::GameObject>(&c);
  newestCanvas() = canvas_;
}

Transition& Transition::LoadLevel(const std::string& level, float durationSeconds,
                                  const engine::Template& overlayTemplate, engine::Color fadeColor) {
  engine::Runtime& rt = engine::Runtime::current();
  engine::GameObject& obj = rt.createObject("Transition");
  Transition& t = obj.addComponent<Transition>();
  t.startRoutine(t.fade(level, durationSeconds, overlayTemplate, fadeColor));
  if (engine::GameObject* c = t.canvas()) obj.setParent(c, false);
  obj.setAsLastSibling();
  return t;
}

void Transition::setAlpha(float a) {
  alpha_ = a;
  if (engine::GameObject* o = overlay_.get()) ui_panels::setOverlayAlpha(*o, a);
}

// Level and template are held by value because the routine outlives the LoadLevel call that
// supplied them.
engine::Routine Transition::fade(std::string level, float duration, engine::Template overlayTemplate,
                                 engine::Color color) {
  engine::GameObject* parent = canvas_.get();
  if (!parent) co_return;
  engine::GameObject& o = overlayTemplate ? runtime().instantiate(overlayTemplate, parent, engine::SiblingPlace::First)
                                          : ui_panels::createOverlay("TransitionOverlay", *parent, color);
  overlay_ = engine::Ref<engine::GameObject>(&o);
  o.setAsFirstSibling();
  setAlpha(0);

  const float half = duration * 0.5f;
  // The frame it starts in counts nothing: its deltaTime may be the time the loop slept.
  if (half > 0) co_await engine::EndOfFrame{};
  float t = 0;
  while (t < half) {
    co_await engine::EndOfFrame{};
    t += runtime().time().deltaTime;
    // With a duration of 1, half is 0.5, so 0.1 s gives alpha 0.2; the clamp absorbs a last frame
    // that overshoots.
    setAlpha(engine::math::clamp01(t / half));
  }
  // Also covers a duration of 0, which skips the loop. The wait after it lets a fully covered
  // frame finish before the load is requested.
  setAlpha(1);
  co_await engine::EndOfFrame{};

  runtime().loadScene(level);
  co_await engine::EndOfFrame{};

  t = 0;
  while (t < half) {
    t += runtime().time().deltaTime;
    setAlpha(engine::math::clamp01(1 - t / half));
    co_await engine::EndOfFrame{};
  }
  setAlpha(0);
  co_await engine::EndOfFrame{};

  if (BackgroundMusic* music = BackgroundMusic::Find()) music->setVolume(level == kGameSceneName ? 0.5f : 1.0f);
  // Kept last, since it destroys the object this routine belongs to.
  if (engine::GameObject* c = canvas_.get()) runtime().destroy(*c);
}
