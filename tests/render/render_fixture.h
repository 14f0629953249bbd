#pragma once
// A headless engine drawing into a small software surface, with a camera, for the rendering
// tests. Fixture art lives in tests/render/fixtures/art/.

#include <gtest/gtest.h>

#include <unistd.h>

#include <memory>
#include <string>

#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/render/renderer_2d.h"
#include "platform/render/text_cache.h"
#include "platform/render/texture_cache.h"
#include "platform/render/software_device.h"

namespace pim::render::testing {

inline std::string fixturesRoot() { return PIM_SOURCE_DIR "/tests/render/fixtures"; }

/// A path in the temporary folder private to this test process (tests run in parallel).
inline std::string tempFile(const char* name) {
  std::string path = ::testing::TempDir();
  path += "/pim_render_";
  path += std::to_string(::getpid());
  path += "_";
  path += name;
  return path;
}

inline ::testing::AssertionResult near(Rgba8 actual, Rgba8 expected, int tolerance = 3) {
  auto d = [](uint8_t a, uint8_t b) { return std::abs(int(a) - int(b)); };
  if (d(actual.r, expected.r) <= tolerance && d(actual.g, expected.g) <= tolerance &&
      d(actual.b, expected.b) <= tolerance)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "pixel (" << int(actual.r) << "," << int(actual.g) << "," << int(actual.b)
                                       << ") expected (" << int(expected.r) << "," << int(expected.g) << ","
                                       << int(expected.b) << ")";
}

inline constexpr Rgba8 kBlack{0, 0, 0, 255};
inline constexpr Rgba8 kRed{255, 0, 0, 255};
inline constexpr Rgba8 kGreen{0, 255, 0, 255};
inline constexpr Rgba8 kBlue{0, 0, 255, 255};
inline constexpr Rgba8 kMagenta{255, 0, 255, 255};

/// The software surface drawn through SDL_Renderer calls only (no own raster): the path the
/// window back end takes, checked by pixels on a machine without a display.
class SdlPathDevice final : public RenderDevice {
public:
  explicit SdlPathDevice(std::unique_ptr<SoftwareDevice> inner) : inner_(std::move(inner)) {}
  SDL_Renderer* renderer() const override { return inner_->renderer(); }
  PixelSize outputSize() const override { return inner_->outputSize(); }
  void present() override { inner_->present(); }
  std::string_view name() const override { return "sdl-path"; }
  std::string savePng(const std::string& path) override { return inner_->savePng(path); }
  SoftwareDevice& inner() { return *inner_; }

private:
  std::unique_ptr<SoftwareDevice> inner_;
};

/// Screen 200 × 100 pixels, camera at the origin with half height 1: 50 pixels per unit, the
/// world from (-2, -1) to (2, 1); world (0, 0) is pixel (100, 50).
class RenderTest : public ::testing::Test {
protected:
  /// `sdlPath`: draw through SDL_Renderer calls as the window does, instead of the raster.
  explicit RenderTest(int width = 200, int height = 100, std::string assetsRoot = fixturesRoot(), bool sdlPath = false)
      : engine_(EngineConfig{assetsRoot}) {
    std::string error;
    auto device = SoftwareDevice::create(width, height, error);
    if (!device) ADD_FAILURE() << error;
    device_ = device.get();
    std::unique_ptr<RenderDevice> used = std::move(device);
    if (sdlPath)
      used = std::make_unique<SdlPathDevice>(
          std::unique_ptr<SoftwareDevice>(static_cast<SoftwareDevice*>(used.release())));
    renderer_ = &engine_.addSystem(std::make_unique<Renderer2D>(std::move(used), assetsRoot));
    GameObject& cam = engine_.createObject("Main Camera");
    cam.setTag("MainCamera");
    camera_ = &cam.addComponent<Camera>();
    camera_->orthographicSize = 1;
    camera_->backgroundColor = Color{0, 0, 0, 1};
  }

  void frame() { engine_.frame(1.0f / 60.0f); }
  Rgba8 pixel(int x, int y) const { return device_->pixel(x, y); }
  /// The pixel showing world point (x, y).
  Rgba8 at(float x, float y) const {
    Vec2 p = renderer_->lastView().worldToScreen({x, y});
    return device_->pixel(static_cast<int>(p.x), static_cast<int>(p.y));
  }

  template <class T>
  T& add(const std::string& name, Vec3 position = {}) {
    GameObject& go = engine_.createObject(name);
    go.transform().setPosition(position);
    return go.addComponent<T>();
  }

  Engine engine_;
  SoftwareDevice* device_ = nullptr;
  Renderer2D* renderer_ = nullptr;
  Camera* camera_ = nullptr;
};

}  // namespace pim::render::testing
