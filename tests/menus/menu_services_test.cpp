// What the menus do with the services and the save: the main menu's start (frame rate, the
// publisher SDK, analytics, sign-in, the time fetch from the device's clock or a time endpoint
// answering well, with garbage or not at all, the first-start time stamp), the version text's
// hidden player id, the room's daily income and video money, a restart on the same save, and a
// save whose progress keys hold text.

#include <httplib.h>

#include <thread>

#include "game/menus/time_fetch.h"
#include "menus_fixture.h"

namespace pim::menus::testing {
namespace {

// A time endpoint on 127.0.0.1: "/ok/utility/timestamp.php" answers a time, "/garbage/…" an error
// page with status 200, "/missing/…" 404.
class TimeServer {
public:
  // Routes are registered and the port is bound on the calling thread, so url() has its port as
  // soon as the constructor returns. Only the blocking listen loop runs on thread_.
  TimeServer() {
    server_.Get("/ok/utility/timestamp.php",
                [](const httplib::Request&, httplib::Response& res) { res.set_content("1767000000\n", "text/plain"); });
    server_.Get("/garbage/utility/timestamp.php", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("<html>Service unavailable</html>", "text/html");
    });
    server_.Get("/missing/utility/timestamp.php", [](const httplib::Request&, httplib::Response& res) {
      res.status = 404;
      res.set_content("not here", "text/plain");
    });
    // One request per connection, so stopping never waits for an idle keep-alive connection.
    server_.set_keep_alive_max_count(1);
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
  }
  // stop() makes the listen call return, which lets join() finish. The join must come before the
  // members go, because the thread uses server_ and a std::thread destroyed while joinable ends
  // the program.
  ~TimeServer() {
    server_.stop();
    thread_.join();
  }
  std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

private:
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
};

// Checks the order of the service calls as well as their presence. The extra second of play gives
// the sign-in and the time fetch room to finish before their results are expected.
TEST_F(MenusTest, TheMainMenuStartsTheRunsServices) {
  const Json steps = {{{"load", "MainMenu"}}, {{"frames", 2}}, {{"seconds", 1}},
                      {{"expect", "GlobalGameSettings.currentGameScene"}, {"equals", "menu"}},
                      {{"expect", "GlobalGameSettings.hiResScreen"}, {"equals", false}},
                      {{"expect", "AdManager.exists"}, {"equals", false}},
                      {{"expect", "MainMenuInput/MainMenuInputManager.timeFetchState"}, {"equals", "done"}}};
  const Json report = run(Json::object(), steps);
  EXPECT_TRUE(report["ok"].get<bool>()) << failures(report);
  EXPECT_EQ(harness->engine()->time().targetFrameRate(), 60);
  EXPECT_EQ(logCount(report, "onProcessAuthentication: True"), 1) << report["log"].dump(1);
  // Each record is flattened to "kind name", so one vector comparison catches a missing, extra or
  // reordered call. Both requests, "initialize" and "sign_in", must come before either of their
  // answers.
  std::vector<std::string> records;
  for (const auto& r : report["services"]) records.push_back(r["kind"].get<std::string>() + " " + r["name"].get<std::string>());
  const std::vector<std::string> expected = {"publisher initialize", "analytics all_assets_load", "achievement sign_in",
                                             "publisher initialized", "achievement signed_in"};
  EXPECT_EQ(records, expected);
}

// One way for the time fetch to end. exact is compared only when digits is false, since the
// device's clock has no value known in advance.
struct TimeCase {
  const char* name;
  const char* path;  // "" = no endpoint (the device's clock); "unreachable" = a closed port
  const char* state;
  bool digits;  // currentTime holds the device's clock
  const char* exact;  // or exactly this
};

// MenusTest is already a gtest fixture, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class TimeFetchTest : public MenusTest, public ::testing::WithParamInterface<TimeCase> {};

// Runs each endpoint twice, on an empty save and on one that already has a timestamp, so both the
// fetched time and the rule for stamping it are checked.
TEST_P(TimeFetchTest, TheMenuTakesOnlyAPlainTimeAndStampsTheFirstStart) {
  const TimeCase& c = GetParam();
  TimeServer server;
  std::string url;
  // The path is wrapped in std::string to compare its text, not its pointer. With an empty path
  // url stays empty, which selects the device's clock.
  if (std::string(c.path) == "unreachable") url = "http://127.0.0.1:1/utility/timestamp.php";
  else if (*c.path != '\0') url = server.url(c.path);
  for (const bool firstStart : {true, false}) {
    SCOPED_TRACE(firstStart ? "first start" : "later start");
    const Json store = firstStart ? Json::object() : Json{{"timestamp", "1700000000"}};
    // The url is set after the load because its component belongs to the scene. The script ends
    // there, and the test runs the remaining frames itself around the wait.
    const Json report = run(store, {{{"initSeason", "france"}}, {{"load", "MainMenu"}},
                                    {{"set", "MainMenuInput/MainMenuInputManager.url"}, {"value", url}}});
    ASSERT_TRUE(report["ok"].get<bool>()) << failures(report);
    frames(1);
    call("MainMenuInput", "MainMenuInputManager", "waitForTime", Json::array({5000}));
    frames(1);
    EXPECT_EQ(read("MainMenuInput/MainMenuInputManager.timeFetchState"), c.state);
    const std::string now = read("GlobalGameSettings.currentTime").get<std::string>();
    // The stamp is read from the running game and from the store, so a value changed in memory but
    // not saved, or the reverse, fails.
    const std::string stamp = read("GlobalGameSettings.timestamp").get<std::string>();
    const std::string stored = harness->store()->getString("timestamp");
    if (c.digits) {
      const long long seconds = std::stoll(now);
      // The clock moves on between the fetch and this line, so a difference of up to 5 seconds is
      // accepted.
      EXPECT_NEAR(static_cast<double>(seconds), static_cast<double>(game::TimeFetch::utcNow()), 5.0);
    } else {
      EXPECT_EQ(now, c.exact);
    }
    // This comes before the look at c.state because an existing stamp must stay whatever the fetch
    // did: neither a fetched 1767000000 nor a failure may replace 1700000000.
    if (!firstStart) {
      EXPECT_EQ(stamp, "1700000000");  // later starts keep the first start's stamp
      EXPECT_EQ(stored, "1700000000");
    } else if (std::string(c.state) == "done") {
      EXPECT_EQ(stamp, now);
      EXPECT_EQ(stored, now);
    } else {
      EXPECT_EQ(stamp, "0");  // a failed fetch takes no stamp
      EXPECT_EQ(stored, "0");
    }
  }
}

// errorPage answers with status 200 and must still fail, so the body is judged and not just the
// status. The names become part of the test names, so they may hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(Endpoints, TimeFetchTest,
                         ::testing::Values(TimeCase{"deviceClock", "", "done", true, ""},
                                           TimeCase{"endpoint", "/ok/utility/timestamp.php", "done", false, "1767000000"},
                                           TimeCase{"errorPage", "/garbage/utility/timestamp.php", "failed", false, "0"},
                                           TimeCase{"notFound", "/missing/utility/timestamp.php", "failed", false, "0"},
                                           TimeCase{"noAnswer", "unreachable", "failed", false, "0"}),
                         [](const auto& p) { return std::string(p.param.name); });

// Whitespace around the number is dropped, so " 42\r\n" gives "42", but a space inside, as in "12
// 34", is refused. The 19-digit body is refused too, although it would fit a signed 64-bit
// integer.
TEST(TimeFetchBodies, OnlyPlainDecimalDigitsCount) {
  const struct {
    const char* body;
    const char* seconds;
  } cases[] = {{"1767000000", "1767000000"}, {" 42\r\n", "42"}, {"", ""}, {"-5", ""}, {"12.5", ""}, {"1e9", ""},
               {"0x10", ""}, {"12 34", ""}, {"1234567890123456789", ""}, {"<html>", ""}};
  for (const auto& c : cases) EXPECT_EQ(game::TimeFetch::plainSeconds(c.body), c.seconds) << c.body;
}

TEST_F(MenusTest, FiveTapsOnTheVersionShowThePlayersId) {
  Json steps = {{{"load", "MainMenu"}}, {{"frames", 2}},
                {{"expect", "GameVersion/TextRenderer.text"}, {"equals", "v0.1.0"}},
                {{"expect", "userID.active"}, {"equals", false}}};
  // Checking after four taps and again after the fifth pins the threshold: a version that opened
  // early would fail the first check.
  for (int i = 0; i < 4; ++i) append(steps, press(6.1f, -3.7f));
  steps.push_back({{"expect", "userID.active"}, {"equals", false}});
  append(steps, press(6.1f, -3.7f));
  steps.push_back({{"expect", "userID.active"}, {"equals", true}});
  steps.push_back({{"expect", "GameVersion/GameVersion.clickCount"}, {"equals", 5}});
  const Json report = run(Json::object(), steps);
  EXPECT_TRUE(report["ok"].get<bool>()) << failures(report);
  const std::string id = read("userID/TextRenderer.text").get<std::string>();
  // rfind with position 0 tests for a prefix. "ID = " is five characters long, so substr(5) leaves
  // the bare id to compare with the one in the save.
  EXPECT_EQ(id.rfind("ID = ", 0), 0u) << id;
  EXPECT_EQ(id.substr(5), harness->store()->getString("pim_player_id"));
}

// The bonus is set before PimsRoom loads, so the room already shows it on entry: digit mdc3 holds
// the 3 of 300. After the take, mdc3 must be fully transparent.
TEST_F(MenusTest, TheDailyIncomeIsHandedOutOnce) {
  // The take button of the room's safe, then once more.
  Json steps = {{{"load", "Start"}}, {{"frames", 3}}, {{"set", "GlobalGameSettings.dailyMoneyBonus"}, {"value", 300}},
                {{"load", "PimsRoom"}}, {{"frames", 2}},
                {{"expect", "StorageMoneyCounter/mdc3/SpriteRenderer.sprite"}, {"equals", "results/digits/d3"}}};
  append(steps, press(5.5f, -1.05f));
  append(steps, Json::array({{{"wallet", 100049}},
                             {{"expect", "GlobalGameSettings.dailyMoneyBonus"}, {"equals", 0}},
                             {{"expect", "StorageMoneyCounter/mdc1/SpriteRenderer.color"}, {"equals", {1, 1, 1, 1}}, {"tolerance", 1e-3}},
                             {{"expect", "StorageMoneyCounter/mdc3/SpriteRenderer.color"}, {"equals", {1, 1, 1, 0}}, {"tolerance", 1e-3}}}));
  // A second press on the same spot must pay nothing.
  append(steps, press(5.5f, -1.05f));
  steps.push_back({{"wallet", 100049}});
  // The wallet opens at 500, so one payment of 300 makes 800 in both reads; a double payment would
  // show 1100 in the second.
  const Json report = run(returningPlayer(), steps, {{"wallet", {{"100049", 500}}}});
  EXPECT_TRUE(report["ok"].get<bool>()) << failures(report);
  ASSERT_EQ(report["reads"].size(), 2u);
  EXPECT_EQ(report["reads"][0]["value"], 800);
  EXPECT_EQ(report["reads"][1]["value"], 800);
}

TEST_F(MenusTest, TheRoomsVideoPaysTheSeasonsAdMoney) {
  // France levels 1 to 5 completed and 6 open: a video pays 250.
  Json store = returningPlayer();
  // Writes 2 for levels 1 to 5 and 1 for level 6.
  for (int n = 1; n <= 6; ++n) store["pim4_levels" + std::to_string(n)] = n == 6 ? 1 : 2;
  store["pim4_levels1"] = 2;
  Json steps = {{{"load", "Start"}}, {{"frames", 3}}, {{"load", "PimsRoom"}}, {{"frames", 2}}, {{"seconds", 1.5}},
                {{"expect", "PimRoomInput/PimRoomInputManagerScript.watchAdButtonEnable"}, {"equals", true}}};
  // Opens the reward plate, which sits at the origin while shown and goes back to y = -20 once the
  // reward is paid.
  append(steps, press(2.4f, 3.3f));
  append(steps, Json::array({{{"expect", "MoneyRewardPlate.position"}, {"equals", {0, 0, 0}}, {"tolerance", 1e-3}},
                             {{"expect", "RewardedMoneyText/TextRenderer.text"}, {"equals", "250"}}}));
  append(steps, press(-1.45f, -1.05f));  // watch
  append(steps, Json::array({{{"seconds", 6}}, {{"wallet", 100049}},
                             {{"expect", "PimRoomInput/PimRoomInputManagerScript.rewardMoney_get"}, {"equals", true}},
                             {{"expect", "MoneyRewardPlate.position"}, {"equals", {0, -20, 0}}, {"tolerance", 1e-3}}}));
  // The scripted ad outcome is "watch". No opening wallet is given, so the 250 read at the end is
  // the video's payment alone.
  const Json report = run(store, steps, {{"services", {{"ads", {{"outcome", "watch"}}}}}});
  EXPECT_TRUE(report["ok"].get<bool>()) << failures(report);
  ASSERT_EQ(report["reads"].size(), 1u);
  EXPECT_EQ(report["reads"][0]["value"], 250);
}

TEST_F(MenusTest, ARestartOnTheSameSaveKeepsTheProgress) {
  const std::string save = (dir.path() / "save.db").string();
  // First run: a new player unlocks Russia with a video and opens the training's map.
  Json first = {{{"load", "Start"}}, {{"frames", 3}}, {{"seconds", 1.5}}};
  append(first, press(0.5f, -1.2f));
  append(first, press(0.3f, 1.6f));
  first.push_back({{"seconds", 0.7}});
  // The y works out as 0.1 - 1.9125 = -1.8125.
  append(first, press(0.0f, 0.1f - 2.55f * 0.75f));
  first.push_back({{"seconds", 6}});
  first.push_back({{"expect", "russia_icon.exists"}, {"equals", true}});
  const Json one = run(returningPlayer(), first, {{"storeFile", save}, {"services", {{"ads", {{"outcome", "watch"}}}}}});
  ASSERT_TRUE(one["ok"].get<bool>()) << failures(one);
  // The old harness is destroyed before the new one is built. Assigning alone would build the
  // second while the first still existed, and this would not be a true restart.
  harness.reset();
  harness = std::make_unique<sim::Harness>(options);
  // Second run on the same file, with nothing written first.
  Json second = {{{"load", "Start"}}, {{"frames", 3}}};
  append(second, press(0.5f, -1.2f));
  append(second, Json::array({{{"expect", "russia_icon.exists"}, {"equals", true}},
                              {{"expect", "GlobalGameSettings.game_seasons"}, {"equals", {1, 1, 0}}}}));
  // The initial store is empty, so the unlocked season can only come from the save file. No video
  // is scripted this time.
  const Json two = run(Json::object(), second, {{"storeFile", save}});
  EXPECT_TRUE(two["ok"].get<bool>()) << failures(two);
}

// A text value spoils only its own entry: level 3 loads as closed even though its text says
// "open", while level 1 stays open despite its unreadable stars. Reading both keys back shows that
// loading did not write over them.
TEST_F(MenusTest, ProgressKeysHoldingTextLoadAsLockedAndAreNotOverwritten) {
  Json store = returningPlayer();
  store["pim4_levels3"] = "open";
  store["pim4_levelsStars1"] = "three";
  Json steps = {{{"load", "Start"}}, {{"frames", 3}}};
  append(steps, press(0.5f, -1.2f));
  append(steps, press(-4.9f, 0.3f));
  append(steps, Json::array({{{"expect", "level3Build/MapBuildScript.buildStatus"}, {"equals", "close"}},
                             {{"expect", "level1Build/MapBuildScript.buildStatus"}, {"equals", "open"}},
                             {{"storeGet", "pim4_levels3"}}, {{"storeGet", "pim4_levelsStars1"}}}));
  const Json report = run(store, steps);
  EXPECT_TRUE(report["ok"].get<bool>()) << failures(report);
  ASSERT_EQ(report["reads"].size(), 2u);
  EXPECT_EQ(report["reads"][0]["value"], "open");
  EXPECT_EQ(report["reads"][1]["value"], "three");
  // One line for each array that holds text, naming the key, each time France is read: at the
  // main menu and on entering France.
  EXPECT_EQ(logCount(report, "pim4_levels3 in the save hold no whole number"), 2) << report["log"].dump(1);
  EXPECT_EQ(logCount(report, "pim4_levelsStars1 in the save hold no whole number"), 2) << report["log"].dump(1);
  // Two keys on two readings make 4 lines; this total also rules out a complaint about some other
  // key.
  EXPECT_EQ(logCount(report, "hold no whole number"), 4) << report["log"].dump(1);
}

}  // namespace
}  // namespace pim::menus::testing
