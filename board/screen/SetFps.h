#pragma once
// Asks the engine for `Fps` frames a second on its first frame: the timer
// levels' descent counts frames.
#include "engine/core/Component.h"
#include "engine/core/Runtime.h"

class SetFps : public engine::Component {
 public:
  int Fps = 60;

 protected:
  void start() override { runtime().setTargetFrameRate(Fps); }
};
