#pragma once
// The economy behind a level's popups: the coins they spend go through the
// coin service (so the currency bar hears), a level's lives are the lives
// service's, and the shop's first expenditure is reported through the
// economy's analytics. A service of the runtime:
// `rt.service<app::LevelLinks>()` sets the links for the runtime's life.
// Main thread only.
#include <memory>

#include "engine/core/Runtime.h"

namespace app {

class LevelLinks : public engine::Service {
 public:
  explicit LevelLinks(engine::Runtime& rt);
  ~LevelLinks() override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace app
