// UI tween shortcuts: anchored slides (with whole-unit snapping), shakes that come back, fades of
// graphics and groups, and quiet ends when the animated component goes away.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/tween/tween_system.h"
#include "platform/ui/ui_tweens.h"
#include "ui_fixture.h"

namespace pim::ui {
namespace {

using testing::UiFixture;

// Adds a tween system to the headless engine and parks a full-width strip, 80 units high, 200
// units above its place at the top of the screen. The tests start tweens on the strip's
// components, step exact 1/60 s frames, and compare the state part-way and after the duration has
// passed.
struct TweenScene : UiFixture {
  TweenScene() : tweens(engine.addSystem(std::make_unique<tween::TweenSystem>()).tweens()) {
    Canvas& c = canvas("TopBar");
    strip = &image(c.gameObject(), "Strip", {{0, 1}, {1, 1}, {0.5f, 1}, {0, 200}, {0, 80}});
    frame();
  }
  tween::TweenManager& tweens;
  Image* strip;
};

TEST(UiTweens, AnchoredSlidesLandExactlyAndSnapToWholeUnits) {
  TweenScene s;
  RectTransform& rt = s.strip->rectTransform();
  int completed = 0;
  // 0.4 s is 24 frames: the check after 12 falls mid-slide, the one after 32 past the end. OutBack
  // overshoots its target before settling, so the mid-slide check sets only an upper bound.
  anchorPosY(s.tweens, rt, 0, 0.4f).setEase(tween::Ease::OutBack).onComplete([&] { ++completed; });
  EXPECT_TRUE(s.tweens.isTweening(&rt));
  s.frame(12);
  EXPECT_LT(rt.anchoredPosition.y, 200);
  s.frame(20);
  EXPECT_EQ(completed, 1);
  EXPECT_FLOAT_EQ(rt.anchoredPosition.y, 0);
  EXPECT_FLOAT_EQ(rt.anchoredPosition.x, 0);
  EXPECT_NEAR(rt.screenCorners()[1].y, 0, 1e-3f) << "the strip is back at the top of the screen";

  // 0.15 s is 9 frames, so the 12 passes below cover the whole slide and a few frames at rest.
  anchorPos(s.tweens, rt, {-137.5f, 55}, 0.15f, true).setEase(tween::Ease::OutCirc);
  for (int i = 0; i < 12; ++i) {
    s.frame();
    EXPECT_EQ(rt.anchoredPosition.x, std::round(rt.anchoredPosition.x)) << "frame " << i;
    EXPECT_EQ(rt.anchoredPosition.y, std::round(rt.anchoredPosition.y));
  }
  EXPECT_EQ(rt.anchoredPosition, (Vec2{-138, 55})) << "a half lands on the even whole number";
}

TEST(UiTweens, ShakeReturnsAndFadesReachTheirAlpha) {
  TweenScene s;
  RectTransform& rt = s.strip->rectTransform();
  // A resting place away from zero shows that the shake returns to where it began, not to the
  // origin.
  rt.anchoredPosition = {10, 20};
  shakeAnchorPos(s.tweens, rt, 0.5f, {8, 8});
  s.frame(10);
  EXPECT_NE(rt.anchoredPosition, (Vec2{10, 20}));
  s.frame(30);
  EXPECT_EQ(rt.anchoredPosition, (Vec2{10, 20}));

  s.strip->color = {0.2f, 0.4f, 0.6f, 1};
  fade(s.tweens, *s.strip, 0, 0.2f);
  CanvasGroup& group = s.strip->gameObject().addComponent<CanvasGroup>();
  group.alpha = 0;
  // The graphic and the group on the same object fade independently, over 12 and 18 frames, both
  // done within the 30 below.
  fade(s.tweens, group, 1, 0.3f);
  s.frame(30);
  EXPECT_EQ(s.strip->color, (Color{0.2f, 0.4f, 0.6f, 0}));
  EXPECT_FLOAT_EQ(group.alpha, 1);
  color(s.tweens, *s.strip, {1, 1, 1, 1}, 0.1f);
  s.frame(10);
  EXPECT_EQ(s.strip->color, (Color{1, 1, 1, 1}));
}

TEST(UiTweens, DestroyedComponentEndsItsTweensQuietly) {
  TweenScene s;
  int completed = 0;
  // The two tweens animate different components of one object, so destroying it must end both.
  anchorPosX(s.tweens, s.strip->rectTransform(), 300, 0.5f).onComplete([&] { ++completed; });
  fade(s.tweens, *s.strip, 0, 0.5f).onComplete([&] { ++completed; });
  s.frame(5);
  s.engine.destroy(s.strip->gameObject());
  // Runs well past the 30-frame duration, so a surviving tween would have had time to complete and
  // be counted.
  s.frame(60);  // would write freed memory under ASan if the tweens went on
  EXPECT_EQ(completed, 0);
  EXPECT_EQ(s.tweens.activeCount(), 0);
}

}  // namespace
}  // namespace pim::ui
