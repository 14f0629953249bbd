#pragma once
// A named animation: keyframed timelines for bone rotation, translation and scale, slot attachment
// and colour, and event markers. Bone values are relative to the setup pose (rotation and
// translation added, scale multiplied); slot colours are absolute. Times are seconds from 0 to the
// duration; before the first key a timeline holds its first value, after the last key its last.

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "platform/anim/curve.h"
#include "platform/anim/skeleton_parts.h"

namespace pim::anim {

enum class BoneProperty { Rotate, Translate, Scale };

/// Keys of one bone property. `values` holds 1 value per key for rotation, 2 (x, y) otherwise.
/// `curves[i]` shapes the interval from key i to key i + 1.
struct BoneTimeline {
  int bone = 0;
  BoneProperty property = BoneProperty::Rotate;
  std::vector<float> times;
  std::vector<float> values;
  std::vector<Curve> curves;
};

/// Attachment switches of one slot; key -1 empties the slot. Always stepped.
struct AttachmentTimeline {
  int slot = 0;
  std::vector<float> times;
  std::vector<int> keys;
};

/// Colour and alpha of one slot.
struct ColorTimeline {
  int slot = 0;
  std::vector<float> times;
  std::vector<Color> colors;
  std::vector<Curve> curves;
};

class Animation {
public:
  Animation(std::string name, float duration, bool loop);

  const std::string& name() const { return name_; }
  float duration() const { return duration_; }
  /// The loop flag written in the file, used by SkeletonInstance::setAnimation(name).
  bool loop() const { return loop_; }

  /// Poses bones and slots at `time` (0..duration). `bones` and `slots` must hold the setup pose
  /// on entry and be sized like the skeleton; `setup` is the setup pose used for relative values.
  void apply(float time, std::span<const BonePose> setup, std::span<BonePose> bones, std::span<SlotPose> slots) const;

  /// Calls `fire` for each event with from <= time < to, or from <= time <= to with `includeEnd`.
  void forEachEvent(float from, float to, bool includeEnd,
                    const std::function<void(const AnimationEvent&)>& fire) const;

  const std::vector<BoneTimeline>& boneTimelines() const { return bones_; }
  const std::vector<AttachmentTimeline>& attachmentTimelines() const { return attachments_; }
  const std::vector<ColorTimeline>& colorTimelines() const { return colors_; }
  const std::vector<AnimationEvent>& events() const { return events_; }

  void addBoneTimeline(BoneTimeline t) { bones_.push_back(std::move(t)); }
  void addAttachmentTimeline(AttachmentTimeline t) { attachments_.push_back(std::move(t)); }
  void addColorTimeline(ColorTimeline t) { colors_.push_back(std::move(t)); }
  /// Events must be added in time order.
  void addEvent(AnimationEvent e) { events_.push_back(std::move(e)); }

private:
  std::string name_;
  float duration_ = 0;
  bool loop_ = false;
  std::vector<BoneTimeline> bones_;
  std::vector<AttachmentTimeline> attachments_;
  std::vector<ColorTimeline> colors_;
  std::vector<AnimationEvent> events_;
};

}  // namespace pim::anim
