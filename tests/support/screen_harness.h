#pragma once
// Test support: the scenario harness (pim::sim::Harness) with the headless runtime and a
// software screen, so presses can be given at world points and screens saved, plus the reads,
// calls and report helpers the screen tests share. A suite derives from ScreenHarnessTest, picks
// its screen size, and writes its own run() for the scripts it plays.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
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

namespace pim::testing {

class ScreenHarnessTest : public ::testing::Test {
protected:
  using Json = nlohmann::json;
  static constexpr float kFrame = 1.0f / 60.0f;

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

  /// The software screen's size.
  virtual std::pair<int, int> screenSize() const { return {1280, 720}; }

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

  TempDir dir;
  sim::HarnessOptions options;
  std::unique_ptr<sim::Harness> harness;
  render::SoftwareDevice* device = nullptr;
};

}  // namespace pim::testing
