// One engine frame of a busy scene: 500 objects, each with a small component
// updating every frame and an endless yoyo move tween.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/testing/FrameDriver.h"
#include "engine/tween/TransformTweens.h"

namespace {

class Ticker : public engine::Component {
 public:
  int frames = 0;

 protected:
  void update(float) override { ++frames; }
};

void BM_FrameWith500TweenedObjects(benchmark::State& state) {
  engine::testing::TestRuntime t;
  engine::Runtime& rt = t.runtime;
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) {
    auto& obj = rt.createObject("bubble" + std::to_string(i));
    obj.addComponent<Ticker>();
    obj.transform().localPosition = {static_cast<float>(i % 25) * 0.5f, static_cast<float>(i / 25) * 0.5f, 0};
    engine::tween::moveBy(obj.transform(), {0, 1, 0}, 0.5f + 0.001f * static_cast<float>(i))
        .setLoops(engine::tween::kInfiniteLoops, engine::tween::LoopType::Yoyo);
  }
  for (int i = 0; i < 10; ++i) rt.tick(1.f / 60.f);  // starts and first captures out of the way
  for (auto _ : state) {
    rt.tick(1.f / 60.f);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FrameWith500TweenedObjects)->Arg(500)->Unit(benchmark::kMicrosecond);

}  // namespace
