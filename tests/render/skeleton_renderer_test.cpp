// The skeleton renderer: draws the posed rig in slot order at the object, mirrors, tints,
// switches skins, advances with game time, and shows a placeholder for a missing rig.

#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/render/shape_renderer.h"
#include "platform/render/skeleton_library.h"
#include "platform/render/skeleton_renderer.h"
#include "render_fixture.h"

namespace pim::render {
namespace {

using testing::kBlack;
using testing::kBlue;
using testing::kMagenta;
using testing::kRed;
using testing::near;

constexpr Rgba8 kYellow{255, 255, 0, 255};
constexpr Rgba8 kCyan{0, 255, 255, 255};

class SkeletonRendererTest : public testing::RenderTest {
protected:
  SkeletonRendererTest() { engine_.addSystem(std::make_unique<SkeletonLibrary>(testing::fixturesRoot())); }

  SkeletonRenderer& figure(Vec3 at = {-1, -0.5f}) {
    auto& s = add<SkeletonRenderer>("figure", at);
    s.skeleton = "slider";
    return s;
  }
};

TEST_F(SkeletonRendererTest, DrawsSlotsBackToFrontAtTheObject) {
  // body bone 0.25 above the object at (-1, -0.5): the plate spans x -1.5..-0.5, y -0.5..0;
  // the yellow dot sits on the plate's right (blue) half, in front of it.
  figure();
  frame();
  EXPECT_TRUE(near(at(-1.25f, -0.25f), kRed));
  EXPECT_TRUE(near(at(-0.6f, -0.25f), kBlue));
  EXPECT_TRUE(near(at(-0.75f, -0.25f), kYellow));
  EXPECT_TRUE(near(at(-1, 0.1f), kBlack));
}

TEST_F(SkeletonRendererTest, FlipTintSkinAndSortingOrder) {
  auto& s = figure();
  s.flipX = true;
  frame();
  EXPECT_TRUE(near(at(-1.25f, -0.25f), kYellow)) << "the dot moved to the mirrored side";
  EXPECT_TRUE(near(at(-0.6f, -0.25f), kRed));

  s.skin = "blue";
  s.color = {1, 1, 1, 0.5f};
  frame();
  EXPECT_TRUE(near(at(-1.25f, -0.25f), Rgba8{0, 128, 191, 255}, 4))
      << "half-transparent cyan dot over the half-transparent plate";

  // The whole figure goes under a square of a higher layer, and over one of a lower layer.
  s.color = {1, 1, 1, 1};
  s.sortingLayer = "hero";
  auto& over = add<ShapeRenderer>("over", {-0.6f, -0.25f});
  over.size = {0.1f, 0.1f};
  over.color = {0, 1, 0, 1};
  over.sortingLayer = "foreground";
  auto& under = add<ShapeRenderer>("under", {-1.4f, -0.25f});
  under.size = {0.1f, 0.1f};
  under.color = {0, 1, 0, 1};
  under.sortingLayer = "objects";
  frame();
  EXPECT_TRUE(near(at(-0.6f, -0.25f), Rgba8{0, 255, 0, 255}));
  EXPECT_TRUE(near(at(-1.4f, -0.25f), kBlue));
}

TEST_F(SkeletonRendererTest, AnimationAdvancesWithGameTime) {
  auto& s = figure();
  s.animation = "slide";
  s.loop = false;
  for (int i = 0; i < 30; ++i) frame();  // half a second: the root moved 0.5 to the right
  ASSERT_NE(s.instance(), nullptr);
  EXPECT_EQ(s.instance()->animationName(), "slide");
  EXPECT_NEAR(s.instance()->time(), 0.5f, 0.02f);
  EXPECT_TRUE(near(at(-0.75f, -0.25f), kRed));

  s.timeScale = 0;
  frame();
  const float frozen = s.instance()->time();
  frame();
  EXPECT_FLOAT_EQ(s.instance()->time(), frozen);
}

TEST_F(SkeletonRendererTest, MissingRigShowsThePlaceholderAndLogsOnce) {
  log::Capture capture;
  auto& s = add<SkeletonRenderer>("ghost", {0, -0.5f});
  s.skeleton = "no_such_rig";
  frame();
  frame();
  EXPECT_EQ(capture.count("no_such_rig"), 1) << capture.text();
  int magenta = 0;
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 200; ++x) magenta += near(pixel(x, y), kMagenta) ? 1 : 0;
  EXPECT_GT(magenta, 100) << "a visible magenta box";
}

}  // namespace
}  // namespace pim::render
