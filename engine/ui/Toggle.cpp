/*
 * Keeps a switch's state, its check graphic and its group in agreement. Every state change passes
 * through set(), which tells the group when a toggle turns on; the group then switches the others
 * off through their own setIsOn. Turning off never calls back into the group, so the exchange ends
 * there.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

#include "engine/ui/ToggleGroup.h"

namespace engine::ui {

void Toggle::awake() {
  Selectable::awake();
  if (Graphic* g = graphic.get()) g->setEnabled(isOn_);
}

void Toggle::onDestroy() { setGroup(nullptr); }

void Toggle::setIsOn(bool on) { set(on, true); }
void Toggle::setIsOnWithoutNotify(bool on) { set(on, false); }

void Toggle::set(bool on, bool notify) {
  // Done before the early return, so the graphic is corrected even when the state is unchanged.
  if (Graphic* g = graphic.get()) g->setEnabled(on);
  if (isOn_ == on) return;
  isOn_ = on;
  // The others turn off, raising their own onValueChanged, before this toggle raises its signal.
  // They do so even when this one was set without notify.
  if (on)
    if (ToggleGroup* grp = group_.get()) grp->notifyOn(*this);
  if (notify) onValueChanged.emit(on);
}

// Leaves the old group before joining. Joining while on switches off the new group's other
// toggles.
void Toggle::setGroup(ToggleGroup* group) {
  if (ToggleGroup* old = group_.get()) old->remove(*this);
  group_ = group;
  if (group) {
    group->add(*this);
    if (isOn_) group->notifyOn(*this);
  }
}

void Toggle::onPointerClick(PointerEventData& e) {
  if (e.button != PointerButton::Primary || !isActiveAndEnabled() || !isInteractable()) return;
  ToggleGroup* grp = group_.get();
  // Only clicks are held back here; setIsOn(false) from code still works.
  if (isOn_ && grp && !grp->allowSwitchOff) return;
  setIsOn(!isOn_);
}

bool ToggleGroup::anyTogglesOn() const { return activeToggle() != nullptr; }

Toggle* ToggleGroup::activeToggle() const {
  for (auto& r : toggles_)
    if (Toggle* t = r.get(); t && t->isOn()) return t;
  return nullptr;
}

void ToggleGroup::setAllTogglesOff() {
  // A copy, because onValueChanged handlers may add or remove toggles during the loop.
  auto copy = toggles_;
  for (auto& r : copy)
    if (Toggle* t = r.get()) t->setIsOn(false);
}

void ToggleGroup::add(Toggle& t) {
  if (std::none_of(toggles_.begin(), toggles_.end(), [&](auto& r) { return r.get() == &t; })) toggles_.emplace_back(&t);
}

void ToggleGroup::remove(Toggle& t) {
  // Also drops entries whose toggle no longer exists.
  std::erase_if(toggles_, [&](auto& r) { return !r.get() || r.get() == &t; });
}

void ToggleGroup::notifyOn(Toggle& on) {
  auto copy = toggles_;
  for (auto& r : copy)
    if (Toggle* t = r.get(); t && t != &on) t->setIsOn(false);
}

}  // namespace engine::ui
