/*
 * Switches the tag on both ends of a passage by looking up one end by name and following its
 * script's link to the other, and forwards calls to the hero by his scene name. A passage lookup
 * that finds nothing returns false, with one warning per caller and name.
 */
#include "game/hero/passage_tags.h"

#include <set>
#include <string>

#include "game/hero/elevator_script.h"
#include "game/hero/level_calls.h"
#include "game/hero/stairs_script.h"
#include "platform/core/log.h"

namespace pim::game {
namespace {

void warnMissing(std::string_view caller, std::string_view kind, std::string_view name) {
  static std::set<std::string> reported;
  std::string key = std::string(caller) + "|" + std::string(name);
  // The kind is not part of the key, so one caller and name warn once even if the kinds differ.
  if (reported.insert(key).second)
    pim::log::warning(std::string(caller) + ": no " + std::string(kind) + " named \"" + std::string(name) +
                      "\" in this scene");
}

}  // namespace

bool tagStairsPair(const Engine& engine, std::string_view caller, std::string_view stairName, std::string_view tag) {
  GameObject* stairs = engine.findIncludingInactive(stairName);
  if (stairs == nullptr) {
    warnMissing(caller, "stairs", stairName);
    return false;
  }
  stairs->setTag(std::string(tag));
  auto* script = stairs->getComponent<StairsScript>();
  // An end without a script or a linked partner is still tagged itself, and the result is still
  // true.
  if (script != nullptr && script->exitStair) script->exitStair->setTag(std::string(tag));
  return true;
}

bool tagLiftPair(const Engine& engine, std::string_view caller, std::string_view liftName, std::string_view tag) {
  GameObject* lift = engine.findIncludingInactive(liftName);
  if (lift == nullptr) {
    warnMissing(caller, "lift", liftName);
    return false;
  }
  lift->setTag(std::string(tag));
  auto* script = lift->getComponent<ElevatorScript>();
  if (script != nullptr && script->exitLift) script->exitLift->setTag(std::string(tag));
  return true;
}

bool callHero(const Engine& engine, std::string_view caller, std::string_view operation, const Json& args) {
  return callNamedOperation(engine, caller, kHeroName, "PimScript", operation, args);
}

}  // namespace pim::game
