// Quitting and coming back: progress, money and gadgets written to the save file are read back
// exactly as they were, and a new player's first gadget slot stays free across restarts.

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "game/state/global_game_settings.h"
#include "game/state/inventory.h"
#include "inventory_fixture.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/services/player_data_local.h"
#include "platform/store/sqlite_store.h"
#include "temp_dir.h"

namespace pim::game {
namespace {

// One run of the game on the save file: store, player data and inventory, started the way the
// main menu starts them (France first, then the player data).
class GameRun {
public:
  // Starts a run in the order the parts depend on. The settings are one shared instance that still
  // holds the previous run's values, so they are reset before they get the new store; without
  // that, a value could seem restored when it had merely stayed in memory. The service is set
  // before the Inventory component is created, and the closing frame lets the inventory take in
  // the player data, after which the tests expect hasLoaded.
  explicit GameRun(const std::string& path)
      : store_(pim::store::SqliteStore::open(path)),
        service_(std::make_unique<pim::services::LocalPlayerData>(store_.get(), testing::gameCatalogue())),
        settings_(GlobalGameSettings::SharedInstance()) {
    settings_.resetToDefaults();
    settings_.setStore(store_.get());
    Inventory::SetPlayerDataService(service_.get());
    inventory_ = &engine_.createObject("Inventory").addComponent<Inventory>();
    settings_.initVariables("france");
    service_->start();
    engine_.frame(1.0f / 60);
  }
  // The shared settings and the static service pointer outlive this object, so both are detached
  // here, before the members they point to are destroyed.
  ~GameRun() {
    Inventory::SetPlayerDataService(nullptr);
    settings_.setStore(nullptr);
  }

  pim::store::SqliteStore& store() { return *store_; }
  pim::services::LocalPlayerData& service() { return *service_; }
  Inventory& inventory() { return *inventory_; }
  GlobalGameSettings& settings() { return settings_; }

private:
  // Declaration order matters: the service is built with a pointer to the store, so the store
  // comes first. Destruction runs in reverse, so the engine goes before the service and the store.
  std::unique_ptr<pim::store::SqliteStore> store_;
  std::unique_ptr<pim::services::LocalPlayerData> service_;
  GlobalGameSettings& settings_;
  pim::Engine engine_;
  // Points to a component that belongs to an object in engine_; it is not owned here.
  Inventory* inventory_ = nullptr;
};

TEST(ProgressRestart, EverythingWrittenIsReadBackAfterARestart) {
  testing::TempDir dir;
  const std::string path = dir.file("pim.sqlite");
  // Elements not listed are zero, so the comparison after the restart covers all 13 levels.
  std::array<int, 13> franceLevels{2, 2, 2, 2, 1};
  std::array<int, 13> russiaLevels{2, 1};
  {
    GameRun run(path);
    // Created here and Opened in the second run show that both runs used the same file, and that
    // the first one started without a save.
    ASSERT_EQ(run.store().report().status, pim::store::OpenStatus::Created);
    GlobalGameSettings& s = run.settings();
    ASSERT_TRUE(run.inventory().hasLoaded);
    s.levels = franceLevels;
    s.levelsStars = {3, 2, 1, 3};
    s.trophySlots = {2, 4, -1};
    s.trophiesInStorage[0] = 1;
    s.boughtCostumes[5] = 1;
    s.unlockedCostumes[5] = 1;
    s.setupPimCostume(5);
    s.game_seasons[1] = 1;
    s.SaveChapterProgress();
    s.saveLevelsProgress();
    s.savePimsRoomProgress();
    // Writes the stored key without touching the field, so the 4 read after the restart can only
    // have come from the file.
    s.saveParam("pim4_lifetime_wins", 4);
    s.timestamp = "1700000000";
    s.saveTimestamp();
    // France's levels must be saved before this point, because the same array is reused for
    // Russia's.
    s.initVariables_russia("russia");
    s.levels = russiaLevels;
    s.saveLevelsProgress();
    run.inventory().ChangeMoneyInWallet(1750, "Level clearance reward", "France5");
    run.inventory().BuyMultipleGadgets(1, 2);
    // Buys slot 1, which has to be owned before a gadget is put in it.
    run.inventory().BuyGadget(100, "Gadget Menu");
    run.inventory().SetGadgetSlotGadget(1, 1, "SLOT MODIFIED", "Gadget Menu");
  }
  {
    GameRun run(path);
    ASSERT_EQ(run.store().report().status, pim::store::OpenStatus::Opened);
    GlobalGameSettings& s = run.settings();
    EXPECT_EQ(s.levels, franceLevels);
    EXPECT_EQ(s.levelsStars, (std::array<int, 13>{3, 2, 1, 3}));
    EXPECT_EQ(s.trophySlots, (std::array<int, 3>{2, 4, -1}));
    EXPECT_EQ(s.trophiesInStorage[0], 1);
    EXPECT_EQ(s.boughtCostumes[5], 1);
    // setupPimCostume(5) took a menu index, while this field holds the costume number that index
    // maps to, here 12.
    EXPECT_EQ(s.currentPimGameCostume, 12);
    EXPECT_EQ(s.game_seasons[1], 1);
    EXPECT_EQ(s.lifetime_wins, 4);
    EXPECT_EQ(s.timestamp, "1700000000");
    // Two of gadget 1 at 150 each and the slot at 1000 leave 450.
    EXPECT_EQ(run.inventory().GetCurrentMoney(), 1750 - 300 - 1000);
    EXPECT_EQ(run.inventory().GetGadgetAmount(1), 2);
    // Slot 0 is owned and empty, slot 1 holds gadget 1, and slot 2 is not owned.
    EXPECT_EQ(s.currentEquippedItemsInSlot, (std::array<int, 3>{0, 1, -1}));
    s.initVariables_russia("russia");
    EXPECT_EQ(s.levels, russiaLevels);
  }
}

TEST(ProgressRestart, ANewPlayersFirstSlotIsFreeBeforeAndAfterARestart) {
  testing::TempDir dir;
  const std::string path = dir.file("pim.sqlite");
  {
    GameRun run(path);
    ASSERT_TRUE(run.inventory().hasLoaded);
    EXPECT_EQ(run.settings().currentEquippedItemsInSlot, (std::array<int, 3>{0, -1, -1}));
    EXPECT_EQ(run.inventory().GetGadgetAmount(99), 1) << "slot 0 owned and empty";
  }
  {
    GameRun run(path);
    ASSERT_TRUE(run.inventory().hasLoaded);
    EXPECT_EQ(run.settings().currentEquippedItemsInSlot, (std::array<int, 3>{0, -1, -1}));
    EXPECT_EQ(run.inventory().GetGadgetAmount(99), 1);
    int syncs = 0;
    // Counts over the ledger after two starts, so a conversion repeated at the second start would
    // give 2.
    for (const auto& e : run.service().ledger(100)) syncs += e.reason == "First time user syncs his wallet" ? 1 : 0;
    EXPECT_EQ(syncs, 1) << "the conversion runs once, not at every start";
    // The free slot can take a gadget, and that survives too.
    run.inventory().AddFreeGadget(1);
    // Stored as amount 1 + 1 = 2 on item 99, which the third run reads back as gadget 1.
    run.inventory().SetGadgetSlotGadget(0, 1, "Free gadget", "Gadget Shop");
  }
  {
    GameRun run(path);
    EXPECT_EQ(run.settings().currentEquippedItemsInSlot, (std::array<int, 3>{1, -1, -1}));
  }
}

}  // namespace
}  // namespace pim::game
