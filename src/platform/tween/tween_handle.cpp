/*
 * Gives handles guarded access to a record they hold only weakly. Each call locks the record first
 * and does nothing when it is gone or dead; otherwise it forwards to the record or writes into its
 * settings. The temporary shared reference also keeps the record in memory for the length of the
 * call.
 */
#include "platform/tween/tween_handle.h"

#include <algorithm>

#include "platform/tween/detail/tween_record.h"

namespace pim::tween {

std::shared_ptr<detail::TweenRecord> TweenHandleBase::lockActive() const {
  auto record = record_.lock();
  // A killed record can stay in memory until the manager sweeps its lists, so an unexpired pointer
  // alone does not prove a live tween.
  if (!record || record->isDead()) return nullptr;
  return record;
}

bool TweenHandleBase::isActive() const {
  auto record = lockActive();
  return record && record->isActive();
}

bool TweenHandleBase::isStarted() const {
  auto record = lockActive();
  return record && record->isStarted();
}

void TweenHandleBase::kill(bool complete) {
  // The local reference keeps the record alive while its completion callbacks run.
  if (auto record = lockActive()) record->kill(complete);
}

void TweenHandleBase::doSetEase(Ease ease) {
  if (auto r = lockActive()) r->settings().ease = ease;
}

void TweenHandleBase::doSetDelay(float seconds) {
  if (auto r = lockActive()) r->settings().delay = std::max(0.0, static_cast<double>(seconds));
}

void TweenHandleBase::doSetLoops(int count, LoopType type) {
  if (auto r = lockActive()) {
    // Negative counts are stored as -1, so -5 means endless; 0 becomes 1 and 3 stays 3.
    r->settings().loops = count < 0 ? -1 : std::max(count, 1);
    r->settings().loopType = type;
  }
}

void TweenHandleBase::doSetId(std::string id) {
  if (auto r = lockActive()) r->settings().id = std::move(id);
}

void TweenHandleBase::doSetTarget(const void* key) {
  if (auto r = lockActive()) r->settings().target = key;
}

void TweenHandleBase::doSetAliveToken(std::weak_ptr<void> token) {
  if (auto r = lockActive()) {
    r->settings().aliveToken = std::move(token);
    // A default-constructed weak_ptr also reports expired, so this flag is needed to tell "no
    // token given" from "token expired".
    r->settings().hasAliveToken = true;
  }
}

void TweenHandleBase::doSetRelative(bool relative) {
  if (auto r = lockActive()) r->settings().relative = relative;
}

void TweenHandleBase::doSetIndependentUpdate(bool independent) {
  if (auto r = lockActive()) r->settings().independent = independent;
}

// Replaces whatever the slot held; an empty callback clears it.
void TweenHandleBase::doSetCallback(Slot slot, Callback callback) {
  auto r = lockActive();
  if (!r) return;
  auto& s = r->settings();
  switch (slot) {
    case Slot::Start:
      s.onStart = std::move(callback);
      break;
    case Slot::Update:
      s.onUpdate = std::move(callback);
      break;
    case Slot::StepComplete:
      s.onStepComplete = std::move(callback);
      break;
    case Slot::Complete:
      s.onComplete = std::move(callback);
      break;
  }
}

}  // namespace pim::tween
