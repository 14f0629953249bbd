// Every window drawn on the software back end over the sandbox room: a window covers the room
// with its dim layer and draws its own frame at the centre. With PIM_MINIGAME_SCREENSHOTS set,
// each frame is also written there as a PNG (docs/screenshots/minigames/ is made this way).

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "game/minigames/computer_script.h"
#include "game/minigames/hacker_kit_script.h"
#include "game/minigames/padlock_script.h"
#include "game/minigames/wires_script.h"
#include "minigame_fixture.h"

namespace pim::game::testing {
namespace {

void screenshot(MinigameScene& s, const std::string& name) {
  const char* dir = std::getenv("PIM_MINIGAME_SCREENSHOTS");
  if (!dir || !*dir) return;
  std::filesystem::create_directories(dir);
  EXPECT_EQ(s.device()->savePng((std::filesystem::path(dir) / (name + ".png")).string()), "");
}

int luminance(render::Rgba8 c) { return (c.r * 3 + c.g * 6 + c.b) / 10; }

struct ScreenCase {
  const char* name;
  Key station;
  int extraFrames;
};

class WindowOnScreen : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(WindowOnScreen, DimsTheRoomAndDrawsItsFrame) {
  MinigameScene::Options o;
  o.draw = true;
  o.seed = 21;
  MinigameScene s(o);
  s.startAds();
  s.frames(2);
  const render::Rgba8 roomCorner = s.device()->pixel(40, 680);
  const render::Rgba8 roomCentre = s.device()->pixel(640, 360);
  if (std::string(GetParam().name) == "room") {
    screenshot(s, "sandbox_room");
    return;
  }
  s.key(GetParam().station);
  s.frames(GetParam().extraFrames);
  const render::Rgba8 dimmed = s.device()->pixel(40, 680);
  EXPECT_LT(luminance(dimmed), luminance(roomCorner)) << "the room is dimmed behind the window";
  const render::Rgba8 centre = s.device()->pixel(640, 360);
  EXPECT_NE(luminance(centre), luminance(roomCentre) * 38 / 100) << "the window, not the dimmed room, is at the centre";
  screenshot(s, GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(Minigames, WindowOnScreen,
                         ::testing::Values(ScreenCase{"room", Key::Unknown, 0}, ScreenCase{"padlock", Key::Alpha1, 20},
                                           ScreenCase{"note", Key::Alpha2, 4}, ScreenCase{"keypad", Key::Alpha3, 4},
                                           ScreenCase{"computer", Key::Alpha4, 4}, ScreenCase{"wires", Key::Alpha6, 30},
                                           ScreenCase{"hacker_kit", Key::Alpha7, 4},
                                           ScreenCase{"padlock_two_holes", Key::Alpha8, 20}),
                         [](const auto& p) { return std::string(p.param.name); });

// Screenshots of windows part-way through play; only run when the screenshots are wanted.
TEST(WindowOnScreen, PlayedStates) {
  const char* dir = std::getenv("PIM_MINIGAME_SCREENSHOTS");
  if (!dir || !*dir) GTEST_SKIP() << "set PIM_MINIGAME_SCREENSHOTS to write the screenshots of windows in play";
  MinigameScene::Options o;
  o.draw = true;
  o.seed = 21;
  MinigameScene s(o);
  s.startAds();
  // The keypad with three digits typed.
  s.key(Key::Alpha3);
  s.type("305");
  s.frames(1);
  screenshot(s, "keypad_typing");
  s.key(Key::LeftArrow);
  // The computer on the reminder.
  s.key(Key::Alpha4);
  auto* c = s.window<ComputerScript>();
  while (c && c->tempTextElements[static_cast<size_t>(c->currentElement - 1)] != "reminder.txt") s.key(Key::DownArrow);
  s.frames(1);
  screenshot(s, "computer_reminder");
  s.key(Key::Escape);
  // The wire box just after the right cut.
  s.key(Key::Alpha6);
  auto* box = s.window<WiresScript>();
  s.frames(20);
  box->chooseWire(box->currentWireToCut);
  s.frames(12);
  screenshot(s, "wires_cut");
  s.runUntil([&] { return !s.host().isBusy; }, 120);
  // The hacker kit halfway through a slide, with its trail.
  s.key(Key::Alpha7);
  auto* kit = s.window<HackerKitScript>();
  s.key(Key::UpArrow);
  s.frames(12);
  screenshot(s, "hacker_kit_sliding");
  (void)kit;
  s.key(Key::Escape);
  s.runUntil([&] { return !s.host().isBusy; }, 120);
  // The padlock opening.
  s.key(Key::Alpha1);
  auto* p = s.window<PadlockScript>();
  p->SkipLock();
  s.runUntil([&] { return p->status == "doneOpen" || p->status == "doneOpenComplete"; }, 120);
  s.frames(8);
  screenshot(s, "padlock_opening");
}

}  // namespace
}  // namespace pim::game::testing
