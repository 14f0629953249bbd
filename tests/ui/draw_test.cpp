// Canvases drawn through the software back end: overlay canvases cover the world, camera
// canvases sort with it, and images, fills, group alpha and text land on the expected pixels.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/render/renderer_2d.h"
#include "platform/render/text_cache.h"
#include "platform/render/shape_renderer.h"
#include "platform/render/software_device.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_mask_2d.h"
#include "platform/ui/text.h"
#include "ui_fixture.h"

namespace pim::ui {
namespace {

using render::Rgba8;
using testing::Layout;
using testing::UiFixture;

::testing::AssertionResult near(Rgba8 got, Rgba8 want, int tolerance = 3) {
  auto close = [&](int a, int b) { return std::abs(a - b) <= tolerance; };
  if (close(got.r, want.r) && close(got.g, want.g) && close(got.b, want.b)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "got (" << int(got.r) << ", " << int(got.g) << ", " << int(got.b)
                                       << "), want (" << int(want.r) << ", " << int(want.g) << ", " << int(want.b)
                                       << ")";
}

TEST(CanvasDrawing, PanelPixelsOverAndUnderTheWorld) {
  UiFixture f({320, 180});
  std::string error;
  auto device = render::SoftwareDevice::create(320, 180, error);
  ASSERT_TRUE(device) << error;
  render::SoftwareDevice* screen = device.get();
  auto& renderer =
      f.engine.addSystem(std::make_unique<render::Renderer2D>(std::move(device), PIM_SOURCE_DIR "/assets"));

  // The world: a white square in layer "UI" at the centre, a yellow one up-left in "objects".
  // The default view shows 8 units of height: 22.5 pixels per unit.
  auto shape = [&](const char* name, Vec3 at, float size, Color color, const char* layer) {
    GameObject& go = f.engine.createObject(name);
    go.transform().setPosition(at);
    auto& s = go.addComponent<render::ShapeRenderer>();
    s.size = {size, size};
    s.color = color;
    s.sortingLayer = layer;
    s.sortingOrder = 500;
  };
  shape("Lamp", {0, 0, 0}, 2, {1, 1, 1, 1}, "UI");
  shape("Coin", {-6, 3, 0}, 1, {1, 1, 0, 1}, "objects");

  // A camera canvas behind the world's objects: a grey backdrop.
  Canvas& backdrop = f.canvas("Backdrop");
  backdrop.setRenderMode(Canvas::RenderMode::ScreenSpaceCamera);
  ASSERT_EQ(backdrop.setSortingLayerName("background"), "");
  f.image(backdrop.gameObject(), "Shade", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}, {0.2f, 0.2f, 0.2f, 1});

  // An overlay canvas (reference 1280x720, so a canvas unit is a quarter pixel here) with a red
  // 800x400 panel: pixels 60..260 x 40..140.
  Canvas& hud = f.canvas("Hud");
  Image& panel =
      f.image(hud.gameObject(), "Panel", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {800, 400}}, {1, 0, 0, 1});
  f.image(panel.gameObject(), "Badge", {{0, 1}, {0, 1}, {0, 1}, {0, 0}, {200, 100}}, {0, 1, 0, 1});
  Image& bar = f.image(panel.gameObject(), "Bar", {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 20}, {400, 40}});
  bar.type = Image::Type::Filled;
  bar.fillAmount = 0.5f;
  GameObject& faded = f.panel(panel.gameObject(), "Faded", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
  faded.addComponent<CanvasGroup>().alpha = 0.5f;
  f.image(faded, "Tag", {{1, 1}, {1, 1}, {1, 1}, {0, 0}, {200, 100}}, {0, 0, 1, 1});
  Text& label = f.panel(panel.gameObject(), "Label", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 100}})
                    .addComponent<Text>();
  label.text = "PIM";
  label.fontSize = 60;
  label.alignment = Text::Anchor::MiddleCenter;

  f.frame(3);
  const std::string png = ::testing::TempDir() + "ui_panel.png";
  EXPECT_EQ(screen->savePng(png), "");

  EXPECT_TRUE(near(screen->pixel(160, 60), {255, 0, 0})) << "the overlay panel covers the world's UI layer";
  EXPECT_TRUE(near(screen->pixel(140, 110), {255, 0, 0}));
  EXPECT_TRUE(near(screen->pixel(70, 50), {0, 255, 0})) << "badge in the top-left corner";
  EXPECT_TRUE(near(screen->pixel(120, 130), {255, 255, 255})) << "filled half of the bar";
  EXPECT_TRUE(near(screen->pixel(200, 130), {255, 0, 0})) << "empty half of the bar";
  EXPECT_TRUE(near(screen->pixel(250, 50), {128, 0, 128})) << "half-transparent group over red";
  EXPECT_TRUE(near(screen->pixel(25, 22), {255, 255, 0})) << "world object above the camera canvas";
  EXPECT_TRUE(near(screen->pixel(300, 170), {51, 51, 51})) << "camera canvas backdrop";
  EXPECT_TRUE(near(screen->pixel(58, 90), {51, 51, 51})) << "just left of the panel";

  // The label is drawn inside its rectangle (pixels 110..210 x 77..103) and nowhere else.
  int bright = 0, stray = 0;
  for (int y = 40; y < 140; ++y)
    for (int x = 60; x < 260; ++x) {
      const Rgba8 p = screen->pixel(x, y);
      if (p.g < 128 || p.r < 128) continue;  // red panel, blue tag, green badge
      const bool inLabel = x >= 110 && x < 210 && y >= 77 && y < 103;
      const bool inBar = y >= 125 && y < 135;
      if (inLabel) ++bright;
      if (!inLabel && !inBar) ++stray;
    }
  EXPECT_GT(bright, 20);
  EXPECT_EQ(stray, 0);
  EXPECT_EQ(renderer.texts().rasterisations(), 1) << "the label is rasterised once, not every frame";

  // Hiding the panel shows the world's white square at the centre.
  panel.gameObject().setActive(false);
  f.frame();
  EXPECT_TRUE(near(screen->pixel(160, 90), {255, 255, 255}));
}

TEST(CanvasDrawing, MaskClipsItsContentOnly) {
  UiFixture f({320, 180});
  std::string error;
  auto device = render::SoftwareDevice::create(320, 180, error);
  ASSERT_TRUE(device) << error;
  render::SoftwareDevice* screen = device.get();
  f.engine.addSystem(std::make_unique<render::Renderer2D>(std::move(device), PIM_SOURCE_DIR "/assets"));
  Canvas& c = f.canvas("List");
  // A 400x200 viewport (pixels 110..210 x 65..115) with a blue row three times as wide.
  Image& view = f.image(c.gameObject(), "View", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 200}},
                        {0.5f, 0.5f, 0.5f, 1});
  view.gameObject().addComponent<RectMask2D>();
  f.image(view.gameObject(), "Row", {{0, 0}, {0, 1}, {0, 0.5f}, {-400, 0}, {1200, 0}}, {0, 0, 1, 1});
  // Drawn after the masked row: must not inherit its clip.
  f.image(c.gameObject(), "Footer", {{0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 40}}, {0, 1, 0, 1});
  f.frame();
  EXPECT_TRUE(near(screen->pixel(115, 90), {0, 0, 255}));
  EXPECT_TRUE(near(screen->pixel(205, 90), {0, 0, 255}));
  EXPECT_TRUE(near(screen->pixel(100, 90), {0, 0, 0})) << "row clipped left of the view";
  EXPECT_TRUE(near(screen->pixel(230, 90), {0, 0, 0})) << "and right of it";
  EXPECT_TRUE(near(screen->pixel(5, 175), {0, 255, 0})) << "later graphics are not clipped";
  EXPECT_TRUE(near(screen->pixel(315, 175), {0, 255, 0}));
}

}  // namespace
}  // namespace pim::ui
