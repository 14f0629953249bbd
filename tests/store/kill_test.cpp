// Kills a process that is writing to the store with SIGKILL at random moments and checks after
// each kill that every batch is complete, that nothing committed was lost and that generations
// never go backwards.

#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <sstream>
#include <string>

#include "platform/core/log.h"
#include "platform/store/sqlite_store.h"
#include "support/kill_child.h"
#include "temp_dir.h"

extern char** environ;

namespace pim::store {
namespace {

struct ChildRun {
  int lastBatch = 0;   // highest batch generation the child reported as committed
  int lastSingle = 0;  // highest write-through generation reported
};

// Reads "B N" / "S N" lines from the child's output.
void parseReports(const std::string& text, ChildRun& run) {
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    if (line.size() < 3) continue;  // the last line may be cut by the kill; a full one ends in '\n'
    if (lines.eof()) break;
    const int generation = std::stoi(line.substr(2));
    (line[0] == 'B' ? run.lastBatch : run.lastSingle) = generation;
  }
}

// Starts the child on `path`, lets it run, kills it and returns what it reported.
ChildRun runAndKill(const std::string& path, bool waitForFirstCommit, std::chrono::microseconds delay) {
  // When waiting, the first report tells that this round has committed something.
  std::function<bool(const std::string&)> firstReport;
  if (waitForFirstCommit) firstReport = [](const std::string& output) { return output.find('\n') != std::string::npos; };
  ChildRun run;
  parseReports(pim::testing::runAndKillChild(PIM_STORE_KILL_CHILD, path,
                                             firstReport, delay),
               run);
  return run;
}

TEST(StoreKill, BatchesAreAllOrNothingAndCommittedWritesSurviveSigkill) {
  testing::TempDir dir;
  const std::string path = dir.file("store.sqlite");
  std::mt19937 random(20240611);
  std::uniform_int_distribution<int> delayMicros(0, 15000);
  constexpr int kRounds = 25;

  int lastBatch = 0;
  int lastSingle = 0;
  int waitedRounds = 0;
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    // Every third round kills without waiting, so some kills land while the child is opening.
    const bool wait = round % 3 != 0;
    waitedRounds += wait ? 1 : 0;
    const ChildRun run = runAndKill(path, wait, std::chrono::microseconds(delayMicros(random)));

    log::Capture capture;
    auto store = SqliteStore::open(path);
    const OpenStatus status = store->report().status;
    ASSERT_TRUE(status == OpenStatus::Opened || status == OpenStatus::Created) << capture.text();
    const int batch = store->getInt("batch/generation", 0);
    const int single = store->getInt("single/generation", 0);
    for (int i = 0; i < 100; ++i) {
      const std::string key = "batch/" + std::to_string(i);
      ASSERT_EQ(store->getInt(key, 0), batch) << key << " differs from the batch generation: a torn batch";
    }
    EXPECT_GE(batch, run.lastBatch) << "a committed batch was lost";
    EXPECT_GE(single, run.lastSingle) << "a committed write-through write was lost";
    EXPECT_GE(batch, lastBatch) << "the batch generation went backwards";
    EXPECT_GE(single, lastSingle) << "the write-through generation went backwards";
    // The single write of generation N follows batch N and precedes batch N + 1.
    if (batch > 0) {
      EXPECT_TRUE(single == batch || single == batch - 1) << "batch " << batch << ", single " << single;
    }
    lastBatch = batch;
    lastSingle = single;
  }
  EXPECT_GE(lastBatch, waitedRounds);  // every waited round committed at least one more batch
  EXPECT_TRUE(dir.entriesContaining(".corrupt-").empty()) << "a killed writer left a file that looked corrupt";
}

}  // namespace
}  // namespace pim::store
