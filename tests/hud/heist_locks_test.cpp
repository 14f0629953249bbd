// The heist sandbox's annex, played through in order with the real hero: every lock window is
// opened from the level by the up key as a player would, solved, and hands control back. The
// padlock opens the side door, the computer's reminder gives the code that the keypad takes,
// the wire box switches off the laser barrier, and the hacker board opens the stairs to the loft.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "../minigames/hacker_solver.h"
#include "../minigames/minigame_fixture.h"
#include "game/hero/door_script.h"
#include "game/hero/pim_script.h"
#include "game/hero/screens_input.h"
#include "game/minigames/code_panel_script.h"
#include "game/minigames/computer_script.h"
#include "game/minigames/hacker_kit_script.h"
#include "game/minigames/minigame_support.h"
#include "game/minigames/padlock_script.h"
#include "game/minigames/wires_script.h"

namespace pim::game::testing {
namespace {

class HeistAnnexBase {
protected:
  explicit HeistAnnexBase(uint32_t seed) : s(options(seed)) {
    s.seconds(1.5);  // the start door lets the hero out
  }
  static MinigameScene::Options options(uint32_t seed) {
    MinigameScene::Options o;
    o.scene = "SandboxHeist";
    o.seed = seed;
    return o;
  }
  PimScript& hero() { return *s.find("PimHero")->getComponent<PimScript>(); }
  float heroX() { return hero().transform().position().x; }
  void placeHero(float x, float y) {
    Vec3 p = hero().transform().position();
    hero().transform().setPosition({x, y, p.z});
    s.frames(3);
  }
  /// Holds `k` until `done` holds (at most `limit` frames), then lets go.
  bool walkUntil(Key k, const std::function<bool()>& done, int limit = 400) {
    input().keyDown(k);
    const bool ok = s.runUntil(done, limit);
    input().keyUp(k);
    s.frames(3);
    return ok;
  }
  Input& input() { return *s.engine().system<Input>(); }
  /// The up key held for a few frames, so at least one physics step sees it.
  void up() {
    input().keyDown(Key::UpArrow);
    s.frames(4);
    input().keyUp(Key::UpArrow);
    s.frames(1);
  }
  bool handedBack() {
    return s.runUntil([&] { return !hero().isBusy && hero().currentAction == "pimStay"; }, 300);
  }

  MinigameScene s;
};

class HeistAnnex : public HeistAnnexBase, public ::testing::Test {
protected:
  HeistAnnex() : HeistAnnexBase(3) {}
};

// Codes, file lists, wires and hacker boards are drawn anew with every seed.
class HeistAnnexPlaythrough : public HeistAnnexBase, public ::testing::TestWithParam<uint32_t> {
protected:
  HeistAnnexPlaythrough() : HeistAnnexBase(GetParam()) {}
};

INSTANTIATE_TEST_SUITE_P(Seeds, HeistAnnexPlaythrough, ::testing::Values(3u, 11u, 29u, 101u));

TEST_P(HeistAnnexPlaythrough, EveryLockOpensFromTheLevelAndHandsControlBack) {
  auto& g = GlobalGameSettings::SharedInstance();
  // First floor, at the foot of the second stairs: walking right he stops at the side door.
  placeHero(3.2f, -2.3f);
  ASSERT_TRUE(walkUntil(Key::RightArrow, [&] { return hero().wallRight; }));
  EXPECT_LT(heroX(), 4.3f);
  EXPECT_EQ(hero().objectNearPimName, "Padlocks");

  // The padlock: the hole held under the pick, one push opens the side door.
  up();
  auto* lock = s.window<PadlockScript>();
  ASSERT_TRUE(lock) << "the up key opens the \"Padlock\" window";
  EXPECT_TRUE(hero().isBusy);
  lock->lockholeSpeed = 0;
  lock->holeTimer = 100;
  s.frames(40);  // the window slides in
  GameObject* hole = lock->lockhole[0].get();
  const Vec3 at = hole->transform().position();
  hole->transform().setPosition({lock->lockpick->transform().position().x, at.y, at.z});
  s.key(Key::UpArrow);
  ASSERT_TRUE(s.runUntil([&] { return lock->status == "doneOpen" || lock->status == "failClose"; }, 300));
  EXPECT_EQ(lock->status, "doneOpen");
  ASSERT_TRUE(handedBack());
  EXPECT_EQ(s.window<PadlockScript>(), nullptr);
  EXPECT_FLOAT_EQ(s.find("annexSideDoor")->transform().localPosition().y, 10);
  EXPECT_EQ(s.find("annexPadlock")->tag(), "Untagged");

  // Into the annex: the computer keeps the code of the door in front of the annex stairs.
  ASSERT_TRUE(walkUntil(Key::RightArrow, [&] { return hero().objectNearPimName == "Computers"; }));
  up();
  auto* computer = s.window<ComputerScript>();
  ASSERT_TRUE(computer) << "the up key opens the \"Computer\" window";
  EXPECT_EQ(hero().currentAction, "showComputer");
  const std::string code = s.find("annexCodeDoor")->getComponent<DoorScript>()->getDoorCode();
  ASSERT_EQ(code.size(), 4u);
  int reminder = 0;
  for (int k = 1; k <= 9; ++k)
    if (textOf(findChild(computer->gameObject(), "elementText" + std::to_string(k))) == "reminder.txt") reminder = k;
  ASSERT_GT(reminder, 0) << "the file list holds the reminder";
  while (computer->currentElement != reminder) s.key(Key::DownArrow);
  std::string shown;
  for (const char* d : {"code1", "code2", "code3", "code4"}) {
    const std::string sprite = spriteOf(findChild(computer->gameObject(), d));
    shown += sprite.substr(sprite.size() - 1);
  }
  EXPECT_EQ(shown, code) << "the reminder shows the door's code";
  s.key(Key::Escape);
  ASSERT_TRUE(handedBack());
  EXPECT_EQ(s.window<ComputerScript>(), nullptr);
  EXPECT_FALSE(s.find("LevelObjects")->getComponent<ScreensInput>()->gamePaused) << "Escape closed the window only";

  // The keypad takes the code read on the computer; the door opens the stairs behind it.
  ASSERT_TRUE(walkUntil(Key::RightArrow, [&] { return hero().objectNearPimName == "CodePanels"; }));
  up();
  auto* keypad = s.window<CodePanelScript>();
  ASSERT_TRUE(keypad) << "the up key opens the \"CodePanel\" window";
  s.frames(30);
  s.type(code);
  ASSERT_TRUE(handedBack());
  EXPECT_EQ(s.window<CodePanelScript>(), nullptr);
  EXPECT_EQ(s.find("stairs6a")->tag(), "Stairs");

  // Up the annex stairs to the second floor.
  ASSERT_TRUE(walkUntil(Key::RightArrow, [&] { return hero().objectNearPimName == "Stairs"; }));
  up();
  ASSERT_TRUE(s.runUntil([&] { return std::fabs(hero().transform().position().y - -0.9f) < 0.02f && !hero().isBusy; }, 300));

  // The electric panel: the right wire switches the laser barrier off.
  ASSERT_TRUE(walkUntil(Key::LeftArrow, [&] { return hero().objectNearPimName == "Electrics"; }));
  up();
  auto* box = s.window<WiresScript>();
  ASSERT_TRUE(box) << "the up key opens the \"Wires\" window";
  s.frames(30);
  s.key(static_cast<Key>(static_cast<int>(Key::Alpha0) + box->currentWireToCut));
  ASSERT_TRUE(handedBack());
  EXPECT_FALSE(g.gameover);
  EXPECT_FLOAT_EQ(s.find("annexLaser")->transform().position().y, -10);

  // Past where the laser was, to the hacker door; the solved board opens the stairs to the loft.
  ASSERT_TRUE(walkUntil(Key::LeftArrow, [&] { return hero().objectNearPimName == "HackerDoors"; }));
  EXPECT_FALSE(g.gameover) << "the barrier is off";
  up();
  auto* kit = s.window<HackerKitScript>();
  ASSERT_TRUE(kit) << "the up key opens the \"HackerKit\" window";
  s.frames(30);
  auto solution = solve(kit->board());
  ASSERT_TRUE(solution);
  static const Key kArrows[4] = {Key::LeftArrow, Key::RightArrow, Key::DownArrow, Key::UpArrow};
  for (int dir : solution->slides) {
    s.key(kArrows[dir]);
    ASSERT_TRUE(s.runUntil([&] { return !kit->_isMarkerMove; }, 600));
  }
  EXPECT_EQ(kit->hack_result, "win");
  ASSERT_TRUE(handedBack());
  EXPECT_EQ(s.find("stairs7a")->tag(), "Stairs");

  // Up to the loft and its safe.
  s.frames(5);
  ASSERT_EQ(hero().objectNearPimName, "Stairs");
  up();
  ASSERT_TRUE(s.runUntil([&] { return std::fabs(hero().transform().position().y - 0.5f) < 0.02f && !hero().isBusy; }, 300));
  ASSERT_TRUE(walkUntil(Key::RightArrow, [&] { return hero().objectNearPimName == "Money"; }));
  up();
  s.seconds(1);
  EXPECT_EQ(hero().collected_stash, 1);
  EXPECT_FALSE(g.gameover);
}

// Without the padlock opened the side door holds: the annex stays shut.
TEST_F(HeistAnnex, TheSideDoorStopsHimUntilThePadlockIsPicked) {
  placeHero(3.2f, -2.3f);
  walkUntil(Key::RightArrow, [] { return false; }, 120);
  EXPECT_TRUE(hero().wallRight);
  EXPECT_LT(heroX(), 4.3f);
}

// The laser barrier catches him when the wire box was never cut.
TEST_F(HeistAnnex, TheLaserBarrierCatchesHimWhileItIsOn) {
  placeHero(5.85f, -0.9f);
  walkUntil(Key::LeftArrow, [] { return GlobalGameSettings::SharedInstance().gameover; }, 120);
  EXPECT_TRUE(GlobalGameSettings::SharedInstance().gameover);
  EXPECT_GT(heroX(), 4.9f);
}

}  // namespace
}  // namespace pim::game::testing
