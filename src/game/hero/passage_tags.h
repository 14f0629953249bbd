#pragma once
// Shared rules of the passages: a pair of stairs or lift cabins is usable while both ends carry
// the tag "Stairs" or "Elevators"; doors, grates and the alert door switch those tags. The hero
// (PimScript) is reached by its scene name "PimHero".

#include <string_view>

#include "platform/core/engine.h"

namespace pim::game {

inline constexpr std::string_view kHeroName = "PimHero";

/// The older rewind mode runs at time scale 1.1 in single precision; compared in double
/// precision it counts as above 1.1, which is what the passages test for.
inline bool olderRewindRunning(const Engine& engine) { return static_cast<double>(engine.time().timeScale()) > 1.1; }

/// Tags the stairs named `stairName` and their paired stairs (`exitStair`) with `tag`. Returns
/// false (and logs once for `caller`) when there are no such stairs.
bool tagStairsPair(const Engine& engine, std::string_view caller, std::string_view stairName, std::string_view tag);
/// Tags the lift cabin named `liftName` and its paired cabin (`exitLift`) with `tag`.
bool tagLiftPair(const Engine& engine, std::string_view caller, std::string_view liftName, std::string_view tag);

/// Calls an operation of the hero; a scene without "PimHero" logs once per caller and operation.
bool callHero(const Engine& engine, std::string_view caller, std::string_view operation,
              const Json& args = Json::array());

}  // namespace pim::game
