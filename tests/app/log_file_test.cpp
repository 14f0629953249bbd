// The log file of a run, and that only the last few runs' files are kept.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/desktop/log_file.h"
#include "platform/core/log.h"
#include "support/temp_dir.h"

namespace pim::app {
namespace {

TEST(LogFile, WritesTheRunsLinesAndKeepsOnlyTheLastRuns) {
  testing::TempDir dir;
  const auto logs = dir.path() / "state" / "logs";
  std::filesystem::create_directories(logs);
  // Seven dated logs, 20260101 to 20260107, exceed the limit of 5 passed to open, so opening a new
  // file has to delete the oldest ones.
  for (int day = 1; day <= 7; ++day) std::ofstream(logs / ("pim-2026010" + std::to_string(day) + "-120000-1.log")) << day;
  std::ofstream(logs / "notes.txt") << "mine";
  std::string error;
  // Declared outside the block because the LogFile is already gone when the test reads the file
  // back.
  std::filesystem::path path;
  {
    auto file = LogFile::open(logs, 5, error);
    ASSERT_TRUE(file) << error;
    path = file->path();
    log::warning("a line for the file");
  }
  // The block's end destroyed the LogFile, so this line must not reach the file on disk.
  log::warning("after the file closed");
  std::ifstream in(path);
  const std::string text(std::istreambuf_iterator<char>(in), {});
  EXPECT_NE(text.find("[warning] a line for the file"), std::string::npos) << text;
  EXPECT_EQ(text.find("after the file closed"), std::string::npos);
  int kept = 0;
  for (const auto& e : std::filesystem::directory_iterator(logs)) kept += e.path().extension() == ".log";
  EXPECT_EQ(kept, 5);
  EXPECT_FALSE(std::filesystem::exists(logs / "pim-20260101-120000-1.log"));  // the oldest went
  EXPECT_TRUE(std::filesystem::exists(logs / "pim-20260107-120000-1.log"));
  EXPECT_TRUE(std::filesystem::exists(logs / "notes.txt"));  // not a log of ours
}

TEST(LogFile, AnUnusableDirectorySaysWhy) {
  testing::TempDir dir;
  // A plain file named state stands where a directory is needed, so state/logs cannot be created
  // and open has to fail with an error that names the path.
  std::ofstream(dir.path() / "state") << "a file";
  std::string error;
  EXPECT_FALSE(LogFile::open(dir.path() / "state" / "logs", 5, error));
  EXPECT_NE(error.find("state"), std::string::npos) << error;
}

}  // namespace
}  // namespace pim::app
