/*
 * Sends log messages to stderr and to registered sinks, with one mutex guarding the settings, the
 * sink list and the delivery itself. A Capture registers a sink that stores lines for as long as
 * it exists, and its queries take the same mutex because write appends under it.
 */
#include "platform/core/log.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <utility>
#include <vector>

namespace pim::log {
namespace {

struct State {
  std::mutex mutex;
  std::vector<std::pair<int, Sink>> sinks;
  int nextId = 1;
  Level min = Level::Info;
  bool stderrEnabled = true;
  State() {
    if (const char* env = std::getenv("PIM_LOG"); env && std::string_view(env) == "debug") min = Level::Debug;
  }
};

State& state() {
  // Constructed on first use, so PIM_LOG is read once; setMinLevel can still change the level
  // later.
  static State s;
  return s;
}

}  // namespace

std::string_view levelName(Level level) {
  switch (level) {
    case Level::Debug: return "debug";
    case Level::Info: return "info";
    case Level::Warning: return "warning";
    case Level::Error: return "error";
  }
  // Reached only by a value outside the enumerators.
  return "?";
}

int addSink(Sink sink) {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  int id = s.nextId++;
  s.sinks.emplace_back(id, std::move(sink));
  return id;
}

void removeSink(int id) {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  std::erase_if(s.sinks, [id](const auto& p) { return p.first == id; });
}

void setMinLevel(Level level) {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  s.min = level;
}

Level minLevel() {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  return s.min;
}

void setStderrEnabled(bool enabled) {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  s.stderrEnabled = enabled;
}

// Sinks run with the mutex held, in the order added. A sink must not call back into this log, as
// the mutex is not recursive.
void write(Level level, std::string_view message) {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  // Filters before stderr and the sinks alike, so a Capture never sees messages below the minimum
  // level.
  if (level < s.min) return;
  if (s.stderrEnabled) {
    // The precision arguments are needed because a string_view need not end in a null character.
    std::fprintf(stderr, "[%.*s] %.*s\n", static_cast<int>(levelName(level).size()), levelName(level).data(),
                 static_cast<int>(message.size()), message.data());
  }
  for (auto& [id, sink] : s.sinks) sink(level, message);
}

Capture::Capture() : lines_(std::make_shared<std::vector<Line>>()) {
  // The sink shares ownership of the vector instead of pointing at the Capture.
  auto lines = lines_;
  sink_ = addSink([lines](Level level, std::string_view m) { lines->push_back({level, std::string(m)}); });
}

Capture::~Capture() {
  // Waits for a write in progress, so no line is added after this returns.
  removeSink(sink_);
}

bool Capture::contains(std::string_view needle, Level level) const {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  // Matches the given level or anything more severe.
  return std::any_of(lines_->begin(), lines_->end(),
                     [&](const Line& l) { return l.level >= level && l.text.find(needle) != std::string::npos; });
}

int Capture::count(std::string_view needle) const {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  return static_cast<int>(std::count_if(lines_->begin(), lines_->end(),
                                        [&](const Line& l) { return l.text.find(needle) != std::string::npos; }));
}

std::string Capture::text() const {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  std::string out;
  for (const auto& l : *lines_) out += std::string(levelName(l.level)) + ": " + l.text + "\n";
  return out;
}

}  // namespace pim::log
