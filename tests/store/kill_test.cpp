// Kills a process that is writing to the store with SIGKILL at random moments and checks after
// each kill that every batch is complete, that nothing committed was lost and that generations
// never go backwards.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <sstream>
#include <string>
#include <thread>

#include "platform/core/log.h"
#include "platform/store/sqlite_store.h"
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
  int fds[2];
  EXPECT_EQ(pipe2(fds, O_CLOEXEC), 0);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  std::string program = PIM_STORE_KILL_CHILD;
  char* argv[] = {program.data(), const_cast<char*>(path.c_str()), nullptr};
  pid_t pid = -1;
  const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  close(fds[1]);
  EXPECT_EQ(spawned, 0) << "cannot start " << program;

  std::string output;
  char buffer[4096];
  if (spawned == 0 && waitForFirstCommit) {
    // Wait (bounded) for the first report so this round is known to have committed something.
    pollfd readable{fds[0], POLLIN, 0};
    while (output.find('\n') == std::string::npos && poll(&readable, 1, 20000) == 1) {
      const ssize_t n = read(fds[0], buffer, sizeof buffer);
      if (n <= 0) break;
      output.append(buffer, static_cast<std::size_t>(n));
    }
    EXPECT_NE(output.find('\n'), std::string::npos) << "the child never committed";
  }
  std::this_thread::sleep_for(delay);
  int status = 0;
  if (spawned == 0) {
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
  }
  for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) output.append(buffer, static_cast<std::size_t>(n));
  close(fds[0]);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child ended on its own, status " << status;

  ChildRun run;
  parseReports(output, run);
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
