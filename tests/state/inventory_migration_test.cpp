// The first data delivery of a run: the one-time conversion of the earlier version's money and
// gadget keys, the slot rebuild of a converted player, and the order against the progress load.

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>
#include <vector>

#include "game/state/inventory.h"
#include "inventory_fixture.h"
#include "platform/core/log.h"

namespace pim::game {
namespace {

using testing::InventoryTest;

struct MigrationCase {
  const char* name;
  std::map<std::string, int> oldKeys;
  int money;
  std::array<int, 3> slots;
  std::map<int, int> items;  // gadget number → amount (every number 1 … 6, 99 … 101 not listed is 0)
  std::array<int, 6> firstOpenGadget;
};

// Stored France levels: 1 … `completed` completed, the next one open.
std::map<std::string, int> withFranceLevels(std::map<std::string, int> keys, int completed) {
  for (int i = 1; i <= completed; ++i) keys["pim4_levels" + std::to_string(i)] = 2;
  keys["pim4_levels" + std::to_string(completed + 1)] = 1;
  return keys;
}

// France completed up to level 11: the progress check takes nothing back.
std::map<std::string, int> withFranceProgress(std::map<std::string, int> keys) { return withFranceLevels(keys, 11); }

class Migration : public InventoryTest, public ::testing::WithParamInterface<MigrationCase> {};

TEST_P(Migration, ConvertsTheEarlierKeysOnce) {
  const MigrationCase& c = GetParam();
  for (const auto& [k, v] : c.oldKeys) memory_.setInt(k, v);
  settings_.initVariables("france");
  settings_.firstOpenGadget = {1, 1, 1, 1, 1, 1};
  pim::log::Capture capture;

  deliverData();

  EXPECT_TRUE(inventory_.hasLoaded);
  EXPECT_TRUE(capture.contains("DATA AVAILABLE"));
  EXPECT_TRUE(service_->hasItem(Inventory::MigrationMarkerId));
  EXPECT_EQ(inventory_.GetCurrentMoney(), c.money);
  EXPECT_EQ(settings_.currentEquippedItemsInSlot, c.slots);
  for (int gadget : {1, 2, 3, 4, 5, 6, 99, 100, 101}) {
    auto it = c.items.find(gadget);
    EXPECT_EQ(item(gadget), it == c.items.end() ? 0 : it->second) << "gadget " << gadget;
  }
  EXPECT_EQ(settings_.firstOpenGadget, c.firstOpenGadget);
  // The check ends with a room save: the unlocks are stored.
  for (int i = 0; i < 6; ++i)
    EXPECT_EQ(memory_.getInt("pim4_firstOpenGadget" + std::to_string(i + 1), -9),
              c.firstOpenGadget[static_cast<std::size_t>(i)]);
  // The earlier keys are only read.
  for (const auto& [k, v] : c.oldKeys) EXPECT_EQ(memory_.getInt(k, -99), v) << k;
  // The wallet sync is recorded even when it adds nothing.
  bool synced = false;
  for (const auto& e : service_->ledger(100))
    synced = synced || (e.reason == "First time user syncs his wallet" && e.amount == c.money && e.location == "setup");
  EXPECT_TRUE(synced);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Migration,
    ::testing::Values(
        // A new player: a zero money addition, the first slot owned and empty, slots 2 and 3 not owned.
        MigrationCase{"NewPlayer", {}, 0, {0, -1, -1}, {{99, 1}}, {1, 0, 0, 0, 0, 0}},
        MigrationCase{"OldMoney",
                      withFranceProgress({{"pim4_totalMoney", 1234}}),
                      1234,
                      {0, -1, -1},
                      {{99, 1}},
                      {1, 1, 1, 1, 1, 1}},
        MigrationCase{"NegativeOldMoneyCountsAsNone",
                      withFranceProgress({{"pim4_totalMoney", -50}}),
                      0,
                      {0, -1, -1},
                      {{99, 1}},
                      {1, 1, 1, 1, 1, 1}},
        // France slot 2 was −1 but Russia's was 0: the second slot is owned.
        MigrationCase{"SecondSlotOwnedInRussia",
                      withFranceProgress({{"pim4_gadgetSlots2", -1}, {"pim4_ru_gadgetSlots2", 0}}),
                      0,
                      {0, 0, -1},
                      {{99, 1}, {100, 1}},
                      {1, 1, 1, 1, 1, 1}},
        MigrationCase{"ThirdSlotOwnedInJapan",
                      withFranceProgress({{"pim4_jp_gadgetSlots3", 0}}),
                      0,
                      {0, -1, 0},
                      {{99, 1}, {101, 1}},
                      {1, 1, 1, 1, 1, 1}},
        MigrationCase{"BothSlotsLockedEverywhere",
                      withFranceProgress({{"pim4_gadgetSlots2", -1},
                                          {"pim4_ru_gadgetSlots2", -1},
                                          {"pim4_jp_gadgetSlots2", -1},
                                          {"pim4_gadgetSlots3", -1}}),
                      0,
                      {0, -1, -1},
                      {{99, 1}},
                      {1, 1, 1, 1, 1, 1}},
        // Slot contents: France first, then Russia, then Japan; each gadget found is given once.
        MigrationCase{"SlotContents",
                      withFranceProgress({{"pim4_gadgetSlots1", 2},
                                          {"pim4_gadgetSlots2", 0},
                                          {"pim4_ru_gadgetSlots2", 3},
                                          {"pim4_jp_gadgetSlots3", 1}}),
                      0,
                      {2, 3, 1},
                      {{2, 1}, {3, 1}, {1, 1}, {99, 3}, {100, 4}, {101, 2}},
                      {1, 1, 1, 1, 1, 1}},
        // A slot value that is no gadget number (here the int limit, gadget + 1 would overflow)
        // reads as an empty slot; the next season's value is used instead.
        MigrationCase{"SlotValueBeyondAnyGadget",
                      withFranceProgress({{"pim4_gadgetSlots1", 2147483647}, {"pim4_ru_gadgetSlots1", 3}}),
                      0,
                      {3, -1, -1},
                      {{3, 1}, {99, 4}},
                      {1, 1, 1, 1, 1, 1}},
        // Stocks: ownership carries over, not the count.
        MigrationCase{
            "GadgetStocks",
            withFranceProgress(
                {{"pim4_gadgets1", 5}, {"pim4_ru_gadgets2", 0}, {"pim4_jp_gadgets2", 3}, {"pim4_gadgets6", 0}}),
            0,
            {0, -1, -1},
            {{1, 1}, {2, 1}, {99, 1}},
            {1, 1, 1, 1, 1, 1}},
        // Without France level 3 completed, gadget 2 and every later unlock are taken back.
        MigrationCase{"NoFranceProgress",
                      {{"pim4_gadgets2", 4}, {"pim4_gadgets3", 1}, {"pim4_gadgets4", 2}},
                      0,
                      {0, -1, -1},
                      {{99, 1}},
                      {1, 0, 0, 0, 0, 0}},
        // Levels 3 and 6 done, level 10 not: only gadget 4 and later go.
        MigrationCase{"PartialFranceProgress",
                      withFranceLevels({{"pim4_gadgets2", 4}, {"pim4_gadgets4", 2}}, 6),
                      0,
                      {0, -1, -1},
                      {{2, 1}, {99, 1}},
                      {1, 1, 1, 0, 0, 0}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(InventoryTest, AConvertedPlayerHasTheSlotsRebuiltFromTheService) {
  settings_.initVariables("france");
  service_->start();
  service_->addItem(Inventory::MigrationMarkerId, 1, "", "");
  service_->addItem(Inventory::GetItemIDForGadget(99), 3, "", "");   // slot 0: gadget 2
  service_->addItem(Inventory::GetItemIDForGadget(100), 1, "", "");  // slot 1: owned, empty
  service_->addItem(Inventory::GetItemIDForGadget(4), 2, "", "");
  memory_.setInt("pim4_totalMoney", 999);  // ignored: already converted
  settings_.currentEquippedItemsInSlot = {0, -1, -1};

  inventory_.Update();

  EXPECT_TRUE(inventory_.hasLoaded);
  EXPECT_EQ(settings_.currentEquippedItemsInSlot, (std::array<int, 3>{2, 0, -1})) << "slot 3 not owned: unchanged";
  EXPECT_EQ(inventory_.GetCurrentMoney(), 0);
  EXPECT_EQ(item(4), 2);
}

TEST_F(InventoryTest, AConvertedPlayerWithoutTheFirstSlotItemGetsItBackEmpty) {
  settings_.initVariables("france");
  service_->start();
  service_->addItem(Inventory::MigrationMarkerId, 1, "", "");
  inventory_.Update();
  EXPECT_EQ(settings_.currentEquippedItemsInSlot[0], 0) << "the first slot is never locked";
  EXPECT_EQ(item(99), 1);
}

TEST_F(InventoryTest, TheCheckRunsOncePerProcess) {
  settings_.initVariables("france");
  deliverData();
  ASSERT_TRUE(inventory_.hasLoaded);
  memory_.setInt("pim4_totalMoney", 500);
  service_->start();  // a second start delivers nothing new
  inventory_.Update();
  EXPECT_EQ(inventory_.GetCurrentMoney(), 0);
}

TEST_F(InventoryTest, DataArrivingBeforeTheProgressIsLoadedWaitsForIt) {
  // A returning player: France progress, trophies on show, gadgets unlocked.
  for (int i = 1; i <= 13; ++i) memory_.setInt("pim4_levels" + std::to_string(i), i <= 11 ? 2 : 1);
  memory_.setInt("pim4_trophySlots1", 5);
  memory_.setInt("pim4_trophySlots2", 7);
  memory_.setInt("pim4_trophySlots3", 0);
  for (int i = 1; i <= 6; ++i) memory_.setInt("pim4_firstOpenGadget" + std::to_string(i), i <= 4 ? 1 : 0);
  memory_.setInt("pim4_franceCostumes1", 1);
  memory_.setInt("pim4_franceCostumes5", 1);
  memory_.setInt("pim4_totalMoney", 3000);

  deliverData();  // the player data is there before the main menu initialised France
  EXPECT_FALSE(inventory_.hasLoaded) << "the check must wait for the progress";
  EXPECT_EQ(memory_.getInt("pim4_trophySlots1", -9), 5) << "nothing overwritten yet";
  inventory_.Update();
  EXPECT_FALSE(inventory_.hasLoaded);

  settings_.initVariables("france");
  inventory_.Update();

  EXPECT_TRUE(inventory_.hasLoaded);
  EXPECT_EQ(inventory_.GetCurrentMoney(), 3000);
  EXPECT_EQ(memory_.getInt("pim4_trophySlots1", -9), 5);
  EXPECT_EQ(memory_.getInt("pim4_trophySlots2", -9), 7);
  EXPECT_EQ(memory_.getInt("pim4_franceCostumes5", -9), 1);
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(memory_.getInt("pim4_firstOpenGadget" + std::to_string(i), -9), 1) << i;
}

}  // namespace
}  // namespace pim::game
