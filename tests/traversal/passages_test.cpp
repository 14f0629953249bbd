// Stairs and lifts: the hero's rides with their timings, the busy rules that let only one user
// into a pair at a time, the lift doors' slides (a slide reversed half-way still ends at the end
// positions) and the older rewind mode freeing every passage.

#include <gtest/gtest.h>

#include <cmath>

#include "scenario.h"

namespace pim::traversal::testing {
namespace {

Json passages() { return Json::parse(R"([{"loadFile": "$Passages"}, {"frames": 5}])"); }

TEST(Stairs, HeroClimbsOneFloorInAboutSixTenthsOfASecondAndThePairIsBusyMeanwhile) {
  Scenario s(passages());
  ASSERT_TRUE(s.ok()) << s.describe();
  s.set("PimHero.position", Json::array({-2.5, -3.3, 0}));
  s.frames(3);
  ASSERT_EQ(s.get("PimHero/PimScript.objectNearPimName"), "Stairs") << s.describe();
  s.set("PimHero/PimScript.upKey", true);
  const int busyAt = s.framesUntil([&] { return s.get("stairs1a/StairsScript.isBusy") == true; }, 10);
  ASSERT_GT(busyAt, 0);
  EXPECT_EQ(s.get("stairs1b/StairsScript.isBusy"), true);
  const int frames = s.framesUntil([&] { return s.get("PimHero/PimScript.currentAction") == "pimStay"; }, 120);
  ASSERT_GT(frames, 0) << s.describe();
  // "pimStairIn" 0.3 s, then "pimStairOut" 0.3 s: 36 frames, give or take the timers' last frame.
  EXPECT_NEAR(frames + busyAt, 36, 3);
  EXPECT_NEAR(s.y("PimHero"), -1.9f, 0.05f);
  EXPECT_NEAR(s.x("PimHero"), -2.5f, 1e-4);
  EXPECT_EQ(s.get("stairs1a/StairsScript.isBusy"), false);
  EXPECT_EQ(s.get("stairs1b/StairsScript.isBusy"), false);
}

TEST(Lift, ADownwardRideOfThreeUnitsTakesTheShaftTimePlusDoorWaitsAndSteps) {
  Scenario s(passages());
  ASSERT_TRUE(s.ok()) << s.describe();
  s.set("PimHero.position", Json::array({2.5, -0.3, 0}));
  s.frames(3);
  ASSERT_EQ(s.get("PimHero/PimScript.objectNearPimName"), "Elevators") << s.describe();
  s.set("PimHero/PimScript.upKey", true);
  const int claimed = s.framesUntil([&] { return s.get("lift1a/ElevatorScript.someOneInLift") == "pim"; }, 10);
  ASSERT_GT(claimed, 0);
  EXPECT_EQ(s.get("lift1b/ElevatorScript.someOneInLift"), "pim");
  const int frames = s.framesUntil([&] { return s.get("PimHero/PimScript.currentAction") == "pimStay"; }, 400);
  ASSERT_GT(frames, 0) << s.describe();
  // 0.5 s in, 0.6 s doors, 3 / 1.2 = 2.5 s in the shaft, 0.6 s doors, 0.5 s out: 4.7 s.
  EXPECT_NEAR((frames + claimed) / 60.0, 4.7, 0.1);
  EXPECT_NEAR(s.y("PimHero"), -3.3f, 0.02f);
  EXPECT_EQ(s.get("lift1a/ElevatorScript.someOneInLift"), "none");
  EXPECT_EQ(s.get("lift1b/ElevatorScript.someOneInLift"), "none");
}

TEST(Lift, TheFirstUserWinsAndOnlyTheRiderNoneOrAFreeCabinsDetectiveMayClose) {
  Scenario s(passages());
  ASSERT_TRUE(s.ok()) << s.describe();
  s.call("lift1a/ElevatorScript.setBusy", {"detective"});
  EXPECT_EQ(s.get("lift1b/ElevatorScript.someOneInLift"), "detective");
  // The hero standing at the taken cabin is not offered the ride.
  s.set("PimHero.position", Json::array({2.5, -0.3, 0}));
  s.frames(3);
  EXPECT_NE(s.get("PimHero/PimScript.objectNearPimName"), "Elevators");
  s.call("lift1a/ElevatorScript.setBusy", {"none"});

  struct CloseCase {
    const char* rider;
    const char* requester;
    bool closes;
  };
  for (const CloseCase& c :
       {CloseCase{"pim", "pim", true}, CloseCase{"pim", "detective", false}, CloseCase{"pim", "none", true},
        CloseCase{"detective", "pim", false}, CloseCase{"none", "detective", true}, CloseCase{"none", "pim", false}}) {
    s.set("lift1b/ElevatorScript.someOneInLift", c.rider);
    s.set("lift1b/ElevatorScript.doorStatus", "opened");
    s.set("lift1b/ElevatorScript.openDoor", false);
    s.call("lift1b/ElevatorScript.CloseDoors", {c.requester});
    EXPECT_EQ(s.get("lift1b/ElevatorScript.doorStatus"), c.closes ? "closing" : "opened")
        << c.rider << " asked by " << c.requester;
    s.set("lift1b/ElevatorScript.closeDoor", false);
  }
}

TEST(Lift, DoorsSlideToTheirEndsAndAReversedSlideEndsWhenTheDoorsArrive) {
  Scenario s(passages());
  ASSERT_TRUE(s.ok()) << s.describe();
  const Json closedLeft = s.get("Lift1/lift1b/LeftDoor.localPosition");
  const float leftOpenX = s.get("lift1b/ElevatorScript.leftDoorOpen")[0];
  const float rightOpenX = s.get("lift1b/ElevatorScript.rightDoorOpen")[0];
  EXPECT_NEAR(leftOpenX, closedLeft[0].get<float>() - 0.35f, 1e-5);

  // A full opening: 0.35 at 0.04 a frame, nine frames, the doors snapped to their open places.
  s.call("lift1b/ElevatorScript.OpenDoors");
  const int opened = s.framesUntil([&] { return s.get("lift1b/ElevatorScript.doorStatus") == "opened"; }, 20);
  EXPECT_EQ(opened, 9);
  EXPECT_EQ(s.get("Lift1/lift1b/LeftDoor.localPosition")[0].get<float>(), leftOpenX);
  EXPECT_EQ(s.get("Lift1/lift1b/RightDoor.localPosition")[0].get<float>(), rightOpenX);

  // Closing reversed half-way: the doors have 0.16 to go back, the countdown restarts at 0.35.
  s.call("lift1b/ElevatorScript.CloseDoors", {"none"});
  s.frames(4);
  s.call("lift1b/ElevatorScript.OpenDoors");
  EXPECT_EQ(s.get("lift1b/ElevatorScript.doorStatus"), "opening");
  const int reopened = s.framesUntil([&] { return s.get("lift1b/ElevatorScript.doorStatus") == "opened"; }, 20);
  EXPECT_GT(reopened, 0) << "the reversed slide never ended";
  EXPECT_LE(reopened, 5);
  EXPECT_EQ(s.get("Lift1/lift1b/LeftDoor.localPosition")[0].get<float>(), leftOpenX);
  EXPECT_EQ(s.get("lift1b/ElevatorScript.doorsDelta"), 0.35f);

  // And the other way round: opening reversed into closing ends closed, exactly at rest.
  s.call("lift1b/ElevatorScript.CloseDoors", {"none"});
  s.frames(20);
  s.call("lift1b/ElevatorScript.OpenDoors");
  s.frames(3);
  s.call("lift1b/ElevatorScript.CloseDoors", {"none"});
  const int reclosed = s.framesUntil([&] { return s.get("lift1b/ElevatorScript.doorStatus") == "closed"; }, 20);
  EXPECT_GT(reclosed, 0) << "the reversed slide never ended";
  EXPECT_LE(reclosed, 4);
  EXPECT_EQ(s.get("Lift1/lift1b/LeftDoor.localPosition"), closedLeft);
}

TEST(Passages, TheOlderRewindModeFreesStairsAndLifts) {
  Scenario s(passages());
  ASSERT_TRUE(s.ok()) << s.describe();
  s.call("stairs1a/StairsScript.setBusy", {true});
  s.call("lift1a/ElevatorScript.setBusy", {"pim"});
  EXPECT_EQ(s.get("stairs1b/StairsScript.isBusy"), true);
  s.frames(2);
  EXPECT_EQ(s.get("stairs1b/StairsScript.isBusy"), true);
  s.engine().time().setTimeScale(1.1f);
  s.frames(1);
  EXPECT_EQ(s.get("stairs1a/StairsScript.isBusy"), false);
  EXPECT_EQ(s.get("stairs1b/StairsScript.isBusy"), false);
  EXPECT_EQ(s.get("lift1a/ElevatorScript.someOneInLift"), "none");
  EXPECT_EQ(s.get("lift1b/ElevatorScript.someOneInLift"), "none");
}

}  // namespace
}  // namespace pim::traversal::testing
