// The software back end's frame cache: layers drawn the same way as last frame come from a
// snapshot, and any change in them — a moved or recoloured sprite, a new text, a new clip —
// gives exactly the picture a first frame would give.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/render/shape_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_renderer.h"
#include "render_fixture.h"

namespace pim::render {
namespace {

// A small room: a backdrop and a prop that stay, a walker with a lamp on the hero layer, a label
// on top.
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
    auto& lamp = walker->gameObject().addComponent<ShapeRenderer>();  // a shape that walks along
    lamp.shape = ShapeRenderer::Shape::Circle;
    lamp.size = {1.6f, 0.3f};
    lamp.color = {1, 1, 0.5f, 0.6f};
    lamp.sortingLayer = "hero";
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

using Change = std::function<void(Room&)>;
using Picture = std::vector<Rgba8>;

Picture pictureOf(const Room& room) {
  Picture picture;
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 200; ++x) picture.push_back(room.pixelAt(x, y));
  return picture;
}

// A new room with `changes` made, drawn once: what a cached frame of the same room must show.
// Made before the room under test, since a new renderer announces new images (which drops
// every snapshot).
Picture firstFrameAfter(const std::vector<Change>& changes) {
  Room room;
  for (const Change& change : changes) change(room);
  room.frame();
  return pictureOf(room);
}

void expectSamePicture(const Room& cached, const Picture& fresh, const std::string& what) {
  const Picture shown = pictureOf(cached);
  int differing = 0;
  for (size_t i = 0; i < shown.size(); ++i)
    if (!(shown[i] == fresh[i])) ++differing;
  EXPECT_EQ(differing, 0) << what;
}

TEST(FrameCache, StillLayersComeFromTheSnapshotWhileOthersMove) {
  auto walkTo = [](int i) {
    return [i](Room& r) { r.walker->transform().setPosition({-1.5f + 0.1f * static_cast<float>(i), 0, 0}); };
  };
  std::vector<Picture> fresh;
  for (int i = 0; i < 4; ++i) fresh.push_back(firstFrameAfter({walkTo(i)}));
  Room room;
  for (int i = 0; i < 3; ++i) room.frame();
  EXPECT_EQ(room.cached(), 5) << "a still room is copied whole: wall, prop, walker, its lamp and label";
  // The walker walks: after a frame to notice, the wall and the prop still come from the cache,
  // and where the walker was shows the wall again.
  for (int i = 0; i < 4; ++i) {
    walkTo(i)(room);
    room.frame();
    expectSamePicture(room, fresh[static_cast<size_t>(i)], "walking, step " + std::to_string(i));
  }
  EXPECT_EQ(room.cached(), 2);
}

TEST(FrameCache, EveryChangeInACachedLayerGivesExactlyTheFreshPicture) {
  struct Step {
    const char* what;
    Change change;
  };
  const Step steps[] = {
      {"the wall moves", [](Room& r) { r.wall->transform().setPosition({-0.8f, 0.1f, 0}); }},
      {"the prop is tinted", [](Room& r) { r.prop->color = {0.5f, 1, 1, 1}; }},
      {"the prop is hidden", [](Room& r) { r.prop->gameObject().setActive(false); }},
      {"the background colour changes", [](Room& r) { r.setBackground({0, 0.3f, 0, 1}); }},
      {"the label changes", [](Room& r) { r.label->text = "13 coins"; }},
      {"the walker moves", [](Room& r) { r.walker->transform().setPosition({-0.5f, 0, 0}); }},
  };
  std::vector<Picture> fresh;  // after each step and the ones before it
  std::vector<Change> made;
  for (const Step& step : steps) {
    made.push_back(step.change);
    fresh.push_back(firstFrameAfter(made));
  }
  Room cached;
  for (int i = 0; i < 3; ++i) cached.frame();
  for (size_t s = 0; s < std::size(steps); ++s) {
    steps[s].change(cached);
    for (int i = 0; i < 3; ++i) {
      cached.frame();
      expectSamePicture(cached, fresh[s], steps[s].what);
    }
    EXPECT_EQ(cached.cached(), cached.draws()) << steps[s].what << ": once still again, the whole frame is cached";
  }
}

}  // namespace
}  // namespace pim::render
