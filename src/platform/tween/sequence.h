#pragma once
// A timeline of tweens, gaps and callbacks that plays as one tween. Build it completely right
// after TweenManager::sequence(), before its first update: once it has started (or once it is
// inside another sequence) further additions are refused with a warning.
//
//   auto seq = tweens.sequence();
//   seq.append(tweens.to(getY, setY, 2.0f, 0.3f))
//      .join(tweens.fade(getColor, setColor, 0.0f, 0.3f))
//      .appendInterval(0.5f)
//      .appendCallback([] { ... });
//
// A tween added to a sequence is played by the sequence, not by the manager: its own delay and
// loops take room on the timeline, its independent-update flag is ignored, and endless loops are
// cut to one. Sequences play linearly (their ease is ignored) and every loop restarts them
// (Yoyo and Incremental count as Restart). Completing a sequence (kill(true)) plays the rest of
// it in one step, so the callbacks of its parts fire.

#include "platform/tween/tween_handle.h"

namespace pim::tween {

class Sequence final : public FluentTween<Sequence> {
public:
  Sequence() = default;

  /// Places `tween` (a tween or another sequence) after everything added so far.
  Sequence& append(const TweenHandleBase& tween);
  /// Places `tween` at the start time of the item added last.
  Sequence& join(const TweenHandleBase& tween);
  /// Places `tween` at `seconds` from the start of the sequence.
  Sequence& insert(float seconds, const TweenHandleBase& tween);
  /// Leaves a gap of `seconds` after everything added so far.
  Sequence& appendInterval(float seconds);
  /// Calls `callback` once per loop when the timeline reaches the current end.
  Sequence& appendCallback(Callback callback);

private:
  enum class Where { After, With, At };
  Sequence& place(Where where, float seconds, const TweenHandleBase& tween);
  explicit Sequence(std::weak_ptr<detail::TweenRecord> record) : FluentTween(std::move(record)) {}
  friend class TweenManager;
};

}  // namespace pim::tween
