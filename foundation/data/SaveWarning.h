#pragma once
// Tells the player, with one toast per outage, that progress cannot be saved
// right now (the store has logged why, and keeps every change in memory until
// it can write). One per runtime, made by the app once the game store is in:
//   engine::installGameStore(rt);
//   rt.service<SaveWarning>();
#include "engine/core/Runtime.h"
#include "engine/core/Signal.h"

class SaveWarning : public engine::Service {
 public:
  static constexpr const char* kText = "Progress cannot be saved right now";
  static constexpr float kToastSeconds = 3.5f;

  explicit SaveWarning(engine::Runtime& rt);

 private:
  engine::ScopedConnection failed_;
};
