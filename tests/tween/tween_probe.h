#pragma once
// Test helpers: a value that tweens read and write, recording every write.

#include <vector>

#include "platform/tween/tween_manager.h"

namespace pim::tween::testing {

template <class T>
struct Probe {
  T value{};
  std::vector<T> writes;
  Getter<T> get() {
    return [this] { return value; };
  }
  Setter<T> set() {
    return [this](T v) {
      value = v;
      writes.push_back(v);
    };
  }
};

/// `frames` updates of `dt` seconds, game and unscaled time alike.
inline void run(TweenManager& tweens, int frames, float dt) {
  for (int i = 0; i < frames; ++i) tweens.update(dt, dt);
}

}  // namespace pim::tween::testing
