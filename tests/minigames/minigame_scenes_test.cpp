// The windows played in the mini-games sandbox through the keys and the pointer, as a player
// would, with the calls they make on the hero seen by the sandbox's stand-in on "PimHero".

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/minigames/code_hint_script.h"
#include "game/minigames/code_panel_script.h"
#include "game/minigames/computer_script.h"
#include "game/minigames/hacker_kit_script.h"
#include "game/minigames/minigame_support.h"
#include "game/minigames/note_script.h"
#include "game/minigames/padlock_script.h"
#include "game/minigames/panel_script.h"
#include "game/minigames/skip_minigame.h"
#include "game/minigames/wires_script.h"
#include "hacker_solver.h"
#include "minigame_fixture.h"
#include "platform/core/log.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_renderer.h"

namespace pim::game::testing {
namespace {

using sandbox::SandboxDoor;

// NAN compares unequal to every number, so a missing object fails the height check instead of
// crashing the test.
float localY(GameObject* go) { return go ? go->transform().localPosition().y : NAN; }
void setX(GameObject* go, float x) {
  Vec3 p = go->transform().position();
  go->transform().setPosition({x, p.y, p.z});
}
std::string spriteName(GameObject* go) {
  auto* s = go ? go->getComponent<render::SpriteRenderer>() : nullptr;
  return s ? s->sprite : "";
}

// Collects log lines for as long as it lives. The sink writes through this, so the object must
// stay where it was created; lines is declared before sink so that it exists when the first
// message arrives.
struct LogCapture {
  std::vector<std::string> lines;
  int sink;
  LogCapture() : sink(log::addSink([this](log::Level, std::string_view m) { lines.emplace_back(m); })) {}
  ~LogCapture() { log::removeSink(sink); }
  bool has(std::string_view part) const {
    for (auto& l : lines)
      if (l.find(part) != std::string::npos) return true;
    return false;
  }
};

// ---- padlock ------------------------------------------------------------------------------------

// Keeps the active hole still where the test puts it.
void freeze(PadlockScript& p) {
  // Speed zero alone would not be enough: when the timer runs out the lock turns the hole and
  // draws a new speed. A hundred seconds is far longer than these tests run.
  p.lockholeSpeed = 0;
  p.holeTimer = 100;
}

// Runs until the verdict has played out; returns the pick's height when it stopped.
float playOut(MinigameScene& s, PadlockScript& p) {
  // The pick's height is read on the first frame where the verdict shows, while the window still
  // exists. Callers compare it with the height where the pick should have ended.
  GameObject* pick = p.lockpick.get();
  EXPECT_TRUE(s.runUntil([&] { return p.status == "doneOpen" || p.status == "failClose"; }, 200)) << p.status;
  return localY(pick);
}

// x is the world position the hole is moved to; the pick rises at x = 0, so it is also the miss
// distance.
struct PadlockCase {
  float x;
  bool opens;
};

class PadlockEdges : public ::testing::TestWithParam<PadlockCase> {};

// Opens the lock with its station key, holds the hole at x and pushes the pick once. At 0.129 the
// pick climbs to -0.7, the door is lifted to y = 10 and the padlock loses its tag; at 0.13 the
// pick stops at -2.0 and door and tag stay as they were. The door's position is taken before the
// lock opens, to have something to compare with after a miss.
TEST_P(PadlockEdges, AHoleStrictlyWithinThePickOpensTheSideDoor) {
  MinigameScene s({});
  const Vec3 doorAt = s.find("sidedoor1")->transform().position();
  s.key(Key::Alpha1);
  auto* p = s.window<PadlockScript>();
  ASSERT_TRUE(p);
  freeze(*p);
  setX(p->lockhole[0].get(), GetParam().x);
  s.key(Key::UpArrow);
  EXPECT_FLOAT_EQ(playOut(s, *p), GetParam().opens ? -0.7f : -2.0f);
  // The verdict comes before the window is gone, so the effects on door, tag and host are checked
  // after the host is free again.
  ASSERT_TRUE(s.runUntil([&] { return !s.host().isBusy; }, 200));
  EXPECT_EQ(s.window<PadlockScript>(), nullptr);
  GameObject* door = s.find("sidedoor1");
  if (GetParam().opens) {
    EXPECT_FLOAT_EQ(door->transform().localPosition().y, 10);
    EXPECT_EQ(s.find("padlock1")->tag(), "Untagged");
    EXPECT_TRUE(s.host().lastClearNear);
    EXPECT_EQ(s.host().rewindEvents.back(), "padlock1|Padlocks");
  } else {
    EXPECT_FLOAT_EQ(door->transform().position().y, doorAt.y);
    EXPECT_EQ(s.find("padlock1")->tag(), "Padlocks");
    EXPECT_FALSE(s.host().lastClearNear);
  }
}

// 0.129 and 0.13 pin the limit from both sides, and the negative values show it is the same to the
// left. The limit itself counts as a miss.
INSTANTIATE_TEST_SUITE_P(Padlock, PadlockEdges,
                         ::testing::Values(PadlockCase{0.0f, true}, PadlockCase{0.129f, true}, PadlockCase{-0.129f, true},
                                           PadlockCase{0.13f, false}, PadlockCase{-0.13f, false},
                                           PadlockCase{0.6f, false}));

struct TwoHoleCase {
  float first, second;
  bool opens;
  float pickStops;
};

class TwoHoleLock : public ::testing::TestWithParam<TwoHoleCase> {};

// The first push should bring the lock to waitForSecond with the pick parked at -1.55, and the
// second push then decides. After a miss at the lower hole there is no second push, so in the case
// 0.5, 0 the value of second is not used.
TEST_P(TwoHoleLock, NeedsTheLowerHoleThenTheUpperOne) {
  const TwoHoleCase c = GetParam();
  MinigameScene s({});
  s.key(Key::Alpha8);
  auto* p = s.window<PadlockScript>();
  ASSERT_TRUE(p);
  EXPECT_EQ(p->tryCount, 1);
  freeze(*p);
  setX(p->lockhole[1].get(), c.first);
  s.key(Key::UpArrow);
  // The same limit as for the single hole, repeated here to know whether the lock will ask for a
  // second push.
  if (std::fabs(c.first) < 0.13f) {
    ASSERT_TRUE(s.runUntil([&] { return p->status == "waitForSecond"; }, 100)) << p->status;
    EXPECT_FLOAT_EQ(localY(p->lockpick.get()), -1.55f);
    // Frozen again before the upper hole is placed, so that whatever speed and timer the lock
    // holds by now cannot carry the hole away from the tested x.
    freeze(*p);
    setX(p->lockhole[2].get(), c.second);
    s.key(Key::UpArrow);
  }
  EXPECT_FLOAT_EQ(playOut(s, *p), c.pickStops);
  ASSERT_TRUE(s.runUntil([&] { return !s.host().isBusy; }, 200));
  EXPECT_EQ(s.find("padlock2")->tag(), c.opens ? "Untagged" : "Padlocks");
}

INSTANTIATE_TEST_SUITE_P(Padlock, TwoHoleLock,
                         ::testing::Values(TwoHoleCase{0, 0, true, -0.7f}, TwoHoleCase{0, 0.5f, false, -1.4f},
                                           TwoHoleCase{0.5f, 0, false, -2.0f}));

// A long timer and a large speed drive the hole to its right-hand limit well before the turn is
// due, so waiting at the edge can be told apart from turning there.
TEST(Padlock, DriftWaitsAtTheEdgeUntilItsTimerTurnsIt) {
  MinigameScene s({});
  s.key(Key::Alpha1);
  auto* p = s.window<PadlockScript>();
  p->holeTimer = 100;
  p->lockholeSpeed = 0.05f;
  p->signHoleX = 1;
  s.frames(60);
  GameObject* hole = p->lockhole[0].get();
  const float atEdge = hole->transform().position().x;
  EXPECT_LT(atEdge, p->lockholeDelta);
  // The hole halts on the last step that still fits, so it rests less than one step of 0.05 short
  // of lockholeDelta. The extra 1e-4 allows for float rounding.
  EXPECT_GT(atEdge, p->lockholeDelta - 0.05f - 1e-4f);
  s.frames(10);
  EXPECT_FLOAT_EQ(hole->transform().position().x, atEdge);
  // Shorter than one frame of about 0.0167 s, so the timer runs out on the next update and the
  // hole heads left.
  p->holeTimer = 0.001f;
  s.frames(3);
  EXPECT_EQ(p->signHoleX, -1);
  EXPECT_LT(hole->transform().position().x, atEdge);
}

struct DriftCase {
  const char* label;
  bool training, perk, trophy4;
  float timer;          // first direction time
  float lo, hi;         // first speed range
  float laterLo, laterHi;  // speed range after the first turn
};

class PadlockDrift : public ::testing::TestWithParam<DriftCase> {};

// Checks the first turn time and the speed range of a fresh lock, then forces a turn and checks
// the range the new speed is drawn from.
TEST_P(PadlockDrift, EasyLocksDriftSlowerAndTurnLater) {
  const DriftCase c = GetParam();
  MinigameScene::Options o;
  // No scene yet: the fixture's constructor resets the settings, so the perk and the trophy can
  // only be set after it, and the scene is loaded once they are in place.
  o.scene = "";
  MinigameScene s(o);
  auto& g = GlobalGameSettings::SharedInstance();
  g.skin5PadlocksEasy = c.perk;
  if (c.trophy4) g.trophySlots = {4, -1, -1};
  if (c.training) ASSERT_FALSE(s.engine().loadSceneFileNow(PIM_SOURCE_DIR "/tests/minigames/fixtures/Level0.json"));
  else ASSERT_FALSE(s.engine().loadSceneNow("SandboxMinigames"));
  // Speeds are drawn at random, so twenty locks are made to give a value outside the range a
  // chance to show.
  for (uint32_t round = 0; round < 20; ++round) {
    GameObject* w = s.engine().instantiate("Padlock", {0, -1, 0});
    ASSERT_TRUE(w);
    s.frames(1);
    auto* p = w->getComponent<PadlockScript>();
    // The lock has already counted down the one frame that ran since it was made; adding that
    // frame back gives the time it started with, such as 0.6.
    EXPECT_FLOAT_EQ(p->holeTimer + s.engine().time().deltaTime(), c.timer) << c.label;
    EXPECT_GE(p->lockholeSpeed, c.lo) << c.label;
    EXPECT_LE(p->lockholeSpeed, c.hi) << c.label;
    // Runs out within the next frame, which forces the turn and with it a new speed.
    p->holeTimer = 0.0001f;
    s.frames(1);
    EXPECT_GE(p->lockholeSpeed, c.laterLo) << c.label;
    EXPECT_LE(p->lockholeSpeed, c.laterHi) << c.label;
    if (c.training) {
      EXPECT_FALSE(findChild(*w, "adWindow")->activeSelf()) << "no video offer in the training level";
    }
    s.engine().destroy(*w);
    s.frames(1);
  }
}

// The costume and the trophy both give 1.7 s and a slow start, but they part after the first turn:
// with the costume the speed stays at or below 0.007, with the trophy it may go up to the normal
// 0.017.
INSTANTIATE_TEST_SUITE_P(Padlock, PadlockDrift,
                         ::testing::Values(DriftCase{"normal", false, false, false, 0.6f, 0.005f, 0.017f, 0.005f, 0.017f},
                                           DriftCase{"training", true, false, false, 1.0f, 0.003f, 0.005f, 0.003f, 0.005f},
                                           DriftCase{"costume", false, true, false, 1.7f, 0.005f, 0.007f, 0.005f, 0.007f},
                                           DriftCase{"trophy", false, false, true, 1.7f, 0.005f, 0.007f, 0.005f, 0.017f}));

// The video has to end in the same state as a picked lock: padlock untagged and side door lifted
// to 10. No hole is touched, so the reward alone must do it.
TEST(Padlock, AWatchedVideoBreaksTheLock) {
  MinigameScene s({});
  // Comes before the lock is opened, so that a video is loaded when the window decides whether to
  // show its offer.
  s.startAds();
  s.key(Key::Alpha1);
  auto* p = s.window<PadlockScript>();
  ASSERT_TRUE(p);
  GameObject* panel = findChild(p->gameObject(), "adWindow");
  ASSERT_TRUE(panel->activeSelf()) << "a video is available";
  s.key(Key::V);
  EXPECT_EQ(GlobalGameSettings::SharedInstance().lastRewardedVideo, "Rewarded_BreakLock");
  s.watchVideo();
  // Ten seconds of frames, since the lock still has to play its opening after the video is closed.
  ASSERT_TRUE(s.runUntil([&] { return !s.host().isBusy; }, 600));
  EXPECT_EQ(s.find("padlock1")->tag(), "Untagged");
  EXPECT_FLOAT_EQ(s.find("sidedoor1")->transform().localPosition().y, 10);
}

// ---- keypad, notes and hints ----------------------------------------------------------------------

struct CodeCase {
  const char* label;
  bool perk;
  const char* typed;
  bool opens;
};

class KeypadCodes : public ::testing::TestWithParam<CodeCase> {};

// Runs a keypad from opening to closing. Three digits are merely shown; the fourth triggers the
// verdict without any confirm key, and the display then keeps the right code or turns to "err". A
// right code also retires the panel and its note by removing their tags, while a wrong one leaves
// both usable.
TEST_P(KeypadCodes, TheFourthDigitIsJudgedAgainstTheDoorsCode) {
  const CodeCase c = GetParam();
  MinigameScene s({});
  auto* door = s.find("codeDoor1")->getComponent<SandboxDoor>();
  // The codes begin with zero, so a code handled as a number would lose a digit and fail here.
  door->passCode = "0450";
  door->passCodeEasy = "0070";
  // Set before the keypad opens, because the window picks the normal or the easy code at that
  // moment.
  GlobalGameSettings::SharedInstance().skin6GavsCodeEasy = c.perk;
  s.key(Key::Alpha3);
  auto* keypad = s.window<CodePanelScript>();
  ASSERT_TRUE(keypad);
  EXPECT_EQ(keypad->door_code, c.perk ? "0070" : "0450");
  // Stops one digit short to see the display before the verdict: for "0451" it shows "045" first
  // and "err" after the last digit.
  s.type(std::string(c.typed).substr(0, 3));
  EXPECT_EQ(keypad->display(), std::string(c.typed).substr(0, 3));
  s.type(std::string(c.typed).substr(3));
  EXPECT_FALSE(keypad->isShow) << c.label;
  EXPECT_EQ(keypad->display(), c.opens ? c.typed : "err") << c.label;
  ASSERT_TRUE(s.runUntil([&] { return !s.host().isBusy; }, 60)) << "the keypad closes 0.3 s after the verdict";
  EXPECT_EQ(door->isOpen, c.opens) << c.label;
  EXPECT_EQ(s.find("codePanel1")->tag(), c.opens ? "Untagged" : "CodePanels");
  EXPECT_EQ(s.find("note1")->tag(), c.opens ? "Untagged" : "Messages");
  EXPECT_EQ(s.host().lastClearNear, c.opens);
  // A used keypad is not offered again.
  if (c.opens) {
    EXPECT_FALSE(s.host().useStation("codePanel1"));
  }
}

// The last case matters as much as the third: with the perk the easy code replaces the normal one,
// so "0450" is refused.
INSTANTIATE_TEST_SUITE_P(Keypad, KeypadCodes,
                         ::testing::Values(CodeCase{"code", false, "0450", true}, CodeCase{"wrong", false, "0451", false},
                                           CodeCase{"easy code with the perk", true, "0070", true},
                                           CodeCase{"normal code with the perk", true, "0450", false}));

// Goes through the on-screen buttons and the focus cursor rather than the digit keys, ending with
// one code that opens two doors.
TEST(Keypad, PointerTypingDeletingAndClearingAndSeveralDoorsFromTheFirstOnesCode) {
  MinigameScene s({});
  auto* first = s.find("codeDoor1")->getComponent<SandboxDoor>();
  auto* second = s.find("codeDoor2")->getComponent<SandboxDoor>();
  first->passCode = "1234";
  second->passCode = "9999";
  // Door names are separated by a slash. The code comes from the first door, and the right code
  // opens both, so the second door's 9999 plays no part.
  s.find("codePanel1")->getComponent<PanelScript>()->doorName = "codeDoor1/codeDoor2";
  s.key(Key::Alpha3);
  auto* keypad = s.window<CodePanelScript>();
  ASSERT_TRUE(keypad);
  EXPECT_EQ(keypad->door_code, "1234");
  s.tapObject("cbUp10");  // delete on an empty display: only the sound
  EXPECT_EQ(keypad->display(), "");
  s.tapObject("cbUp1");
  s.tapObject("cbUp9");
  // Button 11 clears the whole display, here the typed 1 and 9, where button 10 takes off a single
  // digit.
  s.tapObject("cbUp11");
  EXPECT_EQ(keypad->display(), "");
  // 1, 2 and 5 give "125", the delete leaves "12" and the 3 makes "123". One digit stays open for
  // the cursor to supply.
  for (const char* k : {"cbUp1", "cbUp2", "cbUp5", "cbUp10", "cbUp3"}) s.tapObject(k);
  EXPECT_EQ(keypad->display(), "123");
  // The gamepad cursor: down walks to "4", up presses it.
  keypad->focusedButton = 3;
  s.key(Key::DownArrow);
  EXPECT_EQ(keypad->focusedButton, 4);
  keypad->focusedButton = 4;
  // Pressing the focused 4 completes 1234 and brings the verdict at once.
  s.key(Key::UpArrow);
  EXPECT_TRUE(s.runUntil([&] { return !s.host().isBusy; }, 60));
  EXPECT_TRUE(first->isOpen);
  EXPECT_TRUE(second->isOpen);
}

// Follows one hint through its whole life: not offered at the keypad before the note was read,
// earned from the note by a video, pinned as its own object after the note window closes, and
// removed by the right code. The steps build on each other, so their order matters.
TEST(Hints, TheNoteHintPinsTheCodeAndThePinnedNoteOutlivesTheWindowUntilTheRightCode) {
  MinigameScene s({});
  s.startAds();
  auto* door = s.find("codeDoor1")->getComponent<SandboxDoor>();
  door->passCode = "3008";
  // The keypad offers no hint while the note has not been read.
  s.key(Key::Alpha3);
  auto* hint = s.window<CodeHintScript>();
  ASSERT_TRUE(hint);
  EXPECT_FALSE(hint->panelShown());
  // Closes the keypad. The host has to be free again before the note can be opened.
  s.key(Key::LeftArrow);
  ASSERT_FALSE(s.host().isBusy);
  // The note offers one.
  s.key(Key::Alpha2);
  auto* note = s.window<NoteScript>();
  ASSERT_TRUE(note);
  EXPECT_EQ(note->code, "3008");
  auto* noteHint = s.window<NoteHintScript>();
  ASSERT_TRUE(noteHint->panelShown());
  s.key(Key::V);
  EXPECT_EQ(s.engine().time().timeScale(), 0) << "the game clock stops while the video plays";
  EXPECT_EQ(GlobalGameSettings::SharedInstance().lastRewardedVideo, "Rewarded_ShowNoteHint");
  s.watchVideo();
  // The clock returning to 1 marks the end of the video; two more frames let the pinned note
  // appear and the note window go.
  ASSERT_TRUE(s.runUntil([&] { return s.engine().time().timeScale() == 1; }, 600));
  s.frames(2);
  GameObject* pinned = s.engine().find("NoteHint");
  ASSERT_TRUE(pinned) << "the code is pinned";
  EXPECT_EQ(pinned->getComponentInChildren<render::TextRenderer>()->text, "3008");
  EXPECT_TRUE(s.host().noteHintActive);
  EXPECT_EQ(s.window<NoteScript>(), nullptr) << "the note closed";
  // With the note pinned the keypad offers no hint, even once the hero has read the note.
  s.key(Key::Alpha3);
  ASSERT_TRUE(s.window<CodeHintScript>());
  EXPECT_FALSE(s.window<CodeHintScript>()->panelShown());
  // Announces a video again by hand. The offer normally reacts to this, so the panel staying
  // hidden shows that the pinned note takes precedence.
  AdManager::OnAdAvailable.invoke(AdType::RewardedVideo);
  EXPECT_FALSE(s.window<CodeHintScript>()->panelShown());
  s.type("3008");
  s.frames(2);
  EXPECT_EQ(s.engine().find("NoteHint"), nullptr) << "the right code takes the pinned note away";
}

// Unlike the note's hint, this one leaves its window open: hint is still used after the code was
// pinned, and its panel must then be hidden.
TEST(Hints, TheKeypadHintPinsItsOwnCodeOnceTheNoteWasRead) {
  MinigameScene s({});
  s.startAds();
  s.find("codeDoor1")->getComponent<SandboxDoor>()->passCode = "0606";
  // Stands for having opened the note. Without it the keypad would show no offer, as the test
  // before this one checks.
  s.host().noteSeen = true;
  s.key(Key::Alpha3);
  auto* hint = s.window<CodeHintScript>();
  ASSERT_TRUE(hint && hint->panelShown());
  s.key(Key::V);
  s.watchVideo();
  ASSERT_TRUE(s.runUntil([&] { return s.engine().find("NoteHint") != nullptr; }, 600));
  EXPECT_EQ(s.engine().find("NoteHint")->getComponentInChildren<render::TextRenderer>()->text, "0606");
  EXPECT_EQ(GlobalGameSettings::SharedInstance().lastRewardedVideo, "Rewarded_CodeHint");
  EXPECT_FALSE(hint->panelShown());
}

// Two separate scenes, each in its own block, so the first has detached the shared settings and
// services before the second sets them up.
TEST(HelpPanel, HiddenWithoutAVideoAndForGoodAfterOne) {
  {
    MinigameScene::Options o;
    o.services = quickAds(false);
    MinigameScene s(o);
    // Initialised directly, since startAds would fail waiting for a video that is never filled.
    // The second that follows covers the 0.1 s start and the 0.2 s load, so the lack of a video is
    // settled.
    s.services().publisher().initialize();
    s.seconds(1);
    LogCapture log;
    s.key(Key::Alpha2);
    auto* hint = s.window<NoteHintScript>();
    ASSERT_TRUE(hint);
    EXPECT_FALSE(hint->panelShown());
    // Calls the handler behind the hidden button. The request must end in a log line and leave the
    // game clock running, as no video will come to restart it.
    hint->OnButtonClick();
    EXPECT_TRUE(log.has("Requested Rewarded ad which is not available!"));
    EXPECT_EQ(s.engine().time().timeScale(), 1);
  }
  {
    MinigameScene s({});
    s.startAds();
    // Builds the panel by hand on a bare object, to test it apart from any mini-game. adWindow has
    // to be set before EnableWindow, which shows that object.
    GameObject& w = s.engine().createObject("HelpWindow");
    GameObject& panel = s.engine().createObject("panel", &w);
    auto& help = w.addComponent<SkipMinigame>();
    help.analyticsID = "Test";
    help.adWindow = ObjectRef(&panel);
    help.EnableWindow();
    ASSERT_TRUE(help.panelShown());
    help.OnButtonClick();
    EXPECT_EQ(s.engine().time().timeScale(), 0);
    s.watchVideo();
    // The reward and the restart of the clock are waited for one after the other, as they need not
    // fall on the same frame.
    ASSERT_TRUE(s.runUntil([&] { return help.adWatched; }, 600));
    s.runUntil([&] { return s.engine().time().timeScale() == 1; }, 600);
    EXPECT_EQ(s.engine().time().timeScale(), 1);
    EXPECT_FALSE(help.panelShown());
    AdManager::OnAdAvailable.invoke(AdType::RewardedVideo);
    EXPECT_FALSE(help.panelShown()) << "a watched video hides the panel for good in this window";
  }
}

// ---- wire box ------------------------------------------------------------------------------------------

enum class Cut { Right, Wrong, None };

struct WireCase {
  const char* label;
  Cut cut;
};

class WireCuts : public ::testing::TestWithParam<WireCase> {};

// Three endings of the box. The right cut drops the laser to y = -10, opens the panel and frees
// the hero; a wrong cut and a run-out timer both end in gameover with the laser left where it was.
TEST_P(WireCuts, TheRightCutSwitchesTheLaserOffAndAnythingElseIsACapture) {
  MinigameScene s({});
  auto& g = GlobalGameSettings::SharedInstance();
  const Vec3 laserAt = s.find("laser1")->transform().position();
  s.key(Key::Alpha6);
  auto* box = s.window<WiresScript>();
  ASSERT_TRUE(box);
  EXPECT_FLOAT_EQ(box->closeStopTime, 19);
  const int right = box->currentWireToCut;
  if (GetParam().cut != Cut::None) {
    // Picks a wire that is sure to be wrong: 1 gives 2, 2 gives 3 and 3 gives 1.
    const int wire = GetParam().cut == Cut::Right ? right : right % 3 + 1;
    s.key(static_cast<Key>(static_cast<int>(Key::Alpha0) + wire));
    s.frames(8);
    EXPECT_TRUE(box->isWireCut);
  } else {
    // 21 seconds of frames, as the box runs for 19 and the default limit of 20 would leave little
    // room. The frame count checked below, at least 1140, makes sure the capture did not come
    // early.
    ASSERT_TRUE(s.runUntil([&] { return g.gameover; }, 60 * 21));
    EXPECT_LE(box->closeTimer, 0);
    EXPECT_GE(s.engine().time().frameCount(), 60 * 19);
  }
  GameObject* laser = s.find("laser1");
  if (GetParam().cut == Cut::Right) {
    EXPECT_FALSE(g.gameover);
    EXPECT_FLOAT_EQ(laser->transform().position().y, -10);
    GameObject* panel = s.find("electricPanel1");
    EXPECT_EQ(panel->tag(), "Untagged");
    EXPECT_EQ(spriteName(panel), "minigames/electric_panel_open");
    ASSERT_TRUE(s.runUntil([&] { return !s.host().isBusy; }, 90));
    EXPECT_TRUE(s.host().lastClearNear);
  } else {
    EXPECT_TRUE(g.gameover);
    EXPECT_FLOAT_EQ(laser->transform().position().y, laserAt.y);
    // 40 frames are about 0.67 s, enough for the box to be gone after its half second.
    s.frames(40);
    EXPECT_EQ(s.window<WiresScript>(), nullptr) << "the box goes half a second after a capture";
    EXPECT_EQ(s.host().unfreezes, 0) << "a capture never hands control back";
  }
}

INSTANTIATE_TEST_SUITE_P(Wires, WireCuts,
                         ::testing::Values(WireCase{"right", Cut::Right}, WireCase{"wrong", Cut::Wrong},
                                           WireCase{"time out", Cut::None}));

struct LastSecondCase {
  float left;
  bool earns;
};

class LastSecond : public ::testing::TestWithParam<LastSecondCase> {};

// Sets the time left by hand, cuts the right wire and looks at what was asked of the achievement
// reporter. Exactly 1.0 s still earns it; 1.01 s does not.
TEST_P(LastSecond, ACutWithAtMostOneSecondLeftEarnsTheAchievement) {
  MinigameScene s({});
  auto& g = GlobalGameSettings::SharedInstance();
  std::vector<std::string> asked;
  // Takes the place of the real reporter and notes each request as name#number. The callback is
  // left uncalled, so the request stays unconfirmed.
  g.setAchievementReporter([&](std::string_view name, int number, std::function<void(bool)>) {
    asked.push_back(std::string(name) + "#" + std::to_string(number));
  });
  s.key(Key::Alpha6);
  auto* box = s.window<WiresScript>();
  // Both timers are switched off to hold closeTimer at the tested value. A single counted frame
  // would take 1.01 down to about 0.993 and turn the second case into an earned one.
  box->beginTimer = false;
  box->startTimer = false;
  box->closeTimer = GetParam().left;
  box->chooseWire(box->currentWireToCut);
  s.frames(10);
  ASSERT_TRUE(box->isWireCut);
  EXPECT_EQ(asked, GetParam().earns ? std::vector<std::string>{"cut_a_wire_at_the_last_second#10"} : std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Wires, LastSecond, ::testing::Values(LastSecondCase{1.0f, true}, LastSecondCase{1.01f, false},
                                                              LastSecondCase{0.2f, true}));

// First the time per level from the static function alone, then the trophy bonus read off boxes
// opened in the scene.
TEST(Wires, TimesPerLevelAndShowcaseTrophies) {
  struct Row {
    const char* level;
    float seconds;
  };
  // Japan6 and Japan10 expect 14, the same number that is passed in as the second argument; the
  // other rows expect a time of their own.
  for (Row r : {Row{"France1", 19}, Row{"France3", 20}, Row{"France4", 18}, Row{"Russia2", 15}, Row{"Japan2", 12},
                Row{"Japan5", 10}, Row{"Japan8", 8}, Row{"Russia12", 5}, Row{"Japan13", 5}, Row{"Japan6", 14},
                Row{"Japan10", 14}, Row{"Level0", 19}})
    EXPECT_FLOAT_EQ(WiresScript::levelSeconds(r.level, 14), r.seconds) << r.level;

  struct Bonus {
    const char* season;
    int trophy;
    float seconds;
  };
  // The sandbox box runs 19 s without a trophy, so the rows stand for 5, 8 and 10 seconds more.
  // Trophy 8 in the russia season adds nothing, which shows that the bonus depends on the season
  // too.
  for (Bonus b : {Bonus{"france", 8, 24}, Bonus{"russia", 2, 27}, Bonus{"japan", 8, 29}, Bonus{"russia", 8, 19}}) {
    MinigameScene s({});
    auto& g = GlobalGameSettings::SharedInstance();
    // Season and trophy are set after the scene has loaded but before the box opens, which is when
    // the time is worked out.
    g.currentGameSeason = b.season;
    g.trophySlots = {b.trophy, -1, -1};
    s.key(Key::Alpha6);
    EXPECT_FLOAT_EQ(s.window<WiresScript>()->closeStopTime, b.seconds) << b.season << " trophy " << b.trophy;
  }
}

// With the blue wire hidden the choice lies between 1 and 2. The orange nippers must count as wire
// 2, although the blue wire is the one left out.
TEST(Wires, TheEasyBoxHasTwoWiresAndTheOrangeOneCountsAsTheSecond) {
  MinigameScene s({});
  GlobalGameSettings::SharedInstance().skin13BuilderElectricEasy = true;
  s.key(Key::Alpha6);
  auto* box = s.window<WiresScript>();
  ASSERT_TRUE(box);
  EXPECT_EQ(box->board().wires, 2);
  EXPECT_FALSE(findChild(box->gameObject(), "wireBlue")->activeSelf());
  EXPECT_TRUE(box->currentWireToCut == 1 || box->currentWireToCut == 2);
  s.tapObject("mobileNippersOrange");
  EXPECT_EQ(box->nippersCurentWire, 2);
  s.frames(10);
  // The right wire is drawn at random, so the expectation follows it: cutting 2 is a capture
  // exactly when the box wanted 1.
  EXPECT_EQ(GlobalGameSettings::SharedInstance().gameover, box->currentWireToCut != 2);
}

// ---- hacker kit ----------------------------------------------------------------------------------------

Key arrowFor(int boardDir) {
  // Board "y − 1" is drawn downwards.
  static const Key keys[4] = {Key::LeftArrow, Key::RightArrow, Key::DownArrow, Key::UpArrow};
  // Indexed like the solver's slides: 0 left, 1 right, 2 "y − 1", 3 "y + 1". Other values would
  // read outside the table.
  return keys[boardDir];
}

// Plays the solver's answer through the real window, so the kit's own movement must agree with the
// solver about where each slide ends. If they differed on stops or on passing the target, a later
// slide would start from the wrong cell and the win would not come.
TEST(HackerKit, TheSolverWinsEveryBoardTheKitGenerates) {
  for (uint32_t seed = 1; seed <= 12; ++seed) {
    MinigameScene::Options o;
    o.seed = seed;
    MinigameScene s(o);
    s.key(Key::Alpha7);
    auto* kit = s.window<HackerKitScript>();
    ASSERT_TRUE(kit);
    auto solution = solve(kit->board());
    ASSERT_TRUE(solution) << "seed " << seed;
    EXPECT_GE(solution->slides.size(), 4u);
    for (int dir : solution->slides) {
      s.key(arrowFor(dir));
      // The next arrow waits until the marker rests, because each slide of the solution starts
      // from the cell where the one before it stopped.
      ASSERT_TRUE(s.runUntil([&] { return !kit->_isMarkerMove; }, 600));
    }
    EXPECT_EQ(kit->hack_result, "win") << "seed " << seed;
    EXPECT_TRUE(s.find("hackerDoor1")->getComponent<SandboxDoor>()->isOpen);
    ASSERT_TRUE(s.runUntil([&] { return !s.host().isBusy; }, 60));
    EXPECT_TRUE(s.host().lastClearNear);
    EXPECT_EQ(s.host().nearStairs, "stairs1");
  }
}

// Fourteen rows of eleven cells with one lane in use: block in column 3, start in column 4, target
// in column 7. Nothing lies beyond the target to stop a slide, so winning there depends on passing
// over it.
const std::vector<std::string> kLane = {
    "...........", "...........", "...........", "...........", "...........", "...........", "...........",
    "...#S..T...", "...........", "...........", "...........", "...........", "...........", "..........."};

// Two slides on the same board, first against the block and then across the target. The blocked
// one must neither move the marker nor end the game, or the second could not be played.
TEST(HackerKit, SlidesPassOverTheTargetStopAtBlocksAndFailBeyondTheRing) {
  MinigameScene s({});
  s.key(Key::Alpha7);
  auto* kit = s.window<HackerKitScript>();
  ASSERT_TRUE(kit->loadBoard(kLane));
  // A block right next to the marker: the direction is taken, the marker stays.
  const float x0 = kit->_markerPosX;
  s.key(Key::LeftArrow);
  ASSERT_TRUE(s.runUntil([&] { return !kit->_isMarkerMove; }, 60));
  EXPECT_FLOAT_EQ(kit->_markerPosX, x0);
  EXPECT_EQ(kit->_markerDirection, "left");
  EXPECT_FALSE(kit->_targetReach);
  // A tap to the right of the marker, in line with it: the slide passes over the target and wins.
  s.tapWorld({kit->_markerPosX + 1.0f, kit->_markerPosY + 0.1f});
  ASSERT_TRUE(s.runUntil([&] { return kit->_targetReach; }, 120));
  EXPECT_EQ(kit->hack_result, "win");
  // The marker has to rest on the target itself, although the slide would have gone on past it.
  EXPECT_NEAR(kit->_markerPosX, kit->currentX, 0.01f);
}

// Also covers the swipe as a way to steer: only the direction of the drag counts here, 1.5 units
// straight up, away from the marker's own column.
TEST(HackerKit, SlidingOffTheBoardFailsAndKeepsTheDoorShut) {
  MinigameScene s({});
  s.key(Key::Alpha7);
  auto* kit = s.window<HackerKitScript>();
  ASSERT_TRUE(kit->loadBoard(kLane));
  // A swipe upwards: nothing stops the marker.
  s.swipeWorld({3.0f, -1.0f}, {3.0f, 0.5f});
  EXPECT_EQ(kit->_markerDirection, "up");
  ASSERT_TRUE(s.runUntil([&] { return kit->_targetReach; }, 600));
  EXPECT_EQ(kit->hack_result, "fail");
  // It failed only beyond the ring one cell outside the board: cell y 15.
  EXPECT_NEAR(kit->_markerPosY, kit->deltaY + 15 * kit->blockDelta, 0.01f);
  // A failure frees the host as soon as it is decided, while the window itself needs a little
  // longer; the half second of frames below gives it time to go.
  EXPECT_FALSE(s.host().isBusy);
  EXPECT_FALSE(s.host().lastClearNear);
  EXPECT_FALSE(s.find("hackerDoor1")->getComponent<SandboxDoor>()->isOpen);
  s.frames(30);
  EXPECT_EQ(s.window<HackerKitScript>(), nullptr);
}

// ---- computer ------------------------------------------------------------------------------------------

TEST(Computer, FilesShownPerLevelAndShowcaseTrophies) {
  struct Row {
    const char* level;
    const char* season;
    bool t5, t7, t13;
    float r;
    int files;
  };
  // r is the random draw, passed in to make the results repeatable: France1 shows 4 files at 0.6
  // and 5 at 0.4. The season is a separate argument from the level, so Japan1 with the last flag
  // set gives 1 file in the japan season but 4 in the france season.
  for (Row x : {Row{"France1", "france", false, false, false, 0.6f, 4}, Row{"France1", "france", false, false, false, 0.4f, 5},
                Row{"France7", "france", false, false, false, 0.6f, 5}, Row{"France12", "france", false, false, false, 0.3f, 9},
                Row{"France13", "france", false, false, false, 0.3f, 3}, Row{"Japan6", "japan", false, false, false, 0.3f, 7},
                Row{"Russia10", "russia", false, false, false, 0.9f, 8}, Row{"France8", "france", false, true, false, 0.6f, 5},
                Row{"Russia1", "russia", true, false, false, 0.6f, 3}, Row{"Russia10", "russia", true, false, false, 0.6f, 6},
                Row{"Japan1", "japan", false, false, true, 0.6f, 1}, Row{"Japan13", "japan", false, false, true, 0.6f, 5},
                Row{"Japan1", "france", false, false, true, 0.6f, 4}})
    EXPECT_EQ(ComputerScript::filesShown(x.level, x.season, x.t5, x.t7, x.t13, x.r), x.files) << x.level << " " << x.season;
}

// Fifteen seeds vary the file count and the place of the reminder. For each one the test reads the
// list, walks the selector round both ends, stops on the reminder to read the code and closes the
// window.
TEST(Computer, TheReminderIsNeverOnTheFirstTwoLinesAndShowsTheCodeDigitByDigit) {
  for (uint32_t seed = 1; seed <= 15; ++seed) {
    MinigameScene::Options o;
    o.seed = seed;
    MinigameScene s(o);
    // Two zeros in different places, so the digits must be shown by position and the leading one
    // kept.
    s.find("codeDoor2")->getComponent<SandboxDoor>()->passCode = "0407";
    s.key(Key::Alpha4);
    auto* c = s.window<ComputerScript>();
    ASSERT_TRUE(c);
    ASSERT_TRUE(c->qElements == 4 || c->qElements == 5);
    int reminder = 0, shown = 0;
    // The window has nine text lines; those beyond the file count stay empty. Reminder stays 0 if
    // no line holds it, which then fails the check for at least 3.
    for (int k = 1; k <= 9; ++k) {
      std::string line = textOf(findChild(c->gameObject(), "elementText" + std::to_string(k)));
      if (!line.empty()) ++shown;
      if (line == "reminder.txt") reminder = k;
    }
    EXPECT_EQ(shown, c->qElements);
    EXPECT_GE(reminder, 3) << "seed " << seed;
    // Up from the first line selects the last one; down from there the first again.
    s.key(Key::UpArrow);
    EXPECT_EQ(c->currentElement, c->qElements);
    // Lines are 0.28 apart, counted down from 1.4: the last of four files puts the selector at
    // 0.56, the last of five at 0.28.
    EXPECT_NEAR(localY(c->selector.get()), 1.4f - 0.28f * static_cast<float>(c->qElements - 1), 1e-4f);
    s.key(Key::DownArrow);
    EXPECT_EQ(c->currentElement, 1);
    while (c->currentElement != reminder) s.key(Key::DownArrow);
    std::vector<std::string> digits;
    for (const char* d : {"code1", "code2", "code3", "code4"}) digits.push_back(spriteName(findChild(c->gameObject(), d)));
    EXPECT_EQ(digits, (std::vector<std::string>{"minigames/digit0", "minigames/digit4", "minigames/digit0", "minigames/digit7"}));
    s.key(Key::DownArrow);
    EXPECT_EQ(spriteName(findChild(c->gameObject(), "code1")), "minigames/digit_blank");
    s.key(Key::Escape);
    EXPECT_FALSE(s.host().isBusy);
  }
}

// The season and trophy cut the list to one or two files, too short to keep the reminder off the
// first two lines. It must then be the last entry, or the player could not get the code at all.
TEST(Computer, ASingleFileIsTheReminder) {
  MinigameScene s({});
  auto& g = GlobalGameSettings::SharedInstance();
  g.currentGameSeason = "japan";
  g.trophySlots = {13, -1, -1};
  // The count is random, so several rounds are played; closing with the left arrow lets the next
  // key press open a fresh window.
  for (int round = 0; round < 8; ++round) {
    s.key(Key::Alpha4);
    auto* c = s.window<ComputerScript>();
    ASSERT_TRUE(c);
    ASSERT_LE(c->qElements, 2);
    EXPECT_EQ(c->tempTextElements.back(), "reminder.txt");
    s.key(Key::LeftArrow);
  }
}

// ---- bad input -----------------------------------------------------------------------------------------

TEST(BadInput, MissingDoorsPanelsAndLasersAreLoggedAndTheLevelStaysPlayable) {
  MinigameScene s({});
  LogCapture log;
  GameObject& lost = s.engine().createObject("lostPanel");
  lost.setTag("CodePanels");
  lost.addComponent<PanelScript>().doorName = "nowhere";
  // The panel looks for its door once it has been updated, so a frame has to pass before the log
  // is read.
  s.frames(1);
  EXPECT_TRUE(log.has("lostPanel")) << "a panel naming no door says so";
  ASSERT_TRUE(s.host().useStation("lostPanel"));
  // With no door there is no known code to match, so the digits are arbitrary; what counts is that
  // the fourth one still brings a verdict and lets the hero go.
  s.type("1234");
  EXPECT_TRUE(s.runUntil([&] { return !s.host().isBusy; }, 60)) << "the keypad still works and closes";
  // A wire box opened without its panel.
  GameObject* box = s.engine().instantiate("Wires", {0, 0, 0});
  box->getComponent<WiresScript>()->addLaserName("laser1", "noPanel", true, 10);
  EXPECT_TRUE(log.has("no electric panel named \"noPanel\""));
  s.frames(2);
  auto* w = box->getComponent<WiresScript>();
  // The cut itself must still work: the laser exists, so it has to drop to -10 even though there
  // is no panel to mark as opened.
  w->chooseWire(w->currentWireToCut);
  s.frames(10);
  EXPECT_TRUE(w->isWireCut);
  EXPECT_FLOAT_EQ(s.find("laser1")->transform().position().y, -10);
  // A note that names no door.
  GameObject* note = s.engine().instantiate("Note", {0, -0.3f, 0});
  note->getComponent<NoteScript>()->addDoorCode("");
  EXPECT_TRUE(log.has("names no door"));
  // With no door to take a code from, the note falls back to four zeros and still has something to
  // show.
  EXPECT_EQ(note->getComponent<NoteScript>()->code, "0000");
}

}  // namespace
}  // namespace pim::game::testing
