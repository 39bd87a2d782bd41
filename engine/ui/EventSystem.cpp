/*
 * Turns input state into handler calls: process() spots presses, movement and releases and passes
 * them to press(), move() and release(). These share one press record, data_ and the object refs
 * chosen when the press began, and later events go to those objects instead of whatever is under
 * the pointer. Hit tests collect the canvases afresh on each call, so they follow the current
 * layout. Focus is kept apart in selected_, which receives text and editing keys.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

namespace {

// Disabled or inactive components do not count, so findHandler() passes over them and continues
// with the parent.
template <class I>
bool hasHandler(GameObject& g) {
  for (auto& c : g.components())
    if (dynamic_cast<I*>(c.get()) && c->isActiveAndEnabled()) return true;
  return false;
}

template <class I>
GameObject* findHandler(GameObject* from) {
  for (GameObject* g = from; g; g = g->parent())
    if (hasHandler<I>(*g)) return g;
  return nullptr;
}

template <class I, class F>
void send(GameObject* g, F&& f) {
  if (!g) return;
  // Handlers may add or remove components: walk a snapshot of live refs.
  std::vector<Ref<Component>> comps;
  for (auto& c : g->components())
    if (dynamic_cast<I*>(c.get())) comps.emplace_back(c.get());
  // The state is checked again just before each call, because an earlier handler may have
  // destroyed or disabled a later component.
  for (auto& r : comps)
    if (Component* c = r.get(); c && c->isActiveAndEnabled()) f(*dynamic_cast<I*>(c));
}

}  // namespace

EventSystem::EventSystem(Runtime& rt) : rt_(rt) {
  hook_ = rt.onPhase(
      FramePhase::Input, [this](float) { process(); }, 100);
}

std::vector<EventSystem::Hit> EventSystem::raycastAll(Vec2 screen) {
  struct Cand {
    SortKey key;
    std::size_t canvasIndex, entryIndex;
    Hit hit;
  };
  std::vector<Cand> cands;
  auto canvases = rt_.findAll<Canvas>();
  for (std::size_t ci = 0; ci < canvases.size(); ++ci) {
    Canvas* cv = canvases[ci];
    if (!cv->enabled() || !cv->drawsItself()) continue;
    SortKey key = cv->sortKey();
    auto entries = cv->collect();
    for (std::size_t ei = 0; ei < entries.size(); ++ei) {
      auto& e = entries[ei];
      if (!e.blocksRaycasts || !e.graphic->raycastTarget) continue;
      // floor matters for negative positions: a cast alone would turn -0.5 into 0 and place it
      // inside a clip that starts at 0.
      if (e.clip && !e.clip->contains(static_cast<int>(std::floor(screen.x)), static_cast<int>(std::floor(screen.y))))
        continue;
      const Affine2& m = e.localToScreen;
      if (std::fabs(m.a * m.d - m.b * m.c) < 1e-20f) continue;  // scaled to nothing: no area to touch
      Vec2 local = m.inverse().apply(screen);
      if (!e.graphic->hitTestLocal(local)) continue;
      cands.push_back({key, ci, ei, {e.graphic, cv}});
    }
  }
  // Descending order puts the top-most target first. Index pairs are unique, so no two candidates
  // tie and the unstable sort still gives a fixed order.
  std::sort(cands.begin(), cands.end(), [](const Cand& a, const Cand& b) {
    return std::tie(a.key.layer, a.key.order, a.canvasIndex, a.entryIndex) >
           std::tie(b.key.layer, b.key.order, b.canvasIndex, b.entryIndex);
  });
  std::vector<Hit> out;
  out.reserve(cands.size());
  for (auto& c : cands) out.push_back(c.hit);
  return out;
}

GameObject* EventSystem::raycast(Vec2 screen) {
  auto hits = raycastAll(screen);
  return hits.empty() ? nullptr : &hits.front().graphic->gameObject();
}

bool EventSystem::isPointerOverUI() { return isPointerOverUI(rt_.service<Input>().pointerPosition()); }

void EventSystem::process() {
  Input& in = rt_.service<Input>();
  Vec2 pos = in.pointerPosition();
  if (in.pointerDownThisFrame()) {
    // A new press during an old one first ends the old one at its last known position, so its
    // objects get their closing events.
    if (active_) release(lastPos_);
    press(pos, in.pointerButton());
  }
  // press() sets lastPos_, so the frame of a press reports no movement.
  if (active_ && pos != lastPos_) move(pos);
  // Runs after move(), so the last movement reaches a drag before it ends. The held test also ends
  // a press whose up event was not seen, and a press and release within one frame both take
  // effect.
  if (active_ && (in.pointerUpThisFrame() || !in.pointerHeld())) release(pos);
  // Tested once for all three: if a handler drops the focus midway, the remaining sends find no
  // object and do nothing.
  if (wantsTextInput()) {
    if (!in.textThisFrame().empty()) textInput(in.textThisFrame());
    if (in.keyDownThisFrame(Key::Backspace)) backspace();
    if (in.keyDownThisFrame(Key::Enter)) submit();
  }
}

void EventSystem::press(Vec2 pos, PointerButton button) {
  // Null when nothing is hit. The press still becomes active, but without receivers, and it clears
  // the focus.
  GameObject* target = raycast(pos);
  active_ = true;
  data_ = PointerEventData{};
  data_.button = button;
  data_.position = data_.pressPosition = pos;
  lastPos_ = pos;

  GameObject* down = findHandler<IPointerDownHandler>(target);
  GameObject* click = findHandler<IPointerClickHandler>(target);
  GameObject* drag = findHandler<IDragHandler>(target);
  // An object that handles clicks but not pointer-down still counts as pressed.
  pressObj_ = down ? down : click;
  clickObj_ = click;
  dragObj_ = drag;
  data_.pressed = pressObj_.get();

  // Focus stays only when the press lands on the focused object.
  if (GameObject* sel = selected_.get(); sel && sel != click && sel != down) setSelected(nullptr);

  send<IPointerDownHandler>(down, [&](IPointerDownHandler& h) { h.onPointerDown(data_); });
  if (drag) send<IInitializePotentialDragHandler>(drag, [&](auto& h) { h.onInitializePotentialDrag(data_); });
}

void EventSystem::move(Vec2 pos) {
  // Needs the previous lastPos_, so it comes before the update.
  data_.delta = pos - lastPos_;
  data_.position = pos;
  lastPos_ = pos;
  // Distance is measured from where the press began, so small steps add up: with a threshold of
  // 10, three moves of 4 pixels in one direction start the drag on the third.
  if (!data_.dragging && dragObj_ && data_.button == PointerButton::Primary &&
      Vec2::distance(pos, data_.pressPosition) >= dragThresholdPx) {
    data_.dragging = true;
    GameObject* drag = dragObj_.get();
    send<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.onBeginDrag(data_); });
    if (pressObj_.get() != drag) {
      // The drag takes the pointer: the pressed object is released, no click.
      if (GameObject* p = pressObj_.get()) send<IPointerUpHandler>(p, [&](auto& h) { h.onPointerUp(data_); });
      pressObj_.reset();
      clickObj_.reset();
      data_.pressed = nullptr;
    }
  }
  // The move that begins a drag also delivers its first onDrag. The ref is read again because a
  // begin handler may have destroyed the object.
  if (data_.dragging)
    if (GameObject* drag = dragObj_.get()) send<IDragHandler>(drag, [&](IDragHandler& h) { h.onDrag(data_); });
}

void EventSystem::release(Vec2 pos) {
  data_.position = pos;
  data_.delta = {};
  // Cleared before the handlers run, so pointerActive() is already false inside them.
  active_ = false;
  if (GameObject* p = pressObj_.get()) send<IPointerUpHandler>(p, [&](IPointerUpHandler& h) { h.onPointerUp(data_); });
  if (GameObject* c = clickObj_.get()) {
    // The hit is resolved up to its click handler, so releasing over a child of the pressed button
    // still clicks the button.
    GameObject* under = findHandler<IPointerClickHandler>(raycast(pos));
    if (under == c) send<IPointerClickHandler>(c, [&](IPointerClickHandler& h) { h.onPointerClick(data_); });
  }
  if (data_.dragging)
    if (GameObject* d = dragObj_.get()) send<IEndDragHandler>(d, [&](IEndDragHandler& h) { h.onEndDrag(data_); });
  // Reset after the callbacks, so pointer-up, click and end-drag handlers can still see that a
  // drag took place.
  data_.dragging = false;
  pressObj_.reset();
  clickObj_.reset();
  dragObj_.reset();
}

void EventSystem::setSelected(GameObject* obj) {
  GameObject* old = selected_.get();
  // Selecting the current holder again sends no events.
  if (old == obj) return;
  // Updated before the callbacks, so selected() already returns the new object during onDeselect.
  selected_ = obj;
  if (old) send<ISelectHandler>(old, [](ISelectHandler& h) { h.onDeselect(); });
  if (obj) send<ISelectHandler>(obj, [](ISelectHandler& h) { h.onSelect(); });
}

void EventSystem::textInput(const std::string& utf8) {
  // Without focus the object is null and send() returns at once; the same holds for backspace()
  // and submit().
  send<ISelectHandler>(selected_.get(), [&](ISelectHandler& h) { h.onTextInput(utf8); });
}
void EventSystem::backspace() {
  send<ISelectHandler>(selected_.get(), [](ISelectHandler& h) { h.onBackspace(); });
}
void EventSystem::submit() {
  send<ISelectHandler>(selected_.get(), [](ISelectHandler& h) { h.onSubmit(); });
}

}  // namespace engine::ui
