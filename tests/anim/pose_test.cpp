// Bone hierarchy, attachment placement, mirroring and tint in the draw list.

#include <gtest/gtest.h>

#include "platform/anim/skeleton_instance.h"
#include "rig_fixture.h"

namespace pim::anim {
namespace {

using testing::fixtureRig;

void expectPoint(Vec2 actual, Vec2 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
}

const DrawItem* itemFor(const SkeletonInstance& s, std::string_view slot) {
  const int index = s.data().findSlot(slot);
  for (const DrawItem& item : s.drawList()) {
    if (item.slot == index) return &item;
  }
  return nullptr;
}

TEST(SkeletonPose, ParentRotationAndTranslationCarryTheChild) {
  SkeletonInstance s(fixtureRig());
  expectPoint(s.boneTransform("hand")->origin(), {1, 2});
  // The attachment sits 0.5 along the hand bone, which points up after the arm's 90°.
  const DrawItem* hand = itemFor(s, "hand");
  ASSERT_NE(hand, nullptr);
  expectPoint(hand->transform.origin(), {1, 2.5f});
  EXPECT_EQ(hand->region, "fx/dot");
  expectPoint(hand->size, {0.2f, 0.2f});
}

TEST(SkeletonPose, AnimatedParentRotationAndScaleReachTheChild) {
  SkeletonInstance s(fixtureRig());
  s.setAnimation("swing", true);
  s.update(0.5f);  // arm at 90° + 90° = 180°: points along -x
  expectPoint(s.boneTransform("hand")->origin(), {-1, 0});
  expectPoint(itemFor(s, "hand")->transform.origin(), {-1.5f, 0});

  // The root scales 1 → 3 in x over 2 s with an ease-in-out; halfway the eased progress is 0.5.
  s.setAnimation("slide", false);
  s.update(1.0f);
  const Affine2 root = *s.boneTransform("root");
  EXPECT_NEAR(root.a, 2.0f, 1e-3f);
  // root moved to x=10, the arm's (1,0) offset is stretched ×2 by the root's scale.
  expectPoint(s.boneTransform("arm")->origin(), {12, 0});
}

TEST(SkeletonPose, DrawListFollowsSlotOrderAndCornersUsePivot) {
  SkeletonInstance s(fixtureRig());
  const auto& items = s.drawList();
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].region, "fx/box");
  EXPECT_EQ(items[1].region, "fx/dot");
  // Pivot (0.5, 0): the box stands on the origin.
  const auto c = corners(items[0]);
  expectPoint(c[0], {-1, 0});
  expectPoint(c[2], {1, 1});
}

TEST(SkeletonPose, FlipXMirrorsEveryItem) {
  SkeletonInstance plain(fixtureRig());
  SkeletonInstance mirrored(fixtureRig());
  for (SkeletonInstance* s : {&plain, &mirrored}) {
    s->setAnimation("swing", true);
    s->update(0.3f);
  }
  mirrored.setFlipX(true);
  const auto& a = plain.drawList();
  const auto& b = mirrored.drawList();
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i) {
    const auto ca = corners(a[i]);
    const auto cb = corners(b[i]);
    for (size_t k = 0; k < 4; ++k) expectPoint(cb[k], {-ca[k].x, ca[k].y});
    EXPECT_LT(b[i].transform.determinant(), 0.0f);
    EXPECT_GT(a[i].transform.determinant(), 0.0f);
  }
}

TEST(SkeletonPose, TintMultipliesSlotAndAttachmentColour) {
  SkeletonInstance s(fixtureRig());
  s.setTint({0.5f, 1, 1, 0.5f});
  const DrawItem* hand = itemFor(s, "hand");
  EXPECT_NEAR(hand->color.r, 0.5f, 1e-4f);
  EXPECT_NEAR(hand->color.a, 0.5f * 128.0f / 255.0f, 1e-4f);  // slot colour ffffff80
}

}  // namespace
}  // namespace pim::anim
