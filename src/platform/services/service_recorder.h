#pragma once
// One list of everything the local services were asked to do and what they answered: ad
// requests and outcomes, tracking calls, analytics events with their parameters, achievement
// reports. The harness prints it; tests read it.
//
// Each record is {kind, name, params, frame}. Kinds: "ad", "publisher", "tracking",
// "analytics", "achievement" (docs/services.md lists every name). `frame` is the frame number
// set by whoever drives the frames (setFrame), so records from the ad service's thread carry
// the frame in which the game sees them. Thread-safe.

#include <atomic>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace pim::services {

struct ServiceRecord {
  std::string kind;
  std::string name;
  nlohmann::json params;
  int frame = 0;

  nlohmann::json toJson() const;
};

class ServiceRecorder {
public:
  /// Frame number stamped on the records that follow.
  void setFrame(int frame) { frame_.store(frame, std::memory_order_relaxed); }
  int frame() const { return frame_.load(std::memory_order_relaxed); }

  /// Appends a record; `params` is an object (null becomes an empty object).
  void add(std::string_view kind, std::string_view name, nlohmann::json params = nlohmann::json::object());

  /// A copy of every record, oldest first.
  std::vector<ServiceRecord> records() const;
  /// The records of one kind (and one name, when given), oldest first.
  std::vector<ServiceRecord> find(std::string_view kind, std::string_view name = {}) const;
  /// Every record as a JSON list.
  nlohmann::json toJson() const;
  std::size_t size() const;
  void clear();

private:
  mutable std::mutex mutex_;
  std::vector<ServiceRecord> records_;
  std::atomic<int> frame_{0};
};

}  // namespace pim::services
