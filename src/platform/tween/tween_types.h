#pragma once
// Small vocabulary shared by the tween API: loop types, accessor and callback aliases, and the
// value types a tween can animate.

#include <concepts>
#include <functional>

#include "platform/core/math.h"

namespace pim::tween {

/// How a looping tween plays its second and later loops.
enum class LoopType {
  Restart,      ///< every loop plays from start to end again
  Yoyo,         ///< odd loops play backwards, end to start
  Incremental,  ///< every loop continues from where the last one ended (start + n * change)
};

using Callback = std::function<void()>;
template <class T>
using Getter = std::function<T()>;
template <class T>
using Setter = std::function<void(T)>;

/// Values a tween interpolates: plain numbers, 2D and 3D vectors (positions, scales) and colours.
template <class T>
concept TweenValue = std::same_as<T, float> || std::same_as<T, Vec2> || std::same_as<T, Vec3> || std::same_as<T, Color>;

}  // namespace pim::tween
