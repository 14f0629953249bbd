/*
 * Creates tween records, owns them and steps them once per update. A new record waits in pending_,
 * moves to active_ at the start of the next update and is swept out after the loop once it is dead
 * or nested in a sequence. Bulk kills and queries walk both lists plus the children of sequences,
 * and work on a collected copy, so callbacks fired by a kill can create tweens without disturbing
 * the walk.
 */
#include "platform/tween/tween_manager.h"

#include <algorithm>
#include <optional>

#include "platform/core/log.h"
#include "platform/tween/detail/sequence_record.h"
#include "platform/tween/detail/shake_tween.h"
#include "platform/tween/detail/value_tween.h"

namespace pim::tween {

using detail::TweenRecord;

// The shift leaves 24 random bits, from 0 to 16777215, so the division gives 0 to 1 with both ends
// included, and a float holds each of those integers exactly. The lambda captures this, which
// relies on the manager not being copied.
TweenManager::TweenManager(std::uint32_t seed) : rng_(seed) {
  // Built from raw engine output so the same seed gives the same shakes with any standard library.
  random_ = [this] { return static_cast<float>(rng_() >> 8) / 16777215.0f; };
}

TweenManager::~TweenManager() {
  for (const RecordPtr& r : active_) r->kill(false);
  for (const RecordPtr& r : pending_) r->kill(false);
}

// The list holds the owning reference and the caller gets a weak one, so a handle does not prolong
// the life of its tween.
template <class Record>
std::weak_ptr<TweenRecord> TweenManager::adopt(std::shared_ptr<Record> record) {
  RecordPtr base = std::move(record);
  pending_.push_back(base);
  return base;
}

void TweenManager::update(float gameDelta, float unscaledDelta) {
  if (updating_) {
    log::warning("tweens: update() called from inside a tween callback; ignored");
    return;
  }
  updating_ = true;
  // Records killed or placed in a sequence since the last update are dropped here; a nested one is
  // played through its sequence instead.
  for (RecordPtr& r : pending_) {
    if (r->isActive() && !r->isNested()) active_.push_back(std::move(r));
  }
  pending_.clear();
  const double game = std::max(0.0f, gameDelta);
  const double unscaled = std::max(0.0f, unscaledDelta);
  // Only pending_ grows during the loop, so indexes into active_ stay valid.
  const std::size_t count = active_.size();
  for (std::size_t i = 0; i < count; ++i) {
    const RecordPtr record = active_[i];  // keeps it alive through its own callbacks
    // A callback of an earlier record in this same pass may have killed this one or put it into a
    // sequence.
    if (!record->isActive() || record->isNested()) continue;
    record->advance(record->settings().independent ? unscaled : game);
  }
  // Sweeping waits until the loop is over, since erasing earlier would shift the indexes it uses.
  std::erase_if(active_, [](const RecordPtr& r) { return !r->isActive() || r->isNested(); });
  updating_ = false;
}

// type_identity_t keeps the accessors out of template deduction, so a plain lambda can be passed
// and converted once T is known.
template <TweenValue T>
TweenHandle TweenManager::to(Getter<std::type_identity_t<T>> get, Setter<std::type_identity_t<T>> set, T end,
                             float duration) {
  if (!get || !set) {
    log::error("tweens: to() needs both a getter and a setter; tween not made");
    return {};
  }
  return TweenHandle(
      adopt(std::make_shared<detail::ValueTween<T>>(std::move(get), std::move(set), end, duration, std::nullopt)));
}

template <TweenValue T>
TweenHandle TweenManager::fromTo(Setter<std::type_identity_t<T>> set, T from, T end, float duration) {
  if (!set) {
    log::error("tweens: fromTo() needs a setter; tween not made");
    return {};
  }
  // The explicit start value takes the place of the getter, which is why a null getter is fine
  // here.
  return TweenHandle(
      adopt(std::make_shared<detail::ValueTween<T>>(nullptr, std::move(set), end, duration, std::optional<T>(from))));
}

// The template bodies live in this source file, so other files can link only against the types
// instantiated here. A new TweenValue type needs its own to and fromTo lines.
template TweenHandle TweenManager::to<float>(Getter<float>, Setter<float>, float, float);
template TweenHandle TweenManager::to<Vec2>(Getter<Vec2>, Setter<Vec2>, Vec2, float);
template TweenHandle TweenManager::to<Vec3>(Getter<Vec3>, Setter<Vec3>, Vec3, float);
template TweenHandle TweenManager::to<Color>(Getter<Color>, Setter<Color>, Color, float);
template TweenHandle TweenManager::fromTo<float>(Setter<float>, float, float, float);
template TweenHandle TweenManager::fromTo<Vec2>(Setter<Vec2>, Vec2, Vec2, float);
template TweenHandle TweenManager::fromTo<Vec3>(Setter<Vec3>, Vec3, Vec3, float);
template TweenHandle TweenManager::fromTo<Color>(Setter<Color>, Color, Color, float);

TweenHandle TweenManager::fade(Getter<Color> get, Setter<Color> set, float endAlpha, float duration) {
  if (!get || !set) {
    log::error("tweens: fade() needs both a getter and a setter; tween not made");
    return {};
  }
  Getter<float> alpha = [get] { return get().a; };
  Setter<float> setAlpha = [get, set](float a) {
    Color c = get();
    c.a = a;
    set(c);
  };
  return to<float>(std::move(alpha), std::move(setAlpha), endAlpha, duration);
}

TweenHandle TweenManager::shake(Getter<Vec2> get, Setter<Vec2> set, float duration, Vec2 strength, int vibrato,
                                float randomness, bool fadeOut) {
  if (!get || !set) {
    log::error("tweens: shake() needs both a getter and a setter; tween not made");
    return {};
  }
  // The path is drawn now, not when the shake starts, so the order of shake() calls decides which
  // random numbers each one gets.
  auto offsets = detail::ShakeTween::makeOffsets(duration, strength, vibrato, randomness, fadeOut, random_);
  return TweenHandle(
      adopt(std::make_shared<detail::ShakeTween>(std::move(get), std::move(set), duration, std::move(offsets))));
}

Sequence TweenManager::sequence() { return Sequence(adopt(std::make_shared<detail::SequenceRecord>())); }

// Visits active_ before pending_, and each sequence before its children, depth first. The lists
// are iterated directly, so fn must not add or remove tweens; collect() exists for callers that
// do.
void TweenManager::forEachLive(const std::function<void(const RecordPtr&)>& fn) const {
  std::function<void(TweenRecord&)> visitChildren;
  visitChildren = [&](TweenRecord& parent) {
    parent.forEachChild([&](const RecordPtr& child) {
      if (!child->isActive()) return;
      fn(child);
      visitChildren(*child);
    });
  };
  for (const auto* list : {&active_, &pending_}) {
    for (const RecordPtr& r : *list) {
      // A nested record may stay in these lists until the next update; skipping it avoids a second
      // visit besides the one through its sequence.
      if (!r->isActive() || r->isNested()) continue;
      fn(r);
      visitChildren(*r);
    }
  }
}

std::vector<TweenManager::RecordPtr> TweenManager::collect(const std::function<bool(const TweenRecord&)>& match) const {
  std::vector<RecordPtr> found;
  forEachLive([&](const RecordPtr& r) {
    if (match(*r)) found.push_back(r);
  });
  return found;
}

void TweenManager::killById(std::string_view id, bool complete) {
  for (const RecordPtr& r : collect([id](const TweenRecord& r) { return r.settings().id == id; })) {
    r->kill(complete);
  }
}

void TweenManager::killByTarget(const void* key, bool complete) {
  for (const RecordPtr& r : collect([key](const TweenRecord& r) { return r.settings().target == key; })) {
    r->kill(complete);
  }
}

// Only top-level records are matched; the items of a sequence are left to the sequence's own kill.
void TweenManager::killAll(bool complete) {
  for (const RecordPtr& r : collect([](const TweenRecord& r) { return !r.isNested(); })) r->kill(complete);
}

bool TweenManager::isTweening(const void* key) const {
  return !collect([key](const TweenRecord& r) { return r.settings().target == key; }).empty();
}

bool TweenManager::isTweening(std::string_view id) const {
  return !collect([id](const TweenRecord& r) { return r.settings().id == id; }).empty();
}

// Filters instead of adding the list sizes, because dead and nested records linger until the next
// update.
int TweenManager::activeCount() const {
  int count = 0;
  for (const auto* list : {&active_, &pending_}) {
    for (const RecordPtr& r : *list) count += (r->isActive() && !r->isNested()) ? 1 : 0;
  }
  return count;
}

void TweenManager::setRandomSource(std::function<float()> uniform01) {
  if (uniform01) {
    random_ = std::move(uniform01);
  } else {
    // An empty function restores the built-in generator, which continues from its current state
    // and is not seeded again.
    random_ = [this] { return static_cast<float>(rng_() >> 8) / 16777215.0f; };
  }
}

}  // namespace pim::tween
