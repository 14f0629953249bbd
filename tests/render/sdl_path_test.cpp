// The drawing path of the window back end (SDL_Renderer calls), run on a software surface:
// placement, colour, mirroring, turning, shapes, text and sorting come out as on the raster.

#include <gtest/gtest.h>

#include "platform/render/shape_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_renderer.h"
#include "render_fixture.h"

namespace pim::render {
namespace {

using testing::kBlack;
using testing::kBlue;
using testing::kGreen;
using testing::kRed;
using testing::near;

// Repeats the basic drawing checks on a device without a raster, so that sprites, shapes and text
// have to go through SDL_Renderer calls. The last constructor argument selects that device; pixels
// are still read back from the software surface it wraps. Each drawing test places its objects,
// runs one frame and samples colours at world points.
class SdlPathTest : public testing::RenderTest {
protected:
  SdlPathTest() : RenderTest(200, 100, testing::fixturesRoot(), true) {}
  SpriteRenderer& sprite(const std::string& name, Vec3 at = {}) {
    auto& s = add<SpriteRenderer>(name, at);
    // One name serves as both the object's name and the art to load.
    s.sprite = name;
    return s;
  }
};

TEST_F(SdlPathTest, DrawsThroughTheRendererNotTheRaster) {
  EXPECT_EQ(renderer_->device().name(), "sdl-path");
  // Guards the tests below: with a raster present they could pass without touching this path.
  EXPECT_EQ(renderer_->device().raster(), nullptr);
}

TEST_F(SdlPathTest, SpritesMirroredTurnedAndFaded) {
  camera_->backgroundColor = {0, 0, 1, 1};
  auto& mirrored = sprite("halves", {-1.2f, 0.5f});  // red | blue, mirrored: blue | red
  mirrored.flipX = true;
  auto& turned = sprite("halves", {1.2f, 0});
  // The image is 1 by 0.5 units, so after a quarter turn it is 1 unit tall and the samples 0.25
  // above and below the centre land in different halves.
  turned.transform().setLocalRotation(90);  // red half points down
  auto& faded = sprite("red", {-1.2f, -0.5f});
  faded.size = {0.4f, 0.4f};
  faded.setAlpha(0.5f);
  frame();
  EXPECT_TRUE(near(at(-1.45f, 0.5f), kBlue));
  EXPECT_TRUE(near(at(-0.95f, 0.5f), kRed));
  EXPECT_TRUE(near(at(1.2f, -0.25f), kRed));
  EXPECT_TRUE(near(at(1.2f, 0.25f), kBlue));
  EXPECT_TRUE(near(at(-1.2f, -0.5f), Rgba8{128, 0, 127, 255}, 4));
}

TEST_F(SdlPathTest, ShapesTextAndTheHiddenRule) {
  auto& square = add<ShapeRenderer>("square", {-1, 0});
  square.size = {0.4f, 0.4f};
  square.color = {0, 1, 0, 1};
  // Turned by 45 degrees, the corner lies 0.2 × √2 ≈ 0.28 from the centre.
  square.transform().setLocalRotation(45);
  auto& dot = add<ShapeRenderer>("dot", {0, 0});
  dot.shape = ShapeRenderer::Shape::Circle;
  dot.size = {0.4f, 0.4f};
  dot.color = {1, 0, 0, 1};
  auto& hidden = add<ShapeRenderer>("hidden", {1, 0});
  hidden.color = {1, 1, 1, 1};
  hidden.sortingOrder = -10;
  auto& label = add<TextRenderer>("label", {0, 0.7f});
  label.text = "III";
  label.fontSize = 0.3f;
  frame();
  EXPECT_TRUE(near(at(-1, 0.25f), kGreen)) << "a diamond reaches 0.28 up";
  EXPECT_TRUE(near(at(-0.82f, 0.18f), kBlack)) << "but not its old corner";
  EXPECT_TRUE(near(at(0, 0), kRed));
  // This point is 0.24 from the centre: outside the radius of 0.2, yet inside a square of the same
  // size.
  EXPECT_TRUE(near(at(0.17f, 0.17f), kBlack)) << "round, not square";
  EXPECT_TRUE(near(at(1, 0), kBlack));
  int lit = 0;
  // World y 0.7 is pixel row 50 - 35 = 15. Any bright pixel will do, as the exact place of the
  // strokes depends on the font.
  for (int x = 80; x < 120; ++x) lit += pixel(x, 15).r > 128 ? 1 : 0;
  EXPECT_GT(lit, 0);
}

}  // namespace
}  // namespace pim::render
