/*
 * Writes log messages to a new file for each run and deletes the oldest files beyond a limit.
 * open() prepares the directory, clears old logs, creates the file and then registers a sink that
 * writes to it until the LogFile is destroyed.
 */
#include "app/desktop/log_file.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <system_error>
#include <vector>

#include "platform/core/log.h"
#include "platform/store/user_directories.h"

namespace pim::app {

// Shared between the LogFile and a sink call in progress; the file closes when the last of them
// lets go.
struct LogFile::Output {
  std::mutex mutex;
  std::FILE* file = nullptr;
  ~Output() {
    if (file) std::fclose(file);
  }
};

namespace {

std::string stamp(const char* format) {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  // The variant with a caller's buffer, since sinks may run on several threads.
  localtime_r(&now, &local);
  char text[64];
  std::strftime(text, sizeof text, format, &local);
  return text;
}

// Keeps the newest `keep` - 1 logs (the one about to be made is the last); names sort by time.
void removeOldLogs(const std::filesystem::path& directory, int keep) {
  std::error_code ec;
  std::vector<std::filesystem::path> logs;
  for (const auto& entry : std::filesystem::directory_iterator(directory, ec)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with("pim-") && name.ends_with(".log")) logs.push_back(entry.path());
  }
  std::sort(logs.begin(), logs.end());
  // With keep = 5 and 7 logs, 7 - 4 = 3 go and the new file makes five again. It is signed, so too
  // few logs give a negative number and the loop does nothing.
  const auto excess = static_cast<std::ptrdiff_t>(logs.size()) - (keep - 1);
  for (std::ptrdiff_t i = 0; i < excess; ++i) std::filesystem::remove(logs[static_cast<size_t>(i)], ec);
}

}  // namespace

std::unique_ptr<LogFile> LogFile::open(const std::filesystem::path& directory, int keep, std::string& error) {
  if (auto dir = store::ensureDirectory(directory); !dir.ok()) {
    error = dir.error;
    return nullptr;
  }
  // A limit of zero or less counts as 1, leaving only the new log.
  removeOldLogs(directory, std::max(1, keep));
  std::unique_ptr<LogFile> log(new LogFile());
  // The process id keeps two runs started in the same second apart.
  log->path_ = directory / ("pim-" + stamp("%Y%m%d-%H%M%S") + "-" + std::to_string(getpid()) + ".log");
  log->output_ = std::make_shared<Output>();
  log->output_->file = std::fopen(log->path_.c_str(), "w");
  if (!log->output_->file) {
    error = "cannot create " + log->path_.string();
    return nullptr;
  }
  // A weak pointer, so the sink does not keep the file open by itself. Locking it holds the file
  // open for the length of one message.
  std::weak_ptr<Output> output = log->output_;
  log->sink_ = log::addSink([output](log::Level level, std::string_view message) {
    auto out = output.lock();
    if (!out) return;
    const std::string time = stamp("%H:%M:%S");
    std::lock_guard lock(out->mutex);
    // The lengths are passed because a string_view need not end in a null character.
    std::fprintf(out->file, "%s [%.*s] %.*s\n", time.c_str(), static_cast<int>(log::levelName(level).size()),
                 log::levelName(level).data(), static_cast<int>(message.size()), message.data());
    // Flushed line by line, so the last messages before a crash reach the file.
    std::fflush(out->file);
  });
  return log;
}

// Runs before the members are released, so the sink is removed while the output still exists.
LogFile::~LogFile() { log::removeSink(sink_); }

}  // namespace pim::app
