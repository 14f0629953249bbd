// The game's start-up and saves on a real save file, for the data-loss tests: each run can kill
// itself just before a chosen disk write (tests/support/fault_vfs.h) to show what a player's
// save looks like after the game dies at exactly that point. Driven by data_loss_test.cpp.
//
//   data_loss_child convert|play STORE_PATH [KILL_AT_WRITE [STOP_AFTER_OP]]
//
// convert: the first start on a save of the earlier version — the player data arrives, the
//          one-time conversion runs and the room is saved. Writes are counted from the moment
//          the data arrives.
// play:    a converted player plays on: wallet changes, gadget buys and uses, slot changes and
//          the room and level saves. "op N" is printed after each step is done; writes are
//          counted from the first step.
// Without a kill point (0) the run ends normally and prints "writes N" (the writes of the counted
// part); STOP_AFTER_OP ends a play run normally after that many steps.

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "game/state/global_game_settings.h"
#include "game/state/inventory.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/services/player_data_local.h"
#include "platform/store/sqlite_store.h"
#include "support/fault_vfs.h"

namespace {

using pim::game::GlobalGameSettings;
using pim::game::Inventory;

void report(const char* text, long value) {
  std::printf("%s %ld\n", text, value);
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s convert|play STORE_PATH [KILL_AT_WRITE]\n", argv[0]);
    return 2;
  }
  const std::string scenario = argv[1];
  const long killAt = argc > 3 ? std::atol(argv[3]) : 0;
  const int stopAfter = argc > 4 ? std::atoi(argv[4]) : 1000;
  pim::log::setStderrEnabled(false);
  pim::testing::installFaultVfs();
  pim::testing::FaultPlan& plan = pim::testing::faultPlan();

  auto store = pim::store::SqliteStore::open(argv[2]);
  auto service =
      pim::services::LocalPlayerData::open(*store, std::string(PIM_SOURCE_DIR) + "/assets/catalogue/player_data.json");
  Inventory::SetPlayerDataService(service.get());
  pim::Engine engine;
  Inventory& inventory = engine.createObject("Inventory").addComponent<Inventory>();
  GlobalGameSettings& settings = GlobalGameSettings::SharedInstance();
  settings.setStore(store.get());
  settings.initVariables("france");

  auto countFromHere = [&] {
    plan.writes = 0;
    plan.killAtWrite = killAt;
  };
  if (scenario == "convert") countFromHere();
  service->start();
  inventory.Update();
  if (!inventory.hasLoaded) return 3;

  if (scenario == "play") {
    countFromHere();
    int op = 0;
    auto done = [&] {
      report("op", ++op);
      return op >= stopAfter;
    };
    auto finish = [&] {
      report("writes", plan.writes);
      settings.setStore(nullptr);
      Inventory::SetPlayerDataService(nullptr);
      return 0;
    };
    if (stopAfter == 0) return finish();
    inventory.ChangeMoneyInWallet(300, "Level reward", "Level1");
    if (done()) return finish();
    inventory.BuyMultipleGadgets(1, 2);
    if (done()) return finish();
    inventory.UsedGadget(1, "Level2");
    if (done()) return finish();
    inventory.SetGadgetSlotGadget(0, 1, "Reloading Menu", "Gadget Menu");
    if (done()) return finish();
    settings.trophySlots = {4, 5, -1};
    settings.firstOpenGadget = {1, 1, 0, 0, 0, 0};
    settings.savePimsRoomProgress();
    if (done()) return finish();
    settings.levels.fill(2);
    settings.levelsStars.fill(3);
    settings.saveLevelsProgress();
    if (done()) return finish();
    inventory.ChangeMoneyInWallet(-150, "Bought trophy slot", "PimsRoom");
    if (done()) return finish();
    inventory.BuyGadget(2, "Gadget Menu");
    if (done()) return finish();
    settings.clearProgress("france");
    if (done()) return finish();
  }

  report("writes", plan.writes);
  settings.setStore(nullptr);
  Inventory::SetPlayerDataService(nullptr);
  return 0;
}
