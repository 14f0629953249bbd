// Cost of animating a crowd: 30 hero rigs walking (20 bones, 20 slots, 14 bone timelines), each
// advanced one 60 fps frame and posed into its draw list. Target: below 0.1 ms per frame for all 30.

#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "platform/anim/skeleton_instance.h"
#include "platform/anim/skeleton_loader.h"

namespace {

using pim::anim::SkeletonInstance;
using pim::anim::SkeletonLoader;

std::shared_ptr<const pim::anim::SkeletonData> heroRig() {
  static const auto data = [] {
    auto r = SkeletonLoader::loadFile(SkeletonLoader::pathFor(PIM_SOURCE_DIR "/assets", "pim"));
    return r.data;
  }();
  return data;
}

void BM_ThirtyWalkingHeroes(benchmark::State& state, const char* animation) {
  auto data = heroRig();
  if (!data) {
    state.SkipWithError("assets/skeletons/pim.json does not load");
    return;
  }
  std::vector<std::unique_ptr<SkeletonInstance>> crowd;
  for (int i = 0; i < 30; ++i) {
    auto s = std::make_unique<SkeletonInstance>(data);
    s->setSkin("skin" + std::to_string(4 + i % 20));
    s->setAnimation(animation, true);
    s->setFlipX(i % 2 == 0);
    s->update(0.037f * static_cast<float>(i));  // spread the phases
    crowd.push_back(std::move(s));
  }
  size_t items = 0;
  for (auto _ : state) {
    for (auto& s : crowd) {
      s->update(1.0f / 60.0f);
      const auto& list = s->drawList();
      items += list.size();
      benchmark::DoNotOptimize(list.data());
    }
  }
  state.counters["draw_items_per_frame"] =
      benchmark::Counter(static_cast<double>(items) / static_cast<double>(state.iterations()));
}

BENCHMARK_CAPTURE(BM_ThirtyWalkingHeroes, walk, "anim_walk_side")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ThirtyWalkingHeroes, shocker, "anim_attack_shocker")->Unit(benchmark::kMicrosecond);

}  // namespace
