#pragma once
// ToggleGroup: at most one of its toggles is on.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine::ui {

class Toggle;

class ToggleGroup : public Component {
 public:
  /// True: clicking the toggle that is on turns it off, leaving none on.
  bool allowSwitchOff = false;

  const std::vector<Ref<Toggle>>& toggles() const { return toggles_; }
  bool anyTogglesOn() const;
  /// The toggle that is on, or null.
  Toggle* activeToggle() const;
  void setAllTogglesOff();

 private:
  friend class Toggle;
  void add(Toggle& t);
  void remove(Toggle& t);
  /// `on` was just switched on: every other member goes off.
  void notifyOn(Toggle& on);
  std::vector<Ref<Toggle>> toggles_;
};

}  // namespace engine::ui
