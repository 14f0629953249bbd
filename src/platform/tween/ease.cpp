/*
 * Maps linear progress to eased progress and converts between eases and their names. evaluate()
 * settles the two ends itself and passes only values strictly between 0 and 1 to curve(). `kNames`
 * serves the lookups in both directions and is also the source of the list returned by allEases(),
 * so a new ease needs an entry there as well as a case in curve().
 */
#include "platform/tween/ease.h"

#include <array>
#include <cmath>
#include <numbers>

namespace pim::tween {
namespace {

constexpr double kPi = std::numbers::pi;

// Four parabolas with the same steepness, each shifted to its own low point and raised so that
// neighbours meet at 1. At t = 1 / 2.75 the first gives 1 and the second gives 0.25 + 0.75 = 1.
double outBounce(double t) {
  constexpr double n = 7.5625;
  constexpr double d = 2.75;
  if (t < 1.0 / d) return n * t * t;
  if (t < 2.0 / d) {
    t -= 1.5 / d;
    return n * t * t + 0.75;
  }
  if (t < 2.5 / d) {
    t -= 2.25 / d;
    return n * t * t + 0.9375;
  }
  t -= 2.625 / d;
  return n * t * t + 0.984375;
}

// The power families (Quad .. Quint) share one shape with a different exponent.
double inPow(double t, int p) { return std::pow(t, p); }
// The in curve turned around: out(t) = 1 - in(1 - t).
double outPow(double t, int p) { return 1.0 - std::pow(1.0 - t, p); }
// The factor 2^(p-1) makes the halves meet at 0.5: for p = 2 and t = 0.5 the first formula gives 2
// * 0.25 and the second 1 - 1 / 2.
double inOutPow(double t, int p) {
  return t < 0.5 ? std::pow(2.0, p - 1) * std::pow(t, p) : 1.0 - std::pow(-2.0 * t + 2.0, p) / 2.0;
}

// Some formulas miss the exact ends, so callers go through evaluate(): InExpo at 0 would give
// 2^-10, about 0.001, instead of 0.
double curve(Ease ease, double t) {
  constexpr double c1 = kBackOvershoot;
  constexpr double c2 = c1 * 1.525;
  // c3 - c1 is 1, which makes InBack reach exactly 1 at t = 1.
  constexpr double c3 = c1 + 1.0;
  // Together with the factor 10 on t, this gives one sine wave per 0.3 of progress; c5 with the
  // factor 20 gives one per 0.225.
  constexpr double c4 = 2.0 * kPi / 3.0;
  constexpr double c5 = 2.0 * kPi / 4.5;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1.0 - std::cos(t * kPi / 2.0);
    case Ease::OutSine:
      return std::sin(t * kPi / 2.0);
    case Ease::InOutSine:
      return -(std::cos(kPi * t) - 1.0) / 2.0;
    case Ease::InQuad:
      return inPow(t, 2);
    case Ease::OutQuad:
      return outPow(t, 2);
    case Ease::InOutQuad:
      return inOutPow(t, 2);
    case Ease::InCubic:
      return inPow(t, 3);
    case Ease::OutCubic:
      return outPow(t, 3);
    case Ease::InOutCubic:
      return inOutPow(t, 3);
    case Ease::InQuart:
      return inPow(t, 4);
    case Ease::OutQuart:
      return outPow(t, 4);
    case Ease::InOutQuart:
      return inOutPow(t, 4);
    case Ease::InQuint:
      return inPow(t, 5);
    case Ease::OutQuint:
      return outPow(t, 5);
    case Ease::InOutQuint:
      return inOutPow(t, 5);
    case Ease::InExpo:
      return std::pow(2.0, 10.0 * t - 10.0);
    case Ease::OutExpo:
      return 1.0 - std::pow(2.0, -10.0 * t);
    case Ease::InOutExpo:
      return t < 0.5 ? std::pow(2.0, 20.0 * t - 10.0) / 2.0 : (2.0 - std::pow(2.0, -20.0 * t + 10.0)) / 2.0;
    case Ease::InCirc:
      return 1.0 - std::sqrt(1.0 - t * t);
    case Ease::OutCirc:
      return std::sqrt(1.0 - (t - 1.0) * (t - 1.0));
    case Ease::InOutCirc:
      return t < 0.5 ? (1.0 - std::sqrt(1.0 - 4.0 * t * t)) / 2.0
                     : (std::sqrt(1.0 - std::pow(-2.0 * t + 2.0, 2)) + 1.0) / 2.0;
    case Ease::InBack:
      // Equals t * t * (c3 * t - c1), so it is below zero while t is less than c1 / c3.
      return c3 * t * t * t - c1 * t * t;
    case Ease::OutBack:
      return 1.0 + c3 * std::pow(t - 1.0, 3) + c1 * std::pow(t - 1.0, 2);
    case Ease::InOutBack:
      return t < 0.5 ? (std::pow(2.0 * t, 2) * ((c2 + 1.0) * 2.0 * t - c2)) / 2.0
                     : (std::pow(2.0 * t - 2.0, 2) * ((c2 + 1.0) * (t * 2.0 - 2.0) + c2) + 2.0) / 2.0;
    case Ease::InElastic:
      // The shift of 10.75 puts the sine at -1 when t = 1, so the curve arrives at 1 on a peak.
      return -std::pow(2.0, 10.0 * t - 10.0) * std::sin((t * 10.0 - 10.75) * c4);
    case Ease::OutElastic:
      return std::pow(2.0, -10.0 * t) * std::sin((t * 10.0 - 0.75) * c4) + 1.0;
    case Ease::InOutElastic:
      return t < 0.5 ? -(std::pow(2.0, 20.0 * t - 10.0) * std::sin((20.0 * t - 11.125) * c5)) / 2.0
                     : (std::pow(2.0, -20.0 * t + 10.0) * std::sin((20.0 * t - 11.125) * c5)) / 2.0 + 1.0;
    case Ease::InBounce:
      return 1.0 - outBounce(1.0 - t);
    case Ease::OutBounce:
      return outBounce(t);
    case Ease::InOutBounce:
      // Each half is a full bounce at double speed and half height: t = 0.25 gives (1 -
      // outBounce(0.5)) / 2, about 0.117.
      return t < 0.5 ? (1.0 - outBounce(1.0 - 2.0 * t)) / 2.0 : (1.0 + outBounce(2.0 * t - 1.0)) / 2.0;
  }
  // Reached only by a value outside the enum, which then behaves as linear.
  return t;
}

struct Named {
  Ease ease;
  std::string_view name;
};

// clang-format off
constexpr std::array<Named, 31> kNames{{
    {Ease::Linear, "Linear"},
    {Ease::InSine, "InSine"}, {Ease::OutSine, "OutSine"}, {Ease::InOutSine, "InOutSine"},
    {Ease::InQuad, "InQuad"}, {Ease::OutQuad, "OutQuad"}, {Ease::InOutQuad, "InOutQuad"},
    {Ease::InCubic, "InCubic"}, {Ease::OutCubic, "OutCubic"}, {Ease::InOutCubic, "InOutCubic"},
    {Ease::InQuart, "InQuart"}, {Ease::OutQuart, "OutQuart"}, {Ease::InOutQuart, "InOutQuart"},
    {Ease::InQuint, "InQuint"}, {Ease::OutQuint, "OutQuint"}, {Ease::InOutQuint, "InOutQuint"},
    {Ease::InExpo, "InExpo"}, {Ease::OutExpo, "OutExpo"}, {Ease::InOutExpo, "InOutExpo"},
    {Ease::InCirc, "InCirc"}, {Ease::OutCirc, "OutCirc"}, {Ease::InOutCirc, "InOutCirc"},
    {Ease::InBack, "InBack"}, {Ease::OutBack, "OutBack"}, {Ease::InOutBack, "InOutBack"},
    {Ease::InElastic, "InElastic"}, {Ease::OutElastic, "OutElastic"}, {Ease::InOutElastic, "InOutElastic"},
    {Ease::InBounce, "InBounce"}, {Ease::OutBounce, "OutBounce"}, {Ease::InOutBounce, "InOutBounce"},
}};
// clang-format on

constexpr std::array<Ease, kNames.size()> kAll = [] {
  // Built from `kNames` at compile time, so both share one order and one size.
  std::array<Ease, kNames.size()> all{};
  for (std::size_t i = 0; i < kNames.size(); ++i) all[i] = kNames[i].ease;
  return all;
}();

}  // namespace

// Results between the ends are not clamped. Back and elastic curves can leave 0..1, and mix() then
// goes beyond the start or end value.
float evaluate(Ease ease, float t) {
  // Pinning the ends (and NaN to the start) keeps every curve exact where tweens stop.
  if (!(t > 0.0f)) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  return static_cast<float>(curve(ease, static_cast<double>(t)));
}

// An unlisted value gets the name of the curve it falls back to in curve(). The views point at
// string literals, so they stay valid for the whole run.
std::string_view easeName(Ease ease) {
  for (const Named& n : kNames) {
    if (n.ease == ease) return n.name;
  }
  return "Linear";
}

// The match is exact and case-sensitive: "linear" gives nullopt.
std::optional<Ease> easeFromName(std::string_view name) {
  for (const Named& n : kNames) {
    if (n.name == name) return n.ease;
  }
  return std::nullopt;
}

// The span refers to a constant with static storage, so callers may keep it.
std::span<const Ease> allEases() { return kAll; }

}  // namespace pim::tween
