// The software back end's frame cache: layers drawn the same way as last frame come from a
// snapshot, and any change in them — a moved or recoloured sprite, a new text, a new clip —
// gives exactly the picture a first frame would give.

#include <gtest/gtest.h>

#include <functional>

#include "platform/render/sprite_renderer.h"
#include "platform/render/text_renderer.h"
#include "render_fixture.h"

namespace pim::render {
namespace {

// A small room: a backdrop and a prop that stay, a walker on the hero layer, a label on top.
struct Room : testing::RenderTest {
  using testing::RenderTest::frame;
  SpriteRenderer* wall = nullptr;
  SpriteRenderer* prop = nullptr;
  SpriteRenderer* walker = nullptr;
  TextRenderer* label = nullptr;
  Room() {
    camera_->backgroundColor = {0.1f, 0.1f, 0.3f, 1};
    wall = &sprite("red", {-1, 0}, "background");
    prop = &sprite("dot", {0.4f, 0.2f}, "objects");
    walker = &sprite("tall", {-1.5f, 0}, "hero");
    label = &add<TextRenderer>("label", {0, 0.7f});
    label->text = "12 coins";
    label->fontSize = 0.3f;
    label->sortingLayer = "UI";
  }
  SpriteRenderer& sprite(const char* art, Vec3 at, const char* layer) {
    auto& s = add<SpriteRenderer>(art, at);
    s.sprite = art;
    s.sortingLayer = layer;
    return s;
  }
  void TestBody() override {}
  int cached() const { return renderer_->lastFrame().cachedDrawCalls; }
  int draws() const { return renderer_->lastFrame().drawCalls; }
  Rgba8 pixelAt(int x, int y) const { return pixel(x, y); }
  void setBackground(Color c) { camera_->backgroundColor = c; }
};

void expectSamePicture(const Room& cached, const Room& fresh, const char* what) {
  int differing = 0;
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 200; ++x)
      if (!(cached.pixelAt(x, y) == fresh.pixelAt(x, y))) ++differing;
  EXPECT_EQ(differing, 0) << what;
}

TEST(FrameCache, StillLayersComeFromTheSnapshotWhileOthersMove) {
  Room room;
  for (int i = 0; i < 3; ++i) room.frame();
  EXPECT_EQ(room.cached(), 4) << "a still room is copied whole: wall, prop, walker and label";
  // The walker walks: after a frame to notice, the wall and the prop still come from the cache.
  Room fresh;
  for (int i = 0; i < 4; ++i) {
    const Vec3 at{-1.5f + 0.1f * static_cast<float>(i), 0, 0};
    room.walker->transform().setPosition(at);
    fresh.walker->transform().setPosition(at);
    room.frame();
    fresh.frame();
    expectSamePicture(room, fresh, "walking");
  }
  EXPECT_EQ(room.cached(), 2);
}

TEST(FrameCache, EveryChangeInACachedLayerGivesExactlyTheFreshPicture) {
  struct Step {
    const char* what;
    std::function<void(Room&)> change;
  };
  const Step steps[] = {
      {"the wall moves", [](Room& r) { r.wall->transform().setPosition({-0.8f, 0.1f, 0}); }},
      {"the prop is tinted", [](Room& r) { r.prop->color = {0.5f, 1, 1, 1}; }},
      {"the prop is hidden", [](Room& r) { r.prop->gameObject().setActive(false); }},
      {"the background colour changes", [](Room& r) { r.setBackground({0, 0.3f, 0, 1}); }},
      {"the label changes", [](Room& r) { r.label->text = "13 coins"; }},
      {"the walker moves", [](Room& r) { r.walker->transform().setPosition({-0.5f, 0, 0}); }},
  };
  Room cached;
  for (int i = 0; i < 3; ++i) cached.frame();
  Room fresh;
  for (const Step& step : steps) {
    step.change(cached);
    step.change(fresh);
    for (int i = 0; i < 3; ++i) {
      cached.frame();
      fresh.frame();
      expectSamePicture(cached, fresh, step.what);
    }
    EXPECT_EQ(cached.cached(), cached.draws()) << step.what << ": once still again, the whole frame is cached";
  }
}

}  // namespace
}  // namespace pim::render
