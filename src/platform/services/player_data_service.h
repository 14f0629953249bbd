#pragma once
// The player-data service as the game sees it: a wallet of currency balances, an inventory of
// items with amounts, the catalogue (bundles with prices, item names and texts), all-or-nothing
// transactions, and events that tell when the data became available, changed, or failed.
//
// Events are queued and handed to listeners by dispatchEvents(), which the game calls once per
// frame on its own thread: a listener never runs inside the call that caused the event.

#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/services/player_data_types.h"

namespace pim::services {

class PlayerDataService {
public:
  using Listener = std::function<void(const PlayerDataEvent&)>;

  virtual ~PlayerDataService() = default;

  /// Makes the data available; the UserDataAvailable event follows at the next dispatch.
  virtual void start() = 0;
  /// True once start() has run: the wallet and inventory can be read and changed.
  virtual bool isAvailable() const = 0;

  /// Balance of a currency; 0 when the wallet has none of it.
  virtual int balance(int currencyId) const = 0;
  /// Amount of an item; 0 when the player has none.
  virtual int itemAmount(int itemId) const = 0;
  bool hasItem(int itemId) const { return itemAmount(itemId) > 0; }
  virtual std::vector<CurrencyAmount> balances() const = 0;
  virtual std::vector<ItemAmount> items() const = 0;

  /// Catalogue look-ups; nullptr when the catalogue has no such entry.
  virtual const GameDataItem* gameDataItem(int itemId) const = 0;
  virtual const BundleData* bundle(int bundleId) const = 0;

  /// Applies every step or none. A refused transaction (a balance or amount would go below
  /// zero or past the int range, a negative amount, data not yet available) or a failed write
  /// changes nothing, logs the reason and queues a UserDataError event; a successful one queues
  /// UserDataUpdated. Returns true when applied.
  virtual bool commit(const PlayerDataTransaction& transaction, std::string_view reason, std::string_view location) = 0;

  /// Pays every price of the bundle and adds its items, as one transaction. An unknown bundle
  /// is refused with error kPlayerDataUnknownBundle.
  virtual bool buyBundle(int bundleId, std::string_view reason, std::string_view location) = 0;

  /// The most recent changes with their reasons, oldest first (at most `limit`).
  virtual std::vector<PlayerDataLedgerEntry> ledger(std::size_t limit) const = 0;

  // Convenience changes built on commit().
  bool addCurrency(int currencyId, int amount, std::string_view reason, std::string_view location) {
    return commit(PlayerDataTransaction().addCurrency(currencyId, amount), reason, location);
  }
  bool subtractCurrency(int currencyId, int amount, std::string_view reason, std::string_view location) {
    return commit(PlayerDataTransaction().subtractCurrency(currencyId, amount), reason, location);
  }
  bool addItem(int itemId, int amount, std::string_view reason, std::string_view location) {
    return commit(PlayerDataTransaction().addItem(itemId, amount), reason, location);
  }
  bool subtractItem(int itemId, int amount, std::string_view reason, std::string_view location) {
    return commit(PlayerDataTransaction().subtractItem(itemId, amount), reason, location);
  }

  /// Registers a listener; returns its id for unsubscribe.
  int subscribe(Listener listener) {
    listeners_.push_back({nextListenerId_, std::move(listener)});
    return nextListenerId_++;
  }
  /// Removes a listener; safe to call from inside a listener.
  void unsubscribe(int id) {
    for (auto& entry : listeners_)
      if (entry.first == id) entry.second = nullptr;
  }

  /// Hands every queued event to the listeners, in order. Events queued by a listener are
  /// handed out in the same call.
  void dispatchEvents() {
    if (holding_) return;
    for (std::size_t i = 0; i < pending_.size(); ++i) {
      const PlayerDataEvent event = pending_[i];
      // Listeners added during dispatch get later events only; iterate by index over a snapshot size.
      const std::size_t count = listeners_.size();
      for (std::size_t k = 0; k < count; ++k) {
        Listener listener = listeners_[k].second;  // a copy: the listener may unsubscribe itself
        if (listener) listener(event);
      }
    }
    pending_.clear();
    std::erase_if(listeners_, [](const auto& entry) { return !entry.second; });
  }

  /// While held, dispatchEvents hands out nothing and the events wait (a slow service at
  /// start-up); releasing lets the next dispatch hand them out in order.
  void holdEvents(bool hold) { holding_ = hold; }
  /// Queues the UserDataAvailable event once more, as a service that announces itself again
  /// after a reconnection does.
  void raiseAvailable() { post({PlayerDataEvent::Kind::UserDataAvailable, 0, {}}); }

  /// Number of events waiting for dispatchEvents().
  std::size_t pendingEvents() const { return pending_.size(); }

protected:
  void post(PlayerDataEvent event) { pending_.push_back(std::move(event)); }

private:
  std::vector<std::pair<int, Listener>> listeners_;
  std::vector<PlayerDataEvent> pending_;
  int nextListenerId_ = 1;
  bool holding_ = false;
};

}  // namespace pim::services
