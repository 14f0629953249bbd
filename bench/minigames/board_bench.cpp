// Board generation of the wire box and the hacker kit: a window generates its board in its first
// frame, so one board must cost well under a frame (target: below 1 ms). Each iteration lays
// 1,000 boards from consecutive seeds, rejected attempts and the hacker kit's three-slide test
// included; the counter "per_board" is the time of one board.

#include <benchmark/benchmark.h>

#include "game/minigames/hacker_board.h"
#include "game/minigames/wire_board.h"

namespace {

constexpr int kBoards = 1000;

void BM_WireBoards(benchmark::State& state) {
  const bool easy = state.range(0) != 0;
  uint32_t seed = 1;
  int attempts = 0;
  for (auto _ : state) {
    for (int i = 0; i < kBoards; ++i) {
      pim::Random rnd(seed++);
      pim::game::WireBoard b = pim::game::WireBoardGenerator(rnd, easy).generate();
      attempts += b.attempts;
      benchmark::DoNotOptimize(b);
    }
  }
  state.counters["per_board"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kBoards, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["attempts_per_board"] = static_cast<double>(attempts) / (static_cast<double>(state.iterations()) * kBoards);
}
BENCHMARK(BM_WireBoards)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_HackerBoards(benchmark::State& state) {
  uint32_t seed = 1;
  int attempts = 0;
  for (auto _ : state) {
    for (int i = 0; i < kBoards; ++i) {
      pim::Random rnd(seed++);
      pim::game::HackerBoard b = pim::game::HackerBoardGenerator(rnd).generate();
      attempts += b.attempts;
      benchmark::DoNotOptimize(b);
    }
  }
  state.counters["per_board"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kBoards, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["attempts_per_board"] = static_cast<double>(attempts) / (static_cast<double>(state.iterations()) * kBoards);
}
BENCHMARK(BM_HackerBoards)->Unit(benchmark::kMillisecond);

}  // namespace
