/*
 * Samples keyframe timelines into a pose. For each timeline `locate` turns the time into a key
 * index and eased progress, and Animation::apply blends the two neighbouring keys and writes the
 * result to the bone or slot. Nothing is kept between calls, so a pose depends only on the time
 * and the poses passed in. Events are separate and are reported by time range.
 */
#include "platform/anim/animation.h"

#include <algorithm>
#include <utility>

namespace pim::anim {

namespace {

/// Finds the interval holding `time`: the left key index and the eased progress to the next key.
/// Before the first key or at and past the last one, `between` is false and `index` names the key
/// whose value holds.
struct Span {
  size_t index = 0;
  float progress = 0;
  bool between = false;
};

Span locate(const std::vector<float>& times, const std::vector<Curve>* curves, float time) {
  // Reads the first and last key, so `times` must hold at least one, in ascending order. This
  // early return and the next also guarantee that key i + 1 exists below.
  if (time <= times.front()) return {0, 0, false};
  if (time >= times.back()) return {times.size() - 1, 0, false};
  // The first key later than `time` is the right end, so with keys 0, 1, 2 a time of 1 gives index
  // 1 and progress 0.
  const auto it = std::upper_bound(times.begin(), times.end(), time);
  const size_t i = static_cast<size_t>(it - times.begin()) - 1;
  const float span = times[i + 1] - times[i];
  float p = span > 0 ? (time - times[i]) / span : 1.0f;
  if (curves != nullptr) p = (*curves)[i].ease(p);
  return {i, p, true};
}

}  // namespace

Animation::Animation(std::string name, float duration, bool loop)
    : name_(std::move(name)), duration_(duration), loop_(loop) {}

void Animation::apply(float time, std::span<const BonePose> setup, std::span<BonePose> bones,
                      std::span<SlotPose> slots) const {
  for (const BoneTimeline& t : bones_) {
    const Span s = locate(t.times, &t.curves, time);
    const size_t stride = t.property == BoneProperty::Rotate ? 1 : 2;
    // Values lie key after key: key 3 of a translation starts at `values[6]`, key 3 of a rotation
    // at `values[3]`.
    const float* v0 = &t.values[s.index * stride];
    float vx = v0[0];
    float vy = stride == 2 ? v0[1] : 0.0f;
    if (s.between) {
      const float* v1 = v0 + stride;
      vx += (v1[0] - vx) * s.progress;
      if (stride == 2) vy += (v1[1] - vy) * s.progress;
    }
    // Each result is built from the setup value, not from the current pose, so a second timeline
    // for the same bone and property would replace the first. A setup rotation of 30 with a key of
    // 15 gives 45.
    const BonePose& base = setup[static_cast<size_t>(t.bone)];
    BonePose& pose = bones[static_cast<size_t>(t.bone)];
    switch (t.property) {
      case BoneProperty::Rotate:
        pose.rotation = base.rotation + vx;
        break;
      case BoneProperty::Translate:
        pose.x = base.x + vx;
        pose.y = base.y + vy;
        break;
      case BoneProperty::Scale:
        pose.scaleX = base.scaleX * vx;
        pose.scaleY = base.scaleY * vy;
        break;
    }
  }
  for (const AttachmentTimeline& t : attachments_) {
    // Needed because `locate` would answer with key 0 for these times and switch too early.
    if (time < t.times.front()) continue;  // the setup attachment holds until the first switch
    const Span s = locate(t.times, nullptr, time);
    slots[static_cast<size_t>(t.slot)].attachment = t.keys[s.index];
  }
  for (const ColorTimeline& t : colors_) {
    const Span s = locate(t.times, &t.curves, time);
    Color c = t.colors[s.index];
    if (s.between) {
      const Color& n = t.colors[s.index + 1];
      c = {lerp(c.r, n.r, s.progress), lerp(c.g, n.g, s.progress), lerp(c.b, n.b, s.progress),
           lerp(c.a, n.a, s.progress)};
    }
    slots[static_cast<size_t>(t.slot)].color = c;
  }
}

void Animation::forEachEvent(float from, float to, bool includeEnd,
                             const std::function<void(const AnimationEvent&)>& fire) const {
  for (const AnimationEvent& e : events_) {
    if (e.time < from) continue;
    // Stopping here relies on the events being in time order. With the end excluded, calls for 0
    // to 0.5 and 0.5 to 1 fire an event at 0.5 once, in the second call.
    if (e.time > to || (e.time == to && !includeEnd)) break;
    fire(e);
  }
}

}  // namespace pim::anim
