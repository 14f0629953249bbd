/*
 * Turns the fluent calls on a sequence handle into items on its timeline record. Tween additions
 * share one path that locks the record and hands it the child's record with a placement, while
 * gaps and callbacks go in as marks. The record answers each addition with a reason text, empty
 * when accepted; a refusal is logged and the chain carries on.
 */
#include "platform/tween/sequence.h"

#include <string>

#include "platform/core/log.h"
#include "platform/tween/detail/sequence_record.h"

namespace pim::tween {
namespace {

using detail::SequenceRecord;
using Placement = SequenceRecord::Placement;

void report(const std::string& why) {
  if (!why.empty()) log::warning("tween sequence: item refused: " + why);
}

}  // namespace

Sequence& Sequence::append(const TweenHandleBase& tween) { return place(Where::After, 0, tween); }

Sequence& Sequence::join(const TweenHandleBase& tween) { return place(Where::With, 0, tween); }

Sequence& Sequence::insert(float seconds, const TweenHandleBase& tween) { return place(Where::At, seconds, tween); }

Sequence& Sequence::place(Where where, float seconds, const TweenHandleBase& tween) {
  const Placement placement = where == Where::After  ? Placement::Append
                              : where == Where::With ? Placement::Join
                                                     : Placement::Insert;
  // The static cast holds because a non-empty handle of this class is made only around a
  // SequenceRecord.
  auto seq = std::static_pointer_cast<SequenceRecord>(record_.lock());
  if (!seq) {
    report("the sequence has already ended");
    return *this;
  }
  // An expired child handle arrives in add() as null.
  report(seq->add(placement, seconds, tween.record_.lock()));
  return *this;
}

Sequence& Sequence::appendInterval(float seconds) {
  if (auto seq = std::static_pointer_cast<SequenceRecord>(record_.lock())) {
    report(seq->addMark(Placement::Interval, seconds, nullptr));
  }
  return *this;
}

Sequence& Sequence::appendCallback(Callback callback) {
  if (auto seq = std::static_pointer_cast<SequenceRecord>(record_.lock())) {
    report(seq->addMark(Placement::Callback, 0, std::move(callback)));
  }
  return *this;
}

}  // namespace pim::tween
