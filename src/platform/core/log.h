#pragma once
// Levelled log shared by every layer. Messages go to every registered sink; the default sink
// writes to stderr. The harness and tests add a sink to capture lines. Thread-safe: the ad
// service and network workers may log from their own threads.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace pim::log {

enum class Level { Debug = 0, Info = 1, Warning = 2, Error = 3 };

/// Name of a level as printed ("debug", "info", "warning", "error").
std::string_view levelName(Level level);

using Sink = std::function<void(Level, std::string_view message)>;

/// Adds a sink and returns its id for removeSink.
int addSink(Sink sink);
void removeSink(int id);

/// Lines below this level are dropped (default Info; PIM_LOG=debug lowers it).
void setMinLevel(Level level);
Level minLevel();

/// When false the stderr sink stays quiet (tests and the harness capture instead).
void setStderrEnabled(bool enabled);

void write(Level level, std::string_view message);
inline void debug(std::string_view m) { write(Level::Debug, m); }
inline void info(std::string_view m) { write(Level::Info, m); }
inline void warning(std::string_view m) { write(Level::Warning, m); }
inline void error(std::string_view m) { write(Level::Error, m); }

/// Captures every line written while it lives; for tests.
class Capture {
public:
  Capture();
  ~Capture();
  Capture(const Capture&) = delete;
  Capture& operator=(const Capture&) = delete;
  /// True when some captured line of at least `level` contains `needle`.
  bool contains(std::string_view needle, Level level = Level::Debug) const;
  std::string text() const;
  int count(std::string_view needle) const;

private:
  struct Line { Level level; std::string text; };
  int sink_ = 0;
  std::shared_ptr<std::vector<Line>> lines_;
};

}  // namespace pim::log
