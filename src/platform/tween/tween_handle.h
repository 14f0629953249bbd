#pragma once
// Handles to running tweens. A handle is a weak reference: it stays safe to keep, copy and call
// after its tween completed or was killed, or after the manager is gone; every call on such a
// dead handle does nothing. Settings (ease, delay, loops, relative, ...) are meant to be given
// right after creation, before the tween's first update; callbacks may be replaced at any time.

#include <memory>
#include <string>

#include "platform/tween/ease.h"
#include "platform/tween/tween_types.h"

namespace pim::tween {

namespace detail {
class TweenRecord;
}  // namespace detail

class TweenManager;
class Sequence;

/// The part of a handle that does not depend on its kind.
class TweenHandleBase {
public:
  TweenHandleBase() = default;

  /// True while the tween exists: waiting out its delay, playing or looping. False once it
  /// completed or was killed, and for a default-constructed handle.
  bool isActive() const;
  /// True once the delay is over and the tween has started to move.
  bool isStarted() const;
  /// Stops the tween where it is. With `complete` it first jumps to its end value (the end of
  /// the last loop; for an endless tween, the end of the current loop) and fires onComplete,
  /// onStart too if it had not started. Safe from inside any tween callback, this one included.
  void kill(bool complete = false);

protected:
  enum class Slot { Start, Update, StepComplete, Complete };
  explicit TweenHandleBase(std::weak_ptr<detail::TweenRecord> record) : record_(std::move(record)) {}

  void doSetEase(Ease ease);
  void doSetDelay(float seconds);
  void doSetLoops(int count, LoopType type);
  void doSetId(std::string id);
  void doSetTarget(const void* key);
  void doSetAliveToken(std::weak_ptr<void> token);
  void doSetRelative(bool relative);
  void doSetIndependentUpdate(bool independent);
  void doSetCallback(Slot slot, Callback callback);
  /// The record while it is alive, else null.
  std::shared_ptr<detail::TweenRecord> lockActive() const;

  std::weak_ptr<detail::TweenRecord> record_;

  friend class TweenManager;
  friend class Sequence;
};

/// Fluent settings shared by tweens and sequences; each call returns the handle itself.
template <class Self>
class FluentTween : public TweenHandleBase {
public:
  FluentTween() = default;

  /// Curve used for every loop (sequences ignore it and play linearly).
  Self& setEase(Ease ease) {
    doSetEase(ease);
    return self();
  }
  /// Seconds to wait before starting; the start value is read when the wait ends. Once only,
  /// not per loop. Negative counts as 0.
  Self& setDelay(float seconds) {
    doSetDelay(seconds);
    return self();
  }
  /// Number of passes (-1 = endless, 0 counts as 1) and how later passes play.
  Self& setLoops(int count, LoopType type = LoopType::Restart) {
    doSetLoops(count, type);
    return self();
  }
  /// Name for TweenManager::killById / isTweening.
  Self& setId(std::string id) {
    doSetId(std::move(id));
    return self();
  }
  /// Opaque key (usually the animated object) for killByTarget / isTweening. Give it whenever
  /// the setter writes to an object that can be destroyed, and kill by target when it is.
  Self& setTarget(const void* key) {
    doSetTarget(key);
    return self();
  }
  /// When `token` has expired the tween is killed silently before touching its getter or
  /// setter again (no callbacks).
  Self& setAliveToken(std::weak_ptr<void> token) {
    doSetAliveToken(std::move(token));
    return self();
  }
  /// The end value becomes an offset added to the start value.
  Self& setRelative(bool relative = true) {
    doSetRelative(relative);
    return self();
  }
  /// Play on unscaled time, so the tween moves while the game is paused (time scale 0).
  Self& setIndependentUpdate(bool independent = true) {
    doSetIndependentUpdate(independent);
    return self();
  }
  /// Once, when the delay ends, before the first value is set.
  Self& onStart(Callback cb) {
    doSetCallback(Slot::Start, std::move(cb));
    return self();
  }
  /// After every update in which the tween set a value.
  Self& onUpdate(Callback cb) {
    doSetCallback(Slot::Update, std::move(cb));
    return self();
  }
  /// At the end of every loop (several times in one update if it spans several loops).
  Self& onStepComplete(Callback cb) {
    doSetCallback(Slot::StepComplete, std::move(cb));
    return self();
  }
  /// Once at the very end, after the last onStepComplete; never for endless tweens unless they
  /// are killed with complete = true.
  Self& onComplete(Callback cb) {
    doSetCallback(Slot::Complete, std::move(cb));
    return self();
  }

protected:
  explicit FluentTween(std::weak_ptr<detail::TweenRecord> record) : TweenHandleBase(std::move(record)) {}

private:
  Self& self() { return static_cast<Self&>(*this); }
};

/// Handle to one tween made by TweenManager.
class TweenHandle final : public FluentTween<TweenHandle> {
public:
  TweenHandle() = default;

private:
  explicit TweenHandle(std::weak_ptr<detail::TweenRecord> record) : FluentTween(std::move(record)) {}
  friend class TweenManager;
};

}  // namespace pim::tween
