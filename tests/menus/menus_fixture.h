#pragma once
// Shared set-up of the menu tests: the real assets (every menu scene from its own file; the
// level scenes do not exist yet, so starting a level shows how a failed load is handled), the
// headless runtime with a small software screen (1280 × 720 for the pictures) so presses can be given at world points and
// screens saved, and the local services on the harness's manual clock.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>

#include "app/sim/harness.h"
#include "app/sim/runtime_setup.h"
#include "platform/core/game_object.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/renderer_2d.h"
#include "platform/render/software_device.h"
#include "support/temp_dir.h"

namespace pim::menus::testing {

using Json = nlohmann::json;
namespace fs = std::filesystem;

inline constexpr float kFrame = 1.0f / 60.0f;

/// Press and release at a world point; the release is given in screen pixels, since the press may
/// have left the scene (and its camera) by then.
inline Json press(float x, float y) {
  return Json::array({{{"pointerDown", {x, y}}, {"space", "world"}},
                      {{"frames", 1}},
                      {{"pointerUp", {10, 10}}, {"space", "screen"}},
                      {{"frames", 2}}});
}

/// One key tap and a frame for the screen to act on it.
inline Json key(const char* name) { return Json::array({{{"tap", name}}, {{"frames", 1}}}); }

inline void append(Json& steps, const Json& more) {
  for (const auto& s : more) steps.push_back(s);
}

/// The store of a player who has done the training and France's first level (so the room's
/// entrance stands open).
inline Json returningPlayer() {
  return {{"pim4_levels1", 2}, {"pim4_levels2", 1}, {"pim4_firstOpenLevel1", 1}, {"pim4_firstOpenLevel2", 1},
          {"pim4_firstOpenSecretRoom", 1}};
}

class MenusTest : public ::testing::Test {
protected:
  void SetUp() override {
    options = sim::defaultHarnessOptions();
    auto configure = options.configure;
    options.configure = [this, configure](Engine& engine) {
      configure(engine);
      std::string error;
      const auto [width, height] = screenSize();
      auto screen = render::SoftwareDevice::create(width, height, error);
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

  /// The software screen's size: small for the behaviour tests (drawing is most of a frame's
  /// cost), full size for the pictures.
  virtual std::pair<int, int> screenSize() const { return {480, 270}; }

  /// Runs `steps` on the real assets; `store` values are written first, `extra` keys join the
  /// script (services, store file …).
  Json run(const Json& store, const Json& steps, const Json& extra = Json::object()) {
    Json script = {{"assets", (fs::path(PIM_SOURCE_DIR) / "assets").string()}, {"steps", steps}};
    script["store"] = {{"values", store}};
    for (auto& [k, v] : extra.items()) {
      if (k == "storeFile") script["store"]["file"] = v;
      else script[k] = v;
    }
    return harness->run(script);
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i) harness->engine()->frame(kFrame);
  }

  Json read(const std::string& path) {
    Json value;
    std::string error;
    if (!harness->read(path, value, error)) {
      ADD_FAILURE() << path << ": " << error;
      return nullptr;
    }
    return value;
  }

  Json call(const std::string& object, const std::string& component, const std::string& operation,
            const Json& args = Json::array()) {
    Json result;
    const std::string why =
        callComponentOperation(harness->engine()->find(object), component, operation, args, &result);
    EXPECT_EQ(why, "") << object << "/" << component << "." << operation;
    return result;
  }

  static std::string failures(const Json& report) { return report["failures"].dump(1); }

  static int logCount(const Json& report, const std::string& needle) {
    int n = 0;
    for (const auto& line : report["log"])
      if (line["text"].get<std::string>().find(needle) != std::string::npos) ++n;
    return n;
  }

  /// Saves the last drawn frame when PIM_SCREENSHOT_DIR is set (docs/screenshots/menus).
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

}  // namespace pim::menus::testing
