#pragma once
// Inventory tests: the game state on an in-memory store plus a player-data service (in memory,
// or on a SqliteStore when a test needs the data to survive a restart) with the game's own
// catalogue from assets/.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/state/inventory.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/services/player_data_catalogue.h"
#include "platform/services/player_data_local.h"
#include "state_fixture.h"

namespace pim::game::testing {

inline pim::services::PlayerDataCatalogue gameCatalogue() {
  auto loaded =
      pim::services::PlayerDataCatalogue::load(std::string(PIM_SOURCE_DIR) + "/assets/catalogue/player_data.json");
  EXPECT_TRUE(loaded.ok()) << loaded.error;
  return std::move(loaded.catalogue);
}

class InventoryTest : public StateTest {
protected:
  InventoryTest()
      : service_(std::make_unique<pim::services::LocalPlayerData>(nullptr, gameCatalogue())),
        inventory_(createInventory()) {}
  ~InventoryTest() override { Inventory::SetPlayerDataService(nullptr); }

  /// Switches the inventory to another service (before any data was delivered).
  void useService(std::unique_ptr<pim::services::LocalPlayerData> service) {
    Inventory::SetPlayerDataService(nullptr);
    service_ = std::move(service);
    Inventory::SetPlayerDataService(service_.get());
  }

  /// The service starts and the next frame hands its events out.
  void deliverData() {
    service_->start();
    inventory_.Update();
  }

  /// A player who has been through the first-boot check, with `money` in the wallet.
  void readyPlayer(int money) {
    settings_.initVariables("france");
    deliverData();
    ASSERT_TRUE(inventory_.hasLoaded);
    if (money > 0) inventory_.ChangeMoneyInWallet(money, "test", "setup");
    inventory_.Update();
  }

  int item(int gadget) const { return service_->itemAmount(Inventory::GetItemIDForGadget(gadget)); }

  std::unique_ptr<pim::services::LocalPlayerData> service_;
  pim::Engine engine_;
  Inventory& inventory_;

private:
  Inventory& createInventory() {
    Inventory::SetPlayerDataService(service_.get());
    return engine_.createObject("Inventory").addComponent<Inventory>();
  }
};

}  // namespace pim::game::testing
