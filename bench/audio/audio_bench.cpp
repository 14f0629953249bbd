// Costs of the audio layer: rendering clips on first use (effects and music loops) and mixing
// a device buffer with many sources playing.

#include <benchmark/benchmark.h>

#include <filesystem>

#include "platform/audio/clip_library.h"
#include "platform/audio/mixer.h"

namespace {

const std::filesystem::path kSounds = std::filesystem::path(PIM_SOURCE_DIR) / "assets" / "sounds";

void renderClip(benchmark::State& state, const char* name) {
  pim::audio::ClipLibrary library(kSounds);
  for (auto _ : state) {
    auto result = library.load(name);
    benchmark::DoNotOptimize(result.clip->samples().data());
  }
}
BENCHMARK_CAPTURE(renderClip, doorOpenSound, "doorOpenSound")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(renderClip, regionUnlock, "regionUnlock")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(renderClip, franceMusic, "franceMusic")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(renderClip, japanDangerMusic, "japanDangerMusic")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(renderClip, menuMusic, "menuMusic")->Unit(benchmark::kMillisecond);

// One 1024-frame device buffer (23 ms of sound) with N sources: a music loop and effects.
void mixBuffer(benchmark::State& state) {
  pim::audio::ClipLibrary library(kSounds);
  pim::audio::Mixer mixer;
  const auto music = library.get("franceMusic");
  const auto steps = library.get("stepsSound");
  for (int i = 0; i < state.range(0); ++i) {
    const auto id = mixer.createSource();
    mixer.setClip(id, i == 0 ? music : steps);
    mixer.setLoop(id, true);
    mixer.setVolume(id, 0.5f);
    mixer.play(id);
  }
  std::vector<float> out(1024 * 2);
  for (auto _ : state) {
    mixer.mix(out.data(), 1024);
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(mixBuffer)->Arg(4)->Arg(32)->Unit(benchmark::kMicrosecond);

}  // namespace
