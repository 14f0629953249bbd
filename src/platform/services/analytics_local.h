#pragma once
// The local analytics service: every custom event becomes one JSON line in a file of the
// user's data directory (analytics.jsonl) and one record of kind "analytics" in the
// ServiceRecorder.
//
// A line: {"time": "2024-05-01T12:00:00Z", "event": "level_start", "params": {"level": 4, ...}}.
// A file that cannot be opened is reported once with its path; events are still recorded.
// Game-thread only.

#include <filesystem>
#include <fstream>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/services/analytics_service.h"
#include "platform/services/service_recorder.h"

namespace pim::services {

class LocalAnalytics final : public AnalyticsService {
public:
  /// File name inside the data directory.
  static constexpr const char* kFileName = "analytics.jsonl";

  /// `file` empty: events are only recorded.
  LocalAnalytics(ServiceRecorder& recorder, std::filesystem::path file = {});

  void customEvent(std::string_view name, const AnalyticsParams& params) override;
  /// The same from a JSON object of key → value (scripts, tools); values of other kinds are
  /// refused with a log line, a params value that is not an object refuses the event.
  void customEvent(std::string_view name, const nlohmann::json& params);

  const std::filesystem::path& file() const { return file_; }

private:
  ServiceRecorder& recorder_;
  std::filesystem::path file_;
  std::ofstream out_;
  bool openFailed_ = false;
};

}  // namespace pim::services
