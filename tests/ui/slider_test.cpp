// Slider: pressing and dragging set the value from the pointer, whole numbers round, the handle
// is grabbed where touched, and the fill and handle follow the value.

#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/slider.h"
#include "ui_fixture.h"

namespace pim::ui {
namespace {

using testing::Layout;
using testing::UiFixture;

const Layout kStretch{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}};

/// A 400x40 slider in the middle of the screen: its track spans pixels x 440..840.
struct SliderScene : UiFixture {
  SliderScene() {
    Canvas& c = canvas("Canvas");
    Image& background = image(c.gameObject(), "Slider", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 40}});
    GameObject& fillArea = panel(background.gameObject(), "Fill Area", kStretch);
    Image& fill = image(fillArea, "Fill", kStretch, {0, 1, 0, 1});
    GameObject& handleArea = panel(background.gameObject(), "Handle Slide Area", kStretch);
    Image& handle = image(handleArea, "Handle", {{0, 0}, {0, 1}, {0.5f, 0.5f}, {0, 0}, {20, 0}});
    slider = &background.gameObject().addComponent<Slider>();
    slider->fillRect.set(&fill.rectTransform(), "Fill");
    slider->handleRect.set(&handle.rectTransform(), "Handle");
    slider->targetGraphic.set(&handle, "Handle");
    slider->onValueChanged.subscribe([this](float v) { changes.push_back(v); });
  }
  static Vec2 at(float fraction) { return {440 + 400 * fraction, 360}; }
  Slider* slider;
  std::vector<float> changes;
};

TEST(SliderDrag, PressJumpsAndDragFollowsWithWholeNumbers) {
  SliderScene s;
  s.slider->maxValue = 10;
  s.slider->wholeNumbers = true;
  s.press(SliderScene::at(0.31f));
  EXPECT_FLOAT_EQ(s.slider->value(), 3);
  // Small moves that stay within one whole number change nothing; dragging has no threshold.
  s.moveTo(SliderScene::at(0.33f));
  EXPECT_FLOAT_EQ(s.slider->value(), 3);
  s.moveTo(SliderScene::at(0.46f));
  EXPECT_FLOAT_EQ(s.slider->value(), 5);
  s.moveTo({2000, 500});  // far past the end, off the slider
  EXPECT_FLOAT_EQ(s.slider->value(), 10);
  s.release({2000, 500});
  EXPECT_EQ(s.changes, (std::vector<float>{3, 5, 10}));
  EXPECT_TRUE(s.ui.pressTakenByUi());

  // The fill and the handle follow the value on the next layout.
  s.slider->setValue(2);
  s.frame();
  const auto fill = s.slider->fillRect->screenCorners();
  EXPECT_NEAR(fill[0].x, 440, 1e-3f);
  EXPECT_NEAR(fill[2].x, 440 + 80, 1e-3f);
  const auto handle = s.slider->handleRect->screenCorners();
  EXPECT_NEAR((handle[0].x + handle[2].x) * 0.5f, 440 + 80, 1e-3f);
  EXPECT_EQ(s.changes.back(), 2);
}

TEST(SliderDrag, HandleIsGrabbedWhereTouchedAndRangeClamps) {
  SliderScene s;
  s.slider->maxValue = 10;
  s.slider->setValue(5);
  s.frame();
  s.changes.clear();
  s.press({645, 360});  // on the handle, 5 pixels right of its centre
  EXPECT_FLOAT_EQ(s.slider->value(), 5) << "grabbing the handle does not make it jump";
  s.moveTo({685, 360});
  EXPECT_NEAR(s.slider->value(), 6, 1e-4f);
  s.release({685, 360});

  s.slider->setValue(42);
  EXPECT_FLOAT_EQ(s.slider->value(), 10);
  s.slider->setValueWithoutNotify(-3);
  EXPECT_FLOAT_EQ(s.slider->value(), 0);
  EXPECT_EQ(s.changes.size(), 2u);

  s.slider->direction = Slider::Direction::RightToLeft;
  s.tap(SliderScene::at(0.25f));
  EXPECT_NEAR(s.slider->value(), 7.5f, 1e-4f);

  s.slider->interactable = false;
  s.tap(SliderScene::at(0.9f));
  EXPECT_NEAR(s.slider->value(), 7.5f, 1e-4f);
}

}  // namespace
}  // namespace pim::ui
