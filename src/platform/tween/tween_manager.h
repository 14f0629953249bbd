#pragma once
// Owns and plays every tween of a game. The tween layer knows nothing of scene objects: values
// are read and written through getter/setter functions, and each tween may carry an opaque
// target key (usually the object it animates) and an id for bulk kills and queries.
//
//   tweens.to(getScale, setScale, Vec3{1.2f, 1.2f, 1}, 0.5f)
//       .setEase(Ease::OutBack).setDelay(0.2f).setLoops(-1, LoopType::Yoyo)
//       .setId("badge").setTarget(obj).onComplete([] { ... });
//
// Timing: a tween made at any time receives its first time step in the next update() (one made
// inside a tween callback therefore waits for the following frame). Killing, completing and
// creating tweens from inside any callback is safe.

#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/tween/sequence.h"
#include "platform/tween/tween_handle.h"

namespace pim::tween {

class TweenManager {
public:
  /// `seed` drives the shake paths (see setRandomSource).
  explicit TweenManager(std::uint32_t seed = 1);
  /// Kills every tween without callbacks; handles turn into no-ops.
  ~TweenManager();
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  /// Plays every tween: game-time tweens by `gameDelta` (0 while the game is paused), tweens
  /// with setIndependentUpdate by `unscaledDelta`. Called once per frame by the runtime, after
  /// the scheduler and before drawing. Calls from inside a tween callback are ignored.
  void update(float gameDelta, float unscaledDelta);

  /// Tweens a value from what `get` returns when the delay ends to `end` over `duration`
  /// seconds. T is float, Vec2, Vec3 or Color, taken from `end`. An empty getter or setter is
  /// logged and yields a dead handle.
  template <TweenValue T>
  TweenHandle to(Getter<std::type_identity_t<T>> get, Setter<std::type_identity_t<T>> set, T end, float duration);
  /// Tweens from an explicit `from` to `end`; nothing is read.
  template <TweenValue T>
  TweenHandle fromTo(Setter<std::type_identity_t<T>> set, T from, T end, float duration);

  /// Position (world or local, as the accessors decide) to `end`.
  TweenHandle move(Getter<Vec3> get, Setter<Vec3> set, Vec3 end, float duration) {
    return to<Vec3>(std::move(get), std::move(set), end, duration);
  }
  /// Scale to `end`.
  TweenHandle scale(Getter<Vec3> get, Setter<Vec3> set, Vec3 end, float duration) {
    return to<Vec3>(std::move(get), std::move(set), end, duration);
  }
  /// UI anchored position to `end`.
  TweenHandle anchorPos(Getter<Vec2> get, Setter<Vec2> set, Vec2 end, float duration) {
    return to<Vec2>(std::move(get), std::move(set), end, duration);
  }
  /// Every channel of a colour to `end`.
  TweenHandle color(Getter<Color> get, Setter<Color> set, Color end, float duration) {
    return to<Color>(std::move(get), std::move(set), end, duration);
  }
  /// Only the alpha of a colour to `endAlpha`; the other channels are re-read on every step, so
  /// a colour tween may run alongside.
  TweenHandle fade(Getter<Color> get, Setter<Color> set, float endAlpha, float duration);
  /// A free-standing number from `start` to `end`, delivered to `set` (counters, timers).
  TweenHandle value(float start, float end, float duration, Setter<float> set) {
    return fromTo<float>(std::move(set), start, end, duration);
  }

  /// Shakes a 2D position around the value it has when the shake starts and returns exactly
  /// to it. `strength` is the largest offset per axis, `vibrato` about how many direction
  /// changes per second, `randomness` (0..180 degrees) how far each change strays from a
  /// straight back-and-forth, and `fadeOut` shrinks the offsets to zero towards the end.
  /// The ease setting does not apply to shakes.
  TweenHandle shake(Getter<Vec2> get, Setter<Vec2> set, float duration, Vec2 strength, int vibrato = 10,
                    float randomness = 90, bool fadeOut = true);
  TweenHandle shake(Getter<Vec2> get, Setter<Vec2> set, float duration, float strength, int vibrato = 10,
                    float randomness = 90, bool fadeOut = true) {
    return shake(std::move(get), std::move(set), duration, Vec2{strength, strength}, vibrato, randomness, fadeOut);
  }

  /// An empty sequence to fill with Sequence::append and friends.
  Sequence sequence();

  /// Kills every tween with this id (inside sequences too); `complete` lands them on their
  /// end values and fires onComplete, in creation order.
  void killById(std::string_view id, bool complete = false);
  /// Kills every tween with this target key (inside sequences too). Call it from the destroy
  /// path of anything that tweens may write to.
  void killByTarget(const void* key, bool complete = false);
  /// Kills every tween.
  void killAll(bool complete = false);
  /// True if a live tween (delayed ones included) has this target key.
  bool isTweening(const void* key) const;
  /// True if a live tween (delayed ones included) has this id.
  bool isTweening(std::string_view id) const;
  /// Keeps string literals from choosing the target-key overload.
  bool isTweening(const char* id) const { return isTweening(std::string_view(id)); }
  /// Live top-level tweens and sequences (a sequence counts once, whatever it holds).
  int activeCount() const;

  /// Replaces the random numbers (0..1) used to build shake paths, e.g. with the game's seeded
  /// generator. Each shake draws its numbers when it is created.
  void setRandomSource(std::function<float()> uniform01);

private:
  using RecordPtr = std::shared_ptr<detail::TweenRecord>;
  template <class Record>
  std::weak_ptr<detail::TweenRecord> adopt(std::shared_ptr<Record> record);
  void forEachLive(const std::function<void(const RecordPtr&)>& fn) const;
  std::vector<RecordPtr> collect(const std::function<bool(const detail::TweenRecord&)>& match) const;

  std::vector<RecordPtr> active_;
  std::vector<RecordPtr> pending_;  // made since the last update; they join at the next one
  std::mt19937 rng_;
  std::function<float()> random_;
  bool updating_ = false;
};

}  // namespace pim::tween
