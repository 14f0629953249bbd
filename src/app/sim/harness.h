#pragma once
// The scenario harness: runs real scenes headless, frame by frame at exactly 1/60 s, from a JSON
// script, and reports what happened as JSON. `pim-sim` is a thin command line around it; tests
// use it in-process. The script format is documented in docs/harness.md.
//
// Every step kind is a verb of one table (app/sim/verbs.h): the harness registers its own, the
// program's wiring (runtime_setup.h) adds the game's and the services', tests may add theirs.
// A step that is not in the table, carries two verbs, or has an unknown or mistyped argument is
// an error naming the step (counted from 1), and the run stops there with "ok": false.

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "app/sim/verbs.h"
#include "platform/core/engine.h"
#include "platform/core/reflection.h"
#include "platform/store/key_value_store.h"

namespace pim::sim {

struct HarnessOptions {
  /// Assets root; a script's "assets" key overrides it.
  std::string assetsRoot = "assets";
  /// Called once the engine exists, to add the runtime's systems (input is always added).
  std::function<void(Engine&)> configure;
  /// Converts a world point to a screen pixel; by default through the main camera.
  std::function<std::optional<Vec2>(Engine&, Vec2)> worldToScreen;
  /// Extra report sections, called when the run ends.
  std::function<void(Engine&, Json& report)> report;
  /// The records of the running session's services ({kind, name, params, frame}), for the
  /// report's "services" and for `expect "services"`; unset when the run has no services.
  std::function<Json(Engine&)> serviceRecords;
  /// Verbs added to the harness's own (or replacing one of the same name).
  std::vector<Verb> verbs;
  /// Runs after the store is opened and before the first step (the game hands it its store),
  /// and again after every `restart` with `restarted` true. What it returns is kept alive until
  /// the engine of the run (or of the restart) is gone.
  std::function<std::shared_ptr<void>(Engine&, store::KeyValueStore&, const Json& script, bool restarted,
                                      std::string& error)>
      storeReady;
};

/// Writes store values from a script ({"key": 32-bit integer or string}) in one batch; "" or
/// the error: `where` (the text before the key, e.g. `field "store.values.`), the key, the reason. Integers that do not
/// fit are refused, never cut.
std::string applyStoreValues(store::KeyValueStore& store, const Json& values, const std::string& where);

class Harness {
public:
  /// The most frames one `frames` or `seconds` step may run.
  static constexpr int64_t kMaxFramesPerStep = 1'000'000;

  explicit Harness(HarnessOptions options = {});
  ~Harness();

  /// Runs a whole script; the report's "ok" is false when a step failed or an expectation did
  /// not hold, and "failures" says which.
  Json run(const Json& script);
  /// Reads a script file and runs it; a malformed file gives a report naming the file, line and
  /// column.
  Json runFile(const std::string& path);

  /// Reads "Object/Path.property", "Object/Path/Component.field[3]" or "Global.field".
  bool read(const std::string& path, Json& value, std::string& error);
  bool write(const std::string& path, const Json& value, std::string& error);

  /// Every verb this harness knows (its own and the options'), for --help-steps and the docs test.
  const VerbTable& verbs() const { return verbs_; }
  /// The keys a script may have at its top level, with their types and help lines.
  static const std::vector<std::pair<ArgSpec, std::string>>& scriptKeys();

  Engine* engine() { return engine_.get(); }
  store::KeyValueStore* store() { return store_.get(); }
  /// Frames run so far in this script (restarts included).
  int frames() const { return frames_; }
  /// Runs frames of exactly 1/60 s.
  void advance(int64_t frames);
  /// Ends the running game as the process would end and starts it again on the same store.
  std::string restart();
  /// The service records so far (every session of this run), frames counted from the start.
  Json serviceRecords();

private:
  void registerOwnVerbs();
  std::string startEngine();
  std::string runStep(const Json& step, size_t number, Json& report);
  bool openStore(const Json& script, std::string& error);
  std::string checkScript(const Json& script);
  void removeTempStore();

  HarnessOptions options_;
  VerbTable verbs_;
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<store::KeyValueStore> store_;
  std::filesystem::path tempStore_;  // the copy a "store.copyOf" run works on
  std::filesystem::path scriptDir_;  // the folder of the script file being run, if any
  std::shared_ptr<void> session_;
  const Json* script_ = nullptr;
  std::vector<std::string> scenes_;
  /// Records of the sessions before the last restart, and where the current one's frames start.
  Json carriedRecords_ = Json::array();
  int sessionFrameOffset_ = 0;
  /// Marks: name → how many service records and log lines there were.
  std::map<std::string, std::pair<size_t, size_t>> marks_;
  Json* report_ = nullptr;
  int frames_ = 0;
};

}  // namespace pim::sim
