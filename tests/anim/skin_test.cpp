// Skins with fallback to "default", private skins, slot attachments from atlas regions, hats.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "platform/anim/hat.h"
#include "platform/anim/skeleton_instance.h"
#include "platform/core/log.h"
#include "rig_fixture.h"

namespace pim::anim {
namespace {

using testing::fixtureRig;

/// Region per slot name; slots with nothing drawn are absent.
std::map<std::string, std::string> regions(const SkeletonInstance& s) {
  // Regions are copied into strings, so the result outlives the instance, even a temporary one.
  // The map is ordered by slot name, which makes whole-map comparisons independent of draw order.
  std::map<std::string, std::string> out;
  for (const DrawItem& d : s.drawList())
    out[s.data().slots()[static_cast<size_t>(d.slot)].name] = std::string(d.region);
  return out;
}

TEST(Skins, NamedSkinOverridesAndFallsBackToDefault) {
  SkeletonInstance s(fixtureRig());
  EXPECT_EQ(s.skinName(), "default");
  // No skin has been set yet, so this is what a new instance shows.
  EXPECT_EQ(regions(s), (std::map<std::string, std::string>{{"body", "fx/box"}, {"hand", "fx/dot"}}));

  ASSERT_TRUE(s.setSkin("red"));
  EXPECT_EQ(regions(s), (std::map<std::string, std::string>{{"body", "fx/box"}, {"hand", "fx/red_dot"}}));
  // A bare region name keeps the default attachment's placement and size.
  const Attachment* dot = s.attachment("hand", "dot");
  ASSERT_NE(dot, nullptr);
  EXPECT_FLOAT_EQ(dot->x, 0.5f);
  EXPECT_FLOAT_EQ(dot->width, 0.2f);

  // A skin may hide a key; the default does not show through.
  ASSERT_TRUE(s.setSkin("bare"));
  // Comparing the whole map proves that the hand slot draws nothing at all, not merely a different
  // region.
  EXPECT_EQ(regions(s), (std::map<std::string, std::string>{{"body", "fx/box"}}));

  // Fields absent from an override come from the default attachment.
  ASSERT_TRUE(s.setSkin("big"));
  const Attachment* box = s.attachment("body", "box");
  EXPECT_EQ(box->region, "fx/big_box");
  EXPECT_FLOAT_EQ(box->width, 4);
  EXPECT_FLOAT_EQ(box->height, 1);
}

TEST(Skins, UnknownSkinLogsOnceAndKeepsTheCurrentOne) {
  // Created before the first call that may log, so that no message is missed.
  log::Capture capture;
  SkeletonInstance s(fixtureRig());
  s.setSkin("red");
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(s.setSkin("skin99"));
  // Three failed attempts must leave a single message, so a caller that retries every frame does
  // not flood the log.
  EXPECT_EQ(capture.count("skin99"), 1);
  EXPECT_EQ(s.skinName(), "red");
  EXPECT_EQ(regions(s)["hand"], "fx/red_dot");
}

TEST(Skins, PrivateSkinChangesOnlyItsOwnInstance) {
  auto rig = fixtureRig();
  SkeletonInstance a(rig);
  SkeletonInstance b(rig);
  a.setSkin("red");
  b.setSkin("red");
  // Both instances use "red" from the same data, so a change made in the shared skin would reach b
  // as well.
  ASSERT_TRUE(a.setAttachmentRegion("hand", "dot", "fx/gold"));
  EXPECT_TRUE(a.hasPrivateSkin());
  EXPECT_FALSE(b.hasPrivateSkin());
  EXPECT_EQ(regions(a)["hand"], "fx/gold");
  EXPECT_EQ(regions(b)["hand"], "fx/red_dot");
  // A third instance, made after the change, still starts from the untouched default skin.
  EXPECT_EQ(regions(SkeletonInstance(rig))["hand"], "fx/dot");
  // Looks into the shared data itself, past any instance. Slot 1 is "hand", the second slot of the
  // fixture.
  EXPECT_EQ(rig->findSkin("red")->find(1, rig->findAttachmentKey("dot")).attachment->region, "fx/red_dot");
  // The copy keeps falling back to "default" for what "red" lacks, and keeps the placement.
  EXPECT_EQ(regions(a)["body"], "fx/box");
  EXPECT_FLOAT_EQ(a.attachment("hand", "dot")->x, 0.5f);
  // Applying a skin again drops the private copy.
  a.setSkin("red");
  EXPECT_FALSE(a.hasPrivateSkin());
  EXPECT_EQ(regions(a)["hand"], "fx/red_dot");
}

TEST(Skins, ReplacingAKeyTheSkinHidesUsesTheDefaultPlacement) {
  SkeletonInstance s(fixtureRig());
  s.setSkin("bare");
  ASSERT_TRUE(s.setAttachmentRegion("hand", "dot", "fx/gold"));
  EXPECT_EQ(regions(s)["hand"], "fx/gold");
  // "bare" holds null for this key and has no size to keep, so the 0.2 can only come from the
  // default skin's "dot".
  EXPECT_FLOAT_EQ(s.attachment("hand", "dot")->width, 0.2f);
}

TEST(Skins, ReplacingAnUnknownSlotOrKeyFailsWithAWarning) {
  log::Capture capture;
  SkeletonInstance s(fixtureRig());
  // The first call fails on the slot; the second has a valid slot and fails on the key. Each
  // warning must name the part that was not found.
  EXPECT_FALSE(s.setAttachmentRegion("tail", "dot", "fx/x"));
  EXPECT_FALSE(s.setAttachmentRegion("hand", "claw", "fx/x"));
  EXPECT_TRUE(capture.contains("tail", log::Level::Warning));
  EXPECT_TRUE(capture.contains("claw", log::Level::Warning));
  EXPECT_EQ(regions(s)["hand"], "fx/dot");
}

TEST(Hats, RegionNamesUseThreeZerosUpToNineAndTwoAbove) {
  struct Case {
    int n;
    const char* back;
    const char* front;
    const char* side;
  };
  // The number is padded to four digits. 9 and 10 sit on either side of the step from three zeros
  // to two: "0009", then "0010".
  for (const Case& c : {Case{1, "pim_hat_back0001", "pim_hat_front0001", "pim_hat_side0001"},
                        Case{9, "pim_hat_back0009", "pim_hat_front0009", "pim_hat_side0009"},
                        Case{10, "pim_hat_back0010", "pim_hat_front0010", "pim_hat_side0010"},
                        Case{14, "pim_hat_back0014", "pim_hat_front0014", "pim_hat_side0014"}}) {
    EXPECT_EQ(hatRegionName(HatView::Back, c.n), c.back);
    EXPECT_EQ(hatRegionName(HatView::Front, c.n), c.front);
    EXPECT_EQ(hatRegionName(HatView::Side, c.n), c.side);
  }
}

TEST(Hats, ChangeHatSwapsTheThreeViewsOnlyWhenTheBackRegionExists) {
  // The slot shows "hat_side" from the start, and all three views carry the same placement, so a
  // swap should change regions only.
  LoadResult rig = SkeletonLoader::parse(R"({
    "bones": [{"name": "root"}, {"name": "head", "parent": "root", "y": 0.7}],
    "slots": [{"name": "hat", "bone": "head", "attachment": "hat_side"}],
    "skins": {"default": {"hat": {
      "hat_back": {"region": "pim_hat_back0001", "y": 0.2, "width": 0.3, "height": 0.2},
      "hat_front": {"region": "pim_hat_front0001", "y": 0.2, "width": 0.3, "height": 0.2},
      "hat_side": {"region": "pim_hat_side0001", "y": 0.2, "width": 0.3, "height": 0.2}
    }}}
  })",
                                         "hat.json");
  ASSERT_TRUE(rig.ok()) << rig.error;
  // Only hat 10 is available. Hat 1, which the rig itself uses, is left out on purpose of the
  // lookup, since it is not asked for.
  const std::set<std::string> atlas = {"pim_hat_back0010", "pim_hat_front0010", "pim_hat_side0010"};
  auto exists = [&](std::string_view r) { return atlas.count(std::string(r)) > 0; };

  SkeletonInstance hero(rig.data);
  SkeletonInstance other(rig.data);
  // Hat 2 has no back region in the set, so the change is refused.
  EXPECT_FALSE(changeHat(hero, HatSlot{}, 2, exists));
  // Even a refused change leaves the instance with a private skin, whose contents still match the
  // shared one.
  EXPECT_TRUE(hero.hasPrivateSkin());
  EXPECT_EQ(hero.attachment("hat", "hat_side")->region, "pim_hat_side0001");

  EXPECT_TRUE(changeHat(hero, HatSlot{}, 10, exists));
  EXPECT_EQ(hero.attachment("hat", "hat_back")->region, "pim_hat_back0010");
  EXPECT_EQ(hero.attachment("hat", "hat_front")->region, "pim_hat_front0010");
  EXPECT_EQ(hero.attachment("hat", "hat_side")->region, "pim_hat_side0010");
  // The slot still points at the key "hat_side"; the new region appears because the attachment
  // behind that key was replaced.
  EXPECT_EQ(hero.drawList().at(0).region, "pim_hat_side0010");
  // Head at 0.7 plus hat offset 0.2 gives 0.9, so the new hat kept the old one's placement.
  EXPECT_NEAR(hero.drawList().at(0).transform.ty, 0.9f, 1e-5f);
  EXPECT_EQ(other.drawList().at(0).region, "pim_hat_side0001");
}

}  // namespace
}  // namespace pim::anim
