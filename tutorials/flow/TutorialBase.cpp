/*
 * Starts a lesson's script, gives it the board objects it acts on, and ends it on the play button.
 * The player builds the sequence kept in seq, and btnPlayPressed kills that sequence before
 * closing. The lookups turn script targets into live objects, or null where the layout has none.
 * lessonPoint and toLocal convert positions between the stage's space and an object's, both by way
 * of world space.
 */
#include "tutorials/flow/TutorialBase.h"

#include "board/screen/GameScreen.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "foundation/sound/SoundPlayer.h"
#include "tutorials/flow/LessonPlayer.h"
#include "tutorials/flow/TutorialBubble.h"

namespace ls = lesson_script;

namespace {

// UI objects are placed by their RectTransform, so it is preferred; the plain transform serves
// objects without one.
engine::Affine2 worldOf(engine::GameObject& g) {
  if (auto* rt = g.getComponent<engine::ui::RectTransform>()) return rt->localToWorld();
  return g.transform().localToWorld();
}

}  // namespace

TutorialBase::TutorialBase() : player_(std::make_unique<LessonPlayer>(*this)) {}
TutorialBase::~TutorialBase() = default;

LessonPlayer& TutorialBase::player() { return *player_; }

void TutorialBase::onPopupStart() { seq = player_->start(); }

void TutorialBase::btnPlayPressed() {
  if (dismissed_ || closing()) return;
  // Set before the event goes out, so a second press, even one made by a listener during emit,
  // returns above instead of emitting and closing twice.
  dismissed_ = true;
  if (auto& dismissed = runtime().signal<TutorialDismissedEvent>(); dismissed.hasListeners())
    dismissed.emit(gameObject().name());
  seq.kill();
  if (dynamic_cast<GameScreen*>(ParentScreen.get())) SoundPlayer::PlaySoundFx("HaveFun");
  Close();
}

void TutorialBase::resetBubbles() { player_->resetBoard(); }

void TutorialBase::resetPredictionLine() {
  if (engine::GameObject* hand = GOHand.get()) hand->transform().localEulerAngles.z = 20;
  if (engine::GameObject* touch = GOTouch.get()) {
    touch->transform().localScale = {0.5f, 0.5f, 0.5f};
    // The ring's alpha may sit on a Graphic, a CanvasGroup or both; whichever is present goes back
    // to 1, so neither leaves a fade behind.
    if (auto* g = touch->getComponent<engine::ui::Graphic>()) g->setAlpha(1);
    if (auto* g = touch->getComponent<engine::ui::CanvasGroup>()) g->alpha = 1;
  }
}

engine::GameObject* TutorialBase::getAoeAnimator() {
  auto it = objects.find("GOAOEAnimators");
  engine::GameObject* pool = it == objects.end() ? nullptr : it->second.get();
  if (!pool) return nullptr;
  // Inactive means free, so the caller must activate the marker it gets before asking again, or
  // the same one comes back.
  for (std::size_t i = 0; i < pool->childCount(); ++i)
    if (engine::GameObject* m = pool->child(i); !m->activeSelf()) return m;
  return nullptr;
}

void TutorialBase::resetAOEAnimators() {
  if (auto it = objects.find("GOAOEAnimators"); it != objects.end())
    if (engine::GameObject* pool = it->second.get())
      for (std::size_t i = 0; i < pool->childCount(); ++i) pool->child(i)->setActive(false);
  if (lesson)
    for (const std::string& name : lesson->unmarkAlso)
      if (auto it = objects.find(name); it != objects.end())
        if (engine::GameObject* g = it->second.get()) g->setActive(false);
}

engine::GameObject* TutorialBase::cellAt(ls::Cell c) const {
  engine::GameObject* grid = GOGrid.get();
  // Negative indexes are turned away before the casts, because -1 as std::size_t would become the
  // largest index there is.
  if (!grid || c.row < 0 || c.column < 0) return nullptr;
  engine::GameObject* row = grid->child(static_cast<std::size_t>(c.row));
  return row ? row->child(static_cast<std::size_t>(c.column)) : nullptr;
}

engine::GameObject* TutorialBase::resolve(const ls::Target& t) const {
  switch (t.kind) {
    case ls::Target::Kind::Line: return GOPredictionLine.get();
    case ls::Target::Kind::Hand: return GOHand.get();
    case ls::Target::Kind::Touch: return GOTouch.get();
    case ls::Target::Kind::Shot: return GOShotBubble.get();
    case ls::Target::Kind::BlastAOE: return GOBlastAOE.get();
    case ls::Target::Kind::Grid: return GOGrid.get();
    case ls::Target::Kind::Cell: return cellAt(t.cell);
    case ls::Target::Kind::Object: {
      auto it = objects.find(t.name);
      return it == objects.end() ? nullptr : it->second.get();
    }
  }
  return nullptr;
}

TutorialBubble* TutorialBase::bubbleOf(const ls::Target& t) const {
  engine::GameObject* g = resolve(t);
  return g ? g->getComponent<TutorialBubble>() : nullptr;
}

engine::Vec2 TutorialBase::lessonPoint(engine::GameObject& obj) const {
  // The object's local origin goes to world space and back through the stage's inverse. Without a
  // stage the world point itself is returned, and toLocal falls back the same way, so the two
  // still agree.
  const engine::Vec2 world = worldOf(obj).apply({0, 0});
  engine::GameObject* s = stage.get();
  return s ? worldOf(*s).inverse().apply(world) : world;
}

engine::Vec2 TutorialBase::toLocal(engine::GameObject& parent, engine::Vec2 point) const {
  engine::GameObject* s = stage.get();
  const engine::Vec2 world = s ? worldOf(*s).apply(point) : point;
  // For invertible transforms, toLocal(obj, lessonPoint(obj)) gives {0, 0} up to rounding.
  return worldOf(parent).inverse().apply(world);
}

std::vector<ls::Cell> TutorialBase::allCells() const {
  std::vector<ls::Cell> out;
  engine::GameObject* grid = GOGrid.get();
  if (!grid) return out;
  for (std::size_t r = 0; r < grid->childCount(); ++r)
    for (std::size_t c = 0; c < grid->child(r)->childCount(); ++c)
      out.push_back({static_cast<int>(r), static_cast<int>(c)});
  return out;
}
