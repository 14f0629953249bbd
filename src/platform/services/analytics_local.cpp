/*
 * Filters an event's parameters, hands the result to the recorder and, when a file path was given,
 * appends it as one JSON line. The JSON overload only converts its input and passes it to the main
 * overload, so both follow the same refusal rules. The file is opened on the first accepted event
 * and stays open for later ones.
 */
#include "platform/services/analytics_local.h"

#include <chrono>
#include <ctime>
#include <set>

#include "platform/core/log.h"

namespace pim::services {
namespace {

// Whole seconds only; the result has 20 characters, so it fits the buffer with its terminator.
std::string utcNow() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm parts{};
  gmtime_r(&now, &parts);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &parts);
  return text;
}

}  // namespace

LocalAnalytics::LocalAnalytics(ServiceRecorder& recorder, std::filesystem::path file)
    : recorder_(recorder), file_(std::move(file)) {}

void LocalAnalytics::customEvent(std::string_view name, const AnalyticsParams& params) {
  if (name.empty()) {
    log::error("Analytics: an event without a name is refused");
    return;
  }
  nlohmann::json values = nlohmann::json::object();
  std::set<std::string, std::less<>> seen;
  for (const auto& p : params) {
    const std::string where = "Analytics: event \"" + std::string(name) + "\", key \"" + p.key + "\": ";
    if (p.key.empty()) {
      log::error("Analytics: event \"" + std::string(name) + "\": a parameter without a key is refused");
      continue;
    }
    // The key counts as seen before its value is checked: if "level" comes first with an invalid
    // value and then with 4, neither is sent.
    if (!seen.insert(p.key).second) {
      log::error(where + "given twice; the later value is refused");
      continue;
    }
    if (!p.value.valid()) {
      log::error(where + "value refused: " + p.value.text());
      continue;
    }
    values[p.key] = p.value.toJson();
  }
  recorder_.add("analytics", name, values);
  if (file_.empty()) return;
  // openFailed_ makes a failed open final for this object, so the error is logged once and not for
  // each event.
  if (!out_.is_open() && !openFailed_) {
    std::error_code ec;
    // The error code keeps this call from throwing on a filesystem error; if the directory is
    // still missing, the open below fails and reports it.
    if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);
    out_.open(file_, std::ios::app);
    if (!out_) {
      openFailed_ = true;
      log::error("Analytics: cannot open " + file_.string() + "; events are not written to disk");
    }
  }
  if (!out_.is_open()) return;
  nlohmann::json line = {{"time", utcNow()}, {"event", name}, {"params", values}};
  // dump() without an indent escapes line breaks inside strings, which keeps one event on one
  // line.
  out_ << line.dump() << '\n';
  out_.flush();
}

void LocalAnalytics::customEvent(std::string_view name, const nlohmann::json& params) {
  if (!params.is_object()) {
    log::error("Analytics: event \"" + std::string(name) + "\": the parameters must be an object of key → value");
    return;
  }
  AnalyticsParams converted;
  // Unsupported values such as null or lists become invalid AnalyticsValues here, and the call
  // below logs and drops them.
  for (auto& [key, value] : params.items()) converted.push_back({key, AnalyticsValue::fromJson(value)});
  customEvent(name, converted);
}

}  // namespace pim::services
