#pragma once
// The log of this run as a file in the user's state directory (logs/pim-<date>-<time>.log), so a
// player can send it after something went wrong. Only the last few runs' files are kept.

#include <filesystem>
#include <memory>
#include <string>

namespace pim::app {

class LogFile {
public:
  /// Opens a new log file in `directory` (created if missing), removes the oldest files beyond
  /// `keep` and starts writing every log line to it. Null with `error` set when it cannot.
  static std::unique_ptr<LogFile> open(const std::filesystem::path& directory, int keep, std::string& error);
  ~LogFile();
  LogFile(const LogFile&) = delete;
  LogFile& operator=(const LogFile&) = delete;

  const std::filesystem::path& path() const { return path_; }

  static constexpr int kKeptRuns = 5;

private:
  LogFile() = default;
  struct Output;
  std::filesystem::path path_;
  std::shared_ptr<Output> output_;
  int sink_ = 0;
};

}  // namespace pim::app
