#include "platform/input/input.h"

#include <algorithm>

namespace pim {

void Input::releaseAll() {
  for (size_t i = 0; i < kKeys; ++i)
    if (held_[i]) events_.push_back({Kind::KeyUp, i, {}});
  for (int b = 0; b < kButtons; ++b)
    if (buttonHeld_[static_cast<size_t>(b)]) events_.push_back({Kind::ButtonUp, static_cast<size_t>(b), pointer_});
}

void Input::beginFrame(Engine&) {
  down_.fill(false);
  up_.fill(false);
  buttonDown_.fill(false);
  buttonUp_.fill(false);
  for (const Raw& e : events_) {
    switch (e.kind) {
      case Kind::KeyDown:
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
