// Scroll views: dragging moves the content, inertia carries it on and dies out, the ends hold
// (elastic or clamped), normalizedPosition round-trips and every movement is announced.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/ui/button.h"
#include "platform/ui/rect_mask_2d.h"
#include "platform/ui/scroll_rect.h"
#include "ui_fixture.h"

namespace pim::ui {
namespace {

using testing::UiFixture;

/// A 400x300 viewport in the middle of the screen (pixels 440..840 x 210..510) over a row of
/// content 2000 units wide, scrolling horizontally.
struct ListScene : UiFixture {
  ListScene() {
    Canvas& c = canvas("Canvas");
    Image& view = image(c.gameObject(), "Costumes", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 300}});
    GameObject& contentObject = panel(view.gameObject(), "Content", {{0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {2000, 0}});
    content = &testing::rectOf(contentObject);
    card = &image(contentObject, "Card", {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {20, 0}, {150, 200}}, {0, 0, 1, 1})
                .gameObject()
                .addComponent<Button>();
    card->onClick.subscribe([this] { ++cardClicks; });
    scroll = &view.gameObject().addComponent<ScrollRect>();
    scroll->content.set(content, "Content");
    scroll->vertical = false;
    scroll->onValueChanged.subscribe([this](Vec2 p) { notified.push_back(p); });
    frame();
  }
  RectTransform* content;
  ScrollRect* scroll;
  Button* card;
  int cardClicks = 0;
  std::vector<Vec2> notified;
};

TEST(ScrollView, DragMovesContentThenInertiaDecaysToRest) {
  ListScene s;
  // Pressing on a card inside the list and dragging: the list moves, the card does not click.
  s.dragBy({600, 360}, {400, 360}, 10);
  EXPECT_NEAR(s.content->anchoredPosition.x, -200, 1e-3f);
  EXPECT_FLOAT_EQ(s.content->anchoredPosition.y, 0) << "vertical scrolling is off";
  EXPECT_TRUE(s.scroll->isDragging());
  EXPECT_TRUE(s.ui.isDragging());
  EXPECT_LT(s.scroll->velocity().x, -500) << "20 units per frame leftwards";
  s.release({400, 360});
  EXPECT_EQ(s.cardClicks, 0);
  EXPECT_TRUE(s.ui.pressTakenByUi());

  // Gliding on: the speed only falls, the content keeps going left, and it comes to rest.
  float lastSpeed = std::abs(s.scroll->velocity().x);
  float lastX = s.content->anchoredPosition.x;
  int frames = 0;
  while (s.scroll->velocity() != Vec2{} && frames < 600) {
    s.frame();
    ++frames;
    const float speed = std::abs(s.scroll->velocity().x);
    EXPECT_LE(speed, lastSpeed);
    EXPECT_LE(s.content->anchoredPosition.x, lastX);
    lastSpeed = speed;
    lastX = s.content->anchoredPosition.x;
  }
  EXPECT_GT(frames, 60) << "inertia lasts a while";
  EXPECT_LT(frames, 600) << "and ends";
  EXPECT_LT(lastX, -400);
  EXPECT_GT(lastX, -1600);
  const size_t count = s.notified.size();
  s.frame(5);
  EXPECT_FLOAT_EQ(s.content->anchoredPosition.x, lastX);
  EXPECT_EQ(s.notified.size(), count) << "no news while at rest";

  // A touch stops the glide at once.
  s.scroll->setVelocity({-800, 0});
  s.frame();
  s.press({600, 360});
  EXPECT_EQ(s.scroll->velocity(), Vec2{});
  s.release({600, 360});
  EXPECT_EQ(s.cardClicks, 0) << "the card moved away from under the pointer";
}

TEST(ScrollView, EndsHoldElasticallyOrClamped) {
  ListScene s;
  // Pulled right past the start: it follows with resistance, then springs back.
  s.dragBy({500, 360}, {700, 360}, 10);
  const float pulled = s.content->anchoredPosition.x;
  EXPECT_GT(pulled, 10);
  EXPECT_LT(pulled, 200);
  s.release({700, 360});
  s.frame(120);
  EXPECT_NEAR(s.content->anchoredPosition.x, 0, 0.01f);
  EXPECT_EQ(s.scroll->velocity(), Vec2{});

  // Clamped: never past either end, even when flung.
  s.scroll->movementType = ScrollRect::MovementType::Clamped;
  s.dragBy({500, 360}, {700, 360}, 10);
  EXPECT_FLOAT_EQ(s.content->anchoredPosition.x, 0);
  s.release({700, 360});
  s.dragBy({800, 360}, {450, 360}, 5);
  s.release({450, 360});
  s.scroll->setVelocity({-5000, 0});  // a hard fling
  for (int i = 0; i < 400; ++i) {
    s.frame();
    ASSERT_GE(s.content->anchoredPosition.x, -1600.001f);
  }
  EXPECT_NEAR(s.content->anchoredPosition.x, -1600, 1e-3f) << "the fling ends on the far end";
  EXPECT_NEAR(s.scroll->normalizedPosition().x, 1, 1e-5f);
}

TEST(ScrollView, NormalizedPositionRoundTripsAndIsAnnounced) {
  ListScene s;
  EXPECT_FLOAT_EQ(s.scroll->normalizedPosition().x, 0);
  for (float value : {0.25f, 1.0f, 0.6f, 0.0f}) {
    s.scroll->setVelocity({300, 0});
    s.scroll->setNormalizedPosition({value, 0});
    EXPECT_NEAR(s.content->anchoredPosition.x, -1600 * value, 1e-3f);
    EXPECT_NEAR(s.scroll->normalizedPosition().x, value, 1e-5f);
    EXPECT_FLOAT_EQ(s.scroll->velocity().x, 0) << "moving along an axis stops its motion";
    s.notified.clear();
    s.frame();
    ASSERT_EQ(s.notified.size(), 1u) << "one notification for the move";
    EXPECT_NEAR(s.notified[0].x, value, 1e-5f);
  }
  s.scroll->setVelocity({300, 0});
  s.scroll->setNormalizedPosition({0, 0});
  EXPECT_FLOAT_EQ(s.scroll->velocity().x, 300) << "already there: nothing moved, nothing stopped";
  s.scroll->stopMovement();
  // Content no larger than the view along an axis reads 0 there.
  EXPECT_FLOAT_EQ(s.scroll->normalizedPosition().y, 0);

  // A vertical list: 1 is the top, 0 the bottom.
  s.scroll->horizontal = false;
  s.scroll->vertical = true;
  s.content->anchorMin = {0, 1};
  s.content->anchorMax = {1, 1};
  s.content->pivot = {0.5f, 1};
  s.content->sizeDelta = {0, 900};
  s.content->anchoredPosition = {0, 0};
  s.frame();
  EXPECT_NEAR(s.scroll->normalizedPosition().y, 1, 1e-5f);
  s.scroll->setNormalizedPosition({0, 0.25f});
  EXPECT_NEAR(s.content->anchoredPosition.y, 450, 1e-3f);
  EXPECT_NEAR(s.scroll->verticalNormalizedPosition(), 0.25f, 1e-5f);

  // Dragging announces every frame the content moved, with the position seen by the listener.
  s.notified.clear();
  s.dragBy({640, 300}, {640, 400}, 4);  // pointer down the screen: content moves down
  EXPECT_GE(s.notified.size(), 3u);
  EXPECT_GT(s.notified.back().y, 0.25f);
  s.release({640, 400});
}

TEST(ScrollView, MaskedViewportHidesContentFromPresses) {
  ListScene s;
  s.content->anchoredPosition = {-100, 0};  // the card now spans pixels 360..510, half outside the view
  s.frame();
  s.tap({400, 360});
  EXPECT_EQ(s.cardClicks, 1) << "without a mask the part outside the view is still there";
  s.scroll->gameObject().addComponent<RectMask2D>();
  s.tap({400, 360});
  EXPECT_EQ(s.cardClicks, 1);
  EXPECT_FALSE(s.ui.pressTakenByUi()) << "nothing of the UI is there";
  s.tap({480, 360});
  EXPECT_EQ(s.cardClicks, 2);
}

TEST(ScrollView, TapOnACardStillClicks) {
  ListScene s;
  s.press({560, 360});
  s.moveTo({565, 360});  // below the drag threshold
  s.release({565, 360});
  EXPECT_EQ(s.cardClicks, 1);
  EXPECT_FLOAT_EQ(s.content->anchoredPosition.x, 0);
}

}  // namespace
}  // namespace pim::ui
