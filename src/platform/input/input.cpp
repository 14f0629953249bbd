/*
 * Queues raw input as it arrives and turns the queue into per-frame key, button and pointer state.
 * feed() appends to events_ and reports to the listener at once, while beginFrame() replays the
 * queue in order and empties it, so readers see a change only after the next beginFrame(). The
 * touch count and the focus wait in pending fields for the same moment; the screen size takes
 * effect immediately.
 */
#include "platform/input/input.h"

#include <algorithm>

namespace pim {

void Input::feed(const Raw& raw) {
  events_.push_back(raw);
  if (!listener_) return;
  InputFeed f;
  switch (raw.kind) {
    case Kind::KeyDown: f.kind = InputFeed::Kind::KeyDown; break;
    case Kind::KeyUp: f.kind = InputFeed::Kind::KeyUp; break;
    case Kind::Move: f.kind = InputFeed::Kind::Move; break;
    case Kind::ButtonDown: f.kind = InputFeed::Kind::ButtonDown; break;
    case Kind::ButtonUp: f.kind = InputFeed::Kind::ButtonUp; break;
  }
  if (raw.kind == Kind::KeyDown || raw.kind == Kind::KeyUp) f.key = static_cast<Key>(raw.code);
  else f.button = static_cast<int>(raw.code);
  f.pixel = raw.pixel;
  listener_(f);
}

void Input::setTouchCount(int count) {
  count = count < 0 ? 0 : count;
  // Compared with the pending count, not the sampled one, so several changes within one frame each
  // reach the listener.
  if (listener_ && count != pendingTouches_) {
    InputFeed f;
    f.kind = InputFeed::Kind::Touches;
    f.touches = count;
    listener_(f);
  }
  pendingTouches_ = count;
}

void Input::setScreenSize(Vec2 size) {
  if (listener_ && (size.x != screenSize_.x || size.y != screenSize_.y)) {
    InputFeed f;
    f.kind = InputFeed::Kind::ScreenSize;
    f.pixel = size;
    listener_(f);
  }
  screenSize_ = size;
}

// Goes through feed(), so the listener sees the releases and they take effect at the next
// beginFrame().
void Input::releaseAll() {
  for (size_t i = 0; i < kKeys; ++i)
    if (held_[i]) feed({Kind::KeyUp, i, {}});
  for (int b = 0; b < kButtons; ++b)
    if (buttonHeld_[static_cast<size_t>(b)]) feed({Kind::ButtonUp, static_cast<size_t>(b), pointer_});
}

void Input::setFocus(bool focused) {
  if (!focused) releaseAll();
  focusPending_ = true;
  pendingFocus_ = focused;
}

void Input::beginFrame(Engine&) {
  focusLost_ = false;
  if (focusPending_) {
    // Only the last setFocus() before the frame counts: a focus lost and regained in between does
    // not set focusLost_.
    focusLost_ = focused_ && !pendingFocus_;
    focused_ = pendingFocus_;
    focusPending_ = false;
  }
  down_.fill(false);
  up_.fill(false);
  buttonDown_.fill(false);
  buttonUp_.fill(false);
  for (const Raw& e : events_) {
    switch (e.kind) {
      case Kind::KeyDown:
        // A repeated KeyDown while the key is held is not a new press. Down then up in one batch
        // leaves down_ and up_ true and held_ false.
        if (!held_[e.code]) down_[e.code] = true;
        held_[e.code] = true;
        break;
      case Kind::KeyUp:
        if (held_[e.code] || down_[e.code]) up_[e.code] = true;
        held_[e.code] = false;
        break;
      case Kind::Move:
        pointer_ = e.pixel;
        break;
      case Kind::ButtonDown:
        pointer_ = e.pixel;
        if (!buttonHeld_[e.code]) buttonDown_[e.code] = true;
        buttonHeld_[e.code] = true;
        break;
      case Kind::ButtonUp:
        pointer_ = e.pixel;
        if (buttonHeld_[e.code] || buttonDown_[e.code]) buttonUp_[e.code] = true;
        buttonHeld_[e.code] = false;
        break;
    }
  }
  events_.clear();
  touchCount_ = pendingTouches_;
  auto anyOf = [](const auto& a) { return std::any_of(a.begin() + 0, a.end(), [](bool b) { return b; }); };
  anyHeld_ = anyOf(held_) || anyOf(buttonHeld_);
  anyDown_ = anyOf(down_) || anyOf(buttonDown_);
}

}  // namespace pim
