#pragma once
// Runs hero scenarios through the harness in-process, on the real assets, and shows the failed
// expectations and the log when a run does not hold.

#include <gtest/gtest.h>

#include <string>

#include "app/sim/harness.h"
#include "app/sim/runtime_setup.h"

namespace pim::hero::testing {

using Json = nlohmann::json;

inline std::string sourcePath(const std::string& relative) { return std::string(PIM_SOURCE_DIR) + "/" + relative; }

/// Runs `steps` (a JSON list) after the given preamble steps; "$ROOM" in a "loadFile" step names
/// the hero's test room.
inline Json runSteps(Json steps, Json script = Json::object()) {
  for (auto& s : steps)
    if (s.contains("loadFile") && s["loadFile"].is_string()) {
      std::string f = s["loadFile"].get<std::string>();
      if (f.rfind("$", 0) == 0) s["loadFile"] = sourcePath("tests/hero/scenes/" + f.substr(1) + ".json");
    }
  sim::HarnessOptions options = sim::defaultHarnessOptions();
  options.assetsRoot = sourcePath("assets");
  sim::Harness harness(options);
  script["steps"] = steps;
  if (!script.contains("seed")) script["seed"] = 7;
  script["assets"] = sourcePath("assets");
  return harness.run(script);
}

inline std::string describe(const Json& report) {
  std::string out = "failures: " + report["failures"].dump(1) + "\nlog:\n";
  for (const auto& l : report["log"]) out += "  " + l.dump() + "\n";
  return out;
}

/// The value of the first read of `path` after frame `afterFrame` (null when none).
inline Json readOf(const Json& report, const std::string& path, int occurrence = 0) {
  int seen = 0;
  for (const auto& r : report["reads"])
    if (r.value("path", "") == path && seen++ == occurrence) return r["value"];
  return nullptr;
}

}  // namespace pim::hero::testing
