// Sprites: colour and alpha, flips and mirroring by negative scale, rotation through parents,
// pivot and size, and the placeholder for art that is missing or broken.

#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/render/sprite_renderer.h"
#include "render_fixture.h"

namespace pim::render {
namespace {

using testing::kBlack;
using testing::kBlue;
using testing::kGreen;
using testing::kMagenta;
using testing::kRed;
using testing::near;

class SpriteTest : public testing::RenderTest {
protected:
  SpriteRenderer& sprite(const std::string& name, Vec3 at = {}) {
    auto& s = add<SpriteRenderer>(name, at);
    s.sprite = name;
    return s;
  }
};

TEST_F(SpriteTest, ColourMultipliesAndAlphaBlendsOverTheBackground) {
  camera_->backgroundColor = {0, 0, 1, 1};
  auto& plain = sprite("red", {-1.2f, 0});
  auto& faded = sprite("red", {0, 0});
  faded.setAlpha(0.5f);
  auto& tinted = sprite("red", {1.2f, 0});
  tinted.color = {0.5f, 1, 1, 1};
  frame();
  EXPECT_TRUE(near(at(-1.2f, 0), kRed));
  EXPECT_TRUE(near(at(0, 0), Rgba8{128, 0, 127, 255}, 4)) << "half red over blue";
  EXPECT_TRUE(near(at(1.2f, 0), Rgba8{128, 0, 0, 255}, 4));
  EXPECT_FLOAT_EQ(faded.alpha(), 0.5f);

  // A fully transparent sprite leaves the background untouched.
  plain.setAlpha(0);
  frame();
  EXPECT_TRUE(near(at(-1.2f, 0), kBlue));
}

struct MirrorCase {
  const char* what;
  bool flipX, flipY;
  Vec3 scale;
  Rgba8 left, right;  // colour at x = -0.25 and x = +0.25 of the sprite's centre
};

TEST_F(SpriteTest, FlipsAndNegativeScaleMirrorTheImage) {
  // halves.svg: 1 × 0.5 units, red on the left, blue on the right.
  const MirrorCase cases[] = {
      {"as drawn", false, false, {1, 1, 1}, kRed, kBlue},
      {"flipX", true, false, {1, 1, 1}, kBlue, kRed},
      {"negative x scale", false, false, {-1, 1, 1}, kBlue, kRed},
      {"flipX and negative scale cancel", true, false, {-1, 1, 1}, kRed, kBlue},
      {"flipY keeps left and right", false, true, {1, 1, 1}, kRed, kBlue},
  };
  for (const MirrorCase& c : cases) {
    SCOPED_TRACE(c.what);
    auto& s = sprite("halves");
    s.flipX = c.flipX;
    s.flipY = c.flipY;
    s.transform().setLocalScale(c.scale);
    frame();
    EXPECT_TRUE(near(at(-0.25f, 0), c.left));
    EXPECT_TRUE(near(at(0.25f, 0), c.right));
    engine_.destroy(s.gameObject());
    frame();
  }
}

// A scene may say anything: sizes and places beyond any screen draw what they cover (all or
// nothing) and never turn into pixel indices that do not exist.
TEST_F(SpriteTest, AbsurdScalesAndPlacesDrawWhatTheyCover) {
  camera_->backgroundColor = {0, 0, 1, 1};
  struct Case {
    const char* what;
    Vec3 at, scale;
    int covers;  // the screen's centre: 1 covered, 0 not, -1 either (the frame must just be drawn)
  };
  const Case cases[] = {
      {"vast", {0, 0}, {1e6f, 1e6f, 1}, 1},
      {"vast and turned inside out", {0, 0}, {-1e6f, 1e6f, 1}, 1},
      {"beyond reason", {0, 0}, {1e30f, -1e30f, 1}, -1},
      {"far away", {1e30f, -1e30f}, {1, 1, 1}, 0},
      {"vanishingly small", {0, 0}, {1e-30f, 1e-30f, 1}, 0},
      {"vast, far away", {1e30f, 0}, {1e30f, 1, 1}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto& s = sprite("red", c.at);
    s.transform().setLocalScale(c.scale);
    frame();
    if (c.covers >= 0) {
      EXPECT_TRUE(near(at(0, 0), c.covers == 1 ? kRed : kBlue));
    }
    engine_.destroy(s.gameObject());
    frame();
  }
}

TEST_F(SpriteTest, FlipYSwapsTopAndBottom) {
  auto& s = sprite("top_bottom");  // green top half, blue bottom half, 1 × 1 unit
  frame();
  EXPECT_TRUE(near(at(0, 0.25f), kGreen));
  EXPECT_TRUE(near(at(0, -0.25f), kBlue));
  s.flipY = true;
  frame();
  EXPECT_TRUE(near(at(0, 0.25f), kBlue));
  EXPECT_TRUE(near(at(0, -0.25f), kGreen));
}

TEST_F(SpriteTest, ParentRotationAndScaleCarryToTheChild) {
  GameObject& parent = engine_.createObject("arm");
  parent.transform().setPosition({0.5f, 0, 0});
  parent.transform().setLocalRotation(90);
  auto& s = sprite("halves");
  s.transform().setParent(&parent.transform(), false);
  s.transform().setLocalPosition({0, 0, 0});
  frame();
  // Turned a quarter counter-clockwise about (0.5, 0): the red left half now points down.
  EXPECT_TRUE(near(at(0.5f, -0.25f), kRed));
  EXPECT_TRUE(near(at(0.5f, 0.25f), kBlue));
  EXPECT_TRUE(near(at(0.0f, 0.0f), kBlack)) << "only 0.5 units wide after turning";

  // A mirrored parent (negative x scale) mirrors the turned child too.
  parent.transform().setLocalScale({-1, 1, 1});
  frame();
  EXPECT_TRUE(near(at(0.5f, -0.25f), kBlue));
  EXPECT_TRUE(near(at(0.5f, 0.25f), kRed));
}

TEST_F(SpriteTest, PivotAndSizePlaceTheImage) {
  auto& natural = sprite("tall", {-1.5f, -0.9f});  // 50 × 100 SVG pixels: 0.5 × 1 units
  natural.pivot = {0, 0};
  auto& sized = sprite("red", {1, 0});
  sized.size = {0.2f, 0};  // width given, height from the aspect ratio
  frame();
  EXPECT_TRUE(near(at(-1.45f, -0.85f), kGreen));
  EXPECT_TRUE(near(at(-1.05f, 0.05f), kGreen));
  EXPECT_TRUE(near(at(-0.95f, -0.5f), kBlack)) << "wider than 0.5 units";
  EXPECT_TRUE(near(at(-1.2f, 0.15f), kBlack)) << "taller than 1 unit";
  EXPECT_TRUE(near(at(-1.55f, -0.5f), kBlack)) << "pivot (0,0) keeps it right of its position";
  EXPECT_TRUE(near(at(1.08f, 0.08f), kRed));
  EXPECT_TRUE(near(at(1.0f, 0.13f), kBlack));
  EXPECT_TRUE(near(at(1.13f, 0.0f), kBlack));
}

TEST_F(SpriteTest, MissingArtIsAMagentaBoxWithOneErrorNamingTheFile) {
  log::Capture capture;
  auto& a = sprite("no_such_image", {-1, 0});
  auto& b = sprite("no_such_image", {1, 0});  // same name: still one line
  a.size = b.size = {0.5f, 0.5f};
  frame();
  frame();
  frame();
  EXPECT_TRUE(near(at(-1, 0), kMagenta));
  EXPECT_TRUE(near(at(1, 0), kMagenta));
  EXPECT_EQ(capture.count("no_such_image"), 1) << capture.text();
  EXPECT_TRUE(capture.contains("art/no_such_image.svg", log::Level::Error)) << capture.text();
}

TEST_F(SpriteTest, MalformedSvgIsAMagentaBoxWithAnErrorNamingTheFile) {
  log::Capture capture;
  sprite("broken");
  frame();
  frame();
  EXPECT_TRUE(near(at(0, 0), kMagenta));
  EXPECT_EQ(capture.count("broken.svg"), 1) << capture.text();
}

TEST_F(SpriteTest, AtlasRegionsDrawTheirPartOfTheSheet) {
  auto& yellow = sprite("fx/yellow", {-1, 0});
  auto& cyan = sprite("fx/cyan", {1, 0});
  frame();
  EXPECT_TRUE(near(at(-1, 0), Rgba8{255, 255, 0, 255}));
  EXPECT_TRUE(near(at(1, 0), Rgba8{0, 255, 255, 255}));
  // A region is one unit wide (100 SVG pixels), not the sheet's two.
  EXPECT_TRUE(near(at(-0.4f, 0), kBlack));
  EXPECT_FLOAT_EQ(renderer_->textures().get(yellow.sprite).nominalSize.x, 100);
  EXPECT_FLOAT_EQ(renderer_->textures().get(cyan.sprite).nominalSize.x, 100);
}

}  // namespace
}  // namespace pim::render
