/*
 * Keeps the player's money, gadget stock and three carry slots as balances and item amounts in the
 * player data service, and mirrors the slot contents in GlobalGameSettings. A slot is itself an
 * item whose amount encodes what it holds, so most operations turn a gadget number into an item id
 * and then add or subtract. Once the service reports that its data is available and the season's
 * progress is loaded, a first-boot check either rebuilds the slot mirror from the service or
 * converts the older per-season save keys. A marker item decides which of the two runs. Queries
 * and changes tolerate a service that is not set: reads fall back to 0 or "undefined", and writes
 * do nothing to the player data.
 */
#include "game/state/inventory.h"

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "game/state/global_game_settings.h"
#include "game/state/progress_keys.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/services/player_data_service.h"
#include "platform/store/key_value_store.h"

namespace pim::game {
namespace {

using pim::services::PlayerDataEvent;
using pim::services::PlayerDataService;
using pim::services::PlayerDataTransaction;

// Ties the number the game code uses to the service's item id, for amounts, and bundle id, for
// prices and purchases. Slots have rows of their own (99 to 101), so the same add, remove and
// price code works for them.
struct GadgetIds {
  int number;
  int itemId;
  int bundleId;
};

// Ids configured in the player-data catalogue for this game.
constexpr std::array<GadgetIds, 9> kGadgets{{
    {1, 105089, 105685},    // master key
    {2, 105090, 105686},    // instant photo
    {3, 105091, 105687},    // box
    {4, 105092, 105688},    // stun gun
    {5, 105093, 105689},    // umbrella
    {6, 105094, 105690},    // ranged shocker
    {99, 105095, 105691},   // gadget slot 1
    {100, 105096, 105692},  // gadget slot 2
    {101, 105097, 105693},  // gadget slot 3
}};

// The result points into the constant table, so it stays valid for the whole run; null means the
// number has no row.
const GadgetIds* findGadget(int number) {
  for (const GadgetIds& g : kGadgets)
    if (g.number == number) return &g;
  return nullptr;
}

constexpr int kSlotCount = 3;
// Upper bound for what a slot may hold. It keeps the slot numbers 99 to 101, which are also in the
// table, from being stored as slot contents.
constexpr int kLastGadgetNumber = 6;
constexpr std::string_view kFirstTime = "First time";
constexpr std::string_view kSetup = "setup";

// France levels whose completion unlocks a gadget: (level, gadget).
constexpr std::array<std::pair<int, int>, 3> kProgressUnlocks{{{3, 2}, {6, 3}, {10, 4}}};

// Harness writes are recorded with these texts.
constexpr std::string_view kHarnessReason = "Set by the harness";
constexpr std::string_view kHarnessLocation = "pim-sim";

// A list of exactly `count` integers of at least `minimum`, or an error text.
std::string readAmounts(const pim::Json& value, std::size_t count, int minimum, std::vector<int>& out) {
  const std::string expected =
      "expected a list of " + std::to_string(count) + " integers of at least " + std::to_string(minimum);
  if (!value.is_array() || value.size() != count) return expected;
  // After an error the list may hold the values read before the bad one, so callers use it only
  // when the returned text is empty.
  out.clear();
  for (const pim::Json& v : value) {
    // The value is compared as long long so that one beyond the int range, such as 3000000000, is
    // refused here instead of being narrowed by the get<int> below.
    if (!v.is_number_integer() || v.get<long long>() < minimum || v.get<long long>() > std::numeric_limits<int>::max())
      return expected;
    out.push_back(v.get<int>());
  }
  return "";
}

}  // namespace

// Publishes state and operations by name. A property setter returns an error text, and an empty
// text means the change was accepted.
template <class R>
void Inventory::reflect(R& r) {
  r.field("hasLoaded", &Inventory::hasLoaded);
  r.property(
      "money", "int", [](const Inventory& inv) { return pim::Json(inv.GetCurrentMoney()); },
      [](Inventory& inv, const pim::Json& value) -> std::string {
        std::vector<int> amount;
        // The single value is wrapped in a list of one to share the range check; the message is
        // replaced because the shared one speaks of a list.
        if (std::string error = readAmounts(pim::Json::array({value}), 1, 0, amount); !error.empty())
          return "expected an integer of at least 0";
        PlayerDataService* w = inv.wallet();
        if (w == nullptr) return "the player data is not available";
        // The balance is moved by the difference to the wanted value: from 500, a request for 200
        // subtracts 300 and a request for 700 adds 200. An equal value goes through as an addition
        // of 0.
        const int current = w->balance(MoneyId);
        const bool ok = amount[0] >= current
                            ? w->addCurrency(MoneyId, amount[0] - current, kHarnessReason, kHarnessLocation)
                            : w->subtractCurrency(MoneyId, current - amount[0], kHarnessReason, kHarnessLocation);
        return ok ? "" : "the player data refused the change";
      });
  r.property(
      "gadgets", "list<int>",
      [](const Inventory& inv) {
        pim::Json out = pim::Json::array();
        for (int gadget = 1; gadget <= 6; ++gadget) out.push_back(inv.GetGadgetAmount(gadget));
        return out;
      },
      [](Inventory& inv, const pim::Json& value) -> std::string {
        std::vector<int> amounts;
        // The whole list is checked before the first write, so one bad element leaves all six
        // amounts as they were.
        if (std::string error = readAmounts(value, 6, 0, amounts); !error.empty()) return error;
        if (inv.wallet() == nullptr) return "the player data is not available";
        for (int gadget = 1; gadget <= 6; ++gadget)
          inv.SetGadgetAmount(gadget, amounts[static_cast<std::size_t>(gadget - 1)], kHarnessReason, kHarnessLocation);
        return "";
      });
  r.property(
      "slotItems", "list<int>",
      [](const Inventory& inv) {
        pim::Json out = pim::Json::array();
        // These are the raw slot item amounts, not gadget numbers: 0 is a slot not owned, 1 an
        // owned empty slot, and 4 a slot holding gadget 3.
        for (int slot = 0; slot < kSlotCount; ++slot) out.push_back(inv.GetGadgetAmount(FirstSlotGadgetNumber + slot));
        return out;
      },
      [](Inventory& inv, const pim::Json& value) -> std::string {
        std::vector<int> amounts;
        if (std::string error = readAmounts(value, kSlotCount, 0, amounts); !error.empty()) return error;
        if (inv.wallet() == nullptr) return "the player data is not available";
        // The list uses the same amounts as the getter, and SetGadgetSlotGadget takes a gadget
        // number, hence the minus 1: [1, 0, 4] becomes empty, not owned and gadget 3.
        for (int slot = 0; slot < kSlotCount; ++slot)
          inv.SetGadgetSlotGadget(slot, amounts[static_cast<std::size_t>(slot)] - 1, kHarnessReason, kHarnessLocation);
        return "";
      });

  // The operations the shop, the room and the levels call, callable by name.
  r.operation("GetCurrentMoney", &Inventory::GetCurrentMoney);
  r.operation("CanAfford", &Inventory::CanAfford);
  r.operation("ChangeMoneyInWallet", &Inventory::ChangeMoneyInWallet);
  r.operation("GetGadgetAmount", &Inventory::GetGadgetAmount);
  r.operation("IsGadgetInInventory", &Inventory::IsGadgetInInventory);
  r.operation("IsGadgetSlotInInventory", &Inventory::IsGadgetSlotInInventory);
  r.operation("GetGadgetPrice", &Inventory::GetGadgetPrice);
  r.operation("GetGadgetSlotPrice", &Inventory::GetGadgetSlotPrice);
  r.operation("CanAffordGadget", &Inventory::CanAffordGadget);
  r.operation("CanAffordGadgetSlot", &Inventory::CanAffordGadgetSlot);
  r.operation("GetGadgetName", &Inventory::GetGadgetName);
  r.operation("GetGadgetDescription", &Inventory::GetGadgetDescription);
  r.operation("BuyMultipleGadgets", &Inventory::BuyMultipleGadgets);
  r.operation("BuyGadget", &Inventory::BuyGadget);
  r.operation("AddGadget", &Inventory::AddGadget);
  r.operation("AddFreeGadget", &Inventory::AddFreeGadget);
  r.operation("UsedGadget", &Inventory::UsedGadget);
  r.operation("RemoveGadget", &Inventory::RemoveGadget);
  r.operation("SetGadgetAmount", &Inventory::SetGadgetAmount);
  r.operation("SetGadgetSlotGadget", &Inventory::SetGadgetSlotGadget);
}

PIM_REGISTER_COMPONENT(Inventory)

PlayerDataService* Inventory::service_ = nullptr;

// The live instance must leave the old service before the pointer changes, because its listener id
// belongs to that service. Passing null leaves the instance unsubscribed. The pointer is only
// borrowed, so the service has to outlive its use here.
void Inventory::SetPlayerDataService(PlayerDataService* service) {
  if (Instance != nullptr) Instance->unsubscribe();
  service_ = service;
  if (Instance != nullptr) Instance->subscribe();
}

Inventory::~Inventory() { OnDestroy(); }

void Inventory::SingletonAwake() { subscribe(); }

void Inventory::SingletonDestroy() { unsubscribe(); }

// A listener id of 0 means not subscribed. A repeated call, or one made before a service is set,
// does nothing, so an instance holds at most one subscription.
void Inventory::subscribe() {
  if (service_ == nullptr || listenerId_ != 0) return;
  // The callback captures this, so the subscription must end before the object does.
  listenerId_ = service_->subscribe([this](const PlayerDataEvent& event) { onEvent(event); });
}

void Inventory::unsubscribe() {
  if (service_ != nullptr && listenerId_ != 0) service_->unsubscribe(listenerId_);
  // Reset even when there is no service, so that a later subscribe is not blocked by a stale id.
  listenerId_ = 0;
}

void Inventory::Update() {
  // Only the registered singleton pumps the service; a second Inventory object would otherwise
  // dispatch the shared service's events again.
  if (Instance != this || service_ == nullptr) return;
  service_->dispatchEvents();
  // Picks up a check that onEvent had to postpone. The flag stays set until the progress is
  // loaded, so this is tried on each update.
  if (firstBootPending_ && GlobalGameSettings::SharedInstance().progressLoaded()) runFirstBootCheck();
}

void Inventory::onEvent(const PlayerDataEvent& event) {
  switch (event.kind) {
    case PlayerDataEvent::Kind::UserDataAvailable:
      // A repeated availability event is ignored while the check is waiting and after it has
      // finished; running it again could overwrite slot changes made since.
      if (hasLoaded || firstBootPending_) return;
      pim::log::info("DATA AVAILABLE");
      // The check ends with a save of the room progress; until the season's progress has been
      // loaded from the store that save would replace it with defaults, so it waits.
      firstBootPending_ = true;
      if (GlobalGameSettings::SharedInstance().progressLoaded()) runFirstBootCheck();
      break;
    case PlayerDataEvent::Kind::UserDataError:
      if (event.errorId == pim::services::kPlayerDataTransactionFailed) {
        pim::log::warning("Transaction failed");
      } else {
        pim::log::warning("UserData error | " + std::to_string(event.errorId));
      }
      break;
    // Money and gadget amounts are read from the service on every query, so there is no copy of
    // them here to refresh.
    case PlayerDataEvent::Kind::UserDataUpdated:
      break;
  }
}

// Clears the pending flag first so that Update does not start the check again, then fills the slot
// mirror by one of two routes and saves it.
void Inventory::runFirstBootCheck() {
  firstBootPending_ = false;
  GlobalGameSettings& settings = GlobalGameSettings::SharedInstance();
  // The conversion's many changes (slot items, money, the marker, gadgets) and the room save
  // that follows reach the save as one transaction: the wallet and inventory share the store's
  // database, so their changes join this batch. A kill at any point leaves the save as it was
  // (the conversion runs again, once) or fully converted.
  std::optional<pim::store::KeyValueStore::Batch> oneStep;
  // The batch lives until the function returns, so the room save below still falls inside it.
  // Without a store there is nothing to batch and the check runs all the same.
  if (settings.store() != nullptr) oneStep.emplace(*settings.store());
  // The marker is added by the conversion itself, so a converted player takes the rebuild route on
  // later starts and the old money is not added twice.
  if (service_ != nullptr && service_->hasItem(MigrationMarkerId)) {
    rebuildSlotsFromService(settings);
  } else {
    migrateFromEarlierVersion(settings);
  }
  // Must follow both routes, since they set currentEquippedItemsInSlot, which would otherwise be
  // saved with its earlier values.
  settings.savePimsRoomProgress();
  hasLoaded = true;
}

// Sets the slot mirror from the item amounts, where the gadget is the amount minus 1: amount 5
// means gadget 4, amount 1 an empty slot.
void Inventory::rebuildSlotsFromService(GlobalGameSettings& settings) {
  // The first slot is always owned; a player whose slot item went missing gets it back empty
  // rather than a carry slot locked for good.
  const int slot0Item = GetItemIDForGadget(FirstSlotGadgetNumber);
  // Restoring the slot gives its item an amount of 1, which the next line reads back as 0, the
  // empty slot.
  if (!service_->hasItem(slot0Item)) SetGadgetSlotGadget(0, 0, "Slot restored", "setup");
  settings.currentEquippedItemsInSlot[0] = service_->itemAmount(slot0Item) - 1;
  for (int slot = 1; slot < kSlotCount; ++slot) {
    const int item = GetItemIDForGadget(FirstSlotGadgetNumber + slot);
    // Slots 2 and 3 may legitimately be missing; their mirror then keeps the value the settings
    // already hold.
    if (service_->hasItem(item))
      settings.currentEquippedItemsInSlot[static_cast<std::size_t>(slot)] = service_->itemAmount(item) - 1;
  }
}

// Converts the older per-season keys into service items. The order matters: slot ownership is
// granted first because the contents step asks IsGadgetSlotInInventory, and the progress check
// comes last so that it can take back gadgets granted by the steps before it. The old keys are
// only read here.
void Inventory::migrateFromEarlierVersion(GlobalGameSettings& settings) {
  const pim::store::KeyValueStore* store = settings.store();
  // With no store each read gives its fallback, so the player is converted as one with no earlier
  // money, slots or gadgets.
  auto readOld = [store](const std::string& key, int fallback) {
    return store != nullptr ? store->getInt(key, fallback) : fallback;
  };
  auto oldKey = [](const SeasonInfo& season, std::string_view name, int n) {
    // Callers count slots and gadgets from 1 while stored elements count from 0: slot 2 is read
    // from element 1.
    return keys::elementKey(keys::seasonStem(season, name), n - 1);
  };

  int oldMoney = readOld(std::string(keys::kOldTotalMoney), 0);
  if (oldMoney < 0) {
    pim::log::warning("earlier money under \"" + std::string(keys::kOldTotalMoney) + "\" is negative (" +
                      std::to_string(oldMoney) + "); converted as 0");
    oldMoney = 0;
  }

  // Slots 2 and 3 were owned when any season's earlier slot value is not −1.
  for (int slot = 1; slot < kSlotCount; ++slot) {
    // A missing key reads as -1, so a season that was never saved does not count as ownership,
    // while a stored 0, an empty slot, does.
    bool owned = false;
    for (const SeasonInfo& season : kSeasons)
      owned = owned || readOld(oldKey(season, keys::kOldGadgetSlots, slot + 1), -1) != -1;
    if (owned) {
      // One unit of the slot item is the amount for an owned, empty slot, which matches the 0
      // written to the mirror on the next line.
      AddGadget(FirstSlotGadgetNumber + slot, kFirstTime, kSetup);
      settings.currentEquippedItemsInSlot[static_cast<std::size_t>(slot)] = 0;
    }
  }

  if (PlayerDataService* w = wallet()) {
    w->addCurrency(MoneyId, oldMoney, "First time user syncs his wallet", kSetup);
  } else {
    pim::log::warning("No existing Wallet found!");
  }
  if (service_ != nullptr) service_->addItem(MigrationMarkerId, 1, "Migration reasons", kSetup);

  // The earlier slot contents: France first, then Russia, then Japan.
  for (int slot = 0; slot < kSlotCount; ++slot) {
    // Stays -1 when no season has a usable value. The first value from 1 to 6 wins: France 0,
    // Russia 9, Japan 4 gives gadget 4, with a warning for the 9.
    int gadget = -1;
    for (const SeasonInfo& season : kSeasons) {
      const std::string key = oldKey(season, keys::kOldGadgetSlots, slot + 1);
      const int value = readOld(key, -1);
      // Only a real gadget number counts: anything else (a damaged or edited save) would become
      // an item amount of gadget + 1 that is out of range or names no gadget.
      if (value > kLastGadgetNumber) {
        pim::log::warning("earlier slot value under \"" + key + "\" is " + std::to_string(value) +
                          ", not a gadget number; the slot is read as empty");
        continue;
      }
      if (value > 0) {
        gadget = value;
        break;
      }
    }
    if (gadget != -1) {
      settings.currentEquippedItemsInSlot[static_cast<std::size_t>(slot)] = gadget;
      // Two separate things are recorded: one unit of the gadget in stock, and the slot item's
      // amount. For gadget 3 the slot call then raises that amount to 4.
      AddGadget(gadget, kFirstTime, kSetup);
      SetGadgetSlotGadget(slot, gadget, "Reloading Menu", "Gadget Menu");
    } else if (slot == 0) {
      // No earlier contents: the first slot is still owned, and empty.
      SetGadgetSlotGadget(0, 0, "Reloading Menu", "Gadget Menu");
    } else if (!IsGadgetSlotInInventory(slot)) {
      // -1 in the mirror marks a slot that is not owned, as opposed to 0 for an owned slot with
      // nothing in it.
      settings.currentEquippedItemsInSlot[static_cast<std::size_t>(slot)] = -1;
    } else {
      settings.currentEquippedItemsInSlot[static_cast<std::size_t>(slot)] = 0;  // owned (above), empty
    }
  }

  // Ownership of earlier gadget stocks carries over (one of each), not the counts.
  for (int gadget = 1; gadget <= 6; ++gadget) {
    for (const SeasonInfo& season : kSeasons) {
      // The break below stops at the first season with any stock, so a gadget held in two seasons
      // is not added twice by this loop.
      if (readOld(oldKey(season, keys::kOldGadgets, gadget), 0) > 0) {
        AddGadget(gadget, kFirstTime, kSetup);
        break;
      }
    }
  }

  // Gadgets that France hands out for progress are taken back when that progress is missing.
  for (const auto& [level, gadget] : kProgressUnlocks) {
    // The level number counts from 1 and the element index from 0, so using the number as the
    // index names the following level. For level 3 this reads element 3, which is level 4; a value
    // above 0 there shows that level 3 was completed.
    const std::string nextLevel = keys::elementKey(keys::seasonStem(kSeasons[0], keys::kLevels), level);
    if (readOld(nextLevel, 0) > 0) continue;
    // Clears the entries from this gadget's own index upward, not just its own: for gadget 3 these
    // are indices 2 to 5.
    for (int i = gadget - 1; i < 6; ++i) settings.firstOpenGadget[static_cast<std::size_t>(i)] = 0;
    RemoveGadget(gadget, kFirstTime, kSetup);
  }
}

// Gives the service only when it is set and reports itself available, otherwise null, so callers
// that change money must test the result.
PlayerDataService* Inventory::wallet() const {
  return service_ != nullptr && service_->isAvailable() ? service_ : nullptr;
}

int Inventory::GetCurrentMoney() const { return service_ != nullptr ? service_->balance(MoneyId) : 0; }

bool Inventory::CanAfford(int amount) const { return GetCurrentMoney() >= amount; }

// The sign selects the direction, and the service receives a magnitude in both cases. Without an
// available wallet the change is dropped with a warning.
void Inventory::ChangeMoneyInWallet(int amount, std::string_view reason, std::string_view location) {
  PlayerDataService* w = wallet();
  if (w == nullptr) {
    pim::log::warning("No existing Wallet found!");
    return;
  }
  if (amount > 0) {
    w->addCurrency(MoneyId, amount, reason, location);
  } else if (amount == std::numeric_limits<int>::min()) {
    // The lowest int has no positive counterpart, so negating it would overflow; the largest int,
    // one less in magnitude, is subtracted instead.
    w->subtractCurrency(MoneyId, std::numeric_limits<int>::max(), reason, location);
  } else {
    w->subtractCurrency(MoneyId, -amount, reason, location);
  }
}

// Returns -1 when there is no item. Numbers of 0 and below are ordinary slot values (empty, not
// owned), so they are not logged; an unknown positive number is.
int Inventory::GetItemIDForGadget(int gadget) {
  if (gadget <= 0) return -1;
  const GadgetIds* g = findGadget(gadget);
  if (g == nullptr) {
    pim::log::error("Inventory: gadget number " + std::to_string(gadget) + " has no item");
    return -1;
  }
  return g->itemId;
}

int Inventory::GetBundleIdForGadget(int gadget) {
  if (gadget <= 0) return -1;
  const GadgetIds* g = findGadget(gadget);
  if (g == nullptr) {
    pim::log::error("Inventory: gadget number " + std::to_string(gadget) + " has no bundle");
    return -1;
  }
  return g->bundleId;
}

int Inventory::GetGadgetAmount(int gadget) const {
  const int item = GetItemIDForGadget(gadget);
  return service_ != nullptr && item > 0 ? service_->itemAmount(item) : 0;
}

bool Inventory::IsGadgetInInventory(int gadget) const { return GetGadgetAmount(gadget) > 0; }

// Takes the slot index counted from 0, and is meant for 1 and 2 only: 1 checks item number 100 and
// anything else checks 101. The first slot is treated as owned and has no test here.
bool Inventory::IsGadgetSlotInInventory(int slot) const {
  return GetGadgetAmount(slot == 1 ? FirstSlotGadgetNumber + 1 : FirstSlotGadgetNumber + 2) > 0;
}

// The price is the MoneyId entry of the gadget's bundle. A missing bundle is logged and counts as
// 0; a bundle without a MoneyId price gives 0 with no log.
int Inventory::GetGadgetPrice(int gadget) const {
  const int bundleId = GetBundleIdForGadget(gadget);
  const pim::services::BundleData* bundle = service_ != nullptr ? service_->bundle(bundleId) : nullptr;
  if (bundle == nullptr) {
    pim::log::error("Inventory: no bundle " + std::to_string(bundleId) + " in the player data; its price counts as 0");
    return 0;
  }
  for (const auto& price : bundle->prices)
    if (price.currencyId == MoneyId) return price.amount;
  return 0;
}

int Inventory::GetGadgetSlotPrice(int slot) const {
  return GetGadgetPrice(slot == 1 ? FirstSlotGadgetNumber + 1 : FirstSlotGadgetNumber + 2);
}

bool Inventory::CanAffordGadget(int gadget) const { return CanAfford(GetGadgetPrice(gadget)); }

bool Inventory::CanAffordGadgetSlot(int slot) const { return CanAfford(GetGadgetSlotPrice(slot)); }

std::string Inventory::GetGadgetName(int gadget) const {
  const int item = GetItemIDForGadget(gadget);
  const pim::services::GameDataItem* data = service_ != nullptr ? service_->gameDataItem(item) : nullptr;
  return data != nullptr ? data->name : "undefined";
}

std::string Inventory::GetGadgetDescription(int gadget) const {
  const int item = GetItemIDForGadget(gadget);
  const pim::services::GameDataItem* data = service_ != nullptr ? service_->gameDataItem(item) : nullptr;
  if (data == nullptr) return "undefined";
  // The description is an optional property, so an item without one yields the same "undefined" as
  // an unknown item.
  auto it = data->properties.find("description");
  return it != data->properties.end() ? it->second : "undefined";
}

void Inventory::BuyMultipleGadgets(int gadget, int amount) {
  const int item = GetItemIDForGadget(gadget);
  if (service_ == nullptr || item < 0 || amount <= 0) {
    pim::log::error("Inventory: cannot buy " + std::to_string(amount) + " of gadget " + std::to_string(gadget));
    return;
  }
  // Multiplied as long long because the product can exceed int: a price of 50000 times 50000 is
  // 2500000000, above the limit of 2147483647, and is refused below.
  const long long total = static_cast<long long>(GetGadgetPrice(gadget)) * amount;
  if (total > std::numeric_limits<int>::max()) {
    pim::log::error("Inventory: the price of " + std::to_string(amount) + " of gadget " + std::to_string(gadget) +
                    " is too large");
    return;
  }
  // Payment and goods go into one transaction so that they are submitted together rather than as
  // two separate changes.
  service_->commit(PlayerDataTransaction().subtractCurrency(MoneyId, static_cast<int>(total)).addItem(item, amount),
                   "Buying a gadget", "Gadget Menu");
}

// Hands the bundle id to the service, whereas BuyMultipleGadgets works out the price and builds
// the transaction itself.
void Inventory::BuyGadget(int gadgetNumber, std::string_view location) {
  if (service_ == nullptr) return;
  service_->buyBundle(GetBundleIdForGadget(gadgetNumber), "buying", location);
}

// Also accepts the slot numbers 99 to 101, where one unit added to an unowned slot makes it owned
// and empty.
void Inventory::AddGadget(int gadget, std::string_view reason, std::string_view location) {
  const int item = GetItemIDForGadget(gadget);
  if (service_ != nullptr && item > 0) service_->addItem(item, 1, reason, location);
}

void Inventory::AddFreeGadget(int gadget) {
  // Granted only when the stock is 0, so repeated calls do not pile up free gadgets.
  if (GetGadgetAmount(gadget) == 0) AddGadget(gadget, "", "");
}

void Inventory::UsedGadget(int gadget, std::string_view levelName) {
  const int item = GetItemIDForGadget(gadget);
  if (service_ != nullptr && item > 0) service_->subtractItem(item, 1, "Used", levelName);
}

void Inventory::RemoveGadget(int gadget, std::string_view reason, std::string_view location) {
  const int item = GetItemIDForGadget(gadget);
  // Checks the stock first, so removing a gadget the player does not own is a quiet no-op; the
  // conversion relies on this.
  if (service_ != nullptr && item > 0 && service_->itemAmount(item) >= 1)
    service_->subtractItem(item, 1, reason, location);
}

void Inventory::SetGadgetAmount(int gadget, int amount, std::string_view reason, std::string_view location) {
  const int item = GetItemIDForGadget(gadget);
  if (service_ == nullptr || item < 0) return;
  if (amount < 0) {
    pim::log::error("Inventory: gadget " + std::to_string(gadget) + " cannot hold " + std::to_string(amount));
    return;
  }
  // The target is reached by the difference: from 5 to 2 subtracts 3, from 2 to 5 adds 3, and an
  // equal amount sends nothing to the service.
  const int current = service_->itemAmount(item);
  if (current > amount) {
    service_->subtractItem(item, current - amount, reason, location);
  } else if (current < amount) {
    service_->addItem(item, amount - current, reason, location);
  }
}

// Keeps the settings mirror and the slot item in step, so slot changes should go through here.
// Both arguments are checked before either is written. A gadget of -1 sets the item amount to 0
// and so gives up the slot, while 0 only empties it.
void Inventory::SetGadgetSlotGadget(int slot, int gadget, std::string_view reason, std::string_view location) {
  if (slot < 0 || slot >= kSlotCount) {
    pim::log::error("Inventory: there is no gadget slot " + std::to_string(slot));
    return;
  }
  if (gadget < -1 || gadget > kLastGadgetNumber) {
    pim::log::error("Inventory: gadget slot " + std::to_string(slot) + " cannot hold " + std::to_string(gadget));
    return;
  }
  // This changes the value in memory only; storing the room progress is left to the caller, as
  // runFirstBootCheck does.
  GlobalGameSettings::SharedInstance().currentEquippedItemsInSlot[static_cast<std::size_t>(slot)] = gadget;
  // Slot item amount = gadget + 1: 1 is an owned, empty slot; 0 a slot not owned.
  SetGadgetAmount(FirstSlotGadgetNumber + slot, gadget + 1, reason, location);
}

}  // namespace pim::game
