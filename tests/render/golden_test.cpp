// Golden images: a small scene drawn by the software back end, compared with committed PNGs
// under tests/render/golden/ within a tolerance (per channel, and a share of differing pixels).
// To accept a deliberate change, run with PIM_UPDATE_GOLDEN=1 and look at the new files.

#include <gtest/gtest.h>

#include <SDL_image.h>

#include <cstdlib>
#include <string>

#include "platform/render/skeleton_library.h"
#include "render_fixture.h"

namespace pim::render {
namespace {

// Renders one fixture scene at 320 by 180 and compares two of its frames with stored PNGs. The
// test loads the scene, steps the engine and hands the device to the matcher, which loads the PNG,
// converts it to 32-bit pixels and counts the pixels that differ. A pixel differs when one of its
// colour channels is off by more than 24, and a frame fails when more than 0.5 % of its pixels do,
// that is, more than 288 of 57600.
constexpr int kChannelTolerance = 24;
constexpr double kMaxDifferingShare = 0.005;

std::string goldenPath(const std::string& name) {
  std::string path = PIM_SOURCE_DIR "/tests/render/golden/";
  path += name;
  path += ".png";
  return path;
}

struct Difference {
  int width = 0, height = 0;
  long differing = 0;
  int worst = 0;
};

Difference compare(SDL_Surface* actual, SDL_Surface* expected) {
  Difference d{actual->w, actual->h, 0, 0};
  for (int y = 0; y < actual->h; ++y)
    for (int x = 0; x < actual->w; ++x) {
      auto get = [&](SDL_Surface* s) {
        Uint32 v = 0;
        // Four bytes are copied per pixel, so both surfaces must be 32 bits deep. Each surface's
        // own format then decodes the channels, so their order in memory may differ. Alpha is
        // decoded too but left out of the comparison.
        SDL_memcpy(&v, static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4, 4);
        Uint8 c[4];
        SDL_GetRGBA(v, s->format, &c[0], &c[1], &c[2], &c[3]);
        return std::array<int, 3>{c[0], c[1], c[2]};
      };
      auto a = get(actual);
      auto e = get(expected);
      int worst = 0;
      for (int i = 0; i < 3; ++i)
        worst = std::max(worst, std::abs(a[static_cast<size_t>(i)] - e[static_cast<size_t>(i)]));
      d.worst = std::max(d.worst, worst);
      if (worst > kChannelTolerance) ++d.differing;
    }
  return d;
}

void expectMatchesGolden(SoftwareDevice& device, const std::string& name) {
  const std::string path = goldenPath(name);
  // The skip, like the assertions below, returns from this function only and not from the test
  // that called it. One update run therefore writes both images, and a mismatch on the first frame
  // does not keep the second from being checked.
  if (const char* update = std::getenv("PIM_UPDATE_GOLDEN"); update && std::string(update) == "1") {
    ASSERT_EQ(device.savePng(path), "");
    GTEST_SKIP() << "wrote " << path;
  }
  SurfacePtr loaded(IMG_Load(path.c_str()));
  ASSERT_TRUE(loaded) << "no golden image " << path << " (" << SDL_GetError()
                      << "); run with PIM_UPDATE_GOLDEN=1 to create it";
  SurfacePtr expected(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
  ASSERT_TRUE(expected);
  SDL_Surface* actual = device.surface();
  // The sizes must agree before comparing: compare() walks the actual surface's width and height
  // and reads the expected one at the same coordinates.
  ASSERT_EQ(expected->w, actual->w);
  ASSERT_EQ(expected->h, actual->h);
  Difference d = compare(actual, expected.get());
  const double share = static_cast<double>(d.differing) / (static_cast<double>(d.width) * d.height);
  if (share > kMaxDifferingShare) {
    const std::string failed = testing::tempFile((name + ".actual.png").c_str());
    device.savePng(failed);
    FAIL() << name << ": " << d.differing << " pixels differ by more than " << kChannelTolerance << " (worst "
           << d.worst << "); this frame is in " << failed;
  }
}

class GoldenTest : public ::testing::Test {
protected:
  GoldenTest() : engine_(EngineConfig{testing::fixturesRoot()}) {
    std::string error;
    auto device = SoftwareDevice::create(320, 180, error);
    if (!device) ADD_FAILURE() << error;
    // Taken before the device is moved into the renderer, since the unique_ptr is null afterwards.
    // This pointer does not own the device.
    device_ = device.get();
    engine_.addSystem(std::make_unique<SkeletonLibrary>(testing::fixturesRoot()));
    engine_.addSystem(std::make_unique<Renderer2D>(std::move(device), testing::fixturesRoot()));
  }
  Engine engine_;
  SoftwareDevice* device_ = nullptr;
};

TEST_F(GoldenTest, SmallSceneOnTheFirstFrameAndHalfASecondLater) {
  auto error = engine_.loadSceneNow("golden");
  ASSERT_FALSE(error.has_value()) << error->describe();
  engine_.frame(1.0f / 60.0f);
  expectMatchesGolden(*device_, "scene_frame1");
  // With the frame already run this makes 30 steps of 1/60 second, so the second image shows the
  // scene at 0.5 seconds.
  for (int i = 0; i < 29; ++i) engine_.frame(1.0f / 60.0f);
  expectMatchesGolden(*device_, "scene_frame30");
}

}  // namespace
}  // namespace pim::render
