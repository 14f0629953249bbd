/*
 * Plays one figure of a shared rig and turns its state into a list of images to draw. Setters and
 * update() only change the clock, skin or look and mark the pose dirty; drawList() and
 * boneTransform() run pose() when they find it dirty. Attachments are looked up in the private
 * skin if there is one, else in the chosen shared skin, and then in the default skin. Listeners
 * are called at the end of update(), after the clock is settled, because they may change the
 * instance.
 */
#include "platform/anim/skeleton_instance.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/core/log.h"

namespace pim::anim {

namespace {

const std::string kNoAnimation;

Color multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

/// Wraps `t` into [0, duration).
float wrap(float t, float duration) {
  // fmod keeps the sign of t, so with duration 1 a time of -0.25 becomes 0.75. A tiny negative t
  // can round up to exactly the duration when it is added; the last line turns that into 0 to keep
  // the upper bound open.
  float w = std::fmod(t, duration);
  if (w < 0) w += duration;
  return w >= duration ? 0.0f : w;
}

// A frame longer than this many loops only fires the events of the last loops; a stalled frame
// must not make a tiny looping animation fire thousands of events.
constexpr int kMaxLoopsPerUpdate = 4;

}  // namespace

SkeletonInstance::SkeletonInstance(std::shared_ptr<const SkeletonData> data)
    : data_(std::move(data)), skin_(&data_->defaultSkin()) {
  bones_.resize(data_->bones().size());
  slots_.resize(data_->slots().size());
  world_.resize(data_->bones().size());
  drawList_.reserve(data_->slots().size());
  resolved_.resize(data_->slots().size());
}

void SkeletonInstance::forgetResolved() const {
  for (Resolved& r : resolved_) r.key = -2;
  dirty_ = true;
}

void SkeletonInstance::warnMissing(std::string_view kind, std::string_view name) const {
  if (data_->firstWarning(kind, name)) {
    log::warning(data_->source() + ": skeleton " + data_->name() + " has no " + std::string(kind) + " '" +
                 std::string(name) + "'");
  }
}

// ---- playback ------------------------------------------------------------------------------

bool SkeletonInstance::setAnimation(std::string_view name, bool loop) {
  const Animation* a = data_->findAnimation(name);
  if (a == nullptr) {
    warnMissing("animation", name);
    return false;
  }
  if (a == animation_) {
    setLoop(loop);
    return true;
  }
  animation_ = a;
  loop_ = loop;
  time_ = 0;
  complete_ = false;
  dirty_ = true;
  return true;
}

bool SkeletonInstance::setAnimation(std::string_view name) {
  const Animation* a = data_->findAnimation(name);
  // For an unknown name this passes false on, and the other overload then logs the warning and
  // returns false.
  return setAnimation(name, a != nullptr && a->loop());
}

void SkeletonInstance::clearAnimation() {
  animation_ = nullptr;
  time_ = 0;
  complete_ = false;
  dirty_ = true;
}

const std::string& SkeletonInstance::animationName() const {
  return animation_ != nullptr ? animation_->name() : kNoAnimation;
}

float SkeletonInstance::duration() const { return animation_ != nullptr ? animation_->duration() : 0.0f; }

void SkeletonInstance::setTime(float seconds) {
  if (animation_ == nullptr || !std::isfinite(seconds)) return;
  const float d = animation_->duration();
  if (loop_) {
    time_ = wrap(seconds, d);
    complete_ = false;
  } else {
    time_ = std::clamp(seconds, 0.0f, d);
    // Jumping a non-looping animation to its end marks it complete without calling the complete
    // listener, and update() then does nothing.
    complete_ = time_ >= d;
  }
  dirty_ = true;
}

void SkeletonInstance::restart() {
  time_ = 0;
  complete_ = false;
  dirty_ = true;
}

void SkeletonInstance::setLoop(bool loop) {
  if (loop == loop_) return;
  loop_ = loop;
  if (loop && animation_ != nullptr) {
    complete_ = false;
    // A finished animation rests at exactly its duration, which wraps to 0, so play goes on from
    // the start.
    time_ = wrap(time_, animation_->duration());
    dirty_ = true;
  }
}

void SkeletonInstance::setTimeScale(float scale) { timeScale_ = std::isfinite(scale) ? std::max(scale, 0.0f) : 1.0f; }

void SkeletonInstance::update(float dt) {
  // `!(dt > 0)` also turns away NaN, which `dt <= 0` would let through.
  if (animation_ == nullptr || complete_ || !(dt > 0) || !std::isfinite(dt)) return;
  const float step = dt * timeScale_;
  if (step <= 0) return;
  const Animation& anim = *animation_;
  const float d = anim.duration();
  const bool wantEvents = static_cast<bool>(onEvent_);
  firedEvents_.clear();
  auto collect = [this](const AnimationEvent& e) { firedEvents_.push_back(&e); };
  int completions = 0;

  float from = time_;
  float t = time_ + step;
  if (loop_) {
    if (t >= d) {
      const float loops = std::floor(t / d);
      if (loops > kMaxLoopsPerUpdate) {
        // Skip whole loops that no one could have seen; keep the count bounded.
        t -= (loops - kMaxLoopsPerUpdate) * d;
        from = 0;
      }
    }
    while (t >= d) {
      if (wantEvents) anim.forEachEvent(from, d, false, collect);
      ++completions;
      t -= d;
      from = 0;
    }
    if (wantEvents) anim.forEachEvent(from, t, false, collect);
    time_ = std::clamp(t, 0.0f, d);
    if (time_ >= d) time_ = 0;
  } else {
    const bool ends = t >= d;
    t = std::min(t, d);
    if (wantEvents) anim.forEachEvent(from, t, ends, collect);
    time_ = t;
    if (ends) {
      complete_ = true;
      completions = 1;
    }
  }
  dirty_ = true;

  // Listeners run last: they may set another animation on this instance.
  if (wantEvents) {
    // The list is moved to a local because a listener may call update() on this instance, which
    // clears and refills firedEvents_ while this loop is still running.
    const std::vector<const AnimationEvent*> fired = std::move(firedEvents_);
    firedEvents_.clear();
    for (const AnimationEvent* e : fired) onEvent_(*e);
  }
  if (onComplete_) {
    // `anim` still refers to the animation that was advanced, even if an event listener has set
    // another one, so the right name is reported.
    const std::string name = anim.name();
    for (int i = 0; i < completions; ++i) onComplete_(name);
  }
}

// ---- look ----------------------------------------------------------------------------------

void SkeletonInstance::setFlipX(bool flip) {
  if (flip != flipX_) dirty_ = true;
  flipX_ = flip;
}

void SkeletonInstance::setTint(Color tint) {
  tint_ = tint;
  dirty_ = true;
}

bool SkeletonInstance::setSkin(std::string_view name) {
  const Skin* s = data_->findSkin(name);
  if (s == nullptr) {
    warnMissing("skin", name);
    return false;
  }
  skin_ = s;
  // Region changes live in the private copy and go with it: after setSkin() a hat put on by
  // changeHat() must be put on again.
  privateSkin_.reset();
  forgetResolved();
  return true;
}

const std::string& SkeletonInstance::skinName() const { return skin_->name(); }

void SkeletonInstance::makeSkinPrivate() {
  if (privateSkin_) return;
  privateSkin_ = std::make_unique<Skin>(*skin_);
  forgetResolved();
}

const Attachment* SkeletonInstance::resolve(int slot, int key) const {
  const Skin& active = activeSkin();
  const Skin::Lookup own = active.find(slot, key);
  // A key the active skin hides is found with a null attachment. Returning here keeps the default
  // skin's image from showing through.
  if (own.found) return own.attachment;
  return data_->defaultSkin().find(slot, key).attachment;
}

const Attachment* SkeletonInstance::attachment(std::string_view slot, std::string_view key) const {
  const int s = data_->findSlot(slot);
  const int k = data_->findAttachmentKey(key);
  return s < 0 || k < 0 ? nullptr : resolve(s, k);
}

bool SkeletonInstance::setAttachmentRegion(std::string_view slot, std::string_view key, std::string_view region) {
  const int s = data_->findSlot(slot);
  if (s < 0) {
    warnMissing("slot", slot);
    return false;
  }
  const int k = data_->findAttachmentKey(key);
  // A key the current skin hides (a costume without a hat) still takes the default placement.
  const Attachment* base = k < 0 ? nullptr : resolve(s, k);
  if (base == nullptr && k >= 0) base = data_->defaultSkin().find(s, k).attachment;
  if (base == nullptr) {
    warnMissing("attachment", std::string(slot) + "/" + std::string(key));
    return false;
  }
  // Work on a copy, since `base` may point into a shared skin that other instances show.
  Attachment copy = *base;
  copy.region = std::string(region);
  makeSkinPrivate();
  privateSkin_->set(s, k, std::move(copy));
  forgetResolved();
  return true;
}

// ---- output --------------------------------------------------------------------------------

void SkeletonInstance::pose() const {
  const std::vector<BonePose>& setup = data_->setupPose();
  const std::vector<BoneData>& boneData = data_->bones();
  const std::vector<SlotData>& slotData = data_->slots();
  // Every pose starts from the setup values, so bones and slots without a timeline do not keep
  // what an earlier animation left in them.
  std::copy(setup.begin(), setup.end(), bones_.begin());
  for (size_t i = 0; i < slotData.size(); ++i) slots_[i] = {slotData[i].defaultAttachment, slotData[i].color};
  if (animation_ != nullptr) animation_->apply(time_, setup, bones_, slots_);

  const Affine2 root = flipX_ ? Affine2{-1, 0, 0, 1, 0, 0} : Affine2{};
  for (size_t i = 0; i < bones_.size(); ++i) {
    const BonePose& p = bones_[i];
    const Affine2 local = Affine2::fromTRS(p.x, p.y, p.rotation, p.scaleX, p.scaleY);
    const int parent = boneData[i].parent;
    // One forward pass is enough because the loader only accepts a parent listed before its child,
    // so the parent's world transform is already done. The mirror is applied at parentless bones
    // only; children inherit it, and applying it to them again would undo it.
    world_[i] = (parent < 0 ? root : world_[static_cast<size_t>(parent)]) * local;
  }

  drawList_.clear();
  for (size_t i = 0; i < slotData.size(); ++i) {
    const SlotPose& sp = slots_[i];
    if (sp.attachment < 0) continue;
    const Attachment* a = resolve(static_cast<int>(i), sp.attachment);
    if (a == nullptr) continue;
    DrawItem item;
    item.region = a->region;
    item.transform =
        world_[static_cast<size_t>(slotData[i].bone)] * Affine2::fromTRS(a->x, a->y, a->rotation, a->scaleX, a->scaleY);
    item.color = multiply(multiply(tint_, sp.color), a->color);
    item.size = {a->width, a->height};
    item.pivot = a->pivot;
    item.slot = static_cast<int>(i);
    drawList_.push_back(item);
  }
  dirty_ = false;
}

const std::vector<DrawItem>& SkeletonInstance::drawList() const {
  if (dirty_) pose();
  return drawList_;
}

std::optional<Affine2> SkeletonInstance::boneTransform(std::string_view bone) const {
  const int b = data_->findBone(bone);
  if (b < 0) return std::nullopt;
  if (dirty_) pose();
  return world_[static_cast<size_t>(b)];
}

}  // namespace pim::anim
