#pragma once
// Puts its canvas on the "UI" sorting layer whenever it is enabled.
#include "engine/core/Component.h"

class OverrideCanvasSortingLayer : public engine::Component {
 protected:
  void onEnable() override;
};
