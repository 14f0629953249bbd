// What the harness sees: GlobalGameSettings as the global "GlobalGameSettings" and Inventory's
// fields, read and written by name as JSON.

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "game/state/global_game_settings.h"
#include "game/state/inventory.h"
#include "inventory_fixture.h"
#include "platform/core/globals.h"
#include "platform/core/reflection.h"

namespace pim::game {
namespace {

using testing::InventoryTest;
using testing::StateTest;

// Checks access by name to the fields of GlobalGameSettings and Inventory, the path a harness uses
// instead of calling methods. A type description is taken from the registered global or from the
// object itself, then getField and setField convert between JSON and the field. setField returns
// an empty string on success and an error text on refusal, and a refused write leaves the old
// value in place. The tests therefore check the returned text as well as the object's state
// afterwards.
TEST_F(StateTest, EveryFieldIsReachableByNameThroughTheRegisteredGlobal) {
  const pim::ReflectedGlobals::Entry* global = pim::ReflectedGlobals::find("GlobalGameSettings");
  ASSERT_NE(global, nullptr);
  EXPECT_EQ(global->instance(), &settings_);
  const pim::TypeInfo& type = global->type();
  EXPECT_EQ(type.name, "GlobalGameSettings");
  for (const char* field : {"currentGameSeason", "levelMoney", "level_progress", "skin3ArmyKickOff", "moneyBagCoef",
                            "game_seasons", "unlockedCostumes", "unlockCostumeInLevel", "money_for_ads_jp",
                            "trophySlotPrice3_japan", "currentEquippedItemsInSlot", "justBoughtCostume"})
    EXPECT_NE(type.findField(field), nullptr) << field;
  // The exact count catches a field that was added or dropped without updating this test; the name
  // list above is only a sample.
  EXPECT_EQ(type.fields.size(), 105u) << "every field of the game state, once";

  pim::Json value;
  ASSERT_TRUE(pim::getField(type, &settings_, "trophySlots", value));
  EXPECT_EQ(value, pim::Json::parse("[0, -1, -1]"));
  ASSERT_TRUE(pim::getField(type, &settings_, "currentGameSeason", value));
  EXPECT_EQ(value, "france");

  pim::FieldContext context;
  EXPECT_EQ(pim::setField(type, &settings_, "levels", pim::Json::parse("[2,2,1,0,0,0,0,0,0,0,0,0,0]"), context), "");
  EXPECT_EQ(settings_.levels, (std::array<int, 13>{2, 2, 1}));
  EXPECT_EQ(pim::setField(type, &settings_, "currentGameSeason", "japan", context), "");
  EXPECT_EQ(settings_.currentGameSeason, "japan");
  EXPECT_EQ(pim::setField(type, &settings_, "skin15Ninja", true, context), "");
  EXPECT_TRUE(settings_.skin15Ninja);

  // Refused writes change nothing.
  EXPECT_NE(pim::setField(type, &settings_, "levels", pim::Json::parse("[1,1]"), context), "");
  // Only the last of the 13 elements is wrong. As levels stays unchanged, the twelve valid ones
  // before it are not written either.
  EXPECT_NE(pim::setField(type, &settings_, "levels", pim::Json::parse("[1,1,1,1,1,1,1,1,1,1,1,1,\"x\"]"), context),
            "");
  EXPECT_EQ(settings_.levels, (std::array<int, 13>{2, 2, 1}));
  EXPECT_NE(pim::setField(type, &settings_, "currentLevelNumber", "three", context), "");
}

TEST_F(InventoryTest, TheWalletAndGadgetsAreReachableAsInventoryFields) {
  readyPlayer(0);
  const pim::TypeInfo& type = inventory_.typeInfo();
  pim::FieldContext context;
  EXPECT_EQ(pim::setField(type, &inventory_, "money", 640, context), "");
  EXPECT_EQ(inventory_.GetCurrentMoney(), 640);
  // A second, lower amount shows that the write assigns the balance: adding would give 680.
  EXPECT_EQ(pim::setField(type, &inventory_, "money", 40, context), "");
  EXPECT_EQ(inventory_.GetCurrentMoney(), 40);
  EXPECT_EQ(pim::setField(type, &inventory_, "gadgets", pim::Json::parse("[3,0,1,0,0,2]"), context), "");
  // Gadget numbers start at 1, so amounts 1 and 6 are the first and last elements of the JSON
  // array.
  EXPECT_EQ(inventory_.GetGadgetAmount(1), 3);
  EXPECT_EQ(inventory_.GetGadgetAmount(6), 2);
  EXPECT_EQ(pim::setField(type, &inventory_, "slotItems", pim::Json::parse("[2,1,0]"), context), "");
  // slotItems holds values one higher than the settings array: 2, 1, 0 become 1, 0, -1, and
  // reading them back adds the one again.
  EXPECT_EQ(settings_.currentEquippedItemsInSlot, (std::array<int, 3>{1, 0, -1}));

  pim::Json value;
  ASSERT_TRUE(pim::getField(type, &inventory_, "gadgets", value));
  EXPECT_EQ(value, pim::Json::parse("[3,0,1,0,0,2]"));
  ASSERT_TRUE(pim::getField(type, &inventory_, "slotItems", value));
  EXPECT_EQ(value, pim::Json::parse("[2,1,0]"));
  ASSERT_TRUE(pim::getField(type, &inventory_, "hasLoaded", value));
  EXPECT_EQ(value, true);

  EXPECT_NE(pim::setField(type, &inventory_, "money", -5, context), "");
  EXPECT_NE(pim::setField(type, &inventory_, "gadgets", pim::Json::parse("[1,2]"), context), "");
  EXPECT_EQ(inventory_.GetCurrentMoney(), 40);
}

}  // namespace
}  // namespace pim::game
