#pragma once
// A scenario on the real assets: the harness loads a scene (or the passages fixture) from its
// script, then the test drives frames of exactly 1/60 s and reads, writes and calls reflected
// fields and operations by their harness paths.

#include <gtest/gtest.h>

#include <string>

#include "app/sim/harness.h"
#include "app/sim/runtime_setup.h"
#include "platform/core/engine.h"

namespace pim::traversal::testing {

using Json = nlohmann::json;

inline std::string sourcePath(const std::string& relative) { return std::string(PIM_SOURCE_DIR) + "/" + relative; }

class Scenario {
public:
  /// Runs the script's steps; a step {"loadFile": "$Name"} loads tests/traversal/scenes/Name.json.
  explicit Scenario(Json steps, Json script = Json::object()) : harness_(options()) {
    for (auto& s : steps)
      if (s.contains("loadFile") && s["loadFile"].is_string()) {
        std::string f = s["loadFile"].get<std::string>();
        if (f.rfind("$", 0) == 0) s["loadFile"] = sourcePath("tests/traversal/scenes/" + f.substr(1) + ".json");
      }
    script["steps"] = std::move(steps);
    if (!script.contains("seed")) script["seed"] = 11;
    script["assets"] = sourcePath("assets");
    report_ = harness_.run(script);
  }

  const Json& report() const { return report_; }
  bool ok() const { return report_.value("ok", false); }
  std::string describe() const {
    std::string out = "failures: " + report_["failures"].dump(1) + "\nlog:\n";
    for (const auto& l : report_["log"]) out += "  " + l.dump() + "\n";
    return out;
  }
  Engine& engine() { return *harness_.engine(); }

  void frames(int n) {
    for (int i = 0; i < n; ++i) engine().frame(1.0f / 60.0f);
  }
  /// Runs frames until `done` holds (checked after each frame) or `limit` frames; returns the count.
  template <class Fn>
  int framesUntil(Fn&& done, int limit) {
    for (int i = 1; i <= limit; ++i) {
      engine().frame(1.0f / 60.0f);
      if (done()) return i;
    }
    return -1;
  }

  Json get(const std::string& path) {
    Json v;
    std::string error;
    EXPECT_TRUE(harness_.read(path, v, error)) << path << ": " << error;
    return v;
  }
  void set(const std::string& path, const Json& value) {
    std::string error;
    EXPECT_TRUE(harness_.write(path, value, error)) << path << ": " << error;
  }
  /// Calls "Object/Component.operation" with a list of arguments; returns the result.
  Json call(const std::string& path, const Json& args = Json::array()) {
    const size_t dot = path.rfind('.');
    const size_t slash = path.rfind('/', dot);
    Json result;
    GameObject* object = engine().findIncludingInactive(path.substr(0, slash));
    const std::string error =
        callComponentOperation(object, path.substr(slash + 1, dot - slash - 1), path.substr(dot + 1), args, &result);
    EXPECT_EQ(error, "") << path;
    return result;
  }
  float x(const std::string& object) { return get(object + ".position")[0].get<float>(); }
  float y(const std::string& object) { return get(object + ".position")[1].get<float>(); }

private:
  static sim::HarnessOptions options() {
    sim::HarnessOptions o = sim::defaultHarnessOptions();
    o.assetsRoot = sourcePath("assets");
    return o;
  }
  sim::Harness harness_;
  Json report_;
};

}  // namespace pim::traversal::testing
