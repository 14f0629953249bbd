// Cost of the progress saves on the SQLite store: each save is one transaction. For scale, the
// last benchmark writes the same keys as separate commits.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "game/state/global_game_settings.h"
#include "platform/core/log.h"
#include "platform/store/sqlite_store.h"

namespace {

using pim::game::GlobalGameSettings;

// A save file in a fresh temp directory, with France initialised.
class SaveFile {
public:
  SaveFile() {
    std::string pattern = (std::filesystem::temp_directory_path() / "pim-state-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    dir_ = pattern;
    store_ = pim::store::SqliteStore::open((dir_ / "pim.sqlite").string());
    settings().resetToDefaults();
    settings().setStore(store_.get());
    settings().initVariables("france");
  }
  ~SaveFile() {
    settings().setStore(nullptr);
    store_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  static GlobalGameSettings& settings() { return GlobalGameSettings::SharedInstance(); }
  pim::store::SqliteStore& store() { return *store_; }

private:
  std::filesystem::path dir_;
  std::unique_ptr<pim::store::SqliteStore> store_;
};

void BM_savePimsRoomProgress(benchmark::State& state) {
  pim::log::setStderrEnabled(false);
  SaveFile file;
  int n = 0;
  for (auto _ : state) {
    SaveFile::settings().trophiesInStorage[static_cast<std::size_t>(n % 12)] = n % 13;
    SaveFile::settings().savePimsRoomProgress();
    ++n;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_savePimsRoomProgress)->Unit(benchmark::kMicrosecond);

void BM_saveLevelsProgress(benchmark::State& state) {
  pim::log::setStderrEnabled(false);
  SaveFile file;
  int n = 0;
  for (auto _ : state) {
    SaveFile::settings().levelsStars[static_cast<std::size_t>(n % 13)] = n % 4;
    SaveFile::settings().saveLevelsProgress();
    ++n;
  }
}
BENCHMARK(BM_saveLevelsProgress)->Unit(benchmark::kMicrosecond);

void BM_initVariablesReturningPlayer(benchmark::State& state) {
  pim::log::setStderrEnabled(false);
  SaveFile file;
  for (auto _ : state) SaveFile::settings().initVariables("france");
}
BENCHMARK(BM_initVariablesReturningPlayer)->Unit(benchmark::kMicrosecond);

// The room save's 82 keys written one commit each, as they would be without a batch.
void BM_roomKeysAsSeparateCommits(benchmark::State& state) {
  pim::log::setStderrEnabled(false);
  SaveFile file;
  int n = 0;
  for (auto _ : state) {
    for (int k = 0; k < 82; ++k) file.store().setInt("pim4_bench" + std::to_string(k), n);
    ++n;
  }
}
BENCHMARK(BM_roomKeysAsSeparateCommits)->Unit(benchmark::kMicrosecond);

}  // namespace
