/*
 * Turns a costume number into the one perk flag in the global settings that other code can test.
 */
#include "game/hero/costume_perks.h"

#include "game/state/global_game_settings.h"

namespace pim::game {

// Flags are only ever set here: calling with 4 and then 5 leaves both on unless the caller clears
// the first.
void setCostumePerk(GlobalGameSettings& g, int skin) {
  switch (skin) {
    case 4: g.skin4SpyTimeReaction = true; break;
    case 5: g.skin5PadlocksEasy = true; break;
    // Costumes 6 and 27 share one perk, as 14 and 26 do below.
    case 6:
    case 27: g.skin6GavsCodeEasy = true; break;
    case 7: g.skin7HavokLasersNotActive = true; break;
    case 8: g.skin8LoganAlertDoorSpeed = true; break;
    case 9: g.skin9LupenMoreMoney = true; break;
    case 10: g.skin10CowboyScientistSpeed = true; break;
    case 11: g.skin11PirateAutopick = true; break;
    case 12: g.skin12IndianDetectiveSpeed = true; break;
    case 13: g.skin13BuilderElectricEasy = true; break;
    case 14:
    case 26: g.skin14DragonMummyOut = true; break;
    case 15: g.skin15Ninja = true; break;
    case 16: g.skin16Rocker = true; break;
    case 17: g.skin17Splinter = true; break;
    case 18: g.skin18Stalker = true; break;
    case 19: g.skin19DishonoredTurretMiss = true; break;
    case 20: g.skin20MetalGear = true; break;
    case 21: g.skin21Scorpion = true; break;
    // Number 22 sets the flag named for skin 3, while 3 itself falls to the default and sets
    // nothing.
    case 22: g.skin3ArmyKickOff = true; break;
    case 23: g.skin23FreemanSpeedRun = true; break;
    default: break;
  }
}

}  // namespace pim::game
