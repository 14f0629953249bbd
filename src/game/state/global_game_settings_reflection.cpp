// The reflected fields of GlobalGameSettings (registered as a global next to SharedInstance).

#include <array>
#include <string>

#include "game/state/global_game_settings.h"
#include "platform/core/reflection.h"

namespace pim::game {
namespace {

using Settings = GlobalGameSettings;

// A fixed-size array field as a JSON list of exactly N elements; a write checks every element
// before changing any.
template <class T, std::size_t N>
void arrayField(pim::Reflect<Settings>& r, const char* name, std::array<T, N> Settings::*member) {
  // The type name shown to tools carries the length, so a 13-element array ends in ">[13]" and a
  // caller can see the size a write must have. Both lambdas capture only the member pointer and
  // get the object as an argument, so they work on whichever instance is passed in.
  r.property(
      name, std::string("list<") + pim::FieldCodec<T>::typeName() + ">[" + std::to_string(N) + "]",
      [member](const Settings& s) {
        pim::Json out = pim::Json::array();
        for (const T& v : s.*member) out.push_back(pim::FieldCodec<T>::toJson(v));
        return out;
      },
      [member](Settings& s, const pim::Json& value) -> std::string {
        // The length must match exactly: a list of 12 for `levels` is refused instead of leaving
        // level 13 at some filler value. This check also keeps value[i] below within range.
        if (!value.is_array() || value.size() != N) return "expected a list of " + std::to_string(N) + " elements";
        // Elements are converted into this scratch array, so a bad element at position 7 cannot
        // leave positions 0 to 6 of the real field already changed.
        std::array<T, N> parsed{};
        pim::FieldContext context;
        for (std::size_t i = 0; i < N; ++i) {
          std::string error = pim::FieldCodec<T>::fromJson(parsed[i], value[i], context);
          // The index in the message counts from 0, so "element 4" in `levels` means level 5.
          if (!error.empty()) return "element " + std::to_string(i) + ": " + error;
        }
        // No rule about the field's meaning is applied here, only length and element conversion.
        // Code that uses such values as counts or indexes has to bound them itself, as
        // clearProgress does with bonusCostumes.
        s.*member = parsed;
        // An empty string reports success; other text is the reason for refusal.
        return "";
      });
}

}  // namespace

// The header only declares this template, so it can be instantiated implicitly only from this
// source file. R must be usable as pim::Reflect<Settings>, because arrayField takes exactly that
// type. The quoted names are independent of the members: renaming a member without its string
// compiles, but leaves the outside name as it was.
template <class R>
void GlobalGameSettings::reflect(R& r) {
  // Writing this changes only the text and loads nothing. The array saves choose their keys from
  // it, so the arrays in memory would then be saved under the newly named season. The
  // initVariables functions change the name and load the arrays together.
  r.field("currentGameSeason", &Settings::currentGameSeason);
  r.field("currentGameScene", &Settings::currentGameScene);
  r.field("currentLevelNumber", &Settings::currentLevelNumber);
  // The season initialisers set this even when no store is attached, so it does not prove that
  // progress was loaded. That is tracked by progressLoaded_, which is not exposed here.
  r.field("initComplete", &Settings::initComplete);
  r.field("mobileControl", &Settings::mobileControl);
  r.field("hiResScreen", &Settings::hiResScreen);
  // clearProgress raises this after its writes and leaves it alone when it returns early. Write
  // false before a clear to tell a finished one from an old result.
  r.field("clearIsComplete", &Settings::clearIsComplete);
  r.field("timestamp", &Settings::timestamp);
  r.field("currentTime", &Settings::currentTime);
  r.field("lastRewardedVideo", &Settings::lastRewardedVideo);

  // The load, save and clear functions for progress do not touch the per-run fields of this group.
  r.field("gameover", &Settings::gameover);
  r.field("gamePaused", &Settings::gamePaused);
  r.field("levelAlertDoorIsOpen", &Settings::levelAlertDoorIsOpen);
  r.field("pimSecurity", &Settings::pimSecurity);
  r.field("pimWithShocker", &Settings::pimWithShocker);
  r.field("levelMoney", &Settings::levelMoney);
  r.field("moneyInStashes_onLevel", &Settings::moneyInStashes_onLevel);
  r.field("hidden_stash", &Settings::hidden_stash);
  r.field("current_hidden_stash", &Settings::current_hidden_stash);
  r.field("currentLevelStars", &Settings::currentLevelStars);
  r.field("currentLevelTime", &Settings::currentLevelTime);
  r.field("levelTime0", &Settings::levelTime0);
  r.field("level_progress", &Settings::level_progress);

  r.field("lifetime_rounds_played", &Settings::lifetime_rounds_played);
  r.field("lifetime_wins", &Settings::lifetime_wins);
  r.field("dailyMoneyBonus", &Settings::dailyMoneyBonus);

  // This holds a skin number, not a menu index: menu index 3 stands for skin 9 in
  // spineSkinCostumeNumbers. Writing it does not change the perk flags below.
  r.field("currentPimGameCostume", &Settings::currentPimGameCostume);
  r.field("skin4SpyTimeReaction", &Settings::skin4SpyTimeReaction);
  r.field("skin5PadlocksEasy", &Settings::skin5PadlocksEasy);
  r.field("skin6GavsCodeEasy", &Settings::skin6GavsCodeEasy);
  r.field("skin7HavokLasersNotActive", &Settings::skin7HavokLasersNotActive);
  r.field("skin8LoganAlertDoorSpeed", &Settings::skin8LoganAlertDoorSpeed);
  r.field("skin9LupenMoreMoney", &Settings::skin9LupenMoreMoney);
  r.field("skin10CowboyScientistSpeed", &Settings::skin10CowboyScientistSpeed);
  r.field("skin11PirateAutopick", &Settings::skin11PirateAutopick);
  r.field("skin12IndianDetectiveSpeed", &Settings::skin12IndianDetectiveSpeed);
  r.field("skin13BuilderElectricEasy", &Settings::skin13BuilderElectricEasy);
  r.field("skin14DragonMummyOut", &Settings::skin14DragonMummyOut);
  r.field("skin15Ninja", &Settings::skin15Ninja);
  r.field("skin16Rocker", &Settings::skin16Rocker);
  r.field("skin17Splinter", &Settings::skin17Splinter);
  r.field("skin18Stalker", &Settings::skin18Stalker);
  r.field("skin19DishonoredTurretMiss", &Settings::skin19DishonoredTurretMiss);
  r.field("skin20MetalGear", &Settings::skin20MetalGear);
  r.field("skin21Scorpion", &Settings::skin21Scorpion);
  r.field("skin3ArmyKickOff", &Settings::skin3ArmyKickOff);
  r.field("skin23FreemanSpeedRun", &Settings::skin23FreemanSpeedRun);

  r.field("timeReactionCoef", &Settings::timeReactionCoef);
  r.field("timeReactionCoef2", &Settings::timeReactionCoef2);
  r.field("lockholeSpeedCoef", &Settings::lockholeSpeedCoef);
  r.field("lockholeDirectionChangeCoef", &Settings::lockholeDirectionChangeCoef);
  r.field("alertDoorSpeedCoef", &Settings::alertDoorSpeedCoef);
  r.field("moreMoneyCoef", &Settings::moreMoneyCoef);
  r.field("scientistSpeedCoef", &Settings::scientistSpeedCoef);
  r.field("scientistSpeedCoef2", &Settings::scientistSpeedCoef2);
  r.field("detectiveSpeedSpeedCoef", &Settings::detectiveSpeedSpeedCoef);
  r.field("mummyOutCoef", &Settings::mummyOutCoef);
  r.field("stalkerBonus", &Settings::stalkerBonus);
  r.field("timeCameraReactionCoef", &Settings::timeCameraReactionCoef);
  r.field("speedRunCoef", &Settings::speedRunCoef);
  r.field("wiresPanelTimerCoef", &Settings::wiresPanelTimerCoef);
  r.field("detectiveTimerCoef", &Settings::detectiveTimerCoef);
  r.field("detectiveTimerCoef2", &Settings::detectiveTimerCoef2);
  r.field("helmetMummyOutCoef", &Settings::helmetMummyOutCoef);
  r.field("statueMummyOutCoef", &Settings::statueMummyOutCoef);
  r.field("diamondCoef", &Settings::diamondCoef);
  r.field("safeCoef", &Settings::safeCoef);
  r.field("goldBarCoef", &Settings::goldBarCoef);
  r.field("moneyBagCoef", &Settings::moneyBagCoef);

  // A write changes memory only. Unlocking the second season with [1, 1, 0] reaches the store
  // through SaveChapterProgress, not through the level or room saves.
  arrayField(r, "game_seasons", &Settings::game_seasons);
  arrayField(r, "levels", &Settings::levels);
  arrayField(r, "levelsStars", &Settings::levelsStars);
  arrayField(r, "firstOpenLevel", &Settings::firstOpenLevel);
  arrayField(r, "trophySlots", &Settings::trophySlots);
  arrayField(r, "trophiesInStorage", &Settings::trophiesInStorage);
  arrayField(r, "firstOpenTrophy", &Settings::firstOpenTrophy);
  arrayField(r, "firstOpenGadget", &Settings::firstOpenGadget);
  arrayField(r, "currentEquippedItemsInSlot", &Settings::currentEquippedItemsInSlot);
  r.field("firstOpenSecretRoom", &Settings::firstOpenSecretRoom);
  arrayField(r, "pim4Achievements", &Settings::pim4Achievements);
  // The list has 28 elements although the catalogue has 25. Only the first kStoredCostumes are
  // saved, and initVariables sets the positions from there up to 24 back to 1.
  arrayField(r, "boughtCostumes", &Settings::boughtCostumes);
  arrayField(r, "unlockedCostumes", &Settings::unlockedCostumes);
  // These counts move the point from which clearProgress resets costumes. With [2, 1, 0], clearing
  // Russia starts at index 11 + 2 = 13 and clearing Japan at 15 + 2 + 1 = 18.
  arrayField(r, "bonusCostumes", &Settings::bonusCostumes);
  r.field("justBoughtCostume", &Settings::justBoughtCostume);

  arrayField(r, "spineSkinCostumeNumbers", &Settings::spineSkinCostumeNumbers);
  arrayField(r, "costumePrices", &Settings::costumePrices);
  // The one array here whose elements are strings, which is why arrayField is a template on the
  // element type as well as the length.
  arrayField(r, "unlockCostumeInLevel", &Settings::unlockCostumeInLevel);
  arrayField(r, "levelsLoot_france", &Settings::levelsLoot_france);
  arrayField(r, "levelsLoot_russia", &Settings::levelsLoot_russia);
  arrayField(r, "levelsLoot_japan", &Settings::levelsLoot_japan);
  r.field("trainingLevelLoot", &Settings::trainingLevelLoot);
  arrayField(r, "levelsTime_fr", &Settings::levelsTime_fr);
  arrayField(r, "levelsTime_ru", &Settings::levelsTime_ru);
  arrayField(r, "levelsTime_jp", &Settings::levelsTime_jp);
  arrayField(r, "money_for_ads_fr", &Settings::money_for_ads_fr);
  arrayField(r, "money_for_ads_ru", &Settings::money_for_ads_ru);
  arrayField(r, "money_for_ads_jp", &Settings::money_for_ads_jp);
  // change_prices overwrites this pair, so a lasting change belongs in the season's own pair
  // below.
  r.field("trophySlotPrice2", &Settings::trophySlotPrice2);
  r.field("trophySlotPrice3", &Settings::trophySlotPrice3);
  r.field("trophySlotPrice2_france", &Settings::trophySlotPrice2_france);
  r.field("trophySlotPrice3_france", &Settings::trophySlotPrice3_france);
  r.field("trophySlotPrice2_russia", &Settings::trophySlotPrice2_russia);
  r.field("trophySlotPrice3_russia", &Settings::trophySlotPrice3_russia);
  r.field("trophySlotPrice2_japan", &Settings::trophySlotPrice2_japan);
  r.field("trophySlotPrice3_japan", &Settings::trophySlotPrice3_japan);

  // The operations other parts of the game call, callable by name (the harness's "call").
  r.operation("checkTrophyInSlots", &Settings::checkTrophyInSlots);
  r.operation("clearSuitsEffects", &Settings::clearSuitsEffects);
  r.operation("CheckFullTrophiesInStorage", &Settings::CheckFullTrophiesInStorage);
  r.operation("ShowBanner", &Settings::ShowBanner);
  r.operation("HideBanner", &Settings::HideBanner);
  r.operation("DestroyBanner", &Settings::DestroyBanner);
  r.operation("setupPimCostume", &Settings::setupPimCostume);
  r.operation("getCostumeNumber", &Settings::getCostumeNumber);
  r.operation("change_prices", &Settings::change_prices);
  r.operation("get_last_open_level", &Settings::get_last_open_level);
  r.operation("get_reward_ads_sum", &Settings::get_reward_ads_sum);
  r.operation("setScore", &Settings::setScore);
  r.operation("pickUpTrophyAndLevelComplete", &Settings::pickUpTrophyAndLevelComplete);
  r.operation("isOneDayLeft", &Settings::isOneDayLeft);
  r.operation("GetLevelStatus", &Settings::GetLevelStatus);
  r.operation("gainAchievement", &Settings::gainAchievement);
  // An initialiser must run with a store attached before the array saves and clearProgress will
  // write. France comes first on a new save, because Russia's first entry inherits the gadget
  // unlocks held in memory.
  r.operation("initVariables", &Settings::initVariables);
  r.operation("initVariables_russia", &Settings::initVariables_russia);
  r.operation("initVariables_japan", &Settings::initVariables_japan);
  r.operation("saveLevelsProgress", &Settings::saveLevelsProgress);
  r.operation("savePimsRoomProgress", &Settings::savePimsRoomProgress);
  r.operation("SaveChapterProgress", &Settings::SaveChapterProgress);
  r.operation("SaveJustBoughtCostume", &Settings::SaveJustBoughtCostume);
  r.operation("saveParam", &Settings::saveParam);
  r.operation("loadParam", &Settings::loadParam);
  r.operation("saveTimestamp", &Settings::saveTimestamp);
  r.operation("loadTimestamp", &Settings::loadTimestamp);
  // Besides wiping the season, this makes it the current one.
  r.operation("clearProgress", &Settings::clearProgress);
  // Unlike clearProgress, the three Clear operations change memory only; saveLevelsProgress is
  // needed to store the result.
  r.operation("ClearLevels", &Settings::ClearLevels);
  r.operation("ClearLevelsStars", &Settings::ClearLevelsStars);
  r.operation("ClearFirstOpenLevels", &Settings::ClearFirstOpenLevels);
}

PIM_REGISTER_TYPE(GlobalGameSettings)

}  // namespace pim::game
