// The shipped character rigs: they load, carry every animation and skin the game asks for, move,
// and name exactly the image regions listed for the art in assets/skeletons/regions.txt.

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/anim/hat.h"
#include "platform/anim/skeleton_instance.h"
#include "platform/anim/skeleton_loader.h"

namespace pim::anim {
namespace {

// Loads from the source tree through PIM_SOURCE_DIR, so the result does not depend on the working
// directory. A failed load is recorded here but does not stop the test; callers that go on to use
// the pointer in a loop assert it first.
std::shared_ptr<const SkeletonData> rig(const std::string& name) {
  const LoadResult r = SkeletonLoader::loadFile(SkeletonLoader::pathFor(PIM_SOURCE_DIR "/assets", name));
  EXPECT_TRUE(r.ok()) << r.error;
  return r.data;
}

// Names are looked up exactly as written. The test asks only that each one is present, so a rig
// may hold more animations than this list.
const std::vector<std::string> kHeroAnimations = {
    "anim_idle1",           "anim_idle2",        "anim_idle3",       "anim_walk_side",
    "anim_shadow_in",       "anim_shadow",       "anim_afraid",      "anim_action_back",
    "anim_action_side",     "anim_action_side2", "anim_attack_side", "anim_attack_shocker",
    "anim_attack_shocker2", "anim_photo_side",   "anim_action_box",  "anim_umbrella_in",
    "anim_umbrella_idle",   "anim_umbrella_out", "anim_door_in",     "anim_door_out",
    "anim_lift_in",         "anim_lift_out",     "anim_happy"};

// Shared by the "security" and "guard" cases, so a name added here must exist in both rigs.
const std::vector<std::string> kEnemyAnimations = {"anim_idle_stay",     "anim_idle_stay2",  "anim_idle",
                                                   "anim_idle_action",   "anim_walk_side",   "anim_attention_yellow",
                                                   "anim_attention_out", "anim_warning_red", "anim_disable",
                                                   "anim_disabled",      "anim_deactivate",  "anim_deactivated"};

// Gives 26 names: the six written out, then skin4 to skin23. There is no skin3 or skin25 in the
// result.
std::vector<std::string> heroSkins() {
  std::vector<std::string> out = {"skin1", "skin2", "skin24", "skin26", "skin27", "skin28"};
  for (int n = 4; n <= 23; ++n) out.push_back("skin" + std::to_string(n));
  return out;
}

// Counts from 1 up to and including last: 3 gives skin1, skin2 and skin3, and 0 gives an empty
// list.
std::vector<std::string> numberedSkins(int last) {
  std::vector<std::string> out;
  for (int n = 1; n <= last; ++n) out.push_back("skin" + std::to_string(n));
  return out;
}

/// Largest distance any image corner travels between samples of the animation.
float motionOf(const SkeletonInstance& base, const std::string& animation) {
  // Works on an instance of its own, so the caller's animation and time stay as they were. Only
  // the data and the skin name are carried over.
  SkeletonInstance s(base.sharedData());
  s.setSkin(base.skinName());
  // Played without looping so that the last sample, at the full duration, is the end pose and not
  // the start again.
  s.setAnimation(animation, false);
  std::vector<std::array<Vec2, 4>> first;
  for (const DrawItem& d : s.drawList()) first.push_back(corners(d));
  float most = 0;
  // Samples at twelfths of the duration: an animation of 1.2 s is read at 0.1, 0.2 and so on up to
  // 1.2 s. The pose at 0 is already stored in first.
  for (int i = 1; i <= 12; ++i) {
    s.setTime(s.duration() * static_cast<float>(i) / 12.0f);
    const auto& items = s.drawList();
    // This must come before the loop below, which indexes first by the position in the current
    // draw list. The 1.0 returned is far above the 0.02 that the caller requires.
    if (items.size() != first.size()) return 1.0f;  // slots appear or vanish: visible change
    for (size_t k = 0; k < items.size(); ++k) {
      const auto c = corners(items[k]);
      // Distance is taken from the first pose and not from the previous sample, so a slow drift
      // adds up until it is noticed.
      for (size_t j = 0; j < 4; ++j) most = std::max(most, (c[j] - first[k][j]).length());
      most = std::max(most, std::fabs(items[k].color.a - s.drawList()[k].color.a));
    }
  }
  return most;
}

// Sets both animation and time on every call, so calls may come in any order and may be mixed
// within one expression. The instance is left in the pose asked for last. The bone must exist in
// the rig, because the result is dereferenced directly.
Vec2 bonePos(SkeletonInstance& s, const std::string& anim, float t, const std::string& bone) {
  s.setAnimation(anim, false);
  s.setTime(t);
  return s.boneTransform(bone)->origin();
}

float slotAlpha(SkeletonInstance& s, const std::string& slot) {
  const int index = s.data().findSlot(slot);
  for (const DrawItem& d : s.drawList()) {
    if (d.slot == index) return d.color.a;
  }
  // A slot that draws nothing counts as fully transparent, so a fade-out check passes whether the
  // slot fades to zero or disappears.
  return 0;
}

// One rig with the names that must be found in it. An empty list simply skips that check, as for
// the skins of "cloakroom".
struct RigCase {
  const char* name;
  std::vector<std::string> animations;
  std::vector<std::string> skins;
};

TEST(Rigs, EveryRigHasTheAnimationsAndSkinsTheGameAsksFor) {
  const RigCase cases[] = {{"pim", kHeroAnimations, heroSkins()},
                           {"security", kEnemyAnimations, numberedSkins(3)},
                           {"guard", kEnemyAnimations, numberedSkins(4)},
                           {"cloakroom", {"anim_dressing_full"}, {}}};
  for (const RigCase& c : cases) {
    auto data = rig(c.name);
    // ASSERT leaves the whole test, so the rigs after a missing one are not checked in that run.
    ASSERT_NE(data, nullptr) << c.name;
    for (const std::string& a : c.animations) EXPECT_NE(data->findAnimation(a), nullptr) << c.name << " " << a;
    for (const std::string& s : c.skins) EXPECT_NE(data->findSkin(s), nullptr) << c.name << " " << s;
    // Every animation moves something visibly, in every skin.
    SkeletonInstance s(data);
    // Walks the rig's own list, so animations that the case does not name are held to the same
    // minimum of 0.02.
    for (const std::string& a : data->animationNames()) {
      EXPECT_GT(motionOf(s, a), 0.02f) << c.name << " " << a << " barely moves";
    }
  }
}

TEST(Rigs, RegionListForTheArtMatchesTheRigs) {
  std::ifstream in(PIM_SOURCE_DIR "/assets/skeletons/regions.txt");
  ASSERT_TRUE(in) << "assets/skeletons/regions.txt is missing";
  std::map<std::string, std::vector<std::string>> listed;
  std::string line, current;
  while (std::getline(in, line)) {
    // Skipping empty lines first also makes the front() and back() calls below valid.
    if (line.empty() || line[0] == '#') continue;
    if (line.front() == '[' && line.back() == ']') {
      // Drops the two brackets: "[pim]" has 5 characters, so substr(1, 3) gives "pim". The lines
      // that follow are filed under that name until the next heading.
      current = line.substr(1, line.size() - 2);
      continue;
    }
    listed[current].push_back(line);
  }
  for (const char* name : {"pim", "security", "guard", "cloakroom"}) {
    auto data = rig(name);
    ASSERT_NE(data, nullptr);
    // A rig without a section gets an empty list here, which then shows up as a mismatch below.
    std::vector<std::string> want = listed[name];
    std::sort(want.begin(), want.end());
    // Vectors compare element by element, so the listed names are sorted first to match the order
    // of regionNames(). A region listed twice also counts as a difference.
    EXPECT_EQ(data->regionNames(), want) << name << ": run scripts/make_skeletons.py to refresh regions.txt";
  }
}

TEST(Rigs, HeroIsAboutNineTenthsOfAUnitTallStandingOnTheOrigin) {
  SkeletonInstance hero(rig("pim"));
  hero.setAnimation("anim_idle1", true);
  // Starting values lie far outside any rig, so the first corner replaces both. If no slot were
  // measured, they would fail the checks below.
  float top = -1e9f, bottom = 1e9f;
  for (const DrawItem& d : hero.drawList()) {
    const std::string& slot = hero.data().slots()[static_cast<size_t>(d.slot)].name;
    if (slot == "hat" || slot == "shadow") continue;  // the hat may stick out; the shadow lies on the floor
    for (Vec2 c : corners(d)) {
      top = std::max(top, c.y);
      bottom = std::min(bottom, c.y);
    }
  }
  // Accepts a top between 0.84 and 0.96 and feet within 0.03 of the floor, measured on the first
  // frame of the idle.
  EXPECT_NEAR(top, 0.9f, 0.06f);
  EXPECT_NEAR(bottom, 0.0f, 0.03f);
}

TEST(Rigs, HeroMotionsDoWhatTheirNamesSay) {
  SkeletonInstance s(rig("pim"));
  // Walking: the feet pass each other.
  const float frontFootStart = bonePos(s, "anim_walk_side", 0, "foot_front").x;
  const float frontFootHalf = bonePos(s, "anim_walk_side", 0.4f, "foot_front").x;
  // The front foot starts ahead and has moved back by more than 0.12 at 0.4 s.
  EXPECT_GT(frontFootStart - frontFootHalf, 0.12f);
  // Idle breathes: the head rises and falls.
  EXPECT_GT(bonePos(s, "anim_idle1", 1.2f, "head").y - bonePos(s, "anim_idle1", 0, "head").y, 0.004f);
  // Ducking into a shadow lowers the hip.
  EXPECT_LT(bonePos(s, "anim_shadow_in", 0.8f, "hip").y, bonePos(s, "anim_shadow_in", 0, "hip").y - 0.1f);
  // Fear trembles from side to side.
  EXPECT_GT(std::fabs(bonePos(s, "anim_afraid", 0.06f, "root").x - bonePos(s, "anim_afraid", 0, "root").x), 0.01f);
  // A punch throws the front hand forward.
  EXPECT_GT(bonePos(s, "anim_attack_side", 0.2f, "hand_front").x,
            bonePos(s, "anim_attack_side", 0, "hand_front").x + 0.15f);
  // Stepping through a door or into a lift fades out; stepping out fades in.
  for (const char* out : {"anim_door_in", "anim_lift_in"}) {
    s.setAnimation(out, false);
    s.setTime(s.duration());
    EXPECT_LT(slotAlpha(s, "body"), 0.05f) << out;
  }
  for (const char* in : {"anim_door_out", "anim_lift_out"}) {
    s.setAnimation(in, false);
    // Read before any setTime, so this is the pose at time 0, where the figure must still be
    // invisible.
    EXPECT_LT(slotAlpha(s, "body"), 0.05f) << in;
    s.setTime(s.duration());
    // Also proves that the rig draws a slot named "body"; with a wrong name slotAlpha would return
    // 0 and the fade-out checks alone would pass.
    EXPECT_GT(slotAlpha(s, "body"), 0.95f) << in;
  }
}

TEST(Rigs, EveryCostumeLooksDifferent) {
  auto data = rig("pim");
  std::map<std::string, std::string> seen;  // look → skin
  for (const std::string& skin : heroSkins()) {
    SkeletonInstance s(data);
    ASSERT_TRUE(s.setSkin(skin));
    s.setAnimation("anim_walk_side", true);
    // The look is the list of regions and tints in draw order on the first walking frame.
    // Placement and alpha are left out, so two skins that differ only in those count as the same.
    // Colours are rounded to 255 steps, for example 0.5 becomes 128.
    std::string look;
    for (const DrawItem& d : s.drawList()) {
      look += std::string(d.region) + "|" + std::to_string(std::lround(d.color.r * 255)) + "," +
              std::to_string(std::lround(d.color.g * 255)) + "," + std::to_string(std::lround(d.color.b * 255)) + ";";
    }
    // emplace leaves an existing entry alone, so on a clash it->second is the skin that had this
    // look first.
    const auto [it, fresh] = seen.emplace(look, skin);
    EXPECT_TRUE(fresh) << skin << " looks the same as " << it->second;
  }
}

TEST(Rigs, HatRegionsExistForTheDebugCycleAndHatWearingCostumes) {
  auto data = rig("pim");
  const auto regions = data->regionNames();
  const std::set<std::string> have(regions.begin(), regions.end());
  for (int n : {1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 22, 24}) {
    for (HatView v : {HatView::Back, HatView::Front, HatView::Side}) {
      EXPECT_TRUE(have.count(hatRegionName(v, n))) << hatRegionName(v, n);
    }
  }
  // Wearing costume 10 then asking for hat 10 keeps the cowboy hat; hat 3 swaps it on this hero only.
  SkeletonInstance hero(data);
  // Both heroes share the same data, so a hat written into that data instead of a private skin
  // would show up on other.
  SkeletonInstance other(data);
  hero.setSkin("skin10");
  other.setSkin("skin10");
  // The set holds std::string and has no lookup by string_view, hence the conversion.
  auto inAtlas = [&](std::string_view r) { return have.count(std::string(r)) > 0; };
  EXPECT_TRUE(changeHat(hero, HatSlot{}, 3, inAtlas));
  EXPECT_EQ(hero.attachment("hat", "hat_side")->region, "pim_hat_side0003");
  EXPECT_EQ(other.attachment("hat", "hat_side")->region, "pim_hat_side0010");
  // A costume without a hat: no region for 15, nothing changes.
  hero.setSkin("skin15");
  EXPECT_FALSE(changeHat(hero, HatSlot{}, 15, inAtlas));
  // Setting skin15 dropped the private copy that held hat 3, and the refused change did not bring
  // any hat back.
  EXPECT_EQ(hero.attachment("hat", "hat_side"), nullptr);
}

TEST(Rigs, NightVisionGuardWearsGoggles) {
  auto data = rig("guard");
  for (int n = 1; n <= 4; ++n) {
    SkeletonInstance g(data);
    g.setSkin("skin" + std::to_string(n));
    g.setAnimation("anim_idle", true);
    bool goggles = false;
    for (const DrawItem& d : g.drawList()) goggles = goggles || d.region.find("goggles") != std::string_view::npos;
    // Comparing with n == 4 checks both directions: skin4 must show goggles and skins 1 to 3 must
    // not.
    EXPECT_EQ(goggles, n == 4) << "skin" << n;
  }
}

TEST(Rigs, EnemiesFallForwardAndStayDown) {
  for (const char* name : {"security", "guard"}) {
    SkeletonInstance e(rig(name));
    const Vec2 standing = bonePos(e, "anim_idle", 0, "head");
    // "anim_disabled" is the lying pose itself, while "anim_deactivate" below is the fall and must
    // be down by 0.5 s.
    const Vec2 down = bonePos(e, "anim_disabled", 1.0f, "head");
    EXPECT_GT(standing.y, 0.6f) << name;
    EXPECT_LT(down.y, 0.25f) << name;
    EXPECT_GT(down.x, 0.5f) << name;  // lies toward +x, where the game puts the sleep mark and the box
    const Vec2 fell = bonePos(e, "anim_deactivate", 0.5f, "head");
    EXPECT_LT(fell.y, 0.25f) << name;
  }
}

TEST(Rigs, CloakroomDressingClosesTheCurtainAndTakesTheUniform) {
  SkeletonInstance c(rig("cloakroom"));
  // Reads the draw list anew on each call, so the answer follows the current time of the
  // animation.
  auto shows = [&](const char* region) {
    for (const DrawItem& d : c.drawList()) {
      if (d.region == region) return true;
    }
    return false;
  };
  c.setAnimation("anim_dressing_full", false);
  EXPECT_TRUE(shows("cloakroom/uniform"));
  // With no rotation, a is the bone's scale along x, here used as the width of the curtain. It has
  // to be stored before setTime moves the pose.
  const float openWidth = c.boneTransform("curtain_left")->a;
  c.setTime(0.6f);
  EXPECT_GT(c.boneTransform("curtain_left")->a, openWidth * 3);
  // Continues from 0.6 s to 1.6 s, which must reach the end for isComplete() to hold.
  c.update(1.0f);
  EXPECT_TRUE(c.isComplete());
  EXPECT_FALSE(shows("cloakroom/uniform"));
  EXPECT_NEAR(c.boneTransform("curtain_left")->a, openWidth, 1e-3f);
}

}  // namespace
}  // namespace pim::anim
