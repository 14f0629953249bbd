// Analytics: every event helper with its exact name and parameters, the JSON-lines file, and
// values of kinds the service does not take.

#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "ads_fixture.h"
#include "game/state/analytics_events.h"
#include "platform/services/analytics_local.h"

namespace pim::ads::testing {
namespace {

using Json = nlohmann::json;
namespace analytics = game::analytics;

// Sends analytics events through the game's free helper functions and checks what reaches an
// in-memory recorder or a file. The fixture puts a local analytics service into the global service
// table before each test and empties it afterwards, so a helper called with no service argument
// ends up in the recorder. Tests of refused values call the service directly, because the helpers
// cannot produce such input. The file tests build their own service with a path and read back one
// JSON object per line.
class AnalyticsTest : public ::testing::Test {
protected:
  // The table is filled by position and analytics is the third entry. The others stay null, so
  // these tests cover helpers that need no other service.
  void SetUp() override { game::GameServices::Set({nullptr, nullptr, &service, nullptr}); }
  // Runs before the fixture's members are destroyed, so the global table does not keep a pointer
  // to a dead service.
  void TearDown() override { game::GameServices::Clear(); }
  // Relies on the recorder returning records in the order they were made. With nothing recorded it
  // gives a blank record, so a helper that sends nothing fails the comparison instead of calling
  // back() on an empty vector.
  services::ServiceRecord last() {
    auto all = recorder.find("analytics");
    return all.empty() ? services::ServiceRecord{} : all.back();
  }

  // Must stay declared before the service: members are built in this order and destroyed in
  // reverse, and the service is handed the recorder when it is built.
  services::ServiceRecorder recorder;
  services::LocalAnalytics service{recorder};
};

struct EventCase {
  const char* label;
  std::function<void()> send;
  const char* event;
  Json params;
};

TEST_F(AnalyticsTest, EveryHelperSendsItsEventExactly) {
  // The item names differ on purpose in the expected data: using costume 12 sends "costume12",
  // while buying costume 5 sends "costume_5". An event without parameters is written
  // Json::object(), since empty braces would make a JSON null.
  const std::vector<EventCase> cases = {
      {"assets", [] { analytics::sendAllAssetsLoad(); }, "all_assets_load", Json::object()},
      {"start",
       [] { analytics::sendLevelStart(4, 17); },
       "level_start",
       {{"level", 4}, {"lifetime_rounds_played", 17}}},
      {"won",
       [] { analytics::sendLevelEndWon(1, 95, 340, 3, 8); },
       "level_end",
       {{"level", 1},
        {"time", 95},
        {"money", 340},
        {"stars", 3},
        {"won", true},
        {"lifetime_wins", 8},
        {"progress", 1}}},
      {"lost",
       [] { analytics::sendLevelEndLost(6, 0.5f); },
       "level_end",
       {{"level", 6}, {"won", false}, {"progress", 0.5}}},
      {"costume",
       [] { analytics::sendCostumeUsed(12, 3); },
       "item_used",
       {{"item_name", "costume12"}, {"item_type", "costume"}, {"item_level", 3}}},
      {"gadget",
       [] { analytics::sendGadgetUsed("Stun gun", 9); },
       "item_used",
       {{"item_name", "Stun gun"}, {"item_type", "gadget"}, {"item_level", 9}}},
      {"bought",
       [] { analytics::sendCostumeBought(5, 500); },
       "item_bought",
       {{"item_name", "costume_5"}, {"item_type", "costume"}, {"item_price", 500}}},
      {"rewind", [] { analytics::sendRewindClick(7); }, "rewind_click", {{"rewind_level", 7}}},
      {"store", [] { analytics::sendStoreClick("trophies"); }, "store_click", {{"store_type", "trophies"}}},
      {"tutorial", [] { analytics::sendTutorialPhaseComplete(2); }, "tutorial_phase_complete", {{"tutorial_phase", 2}}},
  };
  for (const auto& c : cases) {
    c.send();
    EXPECT_EQ(last().name, c.event) << c.label;
    // Compares the whole object, so a missing or an extra parameter fails as well as a wrong
    // value.
    EXPECT_EQ(last().params, c.params) << c.label;
  }
  // The lost level's progress stays a float even when it is whole; the won level's is an integer.
  analytics::sendLevelEndLost(2, 0.0f);
  // The table cannot check this, because the JSON library treats 0 and 0.0 as equal. Only asking
  // for the stored number type tells them apart.
  EXPECT_TRUE(last().params["progress"].is_number_float());
  analytics::sendLevelEndWon(2, 1, 1, 1, 1);
  EXPECT_TRUE(last().params["progress"].is_number_integer());
}

TEST(AnalyticsProgressTest, LostLevelProgressUsesWholeNumberDivision) {
  // The first argument is divided by the second as integers before scaling: 3 / 4 truncates to 0,
  // while 4 / 4 is 1 and comes out as 0.5.
  EXPECT_EQ(analytics::lostLevelProgress(3, 4), 0.0f);
  EXPECT_EQ(analytics::lostLevelProgress(4, 4), 0.5f);
  EXPECT_EQ(analytics::lostLevelProgress(0, 0), 0.0f);
  // A zero second argument gives 0 rather than a division by zero.
  EXPECT_EQ(analytics::lostLevelProgress(2, 0), 0.0f);
}

TEST_F(AnalyticsTest, UnsupportedValuesAreRefusedWithALogLine) {
  log::Capture log;
  // A refused value drops only its own parameter. The event is still sent with what remains, here
  // just "ok".
  service.customEvent("odd", Json{{"list", Json::array({1})},
                                  {"nothing", nullptr},
                                  {"object", Json::object()},
                                  {"huge", 5000000000LL},
                                  {"ok", "yes"}});
  // The typed list can hold the same key twice, which a JSON object cannot. The first "twice" is
  // kept with value 1 and the second is refused.
  service.customEvent(
      "odd2",
      services::AnalyticsParams{{"nan", std::numeric_limits<float>::quiet_NaN()}, {"", 1}, {"twice", 1}, {"twice", 2}});
  EXPECT_EQ(recorder.find("analytics", "odd")[0].params, (Json{{"ok", "yes"}}));
  EXPECT_EQ(recorder.find("analytics", "odd2")[0].params, (Json{{"twice", 1}}));
  for (const char* key : {"\"list\"", "\"nothing\"", "\"object\"", "\"huge\"", "\"nan\"", "\"twice\""})
    EXPECT_TRUE(log.contains(std::string("key ") + key, log::Level::Error)) << key;
  EXPECT_TRUE(log.contains("outside the int range"));
  EXPECT_TRUE(log.contains("a parameter without a key"));

  service.customEvent("", services::AnalyticsParams{});
  EXPECT_TRUE(log.contains("an event without a name is refused"));
  // Only "odd" and "odd2" were recorded, so the nameless event is dropped entirely, unlike an
  // event with a bad parameter.
  EXPECT_EQ(recorder.find("analytics").size(), 2u);
}

TEST(AnalyticsFileTest, EventsBecomeJsonLinesInTheDataDirectory) {
  TempDir dir;
  services::ServiceRecorder recorder;
  const auto file = dir.path() / "data" / services::LocalAnalytics::kFileName;
  {
    // The inner scope destroys the service before the file is read, so the result does not depend
    // on when it flushes its output.
    services::LocalAnalytics service(recorder, file);
    service.customEvent("level_start", services::AnalyticsParams{{"level", 3}, {"lifetime_rounds_played", 1}});
    service.customEvent("store_click", services::AnalyticsParams{{"store_type", "gadget"}});
  }
  std::ifstream in(file);
  std::vector<Json> lines;
  // Each line is parsed on its own, so an event spread over several lines would make parse throw
  // and fail the test.
  for (std::string line; std::getline(in, line);) lines.push_back(Json::parse(line));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["event"], "level_start");
  EXPECT_EQ(lines[0]["params"], (Json{{"level", 3}, {"lifetime_rounds_played", 1}}));
  EXPECT_EQ(lines[1]["params"]["store_type"], "gadget");
  EXPECT_TRUE(lines[1]["time"].is_string());
}

TEST(AnalyticsFileTest, AFileThatCannotBeOpenedIsReportedOnce) {
  TempDir dir;
  services::ServiceRecorder recorder;
  log::Capture log;
  services::LocalAnalytics service(recorder, dir.path());  // a directory, not a file
  service.customEvent("a", services::AnalyticsParams{});
  service.customEvent("b", services::AnalyticsParams{});
  EXPECT_EQ(log.count("Analytics: cannot open " + dir.path().string()), 1);
  // Failing to open the file costs only the file output; both events still reach the recorder.
  EXPECT_EQ(recorder.find("analytics").size(), 2u);
}

}  // namespace
}  // namespace pim::ads::testing
