#pragma once
// Runs hero scenarios through the harness in-process, on the real assets, and shows the failed
// expectations and the log when a run does not hold.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/sim/harness.h"
#include "app/sim/runtime_setup.h"

namespace pim::hero::testing {

using Json = nlohmann::json;

inline std::string sourcePath(const std::string& relative) { return std::string(PIM_SOURCE_DIR) + "/" + relative; }

/// An assets root that is the real one plus an empty stand-in for each scene the level end may
/// go to and the build does not have yet, so a run shows which scene was asked for.
inline std::string assetsWithNextScenes() {
  namespace fs = std::filesystem;
  static std::string root;
  if (!root.empty()) return root;
  const fs::path real = sourcePath("assets");
  const fs::path tmp = fs::temp_directory_path() / ("pim_hero_assets_" + std::to_string(::getpid()));
  fs::remove_all(tmp);
  fs::create_directories(tmp / "scenes");
  for (const auto& e : fs::directory_iterator(real))
    if (e.path().filename() != "scenes") fs::create_directory_symlink(e.path(), tmp / e.path().filename());
  for (const auto& e : fs::directory_iterator(real / "scenes"))
    fs::create_symlink(e.path(), tmp / "scenes" / e.path().filename());
  for (const char* next : {"PimsRoom", "LevelMap", "LevelCompleteAds", "LevelComplete"}) {
    const fs::path f = tmp / "scenes" / (std::string(next) + ".json");
    if (!fs::exists(f)) std::ofstream(f) << "{\"objects\": []}";
  }
  root = tmp.string();
  return root;
}

/// An assets root without the mini-game windows' resources ("Computer", "CodePanel", "Padlock",
/// "Wires", "HackerKit"), whatever the build has, to show what the hero does when one is missing.
inline std::string assetsWithoutWindows() {
  namespace fs = std::filesystem;
  static std::string root;
  if (!root.empty()) return root;
  const fs::path real = sourcePath("assets");
  const fs::path tmp = fs::temp_directory_path() / ("pim_hero_nowindows_" + std::to_string(::getpid()));
  fs::remove_all(tmp);
  fs::create_directories(tmp / "prefabs");
  for (const auto& e : fs::directory_iterator(real))
    if (e.path().filename() != "prefabs") fs::create_directory_symlink(e.path(), tmp / e.path().filename());
  for (const auto& e : fs::directory_iterator(real / "prefabs")) {
    const std::string stem = e.path().stem().string();
    if (stem == "Computer" || stem == "CodePanel" || stem == "Padlock" || stem == "Wires" || stem == "HackerKit") continue;
    fs::create_symlink(e.path(), tmp / "prefabs" / e.path().filename());
  }
  root = tmp.string();
  return root;
}

/// Runs `steps` (a JSON list) as a script; "$Name" in a "loadFile" step names a scene of
/// tests/hero/scenes. `script` may carry the script's other keys (store, wallet …).
inline Json runSteps(Json steps, Json script = Json::object(), std::string assets = sourcePath("assets")) {
  for (auto& s : steps)
    if (s.contains("loadFile") && s["loadFile"].is_string()) {
      std::string f = s["loadFile"].get<std::string>();
      if (f.rfind("$", 0) == 0) s["loadFile"] = sourcePath("tests/hero/scenes/" + f.substr(1) + ".json");
    }
  sim::HarnessOptions options = sim::defaultHarnessOptions();
  options.assetsRoot = assets;
  sim::Harness harness(options);
  script["steps"] = steps;
  if (!script.contains("seed")) script["seed"] = 7;
  script["assets"] = assets;
  return harness.run(script);
}

inline std::string describe(const Json& report) {
  std::string out = "failures: " + report["failures"].dump(1) + "\nscenes: " + report["scenes"].dump() + "\nlog:\n";
  for (const auto& l : report["log"]) out += "  " + l.dump() + "\n";
  return out;
}

/// The value of the n-th read of `path` (null when there is none).
inline Json readOf(const Json& report, const std::string& path, int occurrence = 0) {
  int seen = 0;
  for (const auto& r : report["reads"])
    if (r.value("path", "") == path && seen++ == occurrence) return r["value"];
  return nullptr;
}

/// The services records (analytics events, tracking calls …) named `name`.
inline Json servicesNamed(const Json& report, const std::string& name) {
  Json out = Json::array();
  if (report.contains("services"))
    for (const auto& s : report["services"])
      if (s.value("name", "") == name) out.push_back(s);
  return out;
}

}  // namespace pim::hero::testing
