// The orthographic camera: full height on every screen, screen↔world both ways, main camera
// choice, and where world points land in the drawn frame.

#include <gtest/gtest.h>

#include "platform/render/shape_renderer.h"
#include "render_fixture.h"

namespace pim::render {
namespace {

using testing::kBlack;
using testing::kRed;
using testing::near;

struct AspectCase {
  float width, height;
};

TEST(CameraView, KeepsTheFullHeightAndWidensWithTheAspectRatio) {
  const AspectCase cases[] = {{1280, 720}, {1024, 768}, {2560, 1080}, {720, 1280}, {800, 800}, {2732, 2048}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    CameraView v{{0.5f, -1.0f}, 4, {c.width, c.height}};
    const float aspect = c.width / c.height;
    EXPECT_FLOAT_EQ(v.pixelsPerUnit(), c.height / 8);
    EXPECT_FLOAT_EQ(v.halfWidth(), 4 * aspect);
    // Corners of the screen are the corners of the visible world rectangle.
    Vec2 topLeft = v.screenToWorld({0, 0});
    EXPECT_NEAR(topLeft.x, 0.5f - 4 * aspect, 1e-4);
    EXPECT_NEAR(topLeft.y, 3.0f, 1e-4);
    Vec2 bottomRight = v.screenToWorld({c.width, c.height});
    EXPECT_NEAR(bottomRight.x, 0.5f + 4 * aspect, 1e-4);
    EXPECT_NEAR(bottomRight.y, -5.0f, 1e-4);
    // The camera's position is the screen centre.
    Vec2 centre = v.worldToScreen({0.5f, -1.0f});
    EXPECT_NEAR(centre.x, c.width / 2, 1e-3);
    EXPECT_NEAR(centre.y, c.height / 2, 1e-3);
    // Round trip of an arbitrary point.
    Vec2 p{-2.3f, 1.7f};
    Vec2 back = v.screenToWorld(v.worldToScreen(p));
    EXPECT_NEAR(back.x, p.x, 1e-4);
    EXPECT_NEAR(back.y, p.y, 1e-4);
  }
}

TEST(CameraView, WorldYGoesUpScreenYGoesDown) {
  CameraView v{{0, 0}, 4, {800, 600}};
  EXPECT_LT(v.worldToScreen({0, 1}).y, v.worldToScreen({0, 0}).y);
  EXPECT_GT(v.worldToScreen({1, 0}).x, v.worldToScreen({0, 0}).x);
}

class CameraTest : public testing::RenderTest {};

TEST_F(CameraTest, ComponentTakesItsPositionFromTheTransform) {
  camera_->gameObject().transform().setPosition({3, -2, -10});
  camera_->orthographicSize = 4;
  Vec2 screen{1280, 720};
  Vec2 centre = camera_->screenToWorld({640, 360}, screen);
  EXPECT_NEAR(centre.x, 3, 1e-4);
  EXPECT_NEAR(centre.y, -2, 1e-4);
  Vec2 px = camera_->worldToScreen({3, 2}, screen);  // 4 units up: the top edge
  EXPECT_NEAR(px.x, 640, 1e-3);
  EXPECT_NEAR(px.y, 0, 1e-3);
}

TEST_F(CameraTest, MainCameraIsTheTaggedOneElseTheFirst) {
  GameObject& other = engine_.createObject("Other Camera");
  Camera& second = other.addComponent<Camera>();
  EXPECT_EQ(Camera::main(engine_), camera_);

  // The tag decides, not creation order.
  camera_->gameObject().setTag("Untagged");
  other.setTag("MainCamera");
  EXPECT_EQ(Camera::main(engine_), &second);

  // No tagged camera: the first active one.
  other.setTag("Untagged");
  EXPECT_EQ(Camera::main(engine_), camera_);
  camera_->setEnabled(false);
  EXPECT_EQ(Camera::main(engine_), &second);
  other.setActive(false);
  EXPECT_EQ(Camera::main(engine_), nullptr);
}

TEST_F(CameraTest, FrameShowsWhatTheCameraLooksAt) {
  // A red unit square at world (1, 0.5); the camera moves so that it sits at the screen centre.
  auto& s = add<ShapeRenderer>("square", {1, 0.5f});
  s.color = {1, 0, 0, 1};
  s.size = {0.2f, 0.2f};
  camera_->gameObject().transform().setPosition({1, 0.5f, 0});
  frame();
  EXPECT_TRUE(near(pixel(100, 50), kRed));
  EXPECT_TRUE(near(pixel(100, 40), kBlack));  // 10 px = 0.2 units above the centre

  // Doubling the orthographic size halves the on-screen size: 0.2 units = 5 px.
  camera_->orthographicSize = 2;
  frame();
  EXPECT_TRUE(near(pixel(101, 49), kRed));
  EXPECT_TRUE(near(pixel(100, 46), kBlack));
}

TEST_F(CameraTest, ScreenEdgesMatchTheVisibleWorld) {
  // World (-2, 1) is the top-left corner of the 200 × 100 screen with half height 1.
  auto& corner = add<ShapeRenderer>("corner", {-2, 1});
  corner.color = {1, 0, 0, 1};
  corner.size = {0.1f, 0.1f};
  frame();
  EXPECT_TRUE(near(pixel(0, 0), kRed));
  EXPECT_TRUE(near(pixel(4, 4), kBlack));
}

}  // namespace
}  // namespace pim::render
