// Achievements: a granted report stores its flag and shows a toast; a failed one stores nothing
// and the next trigger reports again; unknown names report the empty identifier; sign-in logs.

#include <string>

#include "ads_fixture.h"
#include "game/state/achievements.h"
#include "platform/services/achievements_toast.h"

namespace pim::ads::testing {
namespace {

using game::Achievements;
using game::GlobalGameSettings;

class AchievementsTest : public AdsTest {
protected:
  void SetUp() override { start(); }
  void TearDown() override {
    // The identifiers are set through a static function and outlast the fixture, so the default
    // table is put back here. Otherwise the one-entry table of IdentifiersComeFromTheSettingsTable
    // would stay in force for later tests.
    Achievements::SetIdentifiers(Achievements::DefaultIdentifiers());
    AdsTest::TearDown();
  }
  services::AchievementToast& toast() {
    return *engine->find("AchievementToast")->getComponent<services::AchievementToast>();
  }
};

TEST_F(AchievementsTest, ConfirmedReportStoresTheFlagAndShowsAToast) {
  auto& g = GlobalGameSettings::SharedInstance();
  // Achievement numbers count from 1 and the array from 0: number 6 is pim4Achievements[5], while
  // the stored key keeps the number itself, pim4_achievements6.
  g.gainAchievement("complete_all_levels_of_season1", 6);
  EXPECT_EQ(g.pim4Achievements[5], 0) << "nothing before the service confirms";
  ASSERT_TRUE(runUntil([&] { return g.pim4Achievements[5] == 1; }));
  EXPECT_EQ(store.getInt("pim4_achievements6", 0), 1);
  auto reports = local->recorder().find("achievement", "report");
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].params["identifier"], "pim4.complete_all_levels_of_season1");
  EXPECT_EQ(reports[0].params["progress"], 100.0);
  ASSERT_TRUE(runUntil([&] { return toast().showing; }, 5));
  EXPECT_EQ(toast().text, "Achievement unlocked: pim4.complete_all_levels_of_season1");
  frames(70);  // the toast stays one second
  EXPECT_FALSE(toast().showing);
}

TEST_F(AchievementsTest, FailedReportStoresNothingAndTheNextTriggerReportsAgain) {
  auto& g = GlobalGameSettings::SharedInstance();
  ASSERT_EQ(local->applySettings({{"achievements", {{"fail", true}}}}), "");
  g.gainAchievement("get_39_stars_on_season1", 7);
  // Nothing signals that a flag stayed unset, so the test gives the failure a fixed number of
  // frames to arrive before it checks.
  frames(30);
  EXPECT_EQ(g.pim4Achievements[6], 0);
  // Looks for the key itself, because reading it with a default of 0 could not tell a stored 0
  // from no entry.
  EXPECT_FALSE(store.hasKey("pim4_achievements7"));
  EXPECT_FALSE(toast().showing);

  ASSERT_EQ(local->applySettings({{"achievements", {{"fail", false}}}}), "");
  g.gainAchievement("get_39_stars_on_season1", 7);
  ASSERT_TRUE(runUntil([&] { return g.pim4Achievements[6] == 1; }));
  // Both attempts reached the service and only the first is recorded as failed.
  EXPECT_EQ(local->recorder().find("achievement", "report").size(), 2u);
  EXPECT_EQ(local->recorder().find("achievement", "failed").size(), 1u);
  EXPECT_EQ(store.getInt("pim4_achievements7", 0), 1);
}

TEST_F(AchievementsTest, UnknownNameReportsTheEmptyIdentifier) {
  log::Capture log;
  auto& g = GlobalGameSettings::SharedInstance();
  g.gainAchievement("no_such_achievement", 3);
  frames(30);
  EXPECT_TRUE(log.contains("\"no_such_achievement\" has no achievement identifier", log::Level::Error));
  auto reports = local->recorder().find("achievement", "report");
  // The failed lookup is logged but does not stop the report, which still goes out once. The flag
  // for number 3, at index 2, must stay 0.
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].params["identifier"], "");
  EXPECT_EQ(g.pim4Achievements[2], 0);
}

TEST_F(AchievementsTest, IdentifiersComeFromTheSettingsTable) {
  Achievements::SetIdentifiers({{"cut_a_wire_at_the_last_second", "CgkIwire"}});
  GlobalGameSettings::SharedInstance().gainAchievement("cut_a_wire_at_the_last_second", 10);
  // Read with no frame run in between, so gainAchievement has to record the report before it
  // returns; index [0] relies on that.
  EXPECT_EQ(local->recorder().find("achievement", "report")[0].params["identifier"], "CgkIwire");
  EXPECT_EQ(Achievements::IdentifierFor("use_masterkey"), "");
  // The table counts from 0, so entry 9 is achievement number 10, the number passed above.
  EXPECT_EQ(Achievements::Table()[9].name, "cut_a_wire_at_the_last_second");
}

TEST_F(AchievementsTest, SignInLogsItsResult) {
  for (bool ok : {true, false}) {
    ASSERT_EQ(local->applySettings({{"achievements", {{"signIn", ok}}}}), "");
    log::Capture log;
    Achievements::SignIn();
    frames(30);
    EXPECT_TRUE(log.contains(std::string("onProcessAuthentication: ") + (ok ? "True" : "False")));
    // The second pass follows a successful sign-in, so a failed one must also clear the earlier
    // authenticated state.
    EXPECT_EQ(local->achievements().isAuthenticated(), ok);
  }
}

}  // namespace
}  // namespace pim::ads::testing
