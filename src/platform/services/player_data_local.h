#pragma once
// The local player-data service: wallet and inventory kept in tables of a SQLite database
// (normally the progress store's own file, so one backup holds everything), the catalogue
// from the game's assets.
//
// Every transaction runs through the store's runInTransaction: on its own it is one committed
// transaction, and inside an open store batch it becomes part of that batch. Balances and
// amounts can never go below zero.
//
// When the player-data tables cannot be read (damaged or of an unknown layout) they are renamed
// aside with a log line naming the new table names, and the player starts with an empty wallet.
// When the database cannot be used at all, the service keeps working in memory, logs the
// error and reports it as a UserDataError event after start.

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/services/player_data_catalogue.h"
#include "platform/services/player_data_service.h"

namespace pim::store {
class KeyValueStore;
class SqliteStore;
}  // namespace pim::store

namespace pim::services {

class LocalPlayerData final : public PlayerDataService {
public:
  /// Keeps the data in tables of `store`'s database (not owned; it must outlive the service).
  /// nullptr keeps the data in memory only, which tests and the harness use.
  LocalPlayerData(pim::store::SqliteStore* store, PlayerDataCatalogue catalogue);

  /// Start-up helper: the service on the same database as `store` when it is a SqliteStore
  /// (in memory otherwise), with the catalogue read from `catalogueFile`. A catalogue that cannot
  /// be read is logged with its file and field, and the service runs with an empty catalogue
  /// (every change is then refused) instead of failing.
  static std::unique_ptr<LocalPlayerData> open(pim::store::KeyValueStore& store, const std::string& catalogueFile);
  ~LocalPlayerData() override;
  LocalPlayerData(const LocalPlayerData&) = delete;
  LocalPlayerData& operator=(const LocalPlayerData&) = delete;

  void start() override;
  bool isAvailable() const override { return started_; }

  int balance(int currencyId) const override;
  int itemAmount(int itemId) const override;
  std::vector<CurrencyAmount> balances() const override;
  std::vector<ItemAmount> items() const override;

  const GameDataItem* gameDataItem(int itemId) const override { return catalogue_.item(itemId); }
  const BundleData* bundle(int bundleId) const override { return catalogue_.bundle(bundleId); }
  const PlayerDataCatalogue& catalogue() const { return catalogue_; }

  bool commit(const PlayerDataTransaction& transaction, std::string_view reason, std::string_view location) override;
  bool buyBundle(int bundleId, std::string_view reason, std::string_view location) override;
  std::vector<PlayerDataLedgerEntry> ledger(std::size_t limit) const override;

  /// True when the wallet and inventory are kept in the database (false: memory only).
  bool persistent() const { return store_ != nullptr; }

  /// Ledger rows kept in the database; older ones are dropped.
  static constexpr int kLedgerRowsKept = 2000;

private:
  bool openTables();
  bool loadTables(std::string& problem);
  void moveTablesAside(const std::string& problem);
  bool writeChanges(std::map<int, long long>& wallet, std::map<int, long long>& items,
                    const PlayerDataTransaction& transaction, std::string_view reason, std::string_view location,
                    std::string& problem);
  void refuse(int errorId, const std::string& message);

  pim::store::SqliteStore* store_;
  PlayerDataCatalogue catalogue_;
  std::map<int, int> wallet_;                        // currency id → balance (> 0 or recorded 0)
  std::map<int, int> items_;                         // item id → amount (> 0 only)
  std::vector<PlayerDataLedgerEntry> memoryLedger_;  // used when there is no database
  std::string openProblem_;                          // reported as an error event at start
  bool started_ = false;
};

}  // namespace pim::services
