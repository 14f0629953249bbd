// Cost of the store's save paths on a real file: a batch of 90 integer writes (one room's worth
// of state saved at once) and a single write-through write.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/store/sqlite_store.h"

namespace {

// Times batched writes, single writes and reads against a SQLite file on disk. Each benchmark
// makes its own TempStore, so it starts with a new database in a fresh temporary directory and
// shares no keys with the others. The store must be closed before the directory is deleted, which
// is why the destructor resets it first.
class TempStore {
public:
  TempStore() {
    std::string pattern = (std::filesystem::temp_directory_path() / "pim-store-bench-XXXXXX").string();
    if (mkdtemp(pattern.data())) dir_ = pattern;
    store_ = pim::store::SqliteStore::open((dir_ / "store.sqlite").string());
  }
  ~TempStore() {
    store_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  pim::store::SqliteStore& store() { return *store_; }

private:
  std::filesystem::path dir_;
  std::unique_ptr<pim::store::SqliteStore> store_;
};

std::vector<std::string> roomKeys(int count) {
  std::vector<std::string> keys;
  for (int i = 0; i < count; ++i) keys.push_back("room/3/object" + std::to_string(i) + "/state");
  return keys;
}

void BM_BatchOf90IntWrites(benchmark::State& state) {
  pim::log::setStderrEnabled(false);
  TempStore temp;
  auto& store = temp.store();
  // Built before the loop so that string building is not timed.
  const auto keys = roomKeys(90);
  int value = 0;
  for (auto _ : state) {
    // Lives for one iteration, so ending the batch is part of the measured time.
    pim::store::KeyValueStore::Batch batch(store);
    // The value keeps rising, 1 to 90 in the first pass and 91 to 180 in the next, so no write
    // repeats what is stored.
    for (const auto& key : keys) store.setInt(key, ++value);
  }
  // Counts single writes, not batches.
  state.SetItemsProcessed(state.iterations() * 90);
}
BENCHMARK(BM_BatchOf90IntWrites)->Unit(benchmark::kMicrosecond);

void BM_WriteThroughInt(benchmark::State& state) {
  pim::log::setStderrEnabled(false);
  TempStore temp;
  auto& store = temp.store();
  int value = 0;
  for (auto _ : state) store.setInt("coins", ++value);
}
BENCHMARK(BM_WriteThroughInt)->Unit(benchmark::kMicrosecond);

void BM_ReadInt(benchmark::State& state) {
  pim::log::setStderrEnabled(false);
  TempStore temp;
  auto& store = temp.store();
  // Stored first, so the loop measures finding a key that exists.
  store.setInt("coins", 5);
  for (auto _ : state) benchmark::DoNotOptimize(store.getInt("coins"));
}
BENCHMARK(BM_ReadInt)->Unit(benchmark::kMicrosecond);

}  // namespace
