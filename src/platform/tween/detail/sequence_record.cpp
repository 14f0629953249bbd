/*
 * Collects tweens, gaps and callbacks in the order they are added, turns them into start times
 * once, then plays them by giving each child the time it has not had yet. The base record drives
 * this: capture() runs layout(), and apply() runs feedTo() up to the current time. Adding is
 * possible only before layout. `fed` and `reached` hold the progress of one pass and are cleared
 * before the next.
 */
#include "platform/tween/detail/sequence_record.h"

#include <algorithm>

#include "platform/core/log.h"

namespace pim::tween::detail {

std::string SequenceRecord::refusal() const {
  if (!isActive()) return "the sequence has already ended";
  if (laidOut_ || wasTouched()) return "the sequence has already started";
  if (isNested()) return "the sequence is already inside another sequence";
  return {};
}

std::string SequenceRecord::add(Placement placement, double insertAt, const std::shared_ptr<TweenRecord>& child) {
  if (std::string why = refusal(); !why.empty()) return why;
  if (!child || !child->isActive()) return "the tween has already ended";
  if (child.get() == this) return "a sequence cannot contain itself";
  if (child->isNested()) return "the tween is already inside a sequence";
  if (child->wasTouched()) return "the tween has already started playing on its own";
  // Comes after every check, so a refused tween is left unchanged. A nested child survives its own
  // finish, which lets rewindItems() replay it.
  child->setNested();
  Item item;
  item.placement = placement;
  item.insertAt = std::max(insertAt, 0.0);
  item.tween = child;
  items_.push_back(std::move(item));
  return {};
}

std::string SequenceRecord::addMark(Placement placement, double seconds, Callback callback) {
  if (std::string why = refusal(); !why.empty()) return why;
  Item item;
  item.placement = placement;
  item.insertAt = std::max(seconds, 0.0);
  item.callback = std::move(callback);
  items_.push_back(std::move(item));
  return {};
}

double SequenceRecord::duration() {
  layout();
  return length_;
}

void SequenceRecord::forEachChild(const std::function<void(const std::shared_ptr<TweenRecord>&)>& fn) {
  for (const Item& item : items_) {
    if (item.tween) fn(item.tween);
  }
}

// `cursor` is the end of the timeline so far and `lastStart` is where a Join goes. Append 2 s,
// Join 3 s, Interval 1 s, Append 2 s gives starts 0, 0, 3 and 4, and a length of 6.
void SequenceRecord::layout() {
  if (laidOut_) return;
  // Closes the sequence to further adds through refusal(), even when only duration() was called.
  laidOut_ = true;
  double cursor = 0;
  double lastStart = 0;
  for (Item& item : items_) {
    double len = 0;
    if (item.tween) {
      auto& s = item.tween->settings();
      // An endless child fed its full length would wrap to the start of its next loop instead of
      // stopping at its end.
      if (s.loops < 0) {
        log::warning("tween sequence: an endless tween inside a sequence plays one loop");
        s.loops = 1;
      }
      len = item.tween->length();
    }
    switch (item.placement) {
      case Placement::Append:
      case Placement::Callback:
        item.at = cursor;
        break;
      case Placement::Join:
        item.at = lastStart;
        break;
      case Placement::Insert:
        item.at = item.insertAt;
        break;
      case Placement::Interval:
        item.at = cursor;
        len = item.insertAt;
        break;
    }
    // Callbacks and inserts count as well, so a Join after a callback starts together with that
    // callback.
    if (item.placement != Placement::Interval) lastStart = item.at;
    cursor = std::max(cursor, item.at + len);
  }
  length_ = cursor;
  std::erase_if(items_, [](const Item& item) { return item.placement == Placement::Interval; });
  // feedTo() stops at the first item that lies ahead, so it needs this order. Stable sorting keeps
  // items with equal starts in the order they were added.
  std::stable_sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) { return a.at < b.at; });
}

void SequenceRecord::feedTo(double time) {
  for (std::size_t i = 0; i < items_.size(); ++i) {
    // A callback or child run by the previous step may have killed the sequence.
    if (isDead()) return;
    Item& item = items_[i];
    if (time < item.at) break;  // sorted by start time
    if (item.callback) {
      if (!item.reached) {
        item.reached = true;
        Callback call = item.callback;
        call();
      }
      continue;
    }
    const std::shared_ptr<TweenRecord> child = item.tween;
    const double target = std::min(time - item.at, child->length());
    // A child at 1 s with length 2 s and 1 s already fed gets 0.5 s when time is 2.5. The first
    // visit goes through even with a zero step, so that the child can start.
    const double step = target - item.fed;
    if (step > 0.0 || !item.reached) {
      item.reached = true;
      item.fed = std::max(target, item.fed);
      child->advance(std::max(step, 0.0));
    }
  }
}

void SequenceRecord::rewindItems() {
  for (Item& item : items_) {
    item.fed = 0;
    item.reached = false;
    if (item.tween) item.tween->rewind();
  }
}

// A large step from loop 0 to loop 2 plays loops 0 and 1 to their ends, rewinding after each, then
// feeds loop 2 up to `loopTime`. No callback in a skipped pass is lost.
void SequenceRecord::apply(long long loop, double loopTime) {
  // Sequences always restart; each finished pass plays out fully before the next begins.
  while (playingLoop_ < loop) {
    feedTo(length_);
    if (isDead()) return;
    rewindItems();
    ++playingLoop_;
  }
  feedTo(loopTime);
}

void SequenceRecord::onRewind() {
  playingLoop_ = 0;
  rewindItems();
}

// Children die where they stand, without landing on their end values or firing onComplete.
void SequenceRecord::onDeath() {
  for (Item& item : items_) {
    if (item.tween) item.tween->kill(false);
  }
}

}  // namespace pim::tween::detail
