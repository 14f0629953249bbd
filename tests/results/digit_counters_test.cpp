// The level's sprite-digit displays: the alarm counter in its wire-box and alarm-bar forms,
// driven by name through its reflected operations as the wire box drives it, with its entrance
// animation; and the seconds counter with its floor and its one step per long frame.

#include <vector>

#include "results_fixture.h"

namespace pim::results::testing {
namespace {

// The position in this list matters: entries 0 to 9 are the pictures of those digits, entry 10 is
// the blank and entry 11 the separator. Both counter types in the scene get the same twelve
// entries, and the tests compare against the last part of these names.
Json alarmDigits() {
  Json d = Json::array();
  for (int i = 0; i < 10; ++i) d.push_back("results/digits/d" + std::to_string(i));
  d.push_back("results/digits/empty");
  d.push_back("results/digits/dots");
  return d;
}

// A place starts with a bare SpriteRenderer and no picture, so a picture that a test reads there
// was not put in by the scene. The position is relative to the parent when the place is nested as
// a child.
Json place(const std::string& name, double x) {
  return {{"name", name}, {"position", {x, 0}}, {"components", {{{"type", "SpriteRenderer"}}}}};
}

class DigitCountersTest : public ResultsTest {
protected:
  // The base set-up has to come first, because it creates the scenes folder that writeScene writes
  // into. The scene is only written here; each test loads it through load().
  void SetUp() override {
    ResultsTest::SetUp();
    Json tdc = Json::array();
    // The places run from right to left: tdc1 sits at -0.3 and tdc6 at -1.8. The units are
    // therefore on tdc1, which is why shown() walks from the highest number down to build the
    // value.
    for (int i = 1; i <= 6; ++i) tdc.push_back(place("tdc" + std::to_string(i), -0.3 * i));
    // AlarmCounterScript appears twice, and isAlertBar tells the two forms apart. The children's
    // names differ too: wdc and wiresDots in one, adc and dots in the other. The bar starts at y
    // 9, so a test can tell that showing it moved it.
    Json objects = {
        {{"name", "WiresTimer"},
         {"components", {{{"type", "AlarmCounterScript"}, {"digits", alarmDigits()}}}},
         {"children", {place("wdc4", -0.6), place("wdc3", -0.3), place("wiresDots", 0), place("wdc2", 0.3),
                       place("wdc1", 0.6)}}},
        {{"name", "AlarmBarHolder"},
         {"position", {0, 3}},
         {"children",
          {{{"name", "alarmBar"}, {"position", {0, 9}}, {"components", {{{"type", "SpriteRenderer"}}}}},
           {{"name", "AlarmTimer"},
            {"components",
             {{{"type", "SpriteRenderer"}},
              {{"type", "AudioSource"}, {"loop", true}},
              {{"type", "AlarmCounterScript"}, {"digits", alarmDigits()}, {"isAlertBar", true},
               {"clockTick", "clockTick"}, {"alarmDigits", "AlarmDigits"}}}},
            {"children",
             {{{"name", "AlarmDigits"},
               {"children", {place("adc4", -0.6), place("adc3", -0.3), place("dots", 0), place("adc2", 0.3),
                             place("adc1", 0.6)}}}}}}}}},
        {{"name", "Clock"},
         {"components", {{{"type", "TimeCounterScript"}, {"digits", alarmDigits()}}}},
         {"children", tdc}}};
    writeScene("Digits", Json({{"objects", objects}}).dump());
  }

  // Sets no global fields and runs one frame, so the scripts have started before a test calls
  // their operations. It returns void because ASSERT_TRUE can only be used in a void function.
  void load() {
    const Json report = run({}, {{{"load", "Digits"}}, {{"frames", 1}}});
    ASSERT_TRUE(report["ok"]) << failures(report);
  }

  /// The pictures on the five places, left to right.
  std::vector<std::string> reading(const std::string& root, const std::vector<std::string>& places) {
    // Keeps only what follows the last slash, so "results/digits/d7" becomes "d7". For a name
    // without a slash, rfind gives npos and adding 1 wraps to 0, which keeps the whole name.
    std::vector<std::string> out;
    for (const auto& p : places) {
      std::string s = read(root + "/" + p + "/SpriteRenderer.sprite").get<std::string>();
      out.push_back(s.substr(s.rfind('/') + 1));
    }
    return out;
  }
};

struct AlarmCase {
  int seconds, hundredths;
  std::vector<std::string> shown;  // wdc4 wdc3 wiresDots wdc2 wdc1
};

class AlarmReadingTest : public DigitCountersTest, public ::testing::WithParamInterface<AlarmCase> {};

TEST_P(AlarmReadingTest, TheWireBoxsTimeReadsSecondsThenHundredths) {
  const AlarmCase& c = GetParam();
  load();
  // The wire box passes its seconds and hundredths, with 99 for the seconds of the second call
  // below 100 s and the real seconds from 100 s on.
  call("WiresTimer", "AlarmCounterScript", "showSeconds", {c.seconds});
  call("WiresTimer", "AlarmCounterScript", "showMSeconds", {c.hundredths, c.seconds >= 100 ? c.seconds : 99});
  // From 100 s the seconds need three places, so everything after them moves one place to the
  // right: 123 and 45 read d1 d2 d3 dots d4, and the last digit of the hundredths drops out.
  EXPECT_EQ(reading("WiresTimer", {"wdc4", "wdc3", "wiresDots", "wdc2", "wdc1"}), c.shown);
}

// Below 10 s the tens place of the seconds is blank, while the hundredths keep their leading zero:
// 7 and 5 read as empty, 7, dots, 0, 5. At zero the units place still shows a 0.
INSTANTIATE_TEST_SUITE_P(
    Times, AlarmReadingTest,
    ::testing::Values(AlarmCase{7, 5, {"empty", "d7", "dots", "d0", "d5"}},
                      AlarmCase{42, 99, {"d4", "d2", "dots", "d9", "d9"}},
                      AlarmCase{0, 0, {"empty", "d0", "dots", "d0", "d0"}},
                      AlarmCase{123, 45, {"d1", "d2", "d3", "dots", "d4"}}),
    [](const auto& tc) { return "S" + std::to_string(tc.param.seconds) + "H" + std::to_string(tc.param.hundredths); });

TEST_F(DigitCountersTest, TheAlarmBarStartsHiddenShowsWithItsTickAndHidesAgain) {
  load();
  // Element 3 of the colour is its alpha; hidden here means fully transparent, as the objects
  // still exist and can be read.
  auto alpha = [&](const std::string& path) { return read(path + "/SpriteRenderer.color")[3].get<float>(); };
  const std::string root = "AlarmBarHolder/AlarmTimer";
  for (const char* p : {"alarmBar", "AlarmTimer", "AlarmTimer/AlarmDigits/adc1", "AlarmTimer/AlarmDigits/dots"})
    EXPECT_EQ(alpha(std::string("AlarmBarHolder/") + p), 0.0f) << p << " hidden at start";
  call("AlarmTimer", "AlarmCounterScript", "ShowAlarmBar");
  for (const char* p : {"alarmBar", "AlarmTimer", "AlarmTimer/AlarmDigits/adc4", "AlarmTimer/AlarmDigits/dots"})
    EXPECT_EQ(alpha(std::string("AlarmBarHolder/") + p), 1.0f) << p << " shown";
  // The scene file puts the bar at y 9, so a value near 3.58 shows that the call placed it as well
  // as making it visible.
  const Json bar = read("AlarmBarHolder/alarmBar.localPosition");
  EXPECT_NEAR(bar[1].get<float>(), 3.58f, 1e-5);
  EXPECT_EQ(read(root + "/AudioSource.clip"), "clockTick");
  // The order of the calls matters: the reset is checked while the bar is still showing, to prove
  // that it clears the digits alone. Only the following HideAlarmBar takes the bar away and
  // empties the status.
  call("AlarmTimer", "AlarmCounterScript", "resetAlarmBar");
  EXPECT_EQ(alpha("AlarmBarHolder/AlarmTimer/AlarmDigits/adc3"), 0.0f);
  EXPECT_EQ(alpha("AlarmBarHolder/alarmBar"), 1.0f) << "a reset leaves the bar itself";
  call("AlarmTimer", "AlarmCounterScript", "HideAlarmBar");
  EXPECT_EQ(alpha("AlarmBarHolder/alarmBar"), 0.0f);
  EXPECT_EQ(read(root + "/AlarmCounterScript.digitsStatus"), "");
}

TEST_F(DigitCountersTest, TheEntranceZoomsUpSettlesAndFliesToTheBarsCorner) {
  load();
  call("AlarmTimer", "AlarmCounterScript", "setScaleSpeedDigits", {0});
  const std::string status = "AlarmBarHolder/AlarmTimer/AlarmCounterScript.digitsStatus";
  std::vector<std::string> phases;
  float largest = 0;
  // The limit of 400 frames ends the loop if the animation gets stuck, and the check for "stop"
  // after it then fails. Status and scale are read before each frame, so "stop" itself never
  // enters the list of phases.
  for (int i = 0; i < 400 && read(status) != "stop"; ++i) {
    const std::string now = read(status).get<std::string>();
    if (phases.empty() || phases.back() != now) phases.push_back(now);
    largest = std::max(largest, read("AlarmBarHolder/AlarmTimer/AlarmDigits.scale")[0].get<float>());
    frames(1);
  }
  EXPECT_EQ(phases, (std::vector<std::string>{"scaleUp", "scaleDown", "move"}));
  EXPECT_EQ(read(status), "stop");
  EXPECT_GT(largest, 4.2f);
  const Json at = read("AlarmBarHolder/AlarmTimer/AlarmDigits.localPosition");
  // The tolerance is wide because the flight may end a little short of or beyond the corner.
  EXPECT_NEAR(at[0].get<float>(), 0.38f, 0.011);
  EXPECT_NEAR(at[1].get<float>(), 3.55f, 0.011);
}

TEST_F(DigitCountersTest, TheSecondsCounterTicksOnceASecondWithoutLeadingZeros) {
  load();
  frames(60);  // one second (sixty frames of 1/60 s may sum to a hair under it)
  EXPECT_EQ(read("Clock/TimeCounterScript.seconds"), 1);
  // Each step drops the time left over, so a second can take 61 frames. With the frame from load()
  // that makes 1 + 60 + 671 = 732 frames, enough for twelve such steps, yet only 12.2 s in all,
  // too few for a thirteenth.
  frames(61 * 11);
  EXPECT_EQ(read("Clock/TimeCounterScript.seconds"), 12);
  EXPECT_EQ(shown("Clock", "tdc", 6), 12);
  EXPECT_EQ(visiblePlaces("Clock", "tdc", 6), 2);
  // The value fills all six places and has zeros inside it, which must stay visible, unlike
  // leading ones.
  call("Clock", "TimeCounterScript", "setTimer", {104503});
  EXPECT_EQ(shown("Clock", "tdc", 6), 104503);
  EXPECT_EQ(call("Clock", "TimeCounterScript", "getSeconds"), 104503);
}

TEST_F(DigitCountersTest, TheSecondsCounterNeverGoesBelowItsFloor) {
  load();
  std::string error;
  // A step of -1 turns the counter into a countdown, and timeToBack is the value where it must
  // halt.
  ASSERT_TRUE(harness->write("Clock/TimeCounterScript.timeCounter", -1, error)) << error;
  ASSERT_TRUE(harness->write("Clock/TimeCounterScript.timeToBack", 5, error)) << error;
  call("Clock", "TimeCounterScript", "setTimer", {7});
  // Going from 7 to 5 takes two steps. Five seconds leave time for at least two more, so a missing
  // floor would show as a value below 5.
  frames(60 * 5);
  EXPECT_EQ(read("Clock/TimeCounterScript.seconds"), 5);
  EXPECT_EQ(shown("Clock", "tdc", 6), 5);
}

TEST_F(DigitCountersTest, ALongFrameMakesOneStepAndDropsTheRest) {
  load();
  std::string error;
  // A frame that brings the timer from just under a second to well over it.
  ASSERT_TRUE(harness->write("Clock/TimeCounterScript.gameTimer", 0.99f, error)) << error;
  // The frame length is passed straight to the engine: 0.99 + 0.3 = 1.29 s. One step is taken and
  // the timer returns to exactly 0, not to the remaining 0.29.
  harness->engine()->frame(0.3f);
  EXPECT_EQ(read("Clock/TimeCounterScript.seconds"), 1);
  EXPECT_EQ(read("Clock/TimeCounterScript.gameTimer"), 0.0f);
}

}  // namespace
}  // namespace pim::results::testing
