#pragma once
// Easing curves used by tweens: the classic Robert Penner set plus Linear. A curve maps the
// normalised time of a tween (0 at its start, 1 at its end) to a blend factor between the start
// and end values. Back and Elastic curves leave the 0..1 range on purpose (overshoot).

#include <optional>
#include <span>
#include <string_view>

namespace pim::tween {

// clang-format off
enum class Ease {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};
// clang-format on

/// Overshoot used by the Back curves (about 10% past the target).
inline constexpr float kBackOvershoot = 1.70158f;

/// Blend factor of `ease` at normalised time `t`. `t` is clamped to 0..1, and the result is
/// exactly 0 at t = 0 and exactly 1 at t = 1 for every curve, so a finished tween lands on its
/// end value bit for bit.
float evaluate(Ease ease, float t);

/// The name a data file uses for `ease` ("Linear", "OutBack", "InOutSine", ...).
std::string_view easeName(Ease ease);

/// Parses an ease from its exact, case-sensitive name; nullopt for an unknown name. Callers
/// loading data report the file and field themselves.
std::optional<Ease> easeFromName(std::string_view name);

/// Every ease, in declaration order (for tools, inspectors and tests).
std::span<const Ease> allEases();

}  // namespace pim::tween
