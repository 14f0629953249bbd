#pragma once
// One animated figure showing a shared SkeletonData: the playing animation and its clock, the
// skin (shared, or a private copy this instance may edit), mirroring and tint, and the posed
// draw list the renderer draws. Not thread-safe; each scene object owns its own instance.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/affine.h"
#include "platform/anim/draw_item.h"
#include "platform/anim/skeleton_data.h"

namespace pim::anim {

class SkeletonInstance {
public:
  using CompleteListener = std::function<void(const std::string& animation)>;
  using EventListener = std::function<void(const AnimationEvent& event)>;

  /// Starts in the setup pose with the "default" skin and no animation. `data` must not be null.
  explicit SkeletonInstance(std::shared_ptr<const SkeletonData> data);

  const SkeletonData& data() const { return *data_; }
  const std::shared_ptr<const SkeletonData>& sharedData() const { return data_; }

  // ---- playback ----------------------------------------------------------------------------

  /// Plays `name` from its start with the given looping. Setting the animation that is already
  /// playing keeps its time and only changes looping (set another one first to restart it, or
  /// call restart()). An unknown name logs a warning once per rig and changes nothing.
  bool setAnimation(std::string_view name, bool loop);
  /// Same, with the loop flag written in the file.
  bool setAnimation(std::string_view name);
  /// Stops animating; the figure returns to the setup pose.
  void clearAnimation();

  /// Name of the playing animation, empty when none.
  const std::string& animationName() const;
  /// Seconds into the playing animation: within [0, duration) while looping, clamped at the
  /// duration once a non-looping animation has ended.
  float time() const { return time_; }
  /// Jumps to `seconds` (wrapped when looping, clamped otherwise). Events in between do not fire.
  void setTime(float seconds);
  float duration() const;
  /// Back to the start of the playing animation.
  void restart();

  bool loop() const { return loop_; }
  /// Switching looping on lets a finished animation run on from its end.
  void setLoop(bool loop);

  /// Playback speed: 1 is normal, 2 twice as fast. Negative values are taken as 0.
  float timeScale() const { return timeScale_; }
  void setTimeScale(float scale);

  /// True once a non-looping animation has reached its end (never while looping).
  bool isComplete() const { return complete_; }
  /// Called when a non-looping animation reaches its end, and each time a looping one wraps.
  /// The listener may change this instance (e.g. set the next animation).
  void setCompleteListener(CompleteListener listener) { onComplete_ = std::move(listener); }
  /// Called for each event marker that play passes.
  void setEventListener(EventListener listener) { onEvent_ = std::move(listener); }

  /// Advances the clock by `dt` seconds × timeScale and fires events and completion.
  void update(float dt);

  // ---- look --------------------------------------------------------------------------------

  /// Mirrors the figure along x (about the skeleton origin): every draw item's x is negated.
  void setFlipX(bool flip);
  bool flipX() const { return flipX_; }

  /// Multiplies every slot's colour, alpha included.
  void setTint(Color tint);
  Color tint() const { return tint_; }

  /// Uses the named skin (keys it lacks come from "default"). Drops a private skin. An unknown
  /// name logs a warning once per rig and keeps the current skin.
  bool setSkin(std::string_view name);
  const std::string& skinName() const;

  /// Gives this instance its own copy of the current skin, so that later attachment changes
  /// touch no other instance. Does nothing when the skin is already private.
  void makeSkinPrivate();
  bool hasPrivateSkin() const { return privateSkin_ != nullptr; }

  /// Makes the skin private and replaces the attachment `key` of `slot` by a copy that shows
  /// `region` (same placement and size). Returns false, with a warning once, when the slot or key
  /// is unknown to the rig.
  bool setAttachmentRegion(std::string_view slot, std::string_view key, std::string_view region);

  /// The attachment the current skin shows for (slot, key), after the fallback to "default";
  /// nullptr when there is none.
  const Attachment* attachment(std::string_view slot, std::string_view key) const;

  // ---- output ------------------------------------------------------------------------------

  /// The posed images in draw order. Recomputed lazily after any change; the reference stays
  /// valid until the next non-const call.
  const std::vector<DrawItem>& drawList() const;

  /// World transform of a bone in skeleton space (mirroring included); nullopt when unknown.
  std::optional<Affine2> boneTransform(std::string_view bone) const;

private:
  const Skin& activeSkin() const { return privateSkin_ ? *privateSkin_ : *skin_; }
  const Attachment* resolve(int slot, int key) const;
  void pose() const;
  void forgetResolved() const;
  void warnMissing(std::string_view kind, std::string_view name) const;

  std::shared_ptr<const SkeletonData> data_;
  const Skin* skin_ = nullptr;
  std::unique_ptr<Skin> privateSkin_;

  const Animation* animation_ = nullptr;
  float time_ = 0;
  float timeScale_ = 1;
  bool loop_ = false;
  bool complete_ = false;

  bool flipX_ = false;
  Color tint_;

  CompleteListener onComplete_;
  EventListener onEvent_;
  std::vector<const AnimationEvent*> firedEvents_;

  // Pose cache, rebuilt by pose() when dirty_.
  mutable bool dirty_ = true;
  mutable std::vector<BonePose> bones_;
  mutable std::vector<SlotPose> slots_;
  mutable std::vector<Affine2> world_;
  mutable std::vector<DrawItem> drawList_;
  // Per slot: the attachment key last looked up in the skin and what it gave (key -2: none yet).
  struct Resolved {
    int key = -2;
    const Attachment* attachment = nullptr;
  };
  mutable std::vector<Resolved> resolved_;
};

}  // namespace pim::anim
