#pragma once
// Shared set-up of the results tests: the real game assets behind a temporary assets root whose
// scenes folder holds the real results scene, stand-ins for the scenes it leads to, and the
// small fixture scenes a test writes. Runs go through the scenario harness (pim::sim::Harness)
// with the headless runtime, a 1280 × 720 software renderer (so pointer presses can be given at
// world points and screens can be saved), and the local services.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "support/screen_harness.h"

namespace pim::results::testing {

using Json = nlohmann::json;
namespace fs = std::filesystem;

class ResultsTest : public pim::testing::ScreenHarnessTest {
protected:
  void SetUp() override {
    const fs::path real = fs::path(PIM_SOURCE_DIR) / "assets";
    for (const char* folder : {"art", "skeletons", "sounds", "fonts", "prefabs", "catalogue"})
      fs::create_directory_symlink(real / folder, dir.path() / folder);
    fs::create_directories(dir.path() / "scenes");
    for (const char* scene : {"LevelComplete.json", "LevelCompleteAds.json", "index.json"})
      fs::copy_file(real / "scenes" / scene, dir.path() / "scenes" / scene);
    // Where the results screen leads: empty stand-ins.
    for (const char* scene : {"PimsRoom", "PimsRoomRussia", "PimsRoomJapan", "SeasonEnd", "LevelFail"})
      writeScene(scene, R"({"objects": []})");

    ScreenHarnessTest::SetUp();
  }

  void writeScene(const std::string& name, const std::string& text) {
    std::ofstream(dir.path() / "scenes" / (name + ".json")) << text;
  }

  /// Runs `steps` after the given global-state fields are set; the assets are this test's.
  Json run(const Json& globals, Json steps, const Json& extra = Json::object()) {
    Json all = Json::array();
    for (auto& [field, value] : globals.items())
      all.push_back({{"set", "GlobalGameSettings." + field}, {"value", value}});
    for (auto& s : steps) all.push_back(s);
    Json script = {{"assets", dir.path().string()}, {"steps", all}};
    for (auto& [k, v] : extra.items()) script[k] = v;
    return harness->run(script);
  }

  /// The value a digit counter shows: its places "<prefix>1" … "<prefix><count>" under `counter`,
  /// read from the visible ones (pictures named …/d<digit>). -1 when a visible place shows no digit.
  int shown(const std::string& counter, const std::string& prefix, int count) {
    int value = 0;
    for (int place = count; place >= 1; --place) {
      const std::string base = counter + "/" + prefix + std::to_string(place) + "/SpriteRenderer.";
      const Json colour = read(base + "color");
      if (colour.is_null() || colour[3].get<float>() < 0.5f) continue;
      const std::string sprite = read(base + "sprite").get<std::string>();
      const auto at = sprite.rfind("/d");
      if (at == std::string::npos || at + 3 != sprite.size()) return -1;
      value = value * 10 + (sprite.back() - '0');
    }
    return value;
  }

  /// How many places of a digit counter are visible.
  int visiblePlaces(const std::string& counter, const std::string& prefix, int count) {
    int n = 0;
    for (int place = 1; place <= count; ++place)
      if (read(counter + "/" + prefix + std::to_string(place) + "/SpriteRenderer.color")[3].get<float>() > 0.5f) ++n;
    return n;
  }

};

}  // namespace pim::results::testing
