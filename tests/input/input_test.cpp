/*
 * Feeds key, pointer, touch and screen-size input to an Input system and checks what game code
 * reads back. Down and up edges and held state are read after the e.frame call that follows the
 * feeding, so the tests feed first, run a frame, then look. The feed listener takes a shorter
 * path: it is told during the feeding call itself, with no frame needed. Key names are checked on
 * their own, without an engine.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/input/input.h"

namespace pim {
namespace {

// Polls from inside Update, as game components do. The three checks are independent, so one frame
// can log several words, and their order here fixes the order the test expects.
class KeyWatcher : public Component {
  PIM_COMPONENT(KeyWatcher)
public:
  std::vector<std::string> seen;
  void Update() override {
    auto& in = *engine().system<Input>();
    if (in.getKeyDown(Key::RightArrow)) seen.push_back("down");
    if (in.getKey(Key::RightArrow)) seen.push_back("held");
    if (in.getKeyUp(Key::RightArrow)) seen.push_back("up");
  }
};
PIM_REGISTER_COMPONENT(KeyWatcher)

TEST(Input, EdgesLastOneFrameAndEveryUpdateSeesTheSame) {
  Engine e;
  auto& in = e.addSystem(std::make_unique<Input>());
  auto& w = e.createObject("W").addComponent<KeyWatcher>();
  // Frame 1 logs "down" and "held", frame 2 only "held", frame 3 only "up", and frame 4 nothing.
  in.keyDown(Key::RightArrow);
  e.frame(1 / 60.f);
  e.frame(1 / 60.f);
  in.keyUp(Key::RightArrow);
  e.frame(1 / 60.f);
  e.frame(1 / 60.f);
  EXPECT_EQ(w.seen, (std::vector<std::string>{"down", "held", "held", "up"}));
}

TEST(Input, PressAndReleaseBetweenFramesCountsOnce) {
  Engine e;
  auto& in = e.addSystem(std::make_unique<Input>());
  // Both calls land before the first frame, so a quick tap must still show both edges although the
  // key no longer counts as held.
  in.keyDown(Key::UpArrow);
  in.keyUp(Key::UpArrow);
  in.pointerDown(0, {10, 20});
  e.frame(1 / 60.f);
  EXPECT_TRUE(in.getKeyDown(Key::UpArrow));
  EXPECT_TRUE(in.getKeyUp(Key::UpArrow));
  EXPECT_FALSE(in.getKey(Key::UpArrow));
  EXPECT_TRUE(in.anyKeyDown());
  EXPECT_TRUE(in.getMouseButtonDown(0));
  EXPECT_EQ(in.mousePosition(), (Vec2{10, 20}));
  e.frame(1 / 60.f);
  EXPECT_FALSE(in.getKeyDown(Key::UpArrow));
  EXPECT_FALSE(in.getMouseButtonDown(0));
  EXPECT_TRUE(in.getMouseButton(0));
  EXPECT_TRUE(in.anyKey());
  in.releaseAll();
  e.frame(1 / 60.f);
  EXPECT_TRUE(in.getMouseButtonUp(0));
  EXPECT_FALSE(in.anyKey());
}

// A recorder sees every input in the order it was fed, the releases of a lost focus included,
// and screen sizes and finger counts only when they change.
TEST(Input, TheFeedListenerSeesEveryInputInOrder) {
  Engine e;
  Input& in = e.addSystem(std::make_unique<Input>());
  std::vector<std::string> seen;
  in.setFeedListener([&](const InputFeed& f) {
    switch (f.kind) {
      case InputFeed::Kind::KeyDown: seen.push_back("down " + std::string(keyName(f.key))); break;
      case InputFeed::Kind::KeyUp: seen.push_back("up " + std::string(keyName(f.key))); break;
      case InputFeed::Kind::Move: seen.push_back("move"); break;
      case InputFeed::Kind::ButtonDown: seen.push_back("press " + std::to_string(f.button)); break;
      case InputFeed::Kind::ButtonUp: seen.push_back("release " + std::to_string(f.button)); break;
      case InputFeed::Kind::Touches: seen.push_back("touches " + std::to_string(f.touches)); break;
      case InputFeed::Kind::ScreenSize: seen.push_back("screen " + std::to_string(int(f.pixel.x))); break;
    }
  });
  in.setScreenSize({1280, 720});  // unchanged: not reported
  in.keyDown(Key::LeftArrow);
  in.pointerDown(1, {5, 5});
  in.setTouchCount(2);
  in.setTouchCount(2);
  in.setScreenSize({800, 600});
  e.frame(1 / 60.f);
  // Releases the key first, then button 1. No change of touch count is reported here.
  in.releaseAll();
  in.pointerMove({1, 1});
  // Detached before the last keyDown, so A must not appear in the list.
  in.setFeedListener(nullptr);
  in.keyDown(Key::A);
  EXPECT_EQ(seen, (std::vector<std::string>{"down LeftArrow", "press 1", "touches 2", "screen 800", "up LeftArrow",
                                            "release 1", "move"}));
}

TEST(Input, KeyNames) {
  // Short forms work too: "Left" gives LeftArrow, a bare "3" gives Alpha3, and letters match in
  // either case.
  EXPECT_EQ(keyFromName("Left"), Key::LeftArrow);
  EXPECT_EQ(keyFromName("Alpha2"), Key::Alpha2);
  EXPECT_EQ(keyFromName("3"), Key::Alpha3);
  EXPECT_EQ(keyFromName("g"), Key::G);
  EXPECT_EQ(keyFromName("G"), Key::G);
  EXPECT_FALSE(keyFromName("Banana"));
  EXPECT_EQ(keyName(Key::Escape), "Escape");
}

}  // namespace
}  // namespace pim
