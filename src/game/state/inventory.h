#pragma once
// Inventory: the player's money and gadgets, kept in the player-data service.
//
// Maps the game's gadget numbers (1 … 6, and 99 … 101 for the three gadget slots) to the
// service's item and bundle ids, offers the buy, use and equip operations of the menus and the
// hero, and on the first data delivery of a run checks the player's data: an already converted
// player gets the gadget slots rebuilt from the service; a player coming from the earlier
// version gets money, slots and gadgets converted from the earlier progress-store keys once.
//
// Amounts are never cached here: every query asks the service. Service events are only logged;
// the game does not roll its own state back on an error.
//
// A scene object of the start scene carries it; the first one becomes `Instance` and survives
// every scene load, and a copy met in a later scene destroys its object.

#include <array>
#include <string>
#include <string_view>

#include "game/state/singleton_behaviour.h"
#include "platform/core/component.h"

namespace pim::services {
class PlayerDataService;
struct PlayerDataEvent;
}  // namespace pim::services

namespace pim::game {

class GlobalGameSettings;

class Inventory : public SingletonBehaviour<Inventory> {
  PIM_COMPONENT(Inventory)

public:
  /// Currency id of the game money.
  static constexpr int MoneyId = 100049;
  /// Item that marks a player whose earlier-version data has been converted.
  static constexpr int MigrationMarkerId = 105087;
  /// Gadget numbers of the three gadget-slot items (slot s is number 99 + s).
  static constexpr int FirstSlotGadgetNumber = 99;

  /// The player-data service every Inventory uses; set at start-up before the first scene.
  static void SetPlayerDataService(pim::services::PlayerDataService* service);
  static pim::services::PlayerDataService* GetPlayerDataService() { return service_; }

  Inventory() = default;
  ~Inventory() override;

  /// Whether the first-boot check has run in this process.
  bool hasLoaded = false;

  /// The harness reads and writes `hasLoaded`, and through the service `money` (the wallet
  /// balance), `gadgets` (amounts of gadgets 1 … 6) and `slotItems` (amounts of the slot items
  /// 99 … 101, i.e. gadget + 1 per carry slot).
  template <class R>
  static void reflect(R& r);

  // ---- lifecycle ----
  /// Hands queued service events out and runs a first-boot check that was waiting for the
  /// progress to be loaded.
  void Update() override;

  // ---- money ----
  int GetCurrentMoney() const;
  bool CanAfford(int amount) const;
  /// amount > 0 adds it to the wallet, amount ≤ 0 takes −amount away.
  void ChangeMoneyInWallet(int amount, std::string_view reason, std::string_view location);

  // ---- gadgets ----
  /// Item id of a gadget number (1 … 6, 99 … 101); −1 for a number ≤ 0 or not in the table.
  static int GetItemIDForGadget(int gadget);
  /// Bundle id of a gadget number; −1 for a number ≤ 0 or not in the table.
  static int GetBundleIdForGadget(int gadget);
  int GetGadgetAmount(int gadget) const;
  bool IsGadgetInInventory(int gadget) const;
  /// Slot 1 asks about the item of number 100, any other slot about number 101.
  bool IsGadgetSlotInInventory(int slot) const;
  /// Price of the gadget's bundle in game money; 0 with an error line when the bundle is unknown.
  int GetGadgetPrice(int gadget) const;
  /// Price of the bundle of number 100 (slot 1) or 101 (any other slot).
  int GetGadgetSlotPrice(int slot) const;
  bool CanAffordGadget(int gadget) const;
  bool CanAffordGadgetSlot(int slot) const;
  /// Name and "description" of the gadget's item; "undefined" when the service has no such item.
  std::string GetGadgetName(int gadget) const;
  std::string GetGadgetDescription(int gadget) const;

  /// One transaction: pays amount × price and adds amount of the gadget.
  void BuyMultipleGadgets(int gadget, int amount);
  /// Buys the gadget's bundle (also used for the slot numbers 100 and 101).
  void BuyGadget(int gadgetNumber, std::string_view location);
  void AddGadget(int gadget, std::string_view reason, std::string_view location);
  /// Adds one, only when the player owns none.
  void AddFreeGadget(int gadget);
  void UsedGadget(int gadget, std::string_view levelName);
  /// Takes one away when the player owns at least one.
  void RemoveGadget(int gadget, std::string_view reason, std::string_view location);
  /// Makes the gadget's amount exactly `amount` (≥ 0).
  void SetGadgetAmount(int gadget, int amount, std::string_view reason, std::string_view location);
  /// Puts `gadget` (0 = empty) into carry slot `slot` (0 … 2), in memory and in the service.
  void SetGadgetSlotGadget(int slot, int gadget, std::string_view reason, std::string_view location);

private:
  /// The registered instance (kept across scene loads) subscribes to the service's events; a
  /// later copy destroys its object instead (SingletonBehaviour).
  void SingletonAwake() override;
  void SingletonDestroy() override;
  void subscribe();
  void unsubscribe();
  void onEvent(const pim::services::PlayerDataEvent& event);
  void runFirstBootCheck();
  void rebuildSlotsFromService(GlobalGameSettings& settings);
  void migrateFromEarlierVersion(GlobalGameSettings& settings);
  /// The service when its wallet can be used, else nullptr.
  pim::services::PlayerDataService* wallet() const;

  static pim::services::PlayerDataService* service_;
  int listenerId_ = 0;
  bool firstBootPending_ = false;
};

}  // namespace pim::game
