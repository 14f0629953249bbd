/*
 * Keeps the player's money and items, applies changes to them and records the accepted steps in a
 * ledger. Reads of amounts are answered from two in-memory maps, while a SQLite store, if there is
 * one, holds the lasting copy; a null store_ means memory only. Changes go through commit(), also
 * those of buyBundle(): new values are worked out first, then written by writeChanges(), then
 * copied to the maps, then announced with an event. start() must come before the first commit.
 * Tables that cannot be created or read at opening are renamed and replaced by empty ones.
 */
#include "platform/services/player_data_local.h"

#include <sqlite3.h>

#include <algorithm>
#include <limits>
#include <utility>

#include "platform/core/log.h"
#include "platform/store/sqlite_store.h"

namespace pim::services {
namespace {

constexpr const char* kWalletTable = "player_data_wallet";
constexpr const char* kItemsTable = "player_data_items";
constexpr const char* kLedgerTable = "player_data_ledger";

// IF NOT EXISTS leaves existing tables alone, so this can run at every opening. The checks hold
// two different rules: a balance may rest at 0, but an item with none left has no row. seq is the
// table's rowid, so an insert without it gets a number above the highest one present.
constexpr const char* kCreateTables =
    "CREATE TABLE IF NOT EXISTS player_data_wallet ("
    "  currency_id INTEGER PRIMARY KEY, balance INTEGER NOT NULL CHECK (balance >= 0));"
    "CREATE TABLE IF NOT EXISTS player_data_items ("
    "  item_id INTEGER PRIMARY KEY, amount INTEGER NOT NULL CHECK (amount > 0));"
    "CREATE TABLE IF NOT EXISTS player_data_ledger ("
    "  seq INTEGER PRIMARY KEY, op TEXT NOT NULL, id INTEGER NOT NULL, amount INTEGER NOT NULL,"
    "  reason TEXT NOT NULL, location TEXT NOT NULL);";

// One prepared statement, finalised on scope exit.
class Statement {
public:
  // A failed prepare leaves a null statement; test ok() before binding or stepping. Finalising a
  // null statement does nothing.
  Statement(sqlite3* db, const char* sql) : db_(db) {
    if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK) stmt_ = nullptr;
  }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  bool ok() const { return stmt_ != nullptr; }
  sqlite3_stmt* get() const { return stmt_; }
  std::string error() const { return sqlite3_errmsg(db_); }
  void bind(int index, long long value) { sqlite3_bind_int64(stmt_, index, value); }
  void bind(int index, std::string_view value) {
    // SQLITE_TRANSIENT makes SQLite copy the text, so the view may end before the statement runs.
    sqlite3_bind_text(stmt_, index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
  }
  /// Runs a statement that returns no rows; true on success.
  bool run() {
    const int rc = sqlite3_step(stmt_);
    sqlite3_reset(stmt_);
    return rc == SQLITE_DONE;
  }

private:
  sqlite3* db_;
  sqlite3_stmt* stmt_ = nullptr;
};

bool exec(sqlite3* db, const char* sql, std::string& problem) {
  char* message = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
  problem = message != nullptr ? message : sqlite3_errmsg(db);
  sqlite3_free(message);
  return false;
}

bool tableExists(sqlite3* db, const std::string& name) {
  Statement q(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?");
  if (!q.ok()) return false;
  q.bind(1, std::string_view(name));
  return sqlite3_step(q.get()) == SQLITE_ROW;
}

// Reads "id, value" rows whose value must lie in [minimum, INT_MAX].
bool readAmounts(sqlite3* db, const char* sql, int minimum, std::map<int, int>& out, std::string& problem) {
  Statement q(db, sql);
  if (!q.ok()) {
    problem = q.error();
    return false;
  }
  int rc = SQLITE_ROW;
  while ((rc = sqlite3_step(q.get())) == SQLITE_ROW) {
    // An INTEGER column of an ordinary SQLite table can still hold text, and reading that as a
    // number would quietly convert it, so the stored type is checked first.
    if (sqlite3_column_type(q.get(), 0) != SQLITE_INTEGER || sqlite3_column_type(q.get(), 1) != SQLITE_INTEGER) {
      problem = "a row holds a value that is not an integer";
      return false;
    }
    const long long id = sqlite3_column_int64(q.get(), 0);
    const long long value = sqlite3_column_int64(q.get(), 1);
    if (id < 1 || id > std::numeric_limits<int>::max() || value < minimum || value > std::numeric_limits<int>::max()) {
      problem = "a row holds an id or amount out of range (" + std::to_string(id) + ", " + std::to_string(value) + ")";
      return false;
    }
    out[static_cast<int>(id)] = static_cast<int>(value);
  }
  // The loop ends either after the last row or on an error in the middle; SQLITE_DONE is what
  // marks a full read.
  if (rc != SQLITE_DONE) {
    problem = sqlite3_errmsg(db);
    return false;
  }
  return true;
}

const char* opName(PlayerDataTransaction::Op op) {
  switch (op) {
    case PlayerDataTransaction::Op::AddCurrency:
      return "add_currency";
    case PlayerDataTransaction::Op::SubtractCurrency:
      return "subtract_currency";
    case PlayerDataTransaction::Op::AddItem:
      return "add_item";
    case PlayerDataTransaction::Op::SubtractItem:
      return "subtract_item";
  }
  return "?";
}

}  // namespace

LocalPlayerData::LocalPlayerData(pim::store::SqliteStore* store, PlayerDataCatalogue catalogue)
    : store_(store), catalogue_(std::move(catalogue)) {
  // With store_ set to null, commit() and ledger() take their memory-only paths from here on;
  // openProblem_ stays set for start() to report.
  if (store_ != nullptr && !openTables()) {
    pim::log::error("player data: " + openProblem_ + "; money and gadgets are kept in memory only for this run");
    store_ = nullptr;
    wallet_.clear();
    items_.clear();
  }
}

LocalPlayerData::~LocalPlayerData() = default;

std::unique_ptr<LocalPlayerData> LocalPlayerData::open(pim::store::KeyValueStore& store,
                                                       const std::string& catalogueFile) {
  // A failed load does not stop the opening. The catalogue is then empty, so commit() refuses each
  // step as unknown, while saved balances can still be read.
  PlayerDataCatalogue::LoadResult loaded = PlayerDataCatalogue::load(catalogueFile);
  if (!loaded.ok()) pim::log::error("player data catalogue: " + loaded.error + "; no gadget can be bought or used");
  auto* sqlite = dynamic_cast<pim::store::SqliteStore*>(&store);
  if (sqlite == nullptr) pim::log::info("player data: the store is not a file store; money and gadgets stay in memory");
  return std::make_unique<LocalPlayerData>(sqlite, std::move(loaded.catalogue));
}

bool LocalPlayerData::openTables() {
  std::string problem;
  auto createTables = [this, &problem] {
    return store_->runInTransaction([&problem](sqlite3* db) { return exec(db, kCreateTables, problem); });
  };
  if (!createTables()) {
    // The tables exist under these names but cannot be used; set them aside and try once more.
    moveTablesAside(problem);
    if (!createTables()) {
      openProblem_ = "the player-data tables cannot be created (" + problem + ")";
      return false;
    }
  }
  // One repair is tried: set the unreadable tables aside, make empty ones and read those. A second
  // failure gives up, and the constructor falls back to memory.
  if (loadTables(problem)) return true;
  moveTablesAside(problem);
  if (!createTables() || !loadTables(problem)) {
    openProblem_ = "the player-data tables cannot be read (" + problem + ")";
    return false;
  }
  return true;
}

bool LocalPlayerData::loadTables(std::string& problem) {
  sqlite3* db = store_->handle();
  wallet_.clear();
  items_.clear();
  std::string detail;
  if (!readAmounts(db, "SELECT currency_id, balance FROM player_data_wallet", 0, wallet_, detail)) {
    problem = std::string(kWalletTable) + ": " + detail;
    return false;
  }
  if (!readAmounts(db, "SELECT item_id, amount FROM player_data_items", 1, items_, detail)) {
    problem = std::string(kItemsTable) + ": " + detail;
    return false;
  }
  // Preparing the query checks that the ledger and its columns exist; it is not stepped, and LIMIT
  // 0 would give no rows.
  Statement ledger(db, "SELECT op, id, amount, reason, location FROM player_data_ledger LIMIT 0");
  if (!ledger.ok()) {
    problem = std::string(kLedgerTable) + ": " + ledger.error();
    return false;
  }
  return true;
}

// Renames each table in its own transaction, so one that does not exist or cannot be renamed does
// not hold back the others. The three are tried together even if a single one was unreadable, so
// that wallet, items and ledger start afresh as a set.
void LocalPlayerData::moveTablesAside(const std::string& problem) {
  std::string moved;
  for (const char* table : {kWalletTable, kItemsTable, kLedgerTable}) {
    store_->runInTransaction([&](sqlite3* db) {
      if (!tableExists(db, table)) return false;
      // Looks for the first free name: if player_data_items_damaged_1 exists, the table becomes
      // player_data_items_damaged_2 and the earlier copy is kept.
      int n = 1;
      std::string aside;
      do {
        aside = std::string(table) + "_damaged_" + std::to_string(n++);
      } while (tableExists(db, aside));
      const std::string sql = "ALTER TABLE " + std::string(table) + " RENAME TO " + aside;
      std::string ignored;
      if (!exec(db, sql.c_str(), ignored)) return false;
      moved += (moved.empty() ? "" : ", ") + aside;
      return true;
    });
  }
  wallet_.clear();
  items_.clear();
  pim::log::error("player data could not be read (" + problem + "); the old tables were moved aside as " +
                  (moved.empty() ? std::string("(none)") : moved) + " and the player starts with an empty wallet");
}

void LocalPlayerData::start() {
  if (started_) return;
  // Set before the events are posted, so commit() already accepts changes when they are handled.
  started_ = true;
  // The storage error goes first, and the data is still announced as available, since changes can
  // be kept in memory.
  if (!openProblem_.empty())
    post({PlayerDataEvent::Kind::UserDataError, kPlayerDataStorageError,
          "player data kept in memory only: " + openProblem_});
  post({PlayerDataEvent::Kind::UserDataAvailable, 0, {}});
}

int LocalPlayerData::balance(int currencyId) const {
  auto it = wallet_.find(currencyId);
  return it == wallet_.end() ? 0 : it->second;
}

int LocalPlayerData::itemAmount(int itemId) const {
  auto it = items_.find(itemId);
  return it == items_.end() ? 0 : it->second;
}

std::vector<CurrencyAmount> LocalPlayerData::balances() const {
  std::vector<CurrencyAmount> out;
  for (const auto& [id, amount] : wallet_) out.push_back({id, amount});
  return out;
}

std::vector<ItemAmount> LocalPlayerData::items() const {
  std::vector<ItemAmount> out;
  for (const auto& [id, amount] : items_) out.push_back({id, amount});
  return out;
}

void LocalPlayerData::refuse(int errorId, const std::string& message) {
  pim::log::warning("player data: " + message);
  post({PlayerDataEvent::Kind::UserDataError, errorId, message});
}

bool LocalPlayerData::commit(const PlayerDataTransaction& transaction, std::string_view reason,
                             std::string_view location) {
  const std::string why = " (reason \"" + std::string(reason) + "\", location \"" + std::string(location) + "\")";
  if (!started_) {
    refuse(kPlayerDataNotAvailable, "change asked for before the player data is available" + why);
    return false;
  }
  // Work out every new value first; nothing is touched unless all steps are possible.
  std::map<int, long long> wallet;
  std::map<int, long long> items;
  // Values are long long so that a sum of two ints cannot overflow before it meets this limit.
  constexpr long long kMax = std::numeric_limits<int>::max();
  for (const PlayerDataTransaction::Step& step : transaction.steps) {
    const bool currency =
        step.op == PlayerDataTransaction::Op::AddCurrency || step.op == PlayerDataTransaction::Op::SubtractCurrency;
    const bool subtract =
        step.op == PlayerDataTransaction::Op::SubtractCurrency || step.op == PlayerDataTransaction::Op::SubtractItem;
    const std::string what = std::string(currency ? "currency " : "item ") + std::to_string(step.id);
    // Without this test an add of -50 would work as a subtraction. An amount of 0 passes.
    if (step.amount < 0) {
      refuse(kPlayerDataTransactionFailed,
             "transaction refused: negative amount " + std::to_string(step.amount) + " for " + what + why);
      return false;
    }
    if (currency ? catalogue_.currency(step.id) == nullptr : catalogue_.item(step.id) == nullptr) {
      refuse(kPlayerDataTransactionFailed, "transaction refused: " + what + " is not in the catalogue" + why);
      return false;
    }
    // Steps build on each other: the first one for an id starts from the held amount, later ones
    // from the scratch value. With 100 held, two subtractions of 60 give 40 and then -20, which is
    // refused. The order counts too: taking 150 before adding 100 is refused although the end
    // result would fit.
    auto& scratch = currency ? wallet : items;
    auto found = scratch.find(step.id);
    long long value = found != scratch.end() ? found->second : (currency ? balance(step.id) : itemAmount(step.id));
    value += subtract ? -static_cast<long long>(step.amount) : step.amount;
    if (value < 0) {
      // Adding the amount back gives what was held before this step: -20 + 60 reports 40 in that
      // example.
      refuse(kPlayerDataTransactionFailed, "transaction refused: " + what + " holds " +
                                               std::to_string(value + step.amount) + ", cannot take " +
                                               std::to_string(step.amount) + why);
      return false;
    }
    if (value > kMax) {
      refuse(kPlayerDataTransactionFailed, "transaction refused: " + what + " would exceed the largest amount" + why);
      return false;
    }
    scratch[step.id] = value;
  }

  std::string problem;
  // The save comes before memory, so a refused write leaves the held values as they were.
  if (store_ != nullptr && !writeChanges(wallet, items, transaction, reason, location, problem)) {
    refuse(kPlayerDataStorageError, "transaction not saved: " + problem + why);
    return false;
  }
  // writeChanges leaves in `wallet` and `items` what the database now holds (the same values,
  // unless an earlier batch failed to commit and memory had run ahead of the save).
  for (const auto& [id, value] : wallet) wallet_[id] = static_cast<int>(value);
  for (const auto& [id, value] : items) {
    // An item at 0 is erased to match the table, which holds no such row; itemAmount() gives 0
    // either way.
    if (value > 0) {
      items_[id] = static_cast<int>(value);
    } else {
      items_.erase(id);
    }
  }
  if (store_ == nullptr) {
    for (const auto& step : transaction.steps)
      memoryLedger_.push_back({opName(step.op), step.id, step.amount, std::string(reason), std::string(location)});
    if (memoryLedger_.size() > static_cast<std::size_t>(kLedgerRowsKept))
      memoryLedger_.erase(memoryLedger_.begin(), memoryLedger_.end() - kLedgerRowsKept);
  }
  post({PlayerDataEvent::Kind::UserDataUpdated, 0, {}});
  return true;
}

bool LocalPlayerData::writeChanges(std::map<int, long long>& wallet, std::map<int, long long>& items,
                                   const PlayerDataTransaction& transaction, std::string_view reason,
                                   std::string_view location, std::string& problem) {
  // The database is changed by the transaction's differences, not set to the values worked out
  // in memory: if an earlier batch failed to commit (a full disk), memory ran ahead of the save,
  // and absolute values would then disagree with the ledger. Afterwards the values are read back,
  // so memory follows the save again. A difference the save cannot take (a balance below zero)
  // fails the whole transaction.
  std::map<int, long long> walletDelta;
  std::map<int, long long> itemDelta;
  // Example: memory holds 100 and the new value is 40, so the difference is -60. If the saved row
  // holds 70, it becomes 10, and 10 is what goes back to memory.
  for (const auto& [id, value] : wallet) walletDelta[id] = value - balance(id);
  for (const auto& [id, value] : items) itemDelta[id] = value - itemAmount(id);
  // One store transaction: committed at once on its own, or together with an open store batch.
  const bool kept = store_->runInTransaction([&](sqlite3* db) {
    // Update first, insert when there was no row (the constraints see the inserted row before
    // any conflict handling, so an upsert of a negative difference would always fail).
    Statement updateBalance(db, "UPDATE player_data_wallet SET balance = balance + ?2 WHERE currency_id = ?1");
    Statement insertBalance(db, "INSERT INTO player_data_wallet (currency_id, balance) VALUES (?1, ?2)");
    // Must run before updateAmount: taking 3 of 3 would otherwise set the amount to 0 and break
    // the table's check. With 3 held and a difference of -3 the sum is 0 and the row goes.
    Statement removeUsedUp(db, "DELETE FROM player_data_items WHERE item_id = ?1 AND amount + ?2 = 0");
    Statement updateAmount(db, "UPDATE player_data_items SET amount = amount + ?2 WHERE item_id = ?1");
    // A difference of 0 inserts nothing, as when a transaction adds and removes the same count of
    // an item that has no row.
    Statement insertAmount(db, "INSERT INTO player_data_items (item_id, amount) SELECT ?1, ?2 WHERE ?2 <> 0");
    Statement readBalance(db, "SELECT balance FROM player_data_wallet WHERE currency_id = ?1");
    Statement readAmount(db, "SELECT amount FROM player_data_items WHERE item_id = ?1");
    Statement record(db, "INSERT INTO player_data_ledger (op, id, amount, reason, location) VALUES (?, ?, ?, ?, ?)");
    // Keeps the newest rows by number: if 100 were kept and the highest seq were 250, rows up to
    // 150 would go. On an empty ledger MAX is null, and nothing is deleted.
    Statement trim(db, "DELETE FROM player_data_ledger WHERE seq <= (SELECT MAX(seq) FROM player_data_ledger) - ?");
    bool ok = updateBalance.ok() && insertBalance.ok() && removeUsedUp.ok() && updateAmount.ok() &&
              insertAmount.ok() && readBalance.ok() && readAmount.ok() && record.ok() && trim.ok();
    // Runs `update`, then `insert` when the update touched no row.
    auto apply = [db](Statement& update, Statement& insert, int id, long long delta) {
      update.bind(1, id);
      update.bind(2, delta);
      if (!update.run()) return false;
      // sqlite3_changes() counts the rows of the latest update, insert or delete, so it has to be
      // read before another one runs.
      if (sqlite3_changes(db) > 0) return true;
      insert.bind(1, id);
      insert.bind(2, delta);
      return insert.run();
    };
    // A row that does not exist reads as 0. The range test matters because SQLite stores 64-bit
    // integers: a saved amount that is higher than the one in memory can pass the largest int
    // here, and the transaction then fails.
    auto readBack = [](Statement& q, int id, long long& out) {
      q.bind(1, id);
      const bool row = sqlite3_step(q.get()) == SQLITE_ROW;
      out = row ? sqlite3_column_int64(q.get(), 0) : 0;
      sqlite3_reset(q.get());
      return out >= 0 && out <= std::numeric_limits<int>::max();
    };
    for (auto it = walletDelta.begin(); ok && it != walletDelta.end(); ++it)
      ok = apply(updateBalance, insertBalance, it->first, it->second) &&
           readBack(readBalance, it->first, wallet[it->first]);
    for (auto it = itemDelta.begin(); ok && it != itemDelta.end(); ++it) {
      removeUsedUp.bind(1, it->first);
      removeUsedUp.bind(2, it->second);
      ok = removeUsedUp.run() && (sqlite3_changes(db) > 0 || apply(updateAmount, insertAmount, it->first, it->second)) &&
           readBack(readAmount, it->first, items[it->first]);
    }
    // The ledger gets the steps as asked for, in order, not the net differences, so two steps on
    // one item make two rows. Amounts are not negative; the op text tells the direction.
    for (auto it = transaction.steps.begin(); ok && it != transaction.steps.end(); ++it) {
      record.bind(1, std::string_view(opName(it->op)));
      record.bind(2, it->id);
      record.bind(3, it->amount);
      record.bind(4, reason);
      record.bind(5, location);
      ok = record.run();
    }
    if (ok) {
      trim.bind(1, kLedgerRowsKept);
      ok = trim.run();
    }
    // Taken inside the transaction, since later calls on the connection replace the message.
    if (!ok) problem = sqlite3_errmsg(db);
    return ok;
  });
  if (!kept && problem.empty()) problem = "the database refused the change";
  return kept;
}

// Price and contents form one transaction, so the player cannot pay without receiving or receive
// without paying. With 100 held and a price of 150, the price step is refused and no item is
// added.
bool LocalPlayerData::buyBundle(int bundleId, std::string_view reason, std::string_view location) {
  const BundleData* b = catalogue_.bundle(bundleId);
  if (b == nullptr) {
    refuse(kPlayerDataUnknownBundle, "bundle " + std::to_string(bundleId) + " is not in the catalogue (reason \"" +
                                         std::string(reason) + "\", location \"" + std::string(location) + "\")");
    return false;
  }
  PlayerDataTransaction t;
  for (const CurrencyAmount& price : b->prices) t.subtractCurrency(price.currencyId, price.amount);
  for (const ItemAmount& item : b->items) t.addItem(item.itemId, item.amount);
  return commit(t, reason, location);
}

std::vector<PlayerDataLedgerEntry> LocalPlayerData::ledger(std::size_t limit) const {
  if (store_ == nullptr) {
    // With 10 entries and a limit of 3, from is 7 and the last three are returned; a limit above
    // the size starts at 0.
    const std::size_t from = memoryLedger_.size() > limit ? memoryLedger_.size() - limit : 0;
    return {memoryLedger_.begin() + static_cast<std::ptrdiff_t>(from), memoryLedger_.end()};
  }
  std::vector<PlayerDataLedgerEntry> out;
  // The inner query picks the newest rows, the outer one turns them back to oldest first.
  Statement q(store_->handle(),
              "SELECT op, id, amount, reason, location FROM "
              "(SELECT seq, op, id, amount, reason, location FROM player_data_ledger ORDER BY seq DESC LIMIT ?) "
              "ORDER BY seq");
  if (!q.ok()) return out;
  // Capped because a very large size_t would turn into a negative number, which SQLite reads as no
  // limit.
  q.bind(1, static_cast<long long>(std::min<std::size_t>(limit, std::numeric_limits<int>::max())));
  while (sqlite3_step(q.get()) == SQLITE_ROW) {
    auto text = [&](int column) {
      const unsigned char* t = sqlite3_column_text(q.get(), column);
      return t != nullptr ? std::string(reinterpret_cast<const char*>(t)) : std::string();
    };
    out.push_back({text(0), sqlite3_column_int(q.get(), 1), sqlite3_column_int(q.get(), 2), text(3), text(4)});
  }
  return out;
}

}  // namespace pim::services
