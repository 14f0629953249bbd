#pragma once
// The shared, immutable description of one rig: bones, slots in draw order, skins and animations.
// Load it once with SkeletonLoader and hand the shared pointer to every SkeletonInstance that
// shows the rig. The only mutable part is the "already warned" list, so that asking many
// instances for a missing animation logs its name once per rig.

#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/animation.h"
#include "platform/anim/skeleton_parts.h"
#include "platform/anim/skin.h"

namespace pim::anim {

class SkeletonData {
public:
  /// Everything a loader fills in; SkeletonLoader turns it into a shared SkeletonData.
  struct Parts {
    std::string name;
    std::string source;
    std::vector<BoneData> bones;
    std::vector<SlotData> slots;               // already in draw order
    std::vector<std::unique_ptr<Skin>> skins;  // [0] must be "default"
    std::vector<Animation> animations;
    std::vector<std::string> keys;          // attachment key names by id
    std::vector<std::string> extraRegions;  // regions code may show at run time (hats)
  };

  SkeletonData(const SkeletonData&) = delete;
  SkeletonData& operator=(const SkeletonData&) = delete;

  /// The rig's name (the file name without extension, e.g. "pim").
  const std::string& name() const { return name_; }
  /// Where the rig was loaded from, used in messages.
  const std::string& source() const { return source_; }

  const std::vector<BoneData>& bones() const { return bones_; }
  /// Slots in draw order, back to front.
  const std::vector<SlotData>& slots() const { return slots_; }
  /// The setup pose of every bone, in bone order.
  const std::vector<BonePose>& setupPose() const { return setupPose_; }

  /// Index of a bone or slot by name, -1 when absent.
  int findBone(std::string_view name) const;
  int findSlot(std::string_view name) const;

  /// The skin called "default" (always present, possibly empty).
  const Skin& defaultSkin() const { return *skins_.front(); }
  /// nullptr when the rig has no such skin.
  const Skin* findSkin(std::string_view name) const;
  /// nullptr when the rig has no such animation.
  const Animation* findAnimation(std::string_view name) const;

  std::vector<std::string> skinNames() const;
  std::vector<std::string> animationNames() const;
  const std::vector<Animation>& animations() const { return animations_; }

  /// Attachment keys are interned: slots, skins and timelines refer to them by id.
  int findAttachmentKey(std::string_view key) const;
  const std::string& attachmentKeyName(int id) const { return keys_[static_cast<size_t>(id)]; }
  size_t attachmentKeyCount() const { return keys_.size(); }

  /// Every region name any skin of the rig shows, plus the file's "extraRegions" that code swaps
  /// in at run time, sorted and unique: the images the art must provide.
  std::vector<std::string> regionNames() const;
  const std::vector<std::string>& extraRegions() const { return extraRegions_; }

  /// True the first time it is called for (kind, name) on this rig; used to log a missing name once.
  bool firstWarning(std::string_view kind, std::string_view name) const;

private:
  friend class SkeletonLoader;
  explicit SkeletonData(Parts parts);

  std::string name_;
  std::string source_;
  std::vector<BoneData> bones_;
  std::vector<SlotData> slots_;
  std::vector<BonePose> setupPose_;
  std::vector<std::unique_ptr<Skin>> skins_;  // [0] is "default"
  std::vector<Animation> animations_;
  std::vector<std::string> keys_;
  std::vector<std::string> extraRegions_;
  std::map<std::string, int, std::less<>> boneIndex_, slotIndex_, skinIndex_, animationIndex_, keyIndex_;

  mutable std::mutex warnedMutex_;
  mutable std::set<std::string, std::less<>> warned_;
};

}  // namespace pim::anim
