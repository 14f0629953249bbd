/*
 * Turns game events into named parameter lists for the analytics service. The typed helpers all
 * end in send, which fetches the service anew for each event, so an event sent while none is set
 * is dropped and not queued. The costume and gadget helpers go through the general item helpers,
 * which keeps the parameter names in one place.
 */
#include "game/state/analytics_events.h"

#include "game/state/game_services.h"
#include "platform/core/log.h"

namespace pim::game::analytics {

using pim::services::AnalyticsParams;

void send(std::string_view event, const AnalyticsParams& params) {
  pim::services::AnalyticsService* service = GameServices::Get().analytics;
  if (service == nullptr) {
    log::debug("analytics: no service for \"" + std::string(event) + "\"");
    return;
  }
  service->customEvent(event, params);
}

void sendAllAssetsLoad() { send("all_assets_load", {}); }

void sendLevelStart(int level, int lifetimeRoundsPlayed) {
  send("level_start", {{"level", level}, {"lifetime_rounds_played", lifetimeRoundsPlayed}});
}

// Shares the event name "level_end" with the lost case; "won" tells them apart, and progress is
// fixed at 1.
void sendLevelEndWon(int level, int timeSeconds, int money, int stars, int lifetimeWins) {
  send("level_end", {{"level", level},
                     {"time", timeSeconds},
                     {"money", money},
                     {"stars", stars},
                     {"won", true},
                     {"lifetime_wins", lifetimeWins},
                     {"progress", 1}});
}

// Time, money, stars and lifetime wins are left out for a lost level, so code reading "level_end"
// cannot count on them.
void sendLevelEndLost(int level, float progress) {
  send("level_end", {{"level", level}, {"won", false}, {"progress", progress}});
}

float lostLevelProgress(int collectedHiddenStashes, int hiddenStashes) {
  // Integer division by zero is undefined, so a level without stashes must leave here.
  if (hiddenStashes == 0) return 0.0f;
  return static_cast<float>(collectedHiddenStashes / hiddenStashes) * 0.5f;
}

void sendItemUsed(std::string_view itemName, std::string_view itemType, int itemLevel) {
  send("item_used", {{"item_name", itemName}, {"item_type", itemType}, {"item_level", itemLevel}});
}

void sendCostumeUsed(int skinNumber, int itemLevel) {
  // Skin 5 is sent as "costume5"; the temporary string lives until sendItemUsed returns, so the
  // view stays valid during the call.
  sendItemUsed("costume" + std::to_string(skinNumber), "costume", itemLevel);
}

void sendGadgetUsed(std::string_view gadgetName, int itemLevel) { sendItemUsed(gadgetName, "gadget", itemLevel); }

void sendItemBought(std::string_view itemName, std::string_view itemType, int itemPrice) {
  send("item_bought", {{"item_name", itemName}, {"item_type", itemType}, {"item_price", itemPrice}});
}

void sendCostumeBought(int menuIndex, int price) {
  // The name has an underscore and a menu index, "costume_5", unlike the skin-number name that
  // sendCostumeUsed sends.
  sendItemBought("costume_" + std::to_string(menuIndex), "costume", price);
}

void sendRewindClick(int rewindLevel) { send("rewind_click", {{"rewind_level", rewindLevel}}); }

void sendStoreClick(std::string_view storeType) { send("store_click", {{"store_type", storeType}}); }

void sendTutorialPhaseComplete(int tutorialPhase) {
  send("tutorial_phase_complete", {{"tutorial_phase", tutorialPhase}});
}

}  // namespace pim::game::analytics
