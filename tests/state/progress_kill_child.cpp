// Saves the room and level progress over and over until it is killed; driven by
// progress_kill_test.cpp. Every element of every saved array holds the save's generation, and
// after each save the generation is reported on stdout ("R 12", "L 12").

#include <cstdio>
#include <memory>

#include "game/state/global_game_settings.h"
#include "platform/store/sqlite_store.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s STORE_PATH\n", argv[0]);
    return 2;
  }
  auto store = pim::store::SqliteStore::open(argv[1]);
  auto& settings = pim::game::GlobalGameSettings::SharedInstance();
  settings.setStore(store.get());
  settings.initVariables("france");
  // The room save of the last run is the newest; the level save is that one or one behind.
  int generation = settings.currentPimGameCostume;
  for (;;) {
    settings.levels.fill(generation);
    settings.levelsStars.fill(generation);
    settings.firstOpenLevel.fill(generation);
    settings.saveLevelsProgress();
    std::printf("L %d\n", generation);
    std::fflush(stdout);
    ++generation;
    settings.currentPimGameCostume = generation;
    settings.firstOpenGadget.fill(generation);
    settings.trophySlots.fill(generation);
    settings.trophiesInStorage.fill(generation);
    settings.firstOpenTrophy.fill(generation);
    settings.bonusCostumes.fill(generation);
    settings.boughtCostumes.fill(generation);
    settings.unlockedCostumes.fill(generation);
    settings.savePimsRoomProgress();
    std::printf("R %d\n", generation);
    std::fflush(stdout);
  }
}
