// Painting order: sorting layers, order in layer, creation order, and the hidden rule.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "platform/core/log.h"
#include "platform/render/shape_renderer.h"
#include "render_fixture.h"

namespace pim::render {
namespace {

using testing::kBlack;
using testing::kBlue;
using testing::kGreen;
using testing::kRed;
using testing::near;

// Checks which shape is painted on top and which are left out, mostly by drawing coloured squares
// and reading pixels back. The layer decides first, then the order within it, then creation, with
// the later object on top. Negative orders in "Default" are a special case: those shapes are
// skipped and counted as hidden. A layer name that is not in the list, which is case-sensitive, is
// refused in scene data but drawn as "Default" when set from code.
TEST(SortingLayers, AreInTheGamesOrder) {
  const char* names[] = {"Default", "background", "objects", "enemies", "hero", "foreground", "screens", "UI"};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(sortingLayerIndex(names[i]), i) << names[i];
  EXPECT_EQ(sortingLayerIndex("ui"), -1);
  EXPECT_EQ(sortingLayerIndex(""), -1);
}

class SortingTest : public testing::RenderTest {
protected:
  // The size stays at its default, so two squares made at the same place cover each other.
  ShapeRenderer& square(Color color, const std::string& layer, int order, Vec3 at = {}) {
    auto& s = add<ShapeRenderer>("square", at);
    s.color = color;
    s.sortingLayer = layer;
    s.sortingOrder = order;
    return s;
  }
};

struct OrderCase {
  const char* what;
  const char* firstLayer;  // created first
  int firstOrder;
  const char* secondLayer;
  int secondOrder;
  // The first square is red and the second blue, so this picks the colour expected at the centre.
  // On a full tie the second, created later, covers the first.
  bool firstOnTop;
};

TEST_F(SortingTest, TopmostOfTwoOverlappingSquares) {
  const OrderCase cases[] = {
      {"higher layer wins over order", "UI", -5, "screens", 100, true},
      {"layer above Default", "Default", 50, "background", 0, false},
      {"hero over enemies", "hero", 0, "enemies", 9, true},
      {"objects over background", "background", 3, "objects", -3, false},
      {"foreground over hero", "foreground", 0, "hero", 0, true},
      {"higher order in the same layer", "objects", 2, "objects", 1, true},
      {"tie keeps creation order", "objects", 1, "objects", 1, false},
      {"Default order 0 is drawn", "Default", 0, "Default", 0, false},
  };
  for (const OrderCase& c : cases) {
    SCOPED_TRACE(c.what);
    auto& a = square({1, 0, 0, 1}, c.firstLayer, c.firstOrder);
    auto& b = square({0, 0, 1, 1}, c.secondLayer, c.secondOrder);
    frame();
    EXPECT_TRUE(near(at(0, 0), c.firstOnTop ? kRed : kBlue));
    // Squares left over would join the next case's painting order: the red "UI" square of the
    // first case would cover the pairs after it.
    engine_.destroy(a.gameObject());
    engine_.destroy(b.gameObject());
    frame();
  }
}

TEST_F(SortingTest, AllEightLayersStackInOrderWhateverTheCreationOrder) {
  // Each square is a little smaller than the one of the layer below, so every layer shows a ring.
  for (int layer = 7; layer >= 0; --layer) {
    // Creation runs from the top layer down and the order falls from 10 for "Default" to 3 for
    // "UI", so both work against the expected result and only the layer can produce it. The orders
    // stay above zero, which keeps the "Default" square from being hidden.
    auto& s = square({static_cast<float>(layer) / 7.0f, 1.0f - static_cast<float>(layer) / 7.0f, 0, 1},
                     std::string(kSortingLayers[static_cast<size_t>(layer)]), 10 - layer);
    // Sides shrink from 1.9 to 0.5, which leaves a ring 0.1 wide around each next square. The
    // sample points below sit in the middle of it: for layer 0 at x = 0.9, between the edges at
    // 0.85 and 0.95.
    s.size = Vec2{1.9f - 0.2f * static_cast<float>(layer), 1.9f - 0.2f * static_cast<float>(layer)};
  }
  frame();
  for (int layer = 0; layer < 8; ++layer) {
    SCOPED_TRACE(kSortingLayers[static_cast<size_t>(layer)]);
    // A point inside this layer's square and outside the next one's.
    float x = 0.95f - 0.1f * static_cast<float>(layer) - 0.05f;
    // Layer 3 gives 255 × 3 / 7 ≈ 109 red and 146 green. Neighbouring layers are about 36 apart,
    // well beyond the tolerance of 4, so a wrong layer cannot pass.
    auto expected = static_cast<uint8_t>(std::lround(255.0f * static_cast<float>(layer) / 7.0f));
    EXPECT_TRUE(near(at(x, 0), Rgba8{expected, static_cast<uint8_t>(255 - expected), 0, 255}, 4));
  }
}

TEST_F(SortingTest, DefaultWithNegativeOrderIsNeverDrawn) {
  // The game hides a part by moving it to "Default" order -10; nothing covers it here, so only
  // the renderer's rule keeps it off screen.
  auto& hidden = square({1, 0, 0, 1}, "Default", -10, {-1, 0});
  // Order -1 tests the boundary: the rule starts right below zero, not at the -10 the game uses.
  auto& justBelowZero = square({1, 0, 0, 1}, "Default", -1, {1, 0});
  auto& otherLayer = square({0, 1, 0, 1}, "background", -10, {0, 0.5f});
  otherLayer.size = {0.5f, 0.5f};
  frame();
  EXPECT_TRUE(near(at(-1, 0), kBlack));
  EXPECT_TRUE(near(at(1, 0), kBlack));
  EXPECT_TRUE(near(at(0, 0.5f), kGreen)) << "the rule is for \"Default\" only";
  EXPECT_EQ(renderer_->lastFrame().hidden, 2);

  // Moving the part back shows it again; the same object, no re-creation.
  hidden.sortingOrder = 0;
  // The other way out of the rule: the order stays at -1 and only the layer changes.
  justBelowZero.sortingLayer = "objects";
  frame();
  EXPECT_TRUE(near(at(-1, 0), kRed));
  EXPECT_TRUE(near(at(1, 0), kRed));
  EXPECT_EQ(renderer_->lastFrame().hidden, 0);
}

TEST_F(SortingTest, InactiveObjectsAndDisabledRenderersAreNotDrawn) {
  auto& off = square({1, 0, 0, 1}, "objects", 0, {-1, 0});
  off.gameObject().setActive(false);
  auto& disabled = square({1, 0, 0, 1}, "objects", 0, {1, 0});
  disabled.setEnabled(false);
  GameObject& parent = engine_.createObject("parent");
  auto& child = square({1, 0, 0, 1}, "objects", 0);
  // The child itself stays active and enabled, so only its parent's state can keep it from being
  // drawn.
  child.gameObject().transform().setParent(&parent.transform());
  parent.setActive(false);
  frame();
  EXPECT_TRUE(near(at(-1, 0), kBlack));
  EXPECT_TRUE(near(at(1, 0), kBlack));
  EXPECT_TRUE(near(at(0, 0), kBlack));
  EXPECT_EQ(renderer_->lastFrame().drawn, 0);
}

TEST_F(SortingTest, UnknownLayerInSceneDataIsRefusedNamingTheField) {
  Json object = {{"name", "Lamp"}, {"components", {{{"type", "ShapeRenderer"}, {"sortingLayer", "Ceiling"}}}}};
  const std::string path = testing::tempFile("unknown_layer.json");
  {
    // The inner scope closes the stream, so the whole text is on disk before the engine reads the
    // file.
    std::ofstream out(path);
    out << Json{{"objects", {object}}}.dump();
  }
  auto error = engine_.loadSceneFileNow(path);
  ASSERT_TRUE(error.has_value());
  EXPECT_NE(error->describe().find("sortingLayer"), std::string::npos) << error->describe();
  EXPECT_NE(error->describe().find("Ceiling"), std::string::npos) << error->describe();
}

TEST_F(SortingTest, UnknownLayerSetInCodeIsDrawnAsDefaultWithOneWarning) {
  log::Capture capture;
  square({1, 0, 0, 1}, "Ceiling", 0);
  frame();
  // A second frame with the same bad name would show up as a second line if the warning were
  // repeated per frame.
  frame();
  EXPECT_TRUE(near(at(0, 0), kRed));
  EXPECT_EQ(capture.count("Ceiling"), 1);
}

TEST_F(SortingTest, PersistentObjectsAreDrawnAfterASceneLoad) {
  auto& kept = square({0, 1, 0, 1}, "UI", 0, {-1, 0});
  engine_.dontDestroyOnLoad(kept.gameObject());
  // The new scene is empty, so the camera has to be carried over as well for the frame after the
  // load.
  engine_.dontDestroyOnLoad(camera_->gameObject());
  square({1, 0, 0, 1}, "UI", 0, {1, 0});
  const std::string path = testing::tempFile("empty_scene.json");
  {
    std::ofstream out(path);
    out << R"({"objects": []})";
  }
  // An empty optional means the load succeeded.
  ASSERT_FALSE(engine_.loadSceneFileNow(path).has_value());
  frame();
  EXPECT_TRUE(near(at(-1, 0), kGreen));
  EXPECT_TRUE(near(at(1, 0), kBlack)) << "the old scene's square is gone";
}

}  // namespace
}  // namespace pim::render
