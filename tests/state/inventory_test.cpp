// Inventory: money, gadgets, slots, the catalogue look-ups and the failure handling.

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <string>

#include "game/state/inventory.h"
#include "inventory_fixture.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "temp_dir.h"

namespace pim::game {
namespace {

using testing::InventoryTest;

// Drives one Inventory component through wallet changes, purchases, gadget use and slot changes,
// and checks the results through the inventory's getters, the service's ledger and the log. The
// fixture supplies engine, service, settings and inventory; readyPlayer gives the player a
// starting balance, and without it money changes are skipped. A log capture is opened ahead of the
// step whose message is checked. The last test builds an engine of its own to follow the instance
// across a scene load.
TEST_F(InventoryTest, ALaterCopyDestroysItself) {
  EXPECT_EQ(Inventory::Instance, &inventory_);
  engine_.createObject("InventoryCopy").addComponent<Inventory>();
  // One frame is enough for the copy to go, and its whole object goes with it: the look-up by name
  // finds nothing afterwards.
  engine_.frame(1.0f / 60);
  EXPECT_EQ(Inventory::Instance, &inventory_);
  EXPECT_EQ(engine_.findAll<Inventory>().size(), 1u);
  EXPECT_EQ(engine_.find("InventoryCopy"), nullptr);
  EXPECT_TRUE(inventory_.gameObject().persistent());
}

// Gadgets 1 to 6 and slots 99 to 101 share one run of nine item ids: 105088 + number for gadgets,
// 104996 + number for slots. The bundle id is the item id + 596, so gadget 4 gives 105092 and
// 105688. Numbers outside both groups give -1 for both ids.
TEST_F(InventoryTest, GadgetNumbersMapToTheConfiguredIds) {
  struct Case {
    int gadget, item, bundle;
  };
  for (const Case& c :
       {Case{1, 105089, 105685}, Case{4, 105092, 105688}, Case{6, 105094, 105690}, Case{99, 105095, 105691},
        Case{100, 105096, 105692}, Case{101, 105097, 105693}, Case{0, -1, -1}, Case{-3, -1, -1}, Case{7, -1, -1}}) {
    EXPECT_EQ(Inventory::GetItemIDForGadget(c.gadget), c.item) << c.gadget;
    EXPECT_EQ(Inventory::GetBundleIdForGadget(c.gadget), c.bundle) << c.gadget;
  }
}

TEST_F(InventoryTest, WalletChangesAddTakeAndNeverGoBelowZero) {
  readyPlayer(0);
  inventory_.ChangeMoneyInWallet(500, "Level clearance reward", "France1");
  inventory_.ChangeMoneyInWallet(-200, "Bought trophy slot", "Trophies");
  EXPECT_EQ(inventory_.GetCurrentMoney(), 300);
  EXPECT_TRUE(inventory_.CanAfford(300));
  EXPECT_FALSE(inventory_.CanAfford(301));

  pim::log::Capture capture;
  inventory_.ChangeMoneyInWallet(-400, "", "");
  // The update runs before the log is checked, so that messages written during it are captured
  // too.
  inventory_.Update();
  EXPECT_EQ(inventory_.GetCurrentMoney(), 300) << "refused, not clamped";
  EXPECT_TRUE(capture.contains("cannot take 400", pim::log::Level::Warning)) << capture.text();
  EXPECT_TRUE(capture.contains("Transaction failed"));

  // ledger(n) returns the newest n records, oldest first. The 200 in last place therefore shows
  // that the refused 400 left no record.
  const auto ledger = service_->ledger(2);
  ASSERT_EQ(ledger.size(), 2u);
  EXPECT_EQ(ledger[1].op, "subtract_currency");
  EXPECT_EQ(ledger[1].reason, "Bought trophy slot");
  EXPECT_EQ(ledger[1].amount, 200);
}

TEST_F(InventoryTest, MoneyChangesWithoutAWalletAreSkipped) {
  pim::log::Capture capture;
  inventory_.ChangeMoneyInWallet(100, "cheats", "");  // the service has not delivered any data
  EXPECT_TRUE(capture.contains("No existing Wallet found!"));
  EXPECT_EQ(inventory_.GetCurrentMoney(), 0);
}

TEST_F(InventoryTest, PricesNamesAndDescriptionsComeFromTheCatalogue) {
  readyPlayer(0);
  EXPECT_EQ(inventory_.GetGadgetPrice(1), 150);
  EXPECT_EQ(inventory_.GetGadgetPrice(6), 400);
  EXPECT_EQ(inventory_.GetGadgetSlotPrice(1), 1000);
  EXPECT_EQ(inventory_.GetGadgetSlotPrice(2), 2000);
  EXPECT_EQ(inventory_.GetGadgetName(1), "Master key");
  EXPECT_EQ(inventory_.GetGadgetName(4), "Stun gun");
  EXPECT_NE(inventory_.GetGadgetDescription(2).find("camera"), std::string::npos);
  EXPECT_EQ(inventory_.GetGadgetName(0), "undefined");
  EXPECT_EQ(inventory_.GetGadgetDescription(-1), "undefined");
  // The answer flips between a balance of 0 and one of 100, which puts the price of gadget 3 at 1
  // to 100, while slot 1 at 1000 stays out of reach.
  EXPECT_FALSE(inventory_.CanAffordGadget(3));
  inventory_.ChangeMoneyInWallet(100, "", "");
  EXPECT_TRUE(inventory_.CanAffordGadget(3));
  EXPECT_FALSE(inventory_.CanAffordGadgetSlot(1));
}

TEST_F(InventoryTest, AnUnknownBundleCostsNothingAndSaysSo) {
  pim::services::PlayerDataCatalogue catalogue = testing::gameCatalogue();
  // Takes over currencies and items but no bundles. Gadget 5 keeps its item, while bundle 105684 +
  // 5 = 105689, which holds its price, cannot be found.
  pim::services::PlayerDataCatalogue trimmed;
  for (const auto& [id, c] : catalogue.currencies()) trimmed.putCurrency(c);
  for (const auto& [id, i] : catalogue.items()) trimmed.putItem(i);
  useService(std::make_unique<pim::services::LocalPlayerData>(nullptr, std::move(trimmed)));
  readyPlayer(50);
  pim::log::Capture capture;
  EXPECT_EQ(inventory_.GetGadgetPrice(5), 0);
  EXPECT_TRUE(capture.contains("105689", pim::log::Level::Error));
  // The charge is 2 x 0 = 0, so a missing price makes the gadgets free instead of blocking the
  // purchase.
  inventory_.BuyMultipleGadgets(5, 2);  // works with that price
  EXPECT_EQ(item(5), 2);
  EXPECT_EQ(inventory_.GetCurrentMoney(), 50);
}

// Price times count is charged as one sum: 3 x 200 = 600, recorded as a single charge followed by
// the added item.
TEST_F(InventoryTest, BuyingSeveralGadgetsIsOneTransaction) {
  readyPlayer(1000);
  inventory_.BuyMultipleGadgets(2, 3);
  EXPECT_EQ(inventory_.GetCurrentMoney(), 400);
  EXPECT_EQ(item(2), 3);
  const auto ledger = service_->ledger(2);
  ASSERT_EQ(ledger.size(), 2u);
  EXPECT_EQ(ledger[0].reason, "Buying a gadget");
  EXPECT_EQ(ledger[0].amount, 600);
  EXPECT_EQ(ledger[1].op, "add_item");

  inventory_.BuyMultipleGadgets(6, 2);  // 800 > 400: nothing at all happens
  EXPECT_EQ(inventory_.GetCurrentMoney(), 400);
  EXPECT_EQ(item(6), 0);
}

// Slots are bought with the same call as gadgets, where 100 and 101 stand for slots 1 and 2. The
// first costs 1000 of the 2500.
TEST_F(InventoryTest, BuyingASlotBundleChargesItsPrice) {
  readyPlayer(2500);
  inventory_.BuyGadget(100, "Gadget Menu");
  EXPECT_EQ(inventory_.GetCurrentMoney(), 1500);
  EXPECT_TRUE(inventory_.IsGadgetSlotInInventory(1));
  EXPECT_FALSE(inventory_.IsGadgetSlotInInventory(2));
  EXPECT_FALSE(inventory_.IsGadgetSlotInInventory(0)) << "any slot but 1 asks about the third slot item";
  inventory_.BuyGadget(101, "Gadget Menu");  // 2000 > 1500: refused
  EXPECT_FALSE(inventory_.IsGadgetSlotInInventory(2));
  EXPECT_EQ(service_->ledger(1)[0].location, "Gadget Menu");
}

// The owned amount runs 0, 1, 1, 2, 1, 0, 0 through the calls: the repeated free gadget and the
// removal at zero leave it as it is.
TEST_F(InventoryTest, AddUseAndRemoveGadgets) {
  readyPlayer(0);
  inventory_.AddFreeGadget(1);
  inventory_.AddFreeGadget(1);  // only when the player owns none
  EXPECT_EQ(inventory_.GetGadgetAmount(1), 1);
  inventory_.AddGadget(1, "Free gadget", "Gadget Shop");
  EXPECT_EQ(inventory_.GetGadgetAmount(1), 2);
  inventory_.UsedGadget(1, "France4");
  EXPECT_EQ(inventory_.GetGadgetAmount(1), 1);
  const auto used = service_->ledger(1)[0];
  EXPECT_EQ(used.reason, "Used");
  EXPECT_EQ(used.location, "France4");
  inventory_.RemoveGadget(1, "r", "l");
  inventory_.RemoveGadget(1, "r", "l");  // owns none: nothing to take
  EXPECT_FALSE(inventory_.IsGadgetInInventory(1));
  EXPECT_EQ(service_->ledger(10).back().op, "subtract_item");
}

TEST_F(InventoryTest, SetGadgetAmountSubtractsTheExcessOrAddsTheShortfall) {
  readyPlayer(0);
  struct Case {
    int target;
    const char* op;  // what the service records, "" when nothing changes
    int recorded;
  };
  // The rows depend on their order, since each starts from the amount the one before it left: 0 to
  // 4 adds 4, 4 to 7 adds 3, 7 to 2 subtracts 5. Moving a row changes the difference recorded by
  // the next.
  for (const Case& c : {Case{4, "add_item", 4}, Case{7, "add_item", 3}, Case{2, "subtract_item", 5}, Case{2, "", 0},
                        Case{0, "subtract_item", 2}, Case{1, "add_item", 1}}) {
    // The limit of 1000 is far above the number of records made here, so the size is a full count
    // and one new record can be told from none.
    const std::size_t before = service_->ledger(1000).size();
    inventory_.SetGadgetAmount(3, c.target, "Restore Used Gadgets", "Gameplay");
    EXPECT_EQ(inventory_.GetGadgetAmount(3), c.target);
    const auto ledger = service_->ledger(1000);
    if (std::string(c.op).empty()) {
      EXPECT_EQ(ledger.size(), before) << "no change for target " << c.target;
    } else {
      ASSERT_EQ(ledger.size(), before + 1);
      EXPECT_EQ(ledger.back().op, c.op) << c.target;
      EXPECT_EQ(ledger.back().amount, c.recorded) << c.target;
    }
  }
}

// A slot's item amount carries two facts: 0 means not owned, otherwise amount - 1 is the gadget in
// it, with 0 for an empty slot. Gadget 3 is stored as 4, and the unowned third slot shows as 0 - 1
// = -1 in the settings.
TEST_F(InventoryTest, SlotsAreEncodedAsGadgetPlusOne) {
  readyPlayer(0);
  inventory_.AddGadget(100, "", "");  // second slot owned
  inventory_.SetGadgetSlotGadget(0, 3, "SLOT MODIFIED", "Gadget Menu");
  inventory_.SetGadgetSlotGadget(1, 5, "SLOT MODIFIED", "Gadget Menu");
  EXPECT_EQ(item(99), 4);
  EXPECT_EQ(item(100), 6);
  EXPECT_EQ(settings_.currentEquippedItemsInSlot, (std::array<int, 3>{3, 5, -1}));

  // Emptying a slot keeps it owned: amount 1.
  inventory_.SetGadgetSlotGadget(1, 0, "Used all gadgets", "Gameplay");
  EXPECT_EQ(item(100), 1);
  EXPECT_EQ(settings_.currentEquippedItemsInSlot[1], 0);
  EXPECT_TRUE(inventory_.IsGadgetSlotInInventory(1));

  pim::log::Capture capture;
  // Slots are numbered 0 to 2, for items 99 to 101, so 3 is the first number past the end.
  inventory_.SetGadgetSlotGadget(3, 1, "", "");
  EXPECT_TRUE(capture.contains("no gadget slot 3", pim::log::Level::Error));
}

// Both failures are raised on the service directly, past the inventory's own checks, and each is
// followed by an update before the log is read.
TEST_F(InventoryTest, ServiceErrorsAreLoggedByTheirId) {
  readyPlayer(0);
  pim::log::Capture capture;
  service_->buyBundle(424242, "buying", "");
  inventory_.Update();
  EXPECT_TRUE(capture.contains("UserData error | 51")) << capture.text();
  service_->subtractCurrency(Inventory::MoneyId, 5, "", "");
  inventory_.Update();
  EXPECT_TRUE(capture.contains("Transaction failed"));
}

TEST(InventoryScenes, TheFirstInventorySurvivesSceneLoadsAndLaterCopiesGo) {
  testing::TempDir dir;
  std::filesystem::create_directories(dir.file("scenes"));
  // Both scene files contain an Inventory, so loading the second scene brings a rival to the one
  // that survived the first.
  const std::string scene = R"({ "objects": [ { "name": "Inventory", "components": [ { "type": "Inventory" } ] },
                                             { "name": "Floor" } ] })";
  for (const char* name : {"MainMenu", "GlobalMap"}) std::ofstream(dir.file("scenes/") + name + ".json") << scene;
  pim::EngineConfig config;
  config.assetsRoot = dir.file("");
  pim::Engine engine(config);
  ASSERT_FALSE(engine.loadSceneNow("MainMenu"));
  Inventory* first = Inventory::Instance;
  ASSERT_NE(first, nullptr);
  // Marks the survivor, so that the check after the load covers its state as well as its address.
  first->hasLoaded = true;

  engine.loadScene("GlobalMap");
  // Two frames let the requested scene change and the removal of the extra copy finish before the
  // checks.
  engine.frame(1.0f / 60);
  engine.frame(1.0f / 60);

  EXPECT_EQ(engine.activeSceneName(), "GlobalMap");
  EXPECT_EQ(Inventory::Instance, first);
  EXPECT_TRUE(Inventory::Instance->hasLoaded);
  EXPECT_EQ(engine.findAll<Inventory>().size(), 1u);
  EXPECT_NE(engine.find("Floor"), nullptr) << "the new scene is there";
}

}  // namespace
}  // namespace pim::game
