// The sprite-digit counters of the results screen, the maps and the room, in a small scene run
// through the harness: the wallet counter's count-ups (one below 10 included) and limits, the
// six-digit counter's count by tens, centring and the results chain that ends in the stars, the
// price counters of gadgets and showcase slots, the costume price, and the score TV's steps.

#include <vector>

#include "results_fixture.h"

namespace pim::results::testing {
namespace {

// The position in the array is the digit it draws, so the order d0 to d9 matters: entry 7 is the
// sprite for a 7.
Json digitNames() {
  Json d = Json::array();
  for (int i = 0; i < 10; ++i) d.push_back("results/digits/d" + std::to_string(i));
  return d;
}

// A counter object with `count` digit places named prefix1 … prefix<count> below it.
Json counter(const std::string& name, Json component, const std::string& prefix, int count, Json position,
             bool referencePlaces) {
  Json children = Json::array();
  // Places are numbered from 1 and run to the left, place 1 at x -0.3 and place 6 at -1.8.
  for (int i = 1; i <= count; ++i) {
    const std::string place = prefix + std::to_string(i);
    children.push_back({{"name", place},
                        {"position", {-0.3 * i, 0}},
                        {"components", {{{"type", "SpriteRenderer"}, {"sprite", "results/digits/d0"}}}}});
    // Several counters use the same place names, so a reference carries the object's name too:
    // "Price/mdc1" is not "LevelTimeCounter/mdc1". The field is added to this function's own copy
    // of the component, and without the flag the component gets no reference to its places.
    if (referencePlaces) component[place] = name + "/" + place;
  }
  component["digits"] = digitNames();
  return {{"name", name}, {"position", position}, {"components", {component}}, {"children", children}};
}

// The tests follow the GetStars component through its status, which reads "wait" until the
// counting before it is over and then "star1". The three children supply the star skeletons under
// the names tvStar1 to tvStar3.
Json starsTv() {
  Json stars = Json::array();
  for (int n = 1; n <= 3; ++n)
    stars.push_back({{"name", "tvStar" + std::to_string(n)},
                     {"components", {{{"type", "SkeletonRenderer"}, {"skeleton", "tvStar"}, {"animation", "idle"}}}}});
  return {{"name", "TVStars"},
          {"components", {{{"type", "AudioSource"}}, {{"type", "GetStars"}, {"star1", "star1"}}}},
          {"children", stars}};
}

// SetUp only writes the scene file. A test has to call load() before it reads or calls a counter,
// or write and run a scene of its own as the wallet start test does.
class CountersTest : public ResultsTest {
protected:
  void SetUp() override {
    ResultsTest::SetUp();
    // For the price counters, gameobjectNameNumber and the place prefix belong together: number 12
    // goes with gpc12, whose places are gpc121 to gpc126. They get no references to their places,
    // so change the number and the prefix together.
    Json objects = Json::array({
        {{"name", "Inventory"}, {"components", {{{"type", "Inventory"}}}}},
        counter("Wallet", {{"type", "MoneyCounterScript"}}, "mdc", 7, {0, 3}, false),
        counter("Price", {{"type", "UniversalCounterScript"}}, "mdc", 6, {1, 2}, true),
        counter("LevelTimeCounter", {{"type", "UniversalCounterScript"}}, "mdc", 6, {1, 1}, true),
        counter("LevelMoneyCounter", {{"type", "UniversalCounterScript"}}, "mdc", 6, {1, 0}, true),
        counter("SlotPrice2", {{"type", "PriceCounterScript"}, {"gameobjectNameNumber", 12}}, "gpc12", 6, {3, -1},
                false),
        counter("SlotPrice3", {{"type", "PriceCounterScript"}, {"gameobjectNameNumber", 13}}, "gpc13", 6, {3, -2},
                false),
        counter("ThirdSlot", {{"type", "PriceCounterScript"}, {"gameobjectNameNumber", 0}}, "gpc0", 6, {3, -3},
                false),
        counter("StunGun", {{"type", "PriceCounterScript"}, {"gameobjectNameNumber", 3}}, "gpc3", 6, {3, -4}, false),
        counter("CostumePrice", {{"type", "CostumeCounterPrice"}}, "costumeDigit", 6, {5, 0}, true),
        starsTv(),
    });
    writeScene("Counters", Json({{"objects", objects}}).dump());
  }

  /// Loads the counters with these globals (and a wallet and inventory) and runs one frame.
  void load(const Json& globals = Json::object(), const Json& extra = Json::object()) {
    // Both frames run before the test body goes on, so a count that starts by itself has already
    // moved: a level time of 25 has passed 10 and 20.
    const Json report = run(globals, {{{"load", "Counters"}}, {{"frames", 2}}}, extra);
    // ASSERT_TRUE needs a function that returns void, and on failure it leaves this helper, not
    // the test that called it.
    ASSERT_TRUE(report["ok"]) << failures(report);
  }

  /// Values a counter shows frame by frame until `done` (at most `limit` frames).
  std::vector<int> countFrames(const std::string& object, const std::string& prefix, int places, const char* flag,
                               int limit = 200) {
    std::vector<int> seen;
    // The flag is read before each frame, so the frame in which the count stops is still recorded
    // and the last entry is the value it stopped on. The result is empty if the flag is down at
    // the start; at the limit the loop ends with the flag still up.
    for (int i = 0; i < limit && read(object + "/" + component(object) + "." + flag).get<bool>(); ++i) {
      frames(1);
      seen.push_back(shown(object, prefix, places));
    }
    return seen;
  }

  // Covers just the objects passed to countFrames. A price counter would be looked up under the
  // wrong type here, so the price test steps its frames itself.
  std::string component(const std::string& object) {
    return object == "Wallet" ? "MoneyCounterScript" : "UniversalCounterScript";
  }
};

// The wallet counter counts up by a tenth of the target a frame, at least 1: a count-up below
// 10 arrives as well as a large one, and the target is what it ends on.
struct MoneyCountCase {
  // Both the score handed to the counter and the value it must end on.
  int add;
  // Upper bound with a few frames to spare: 7 goes up by 1 a frame and needs about seven of its
  // 10, while 4321 goes up by about 432 and needs about eleven of its 13.
  int maxFrames;
};

class MoneyCountTest : public CountersTest, public ::testing::WithParamInterface<MoneyCountCase> {};

TEST_P(MoneyCountTest, ACountUpEndsOnItsTarget) {
  const MoneyCountCase& c = GetParam();
  load();
  call("Wallet", "MoneyCounterScript", "setScore", {c.add});
  const std::vector<int> seen = countFrames("Wallet", "mdc", 7, "startSpini");
  // Stops here when no count started, because back() on an empty vector is undefined.
  ASSERT_FALSE(seen.empty());
  EXPECT_LE(static_cast<int>(seen.size()), c.maxFrames) << "the count-up of " << c.add << " ended in time";
  EXPECT_FALSE(read("Wallet/MoneyCounterScript.startSpini").get<bool>()) << "the count-up of " << c.add << " ended";
  EXPECT_EQ(seen.back(), c.add);
  for (size_t i = 1; i < seen.size(); ++i) {
    // Values must rise strictly until the target is reached. The target itself is exempt, so it
    // may show for more than one frame at the end.
    if (seen[i] != c.add) {
      EXPECT_GT(seen[i], seen[i - 1]) << "frame " << i;
    }
  }
}

// 9 and 10 sit on either side of the point where a tenth of the target reaches the minimum step of
// 1. The test names come from the score, as in Add25, and must be unique, so a score can be listed
// just once.
INSTANTIATE_TEST_SUITE_P(Targets, MoneyCountTest,
                         ::testing::Values(MoneyCountCase{1, 4}, MoneyCountCase{7, 10}, MoneyCountCase{9, 12},
                                           MoneyCountCase{10, 13}, MoneyCountCase{25, 15},
                                           MoneyCountCase{4321, 13}),
                         [](const auto& tc) { return "Add" + std::to_string(tc.param.add); });

TEST_F(CountersTest, TheWalletShowsSevenDigitsAtMostWithoutLeadingZeros) {
  load();
  struct Case {
    int value, shown, places;
  };
  // Zero still shows one digit, and 10000000 is held at the largest value seven places can show.
  // The same counter serves all the cases, so 123456 after a seven-digit value also checks that
  // the seventh place is hidden again.
  for (const Case& c : {Case{0, 0, 1}, Case{7, 7, 1}, Case{10, 10, 2}, Case{9999999, 9999999, 7},
                        Case{10000000, 9999999, 7}, Case{123456, 123456, 6}}) {
    call("Wallet", "MoneyCounterScript", "showScore", {c.value});
    EXPECT_EQ(shown("Wallet", "mdc", 7), c.shown) << c.value;
    EXPECT_EQ(visiblePlaces("Wallet", "mdc", 7), c.places) << c.value;
  }
  call("Wallet", "MoneyCounterScript", "hideNumbers");
  EXPECT_EQ(visiblePlaces("Wallet", "mdc", 7), 0);
  // After a rewind the count starts again from 0.
  call("Wallet", "MoneyCounterScript", "setScore", {500});
  // 500 goes up by about 50 a frame, so twenty frames are ample for it to finish.
  frames(20);
  call("Wallet", "MoneyCounterScript", "setScoreAfterRewind", {40});
  const std::vector<int> seen = countFrames("Wallet", "mdc", 7, "startSpini");
  ASSERT_FALSE(seen.empty());
  // A tenth of 40 is 4, so a first value of 4 shows that the count began at 0 and not at the 500
  // shown before.
  EXPECT_EQ(seen.front(), 4);
  EXPECT_EQ(seen.back(), 40);
}

TEST_F(CountersTest, TheWalletCounterShowsTheWalletAtStart) {
  writeScene("Wallet", R"({"objects": [{"name": "Inventory", "components": [{"type": "Inventory"}]},
    {"name": "MoneyCounter", "components": [{"type": "MoneyCounterScript", "isTotalMoneyCounter": true,
      "digits": )" + digitNames().dump() + R"(}], "children": [
      {"name": "mdc1", "components": [{"type": "SpriteRenderer"}]}, {"name": "mdc2", "components": [{"type": "SpriteRenderer"}]},
      {"name": "mdc3", "components": [{"type": "SpriteRenderer"}]}, {"name": "mdc4", "components": [{"type": "SpriteRenderer"}]},
      {"name": "mdc5", "components": [{"type": "SpriteRenderer"}]}, {"name": "mdc6", "components": [{"type": "SpriteRenderer"}]},
      {"name": "mdc7", "components": [{"type": "SpriteRenderer"}]}]}]})");
  // Nothing calls setScore here: the 2750 comes in through the wallet data alone, and the counter
  // marked isTotalMoneyCounter has to pick it up itself.
  const Json report = run({}, {{{"load", "Wallet"}}, {{"frames", 3}}}, {{"wallet", {{"100049", 2750}}}});
  ASSERT_TRUE(report["ok"]) << failures(report);
  EXPECT_EQ(shown("MoneyCounter", "mdc", 7), 2750);
}

TEST_F(CountersTest, TheSixDigitCounterCountsByTensThenShowsTheExactTarget) {
  load();
  call("Price", "UniversalCounterScript", "setScore", {25});
  // The count overshoots: 30 is the first ten past 25, and the next frame drops back to the exact
  // target. Unlike the wallet's, these values do not rise all the way.
  EXPECT_EQ(countFrames("Price", "mdc", 6, "startSpini"), (std::vector<int>{10, 20, 30, 25}));
}

TEST_F(CountersTest, TheSixDigitCounterCentresByItsVisibleDigitsAtMostFourTimes) {
  load();
  const Json start = read("Price/UniversalCounterScript.startPos");
  struct Case {
    int value;
    float shift;
    float z;
  };
  // The shift is 0.08 for each digit after the first, up to four: 42 gives 0.08 and 12345 gives
  // 0.32, where 123456 stays too. It is measured from startPos and not from the last position,
  // otherwise 12345 after 42 would land at 0.40.
  for (const Case& c : {Case{7, 0.0f, 0.0f}, Case{42, 0.08f, 10.0f}, Case{12345, 0.32f, 10.0f},
                        Case{123456, 0.32f, 10.0f}}) {
    call("Price", "UniversalCounterScript", "showScore", {c.value});
    const Json at = read("Price.localPosition");
    EXPECT_NEAR(at[0].get<float>(), start[0].get<float>() + c.shift, 1e-4) << c.value;
    EXPECT_NEAR(at[2].get<float>(), c.z, 1e-4) << c.value;
    EXPECT_EQ(shown("Price", "mdc", 6), c.value);
  }
}

TEST_F(CountersTest, TheResultsChainCountsTimeThenMoneyThenStartsTheStars) {
  load({{"currentLevelNumber", 3}, {"currentLevelTime", 25}, {"levelMoney", 13}, {"currentLevelStars", 1}});
  EXPECT_TRUE(read("LevelTimeCounter/UniversalCounterScript.startSpini").get<bool>());
  EXPECT_FALSE(read("LevelMoneyCounter/UniversalCounterScript.startSpini").get<bool>());
  frames(2);  // 10, 20 (while loading), 30, then 25: the time has stopped and the money starts
  EXPECT_EQ(shown("LevelTimeCounter", "mdc", 6), 25);
  EXPECT_TRUE(read("LevelMoneyCounter/UniversalCounterScript.startSpini").get<bool>());
  EXPECT_EQ(read("TVStars/GetStars.status"), "wait");
  // 13 is reached by 10, 20, 13. Two frames are enough because the money takes its first step in
  // the frame that ends the time.
  frames(2);
  EXPECT_EQ(shown("LevelMoneyCounter", "mdc", 6), 13);
  EXPECT_EQ(read("TVStars/GetStars.status"), "star1");
}

TEST_F(CountersTest, TheTrainingLevelsChainCountsItsOwnTime) {
  // The two times differ so that the target tells which one was used: level 0 takes levelTime0,
  // not currentLevelTime.
  load({{"currentLevelNumber", 0}, {"currentLevelTime", 90}, {"levelTime0", 12}});
  EXPECT_EQ(read("LevelTimeCounter/UniversalCounterScript.currentScoreToSpini"), 12);
}

TEST_F(CountersTest, PriceCountersShowPricesAndHideWhatIsOwned) {
  load({{"currentEquippedItemsInSlot", {0, -1, 0}}});
  EXPECT_EQ(shown("SlotPrice2", "gpc12", 6), 1500);
  EXPECT_EQ(shown("SlotPrice3", "gpc13", 6), 2500);
  EXPECT_EQ(visiblePlaces("ThirdSlot", "gpc0", 6), 0) << "the third slot is owned";
  const int price = shown("StunGun", "gpc3", 6);
  EXPECT_GT(price, 0) << "the gadget's price from the catalogue";
  // One place for each decimal digit and no leading zeros; the price is read from the counter, so
  // a new catalogue price does not break the test.
  EXPECT_EQ(visiblePlaces("StunGun", "gpc3", 6), static_cast<int>(std::to_string(price).size()));
  // Counting on a price counter goes by tens to the exact target.
  call("SlotPrice2", "PriceCounterScript", "setScore", {35});
  // 35 takes exactly five frames: 10, 20, 30, 40, then 35.
  frames(5);
  EXPECT_EQ(shown("SlotPrice2", "gpc12", 6), 35);
  EXPECT_FALSE(read("SlotPrice2/PriceCounterScript.startSpini").get<bool>());
}

TEST_F(CountersTest, APriceCounterStaysHiddenWhenItsItemIsOwned) {
  // The one inventory entry makes the difference: without it the same counter shows a price in the
  // test above.
  load({}, {{"inventory", {{"105090", 1}}}});
  EXPECT_EQ(visiblePlaces("StunGun", "gpc3", 6), 0);
}

TEST_F(CountersTest, TheCostumePriceShowsUntilTheCostumeIsBought) {
  load();
  EXPECT_EQ(visiblePlaces("CostumePrice", "costumeDigit", 6), 0) << "hidden until asked";
  call("CostumePrice", "CostumeCounterPrice", "showCostumePrice", {3});
  EXPECT_EQ(shown("CostumePrice", "costumeDigit", 6), 250);
  EXPECT_EQ(visiblePlaces("CostumePrice", "costumeDigit", 6), 3);
  Json bought = read("GlobalGameSettings.boughtCostumes");
  // Costumes are numbered from 1 and the list from 0, so costume 3 is entry 2. The whole list is
  // read, changed and written back, which keeps the other entries as they were.
  bought[2] = 1;
  std::string error;
  ASSERT_TRUE(harness->write("GlobalGameSettings.boughtCostumes", bought, error)) << error;
  call("CostumePrice", "CostumeCounterPrice", "showCostumePrice", {3});
  EXPECT_EQ(visiblePlaces("CostumePrice", "costumeDigit", 6), 0);
}

// The score TV: about ten steps for the time, the same for the money, then the stars.
struct ScoreCase {
  int time, money;
  // The expected step is a tenth of the time, rounded down: 95 gives 9 and 160 gives 16. For 7
  // that would be 0, and the step is 10 instead.
  int timeStep, moneyStep;
};

// Built on ResultsTest directly, so its scene holds just the stars and the TVScore prefab, with
// none of the digit counters.
class ScoreTvTest : public ResultsTest, public ::testing::WithParamInterface<ScoreCase> {};

TEST_P(ScoreTvTest, CountsTimeThenMoneyThenStartsTheStars) {
  const ScoreCase& c = GetParam();
  writeScene("Score", Json({{"objects", {starsTv(), {{"prefab", "TVScore"}}}}}).dump());
  const Json report = run({{"currentLevelNumber", 2}, {"currentLevelTime", c.time}, {"levelMoney", c.money},
                           {"currentLevelStars", 2}},
                          {{{"load", "Score"}}, {{"frames", 1}}});
  ASSERT_TRUE(report["ok"]) << failures(report);
  std::vector<int> times, moneys;
  std::string starsAt;
  // Runs until the stars leave "wait", with 400 frames as the stop for a chain that never gets
  // there.
  for (int i = 0; i < 400 && read("TVStars/GetStars.status") == "wait"; ++i) {
    frames(1);
    const int t = std::stoi(read("TVScore/TimeText/TextRenderer.text").get<std::string>());
    const int m = std::stoi(read("TVScore/MoneyText/TextRenderer.text").get<std::string>());
    // A value is stored only when it changes, so the lists hold the steps of the count however
    // many frames each one stays on screen.
    if (times.empty() || times.back() != t) times.push_back(t);
    if (moneys.empty() || moneys.back() != m) moneys.push_back(m);
  }
  EXPECT_EQ(read("TVStars/GetStars.status"), "star1") << "the stars started";
  EXPECT_EQ(read("TVScore/TVScoreScript.currentAction"), "stop");
  EXPECT_EQ(times.back(), c.time);
  EXPECT_EQ(moneys.back(), c.money);
  // The last change is left out because it lands on the target and need not be a whole step: 95 is
  // not a multiple of 9. Writing i + 1 < size() also avoids the wrap-around that size() - 1 would
  // have on an empty list.
  for (size_t i = 1; i + 1 < times.size(); ++i) EXPECT_EQ(times[i] - times[i - 1], c.timeStep);
  for (size_t i = 1; i + 1 < moneys.size(); ++i) EXPECT_EQ(moneys[i] - moneys[i - 1], c.moneyStep);
  if (c.money == 0) {
    EXPECT_EQ(moneys, std::vector<int>{0}) << "no money: no count at all";
  }
}

INSTANTIATE_TEST_SUITE_P(Runs, ScoreTvTest,
                         ::testing::Values(ScoreCase{95, 340, 9, 34}, ScoreCase{7, 0, 10, 10},
                                           ScoreCase{160, 8, 16, 16}),
                         [](const auto& tc) {
                           // The names join both values, as in Time95Money340, so two cases may
                           // share a time or a money value but not both.
                           return "Time" + std::to_string(tc.param.time) + "Money" + std::to_string(tc.param.money);
                         });

}  // namespace
}  // namespace pim::results::testing
