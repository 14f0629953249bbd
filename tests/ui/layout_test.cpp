// Canvas scaling and RectTransform layout: anchors, pivots and sizes on screens of different
// sizes and aspect ratios, Transform moves folded into anchoredPosition, and world positions of
// UI objects through the camera.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/camera.h"
#include "platform/tween/tween_system.h"
#include "ui_fixture.h"

namespace pim::ui {
namespace {

using testing::Layout;
using testing::UiFixture;

TEST(CanvasScale, FollowsScreenSizeByMatchOrIsConstant) {
  struct Case {
    Vec2 screen;
    float match;
    float expected;
  };
  const Case cases[] = {
      {{1280, 720}, 0.0f, 1.0f},           {{1280, 720}, 1.0f, 1.0f},  {{2560, 1440}, 0.5f, 2.0f},
      {{2400, 1080}, 0.0f, 1.875f},        {{2400, 1080}, 1.0f, 1.5f}, {{2400, 1080}, 0.5f, std::sqrt(1.875f * 1.5f)},
      {{800, 600}, 1.0f, 600.0f / 720.0f}, {{800, 600}, 0.0f, 0.625f},
  };
  UiFixture f;
  Canvas& canvas = f.canvas("Canvas");
  for (const Case& c : cases) {
    canvas.matchWidthOrHeight = c.match;
    EXPECT_NEAR(canvas.pixelsPerUnitFor(c.screen), c.expected, 1e-4f)
        << c.screen.x << "x" << c.screen.y << " match " << c.match;
  }
  canvas.uiScaleMode = Canvas::ScaleMode::ConstantPixelSize;
  canvas.scaleFactor = 2;
  EXPECT_FLOAT_EQ(canvas.pixelsPerUnitFor({777, 333}), 2.0f);
}

// Expected rectangles are in canvas units measured from the canvas's top-left corner (y down),
// as functions of the canvas size, so the same table holds on every screen.
struct Edges {
  float left, top, right, bottom;
};
struct LayoutCase {
  const char* name;
  Layout layout;
  Edges (*expected)(Vec2 canvas);
};

const LayoutCase kLayoutCases[] = {
    {"stretch",
     {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}},
     [](Vec2 c) {
       return Edges{0, 0, c.x, c.y};
     }},
    {"stretch inset",
     {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -20}},
     [](Vec2 c) {
       return Edges{20, 10, c.x - 20, c.y - 10};
     }},
    {"stretch shifted",
     {{0, 0}, {1, 1}, {0.5f, 0.5f}, {30, 15}, {0, 0}},
     [](Vec2 c) {
       return Edges{30, -15, c.x + 30, c.y - 15};
     }},
    {"top left",
     {{0, 1}, {0, 1}, {0, 1}, {10, -10}, {100, 50}},
     [](Vec2) {
       return Edges{10, 10, 110, 60};
     }},
    {"bottom right",
     {{1, 0}, {1, 0}, {1, 0}, {-10, 10}, {100, 50}},
     [](Vec2 c) {
       return Edges{c.x - 110, c.y - 60, c.x - 10, c.y - 10};
     }},
    {"centre",
     {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}},
     [](Vec2 c) {
       return Edges{c.x / 2 - 100, c.y / 2 - 50, c.x / 2 + 100, c.y / 2 + 50};
     }},
    {"centre, pivot bottom-left",
     {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {100, 100}},
     [](Vec2 c) {
       return Edges{c.x / 2, c.y / 2 - 100, c.x / 2 + 100, c.y / 2};
     }},
    {"top bar",
     {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 80}},
     [](Vec2 c) {
       return Edges{0, 0, c.x, 80};
     }},
    {"right column",
     {{1, 0}, {1, 1}, {1, 0.5f}, {-5, 0}, {60, -100}},
     [](Vec2 c) {
       return Edges{c.x - 65, 50, c.x - 5, c.y - 50};
     }},
};

TEST(RectLayout, AnchorsAndPivotsPlaceRectanglesOnEveryScreen) {
  const Vec2 screens[] = {{1280, 720}, {2400, 1080}, {800, 600}};
  for (Vec2 screen : screens) {
    UiFixture f(screen);
    Canvas& canvas = f.canvas("Canvas");
    std::vector<RectTransform*> rects;
    for (const LayoutCase& c : kLayoutCases)
      rects.push_back(&testing::rectOf(f.panel(canvas.gameObject(), c.name, c.layout)));
    f.frame();
    const float k = canvas.pixelsPerUnit();
    const Vec2 size = canvas.size();
    EXPECT_NEAR(size.x * k, screen.x, 1e-2f);
    EXPECT_NEAR(size.y * k, screen.y, 1e-2f);
    for (size_t i = 0; i < rects.size(); ++i) {
      const Edges want = kLayoutCases[i].expected(size);
      const auto corners = rects[i]->screenCorners();  // bl, tl, tr, br
      SCOPED_TRACE(std::string(kLayoutCases[i].name) + " on " + std::to_string(int(screen.x)) + "x" +
                   std::to_string(int(screen.y)));
      EXPECT_NEAR(corners[1].x, want.left * k, 0.01f);
      EXPECT_NEAR(corners[1].y, want.top * k, 0.01f);
      EXPECT_NEAR(corners[3].x, want.right * k, 0.01f);
      EXPECT_NEAR(corners[3].y, want.bottom * k, 0.01f);
      const Rect r = rects[i]->rect();
      EXPECT_NEAR(r.w, want.right - want.left, 0.01f);
      EXPECT_NEAR(r.h, want.bottom - want.top, 0.01f);
      // The pivot sits at the object's local origin.
      EXPECT_NEAR(r.x, -kLayoutCases[i].layout.pivot.x * r.w, 0.01f);
    }
  }
}

TEST(RectLayout, ChildrenLayOutInsideTheirParentWithScaleAndRotation) {
  UiFixture f;
  Canvas& canvas = f.canvas("Canvas");
  // A 400x200 panel whose bottom-left corner is the screen centre.
  GameObject& parent = f.panel(canvas.gameObject(), "Panel", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {400, 200}});
  RectTransform& corner = testing::rectOf(f.panel(parent, "Corner", {{1, 1}, {1, 1}, {1, 1}, {0, 0}, {50, 50}}));
  RectTransform& fill = testing::rectOf(f.panel(parent, "Fill", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}}));
  f.frame();
  auto c = corner.screenCorners();
  EXPECT_NEAR(c[2].x, 640 + 400, 1e-3f);  // top-right on the parent's top-right
  EXPECT_NEAR(c[2].y, 360 - 200, 1e-3f);
  EXPECT_NEAR(fill.rect().w, 380, 1e-3f);
  EXPECT_TRUE(fill.containsScreenPoint({650, 350}));
  EXPECT_FALSE(fill.containsScreenPoint({645, 365}));  // in the parent's 10-unit margin, below the centre

  // Scaling the parent by 2 about its pivot doubles the child's offsets and size on screen.
  parent.transform().setLocalScale({2, 2, 1});
  c = corner.screenCorners();
  EXPECT_NEAR(c[2].x, 640 + 800, 1e-3f);
  EXPECT_NEAR(c[0].x, 640 + 700, 1e-3f);
  // A quarter turn anticlockwise takes the corner up above the pivot.
  parent.transform().setLocalScale({1, 1, 1});
  parent.transform().setLocalRotation(90);
  c = corner.screenCorners();
  EXPECT_NEAR(c[2].x, 640 - 200, 1e-2f);
  EXPECT_NEAR(c[2].y, 360 - 400, 1e-2f);
}

TEST(RectLayout, TransformMovesAndTweensShiftTheAnchoredPosition) {
  UiFixture f;
  auto& tweens = f.engine.addSystem(std::make_unique<tween::TweenSystem>());
  Canvas& canvas = f.canvas("Canvas");
  GameObject& icon = f.panel(canvas.gameObject(), "Icon", {{0, 1}, {0, 1}, {0.5f, 0.5f}, {100, -100}, {40, 40}});
  RectTransform& rt = *icon.getComponent<RectTransform>();
  f.frame();
  // The layout writes the pivot's place in the parent's space into the Transform.
  EXPECT_NEAR(icon.transform().localPosition().x, -640 + 100, 1e-3f);
  EXPECT_NEAR(icon.transform().localPosition().y, 360 - 100, 1e-3f);

  icon.transform().setLocalPosition(icon.transform().localPosition() + Vec3{5, -3, 7});
  EXPECT_NEAR(rt.screenCorners()[1].x, 80 + 5, 1e-3f);  // seen at once by geometry queries
  f.frame();
  EXPECT_NEAR(rt.anchoredPosition.x, 105, 1e-4f);
  EXPECT_NEAR(rt.anchoredPosition.y, -103, 1e-4f);
  EXPECT_FLOAT_EQ(icon.transform().localPosition().z, 7);  // z stays the Transform's

  tweens.localMove(icon, icon.transform().localPosition() + Vec3{50, 0, 0}, 0.5f);
  f.frame(40);
  EXPECT_NEAR(rt.anchoredPosition.x, 155, 1e-3f);

  // Setting the anchored position moves the object the other way round.
  rt.anchoredPosition = {0, 0};
  f.frame();
  EXPECT_NEAR(icon.transform().localPosition().x, -640, 1e-3f);
}

TEST(RectLayout, UiObjectsHaveWorldPositionsWhereTheyAreSeen) {
  for (Vec2 screen : {Vec2{1280, 720}, Vec2{2400, 1080}}) {
    UiFixture f(screen);
    GameObject& cameraObject = f.engine.createObject("MainCamera");
    cameraObject.setTag("MainCamera");
    auto& camera = cameraObject.addComponent<render::Camera>();
    camera.orthographicSize = 4;
    cameraObject.transform().setPosition({1, 2, -10});
    Canvas& canvas = f.canvas("TopBar");
    GameObject& money =
        f.panel(canvas.gameObject(), "moneyIcon", {{1, 1}, {1, 1}, {0.5f, 0.5f}, {-100, -50}, {64, 64}});
    f.frame();
    const auto corners = money.getComponent<RectTransform>()->screenCorners();
    const Vec2 centrePixel = (corners[0] + corners[2]) * 0.5f;
    const Vec2 expected = camera.screenToWorld(centrePixel, screen);
    EXPECT_NEAR(money.transform().position().x, expected.x, 1e-3f);
    EXPECT_NEAR(money.transform().position().y, expected.y, 1e-3f);
    const auto world = money.getComponent<RectTransform>()->worldCorners();
    EXPECT_NEAR((world[0].x + world[2].x) * 0.5f, expected.x, 1e-3f);
  }
}

}  // namespace
}  // namespace pim::ui
