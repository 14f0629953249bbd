#pragma once
// Plain data of the player-data service: catalogue entries, amounts, transactions and events.

#include <map>
#include <string>
#include <vector>

namespace pim::services {

/// Error ids carried by PlayerDataEvent::errorId.
inline constexpr int kPlayerDataTransactionFailed = 49;  ///< refused: not enough money or items, bad amount
inline constexpr int kPlayerDataStorageError = 50;       ///< the database could not be read or written
inline constexpr int kPlayerDataUnknownBundle = 51;      ///< a bundle id the catalogue does not have
inline constexpr int kPlayerDataNotAvailable = 52;       ///< a change asked for before the data was delivered

struct CurrencyAmount {
  int currencyId = 0;
  int amount = 0;
  bool operator==(const CurrencyAmount&) const = default;
};

struct ItemAmount {
  int itemId = 0;
  int amount = 0;
  bool operator==(const ItemAmount&) const = default;
};

/// A catalogue item: its display name and free-form text properties ("description", …).
struct GameDataItem {
  int id = 0;
  std::string name;
  std::map<std::string, std::string, std::less<>> properties;
};

/// A catalogue bundle: what it costs and what it gives.
struct BundleData {
  int id = 0;
  std::string name;
  std::vector<CurrencyAmount> prices;
  std::vector<ItemAmount> items;
};

struct CurrencyData {
  int id = 0;
  std::string name;
};

/// An all-or-nothing change of the wallet and the inventory. Steps apply in order; when any
/// step would take a balance or an amount below zero, or past the int range, nothing applies.
struct PlayerDataTransaction {
  enum class Op { AddCurrency, SubtractCurrency, AddItem, SubtractItem };
  struct Step {
    Op op;
    int id;      ///< currency id or item id
    int amount;  ///< never negative
  };
  std::vector<Step> steps;

  PlayerDataTransaction& addCurrency(int currencyId, int amount) { return push(Op::AddCurrency, currencyId, amount); }
  PlayerDataTransaction& subtractCurrency(int currencyId, int amount) {
    return push(Op::SubtractCurrency, currencyId, amount);
  }
  PlayerDataTransaction& addItem(int itemId, int amount) { return push(Op::AddItem, itemId, amount); }
  PlayerDataTransaction& subtractItem(int itemId, int amount) { return push(Op::SubtractItem, itemId, amount); }

private:
  PlayerDataTransaction& push(Op op, int id, int amount) {
    steps.push_back({op, id, amount});
    return *this;
  }
};

/// One line of the service's record of changes, with the reason and place the game gave.
struct PlayerDataLedgerEntry {
  std::string op;  ///< "add_currency", "subtract_currency", "add_item", "subtract_item"
  int id = 0;
  int amount = 0;
  std::string reason;
  std::string location;
};

struct PlayerDataEvent {
  enum class Kind {
    UserDataAvailable,  ///< the wallet and inventory can be read (once, after start)
    UserDataUpdated,    ///< a change was applied
    UserDataError,      ///< a change was refused or the data could not be read or saved
  };
  Kind kind = Kind::UserDataAvailable;
  int errorId = 0;
  std::string message;
};

}  // namespace pim::services
