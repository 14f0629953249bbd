// Per-frame cost of the tween manager: a steady crowd of looping tweens, and churn (tweens
// made and finished every frame, as UI pop-ups and coin flights do).

#include <benchmark/benchmark.h>

#include <vector>

#include "platform/tween/tween_manager.h"

namespace {

using namespace pim;
using namespace pim::tween;

void BM_UpdateLoopingTweens(benchmark::State& state) {
  const auto count = static_cast<std::size_t>(state.range(0));
  TweenManager tweens;
  std::vector<Vec3> values(count);
  for (std::size_t i = 0; i < count; ++i) {
    Vec3* v = &values[i];
    tweens.move([v] { return *v; }, [v](Vec3 x) { *v = x; }, Vec3{1, 2, 0}, 0.5f + 0.001f * static_cast<float>(i))
        .setEase(Ease::InOutSine)
        .setLoops(-1, LoopType::Yoyo)
        .setTarget(v);
  }
  for (auto _ : state) {
    tweens.update(1.0f / 60.0f, 1.0f / 60.0f);
    benchmark::DoNotOptimize(values.data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_UpdateLoopingTweens)->Arg(100)->Arg(1000);

void BM_ChurnShortTweens(benchmark::State& state) {
  TweenManager tweens;
  float sink = 0;
  for (auto _ : state) {
    for (int i = 0; i < 20; ++i) {
      tweens.value(0, 1, 0.1f, [&sink](float x) { sink += x; }).setId("flash");
    }
    tweens.update(1.0f / 60.0f, 1.0f / 60.0f);
    benchmark::DoNotOptimize(sink);
  }
}
BENCHMARK(BM_ChurnShortTweens);

}  // namespace
