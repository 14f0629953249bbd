#pragma once
// One helper per analytics event of the game, with the event's exact name and parameters, so
// every screen that reports an event calls the same code. Each sends through the analytics
// service of GameServices (nothing happens, with a debug line, when there is none).

#include <string>
#include <string_view>

#include "platform/services/analytics_service.h"

namespace pim::game::analytics {

/// Any custom event; the helpers below build on it.
void send(std::string_view event, const pim::services::AnalyticsParams& params);

/// "all_assets_load", no parameters (main-menu start).
void sendAllAssetsLoad();
/// "level_start": "level", "lifetime_rounds_played" (the counter after its increment).
void sendLevelStart(int level, int lifetimeRoundsPlayed);
/// "level_end" of a won level: "level", "time" (whole seconds), "money", "stars", "won": true,
/// "lifetime_wins" (after its increment), "progress": 1.
void sendLevelEndWon(int level, int timeSeconds, int money, int stars, int lifetimeWins);
/// "level_end" of a lost level: "level", "won": false, "progress" (a float; see
/// lostLevelProgress).
void sendLevelEndLost(int level, float progress);
/// The "progress" of a lost level: (collected ÷ hidden, whole-number division) × 0.5; 0 when
/// the level has no hidden stash.
float lostLevelProgress(int collectedHiddenStashes, int hiddenStashes);
/// "item_used": "item_name", "item_type" ("costume" or "gadget"), "item_level".
void sendItemUsed(std::string_view itemName, std::string_view itemType, int itemLevel);
/// "item_used" for a costume: item name "costume" + skin number, type "costume".
void sendCostumeUsed(int skinNumber, int itemLevel);
/// "item_used" for a gadget: "Master key", "Instant photo", "Box" or "Stun gun", type "gadget".
void sendGadgetUsed(std::string_view gadgetName, int itemLevel);
/// "item_bought": "item_name" ("costume_" + menu index), "item_type" ("costume"), "item_price".
void sendItemBought(std::string_view itemName, std::string_view itemType, int itemPrice);
/// "item_bought" for the costume at `menuIndex`.
void sendCostumeBought(int menuIndex, int price);
/// "rewind_click": "rewind_level".
void sendRewindClick(int rewindLevel);
/// "store_click": "store_type" ("costume", "gadget" or "trophies").
void sendStoreClick(std::string_view storeType);
/// "tutorial_phase_complete": "tutorial_phase" (the tip number).
void sendTutorialPhaseComplete(int tutorialPhase);

}  // namespace pim::game::analytics
