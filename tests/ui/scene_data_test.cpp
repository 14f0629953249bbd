// UI components written in scene data: field names, enums and references load, the loaded
// panel works, and bad values are refused naming the object and field.

#include <gtest/gtest.h>

#include <fstream>

#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "ui_fixture.h"

namespace pim::ui {
namespace {

using testing::UiFixture;

// Two tests drive the loader with scene JSON, and its error result is empty on success. The first
// loads a finished panel, runs a frame, looks objects up by name or path, and checks both the
// loaded fields and how the parts respond to a tap or a setter. The second generates one faulty
// scene per table row and checks what the returned error reports.
TEST(UiSceneData, ShopPanelLoadsAndWorks) {
  UiFixture f;
  const auto loadError = f.engine.loadSceneFileNow(PIM_SOURCE_DIR "/tests/ui/fixtures/shop_panel.json");
  ASSERT_FALSE(loadError) << loadError->describe();
  f.frame();
  Canvas* canvas = f.engine.find("ShopCanvas")->getComponent<Canvas>();
  ASSERT_NE(canvas, nullptr);
  EXPECT_EQ(canvas->sortingOrder(), 3);
  // An overlay canvas adds its own sorting order to the overlay base, so order 3 draws at base +
  // 3.
  EXPECT_EQ(canvas->drawKey().order, Canvas::kOverlayOrderBase + 3);

  auto* window = f.engine.find("ShopCanvas/Window");
  ASSERT_NE(window, nullptr);
  EXPECT_FLOAT_EQ(window->getComponent<Image>()->color.r, 0x20 / 255.0f);
  EXPECT_FLOAT_EQ(window->getComponent<CanvasGroup>()->alpha, 0.9f);
  const Text* title = f.engine.find("ShopCanvas/Window/Title")->getComponent<Text>();
  EXPECT_EQ(title->alignment, Text::Anchor::MiddleCenter);
  EXPECT_FALSE(title->raycastTarget);

  // The close button sits in the window's top-right corner (window: pixels 340..940 x 160..560).
  Button* close = f.engine.find("closeButton")->getComponent<Button>();
  int clicks = 0;
  close->onClick.subscribe([&] { ++clicks; });
  // This is pixel (905, 195). Pixel y grows downwards, so the window's top edge is the smaller
  // number, 160.
  f.tap({940 - 10 - 25, 160 + 10 + 25});
  EXPECT_EQ(clicks, 1);

  // The value given before its range still reads inside it; the fill follows.
  Slider* volume = f.engine.find("Volume")->getComponent<Slider>();
  EXPECT_FLOAT_EQ(volume->value(), 7);
  ASSERT_TRUE(volume->fillRect);
  // A value at 70% of the range fills 280 of the 400 units.
  EXPECT_NEAR(volume->fillRect->rect().w, 400 * 0.7f, 1e-3f);

  ScrollRect* items = f.engine.find("Items")->getComponent<ScrollRect>();
  ASSERT_TRUE(items->content);
  EXPECT_EQ(items->movementType, ScrollRect::MovementType::Clamped);
  items->setNormalizedPosition({0.5f, 0});
  // Half of the scrollable width is 500, and the content moves left, hence the minus. The setter
  // moves it at once, with no frame in between.
  EXPECT_NEAR(items->content->anchoredPosition.x, -500, 1e-3f);

  // Fields read back by name, as the harness does.
  Json value;
  ASSERT_TRUE(getField(Slider::staticType(), volume, "value", value));
  EXPECT_EQ(value.get<float>(), 7);
  // The layer reads back as its name, the same form the scene data uses.
  ASSERT_TRUE(getField(Canvas::staticType(), canvas, "sortingLayer", value));
  EXPECT_EQ(value.get<std::string>(), "UI");
}

// Each row's components go on "Widget", nested under "Canvas", so the reported path must include
// the parent.
TEST(UiSceneData, BadValuesAreRefusedWithObjectAndField) {
  struct Case {
    const char* components;
    const char* field;
    const char* message;
  };
  const Case cases[] = {
      {R"([{"type":"Canvas","sortingLayer":"Nowhere"}])", "Canvas.sortingLayer", "unknown sorting layer \"Nowhere\""},
      {R"([{"type":"Canvas","renderMode":"WorldSpace"}])", "Canvas.renderMode", "unknown value \"WorldSpace\""},
      {R"([{"type":"Text","alignment":"Middle"}])", "Text.alignment", "unknown value \"Middle\""},
      {R"([{"type":"Slider","value":"full"}])", "Slider.value", "expected number"},
      {R"([{"type":"RectTransform","sizeDelta":[1]}])", "RectTransform.sizeDelta", ""},
      {R"([{"type":"ScrollRect","content":"Nobody"}])", "ScrollRect.content", "Nobody"},
  };
  for (const Case& c : cases) {
    // A new engine for each row keeps objects from an earlier load out of the next one.
    UiFixture f;
    const std::string path = ::testing::TempDir() + "ui_bad.json";
    {
      // The inner block closes the stream, which flushes the text to disk before the loader opens
      // the file. Opening it again truncates the previous row's scene.
      std::ofstream out(path);
      out << R"({"objects":[{"name":"Canvas","children":[{"name":"Widget","components":)" << c.components << "}]}]}";
    }
    auto error = f.engine.loadSceneFileNow(path);
    // Stops here if the load succeeded, since the lines below dereference the error.
    ASSERT_TRUE(error) << c.components;
    EXPECT_EQ(error->objectPath, "Canvas/Widget") << error->describe();
    EXPECT_EQ(error->field, c.field) << error->describe();
    EXPECT_NE(error->describe().find(c.message), std::string::npos) << error->describe();
  }
}

}  // namespace
}  // namespace pim::ui
