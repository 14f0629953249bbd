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

#include "app/sim/harness.h"
#include "app/sim/runtime_setup.h"
#include "platform/core/game_object.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/renderer_2d.h"
#include "platform/render/software_device.h"
#include "support/temp_dir.h"

namespace pim::results::testing {

using Json = nlohmann::json;
namespace fs = std::filesystem;

inline constexpr float kFrame = 1.0f / 60.0f;

class ResultsTest : public ::testing::Test {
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

    options = sim::defaultHarnessOptions();
    auto configure = options.configure;
    options.configure = [this, configure](Engine& engine) {
      configure(engine);
      std::string error;
      auto screen = render::SoftwareDevice::create(1280, 720, error);
      ASSERT_TRUE(screen) << error;
      device = screen.get();
      engine.addSystem(std::make_unique<render::Renderer2D>(std::move(screen), engine.config().assetsRoot));
    };
    options.worldToScreen = [](Engine& engine, Vec2 world) -> std::optional<Vec2> {
      const render::Camera* camera = render::Camera::main(engine);
      if (camera == nullptr) return std::nullopt;
      return camera->worldToScreen(world, engine.system<Input>()->screenSize());
    };
    harness = std::make_unique<sim::Harness>(options);
  }

  void TearDown() override { harness.reset(); }

  void writeScene(const std::string& name, const std::string& text) {
    std::ofstream(dir.path() / "scenes" / (name + ".json")) << text;
  }

  /// Runs `steps` after the given global-state fields are set; the assets are this test's.
  Json run(const Json& globals, Json steps, const Json& extra = Json::object()) {
    Json all = Json::array();
    for (auto& [field, value] : globals.items()) all.push_back({{"set", "GlobalGameSettings." + field}, {"value", value}});
    for (auto& s : steps) all.push_back(s);
    Json script = {{"assets", dir.path().string()}, {"steps", all}};
    for (auto& [k, v] : extra.items()) script[k] = v;
    return harness->run(script);
  }

  /// Runs frames in-process on the engine of the last run.
  void frames(int n) {
    for (int i = 0; i < n; ++i) harness->engine()->frame(kFrame);
  }

  /// Reads a harness path on the engine of the last run (null when it cannot be read).
  Json read(const std::string& path) {
    Json value;
    std::string error;
    if (!harness->read(path, value, error)) {
      ADD_FAILURE() << path << ": " << error;
      return nullptr;
    }
    return value;
  }

  /// Calls a reflected operation by name on a scene object, as other folders do.
  Json call(const std::string& object, const std::string& component, const std::string& operation,
            const Json& args = Json::array()) {
    Json result;
    const std::string why =
        callComponentOperation(harness->engine()->find(object), component, operation, args, &result);
    EXPECT_EQ(why, "") << object << "/" << component << "." << operation;
    return result;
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

  static std::string failures(const Json& report) { return report["failures"].dump(1); }

  /// Log lines of a report that contain `needle`.
  static int logCount(const Json& report, const std::string& needle) {
    int n = 0;
    for (const auto& line : report["log"])
      if (line["text"].get<std::string>().find(needle) != std::string::npos) ++n;
    return n;
  }

  /// Saves the last drawn frame when PIM_SCREENSHOT_DIR is set (for docs/screenshots).
  void maybeSave(const std::string& name) {
    const char* out = std::getenv("PIM_SCREENSHOT_DIR");
    if (out == nullptr || device == nullptr) return;
    const std::string error = device->savePng(std::string(out) + "/" + name + ".png");
    EXPECT_TRUE(error.empty()) << error;
  }

  pim::testing::TempDir dir;
  sim::HarnessOptions options;
  std::unique_ptr<sim::Harness> harness;
  render::SoftwareDevice* device = nullptr;
};

}  // namespace pim::results::testing
