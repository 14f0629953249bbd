// Pointer delivery: buttons click only on a release over them after a press on them, the
// top-most canvas takes the hit, and world picks learn which presses the UI took.

#include <gtest/gtest.h>

#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "ui_fixture.h"

namespace pim::ui {
namespace {

using testing::UiFixture;

constexpr Vec2 kCentre{640, 360};
constexpr Vec2 kOutside{1000, 600};

/// A 200x100 button in the middle of a 1280x720 screen (pixels 540..740 x 310..410).
struct ButtonScene : UiFixture {
  ButtonScene() {
    Canvas& c = canvas("Canvas");
    image(c.gameObject(), "Button", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}});
    button = &c.gameObject().transform().find("Button")->gameObject().addComponent<Button>();
    button->onClick.subscribe([this] { ++clicks; });
  }
  Button* button;
  int clicks = 0;
};

TEST(ButtonClick, FiresOnReleaseInsideAfterAPressInside) {
  ButtonScene s;
  s.press(kCentre);
  EXPECT_EQ(s.clicks, 0) << "a press alone is no click";
  EXPECT_TRUE(s.button->isPressed());
  EXPECT_TRUE(s.ui.pressTakenByUi());
  s.moveTo({700, 380});  // still inside
  s.release({700, 380});
  EXPECT_EQ(s.clicks, 1);
  EXPECT_FALSE(s.button->isPressed());
  EXPECT_TRUE(s.ui.pressTakenByUi()) << "the release frame of a UI press is the UI's too";
  s.frame();
  EXPECT_FALSE(s.ui.pressTakenByUi());

  s.tap(kCentre);  // down and up between two frames
  EXPECT_EQ(s.clicks, 2);
}

TEST(ButtonClick, NoClickWhenDraggedOutOrPressedElsewhere) {
  ButtonScene s;
  s.press(kCentre);
  s.moveTo(kOutside);
  s.release(kOutside);
  EXPECT_EQ(s.clicks, 0) << "released outside";

  s.press(kCentre);
  s.moveTo(kOutside);
  s.moveTo(kCentre);
  s.release(kCentre);
  EXPECT_EQ(s.clicks, 1) << "dragged out and back in: released over the button it was pressed on";

  s.press(kOutside);
  EXPECT_FALSE(s.ui.pressTakenByUi());
  s.moveTo(kCentre);
  s.release(kCentre);
  EXPECT_EQ(s.clicks, 1) << "pressed outside, released inside";
}

TEST(ButtonClick, NotInteractableTakesThePressButNeverClicks) {
  ButtonScene s;
  Image& look = *s.button->gameObject().getComponent<Image>();
  s.button->interactable = false;
  s.tap(kCentre);
  EXPECT_EQ(s.clicks, 0);
  EXPECT_TRUE(s.ui.pressTakenByUi()) << "a disabled button still covers the world";
  EXPECT_EQ(look.tint(), s.button->disabledColor);

  // A press that starts while interactable and ends after it was switched off: no click either.
  s.button->interactable = true;
  s.frame();
  s.press(kCentre);
  EXPECT_EQ(look.tint(), s.button->pressedColor);
  s.button->interactable = false;
  s.release(kCentre);
  EXPECT_EQ(s.clicks, 0);

  // A canvas group above can switch interaction off, or let presses through entirely.
  s.button->interactable = true;
  CanvasGroup& group = s.button->gameObject().addComponent<CanvasGroup>();
  group.interactable = false;
  s.tap(kCentre);
  EXPECT_EQ(s.clicks, 0);
  EXPECT_TRUE(s.ui.pressTakenByUi());
  group.interactable = true;
  group.blocksRaycasts = false;
  s.frame();
  s.tap(kCentre);
  EXPECT_EQ(s.clicks, 0);
  EXPECT_FALSE(s.ui.pressTakenByUi());
  group.blocksRaycasts = true;
  s.frame();
  s.tap(kCentre);
  EXPECT_EQ(s.clicks, 1);

  // Inactive buttons are not there at all.
  s.button->gameObject().setActive(false);
  s.tap(kCentre);
  EXPECT_EQ(s.clicks, 1);
  EXPECT_FALSE(s.ui.pressTakenByUi());
}

TEST(ButtonClick, DestroyedDuringThePressIsForgotten) {
  ButtonScene s;
  s.press(kCentre);
  s.engine.destroy(s.button->gameObject());
  s.frame();
  s.release(kCentre);  // would touch freed memory under ASan if the press were kept
  EXPECT_EQ(s.clicks, 0);
}

/// Counts world picks the way game screens do them: skip presses the UI took.
class WorldPicker : public Component {
  PIM_COMPONENT(WorldPicker)
public:
  void Update() override {
    if (!engine().system<Input>()->getMouseButtonDown(0)) return;
    if (pressTakenByUi(engine()))
      ++skipped;
    else
      ++picked;
  }
  int picked = 0;
  int skipped = 0;
};
PIM_REGISTER_COMPONENT(WorldPicker)

TEST(CanvasOrder, TopMostCanvasTakesTheHitAndWorldPicksSkipIt) {
  UiFixture f;
  WorldPicker& picker = f.engine.createObject("LevelInput").addComponent<WorldPicker>();
  // The popup is created first but sorts above the HUD; each has a button at the centre.
  Canvas& popup = f.canvas("Popup", 5);
  Canvas& hud = f.canvas("Hud", 0);
  int popupClicks = 0, hudClicks = 0;
  auto addButton = [&](Canvas& c, int& counter) {
    Image& img = f.image(c.gameObject(), "Button", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}});
    img.gameObject().addComponent<Button>().onClick.subscribe([&counter] { ++counter; });
  };
  addButton(hud, hudClicks);
  addButton(popup, popupClicks);
  // The HUD also has a strip across the top that the popup does not cover.
  f.image(hud.gameObject(), "Strip", {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 80}});

  f.tap(kCentre);
  EXPECT_EQ(popupClicks, 1);
  EXPECT_EQ(hudClicks, 0);
  EXPECT_EQ(f.ui.raycast(kCentre).canvas, &popup);
  EXPECT_EQ(picker.skipped, 1);
  EXPECT_EQ(picker.picked, 0);

  f.tap({100, 20});  // on the strip
  EXPECT_EQ(picker.skipped, 2);
  EXPECT_TRUE(f.ui.isPointerOverUi());
  f.tap(kOutside);  // on nothing: the world gets it
  EXPECT_EQ(picker.picked, 1);
  EXPECT_FALSE(f.ui.isPointerOverUi());

  // Reordering takes effect on the next frame; equal orders go to the later canvas.
  popup.setSortingOrder(-1);
  f.tap(kCentre);
  EXPECT_EQ(hudClicks, 1);
  popup.setSortingOrder(0);
  f.tap(kCentre);
  EXPECT_EQ(hudClicks, 2) << "same order: the canvas created later is on top";
  // An overlay canvas is above a camera canvas whatever their orders.
  hud.setRenderMode(Canvas::RenderMode::ScreenSpaceCamera);
  hud.setSortingOrder(100);
  f.tap(kCentre);
  EXPECT_EQ(popupClicks, 2);
  ASSERT_EQ(f.ui.canvases().size(), 2u);
  EXPECT_EQ(f.ui.canvases()[0], &popup);
  // A canvas moved to the hidden "Default" < 0 slot is neither drawn nor hit.
  popup.setRenderMode(Canvas::RenderMode::ScreenSpaceCamera);
  EXPECT_EQ(popup.setSortingLayerName("Default"), "");
  popup.setSortingOrder(-10);
  f.tap(kCentre);
  EXPECT_EQ(hudClicks, 3);
  EXPECT_NE(popup.setSortingLayerName("Nowhere"), "");
}

}  // namespace
}  // namespace pim::ui
