#pragma once
// Toggle: an on/off switch; a click flips it. In a ToggleGroup, turning one on
// turns the others off, and the one that is on cannot be switched off by a
// click unless the group allows it.
#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
 public:
  /// Raised with the new value whenever it changes (not for setIsOnWithoutNotify).
  Signal<bool> onValueChanged;
  /// Shown while on (enabled / disabled); optional.
  Ref<Graphic> graphic;

  bool isOn() const { return isOn_; }
  void setIsOn(bool on);
  void setIsOnWithoutNotify(bool on);
  /// Joins `group` (null leaves the current one).
  void setGroup(ToggleGroup* group);
  ToggleGroup* group() const { return group_.get(); }

  void onPointerClick(PointerEventData& e) override;

 protected:
  void awake() override;
  void onDestroy() override;

 private:
  void set(bool on, bool notify);
  bool isOn_ = false;
  Ref<ToggleGroup> group_;
};

}  // namespace engine::ui
