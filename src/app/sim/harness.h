#pragma once
// The scenario harness: runs real scenes headless, frame by frame at exactly 1/60 s, from a JSON
// script, and reports what happened as JSON. `pim-sim` is a thin command line around it; tests
// use it in-process. The script format is documented in docs/harness.md.

#include <functional>
#include <memory>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/reflection.h"
#include "platform/store/key_value_store.h"

namespace pim::sim {

struct HarnessOptions {
  /// Assets root; a script's "assets" key overrides it.
  std::string assetsRoot = "assets";
  /// Called once the engine exists, to add the runtime's systems (input is always added).
  std::function<void(Engine&)> configure;
  /// Converts a world point to a screen pixel through the main camera, when rendering exists.
  std::function<std::optional<Vec2>(Engine&, Vec2)> worldToScreen;
  /// Extra report sections (services, …), called when the run ends.
  std::function<void(Engine&, Json& report)> report;
  /// Handles script steps the harness itself does not know; returns false if unknown too.
  std::function<bool(Engine&, const Json& step, Json& report, std::string& error)> extraStep;
  /// Runs after the store is opened and before the first step (the game hands it its store).
  /// What it returns is kept alive until the engine of the run is gone.
  std::function<std::shared_ptr<void>(Engine&, store::KeyValueStore&, const Json& script, std::string& error)> storeReady;
};

class Harness {
public:
  explicit Harness(HarnessOptions options = {});
  ~Harness();

  /// Runs a whole script; the report's "ok" is false when a step failed or an expectation did
  /// not hold, and "failures" says which.
  Json run(const Json& script);
  /// Reads a script file and runs it; a malformed file gives a report naming the file.
  Json runFile(const std::string& path);

  /// Reads "Object/Path.property", "Object/Path/Component.field" or "Global.field".
  bool read(const std::string& path, Json& value, std::string& error);
  bool write(const std::string& path, const Json& value, std::string& error);

  Engine* engine() { return engine_.get(); }
  store::KeyValueStore* store() { return store_.get(); }

private:
  bool step(const Json& step, Json& report, std::string& error);
  bool openStore(const Json& script, std::string& error);
  void advance(int frames);

  HarnessOptions options_;
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<store::KeyValueStore> store_;
  std::shared_ptr<void> session_;
  std::vector<std::string> scenes_;
  int frames_ = 0;
};

}  // namespace pim::sim
