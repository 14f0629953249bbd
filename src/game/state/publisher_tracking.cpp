/*
 * Forwards level results, the return to the menu and rewarded video requests to the publisher SDK.
 * Each forwarding function asks sdk() for the pointer at the moment of the call and does nothing
 * more when it is null, so callers need no check of their own.
 */
#include "game/state/publisher_tracking.h"

#include "game/state/game_services.h"
#include "platform/core/log.h"
#include "platform/services/publisher_sdk.h"

namespace pim::game::tracking {
namespace {

// `call` serves only the debug line; the pointer is fetched anew each time and not kept.
pim::services::PublisherSdk* sdk(std::string_view call) {
  pim::services::PublisherSdk* publisher = GameServices::Get().publisher;
  if (publisher == nullptr) log::debug("tracking: no publisher SDK for " + std::string(call));
  return publisher;
}

}  // namespace

void levelStart(std::string_view levelName) {
  if (auto* p = sdk("level start")) p->trackLevelStart(levelName);
}

void levelComplete(std::string_view levelName) {
  if (auto* p = sdk("level complete")) p->trackLevelComplete(levelName);
}

void levelFailed(std::string_view levelName) {
  if (auto* p = sdk("level failed")) p->trackLevelFailed(levelName);
}

void transitionToMenu() {
  if (auto* p = sdk("transition to menu")) p->trackTransitionToMenu();
}

void requestRewardedVideo(std::string_view placement) {
  if (auto* p = sdk("rewarded placement")) p->requestRewardedVideo(placement);
}

// Joins the text as passed, without looking the season up in the season table.
std::string resultLevelName(std::string_view season, int levelNumber) {
  std::string name(season);
  name += '_';
  name += std::to_string(levelNumber);
  return name;
}

}  // namespace pim::game::tracking
