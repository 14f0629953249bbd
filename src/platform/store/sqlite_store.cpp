#include "platform/store/sqlite_store.h"

#include <sqlite3.h>

#include <array>
#include <ctime>
#include <filesystem>
#include <limits>
#include <system_error>
#include <utility>

#include "platform/core/log.h"

namespace pim::store {
namespace {

namespace fs = std::filesystem;

// The one table of the store. `type` says which value column holds the value.
constexpr int kTypeInt = 1;
constexpr int kTypeString = 2;
constexpr const char* kCreateTable =
    "CREATE TABLE key_values ("
    " key TEXT NOT NULL PRIMARY KEY,"
    " type INTEGER NOT NULL,"
    " int_value INTEGER,"
    " text_value TEXT"
    ") WITHOUT ROWID";

struct ColumnShape {
  const char* name;
  const char* type;
  int primaryKey;
};
constexpr std::array<ColumnShape, 4> kColumns{{
    {"key", "TEXT", 1},
    {"type", "INTEGER", 0},
    {"int_value", "INTEGER", 0},
    {"text_value", "TEXT", 0},
}};

constexpr const char* kMemoryPath = ":memory:";

// A prepared statement kept for the life of the connection.
class Statement {
public:
  Statement(sqlite3* db, const char* sql) {
    if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr) != SQLITE_OK) {
      log::error(std::string("store: cannot prepare \"") + sql + "\": " + sqlite3_errmsg(db));
      sqlite3_finalize(stmt_);
      stmt_ = nullptr;
    }
  }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  sqlite3_stmt* get() const { return stmt_; }

private:
  sqlite3_stmt* stmt_ = nullptr;
};

// Resets a statement and drops its bindings when the scope ends.
class ResetOnExit {
public:
  explicit ResetOnExit(sqlite3_stmt* stmt) : stmt_(stmt) {}
  ~ResetOnExit() {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
  }
  ResetOnExit(const ResetOnExit&) = delete;
  ResetOnExit& operator=(const ResetOnExit&) = delete;

private:
  sqlite3_stmt* stmt_;
};

// Binds a string_view without copying; an empty view may have a null data pointer, which
// SQLite would bind as NULL, so it gets a real empty string instead.
void bindText(sqlite3_stmt* stmt, int index, std::string_view text) {
  sqlite3_bind_text(stmt, index, text.empty() ? "" : text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}

std::string utcStamp() {
  std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char buffer[32];
  std::strftime(buffer, sizeof buffer, "%Y%m%dT%H%M%SZ", &utc);
  return buffer;
}

// How an attempt to open a file went.
enum class Attempt {
  Ok,        // usable store
  Bad,       // the file is damaged or not ours: move it aside and start fresh
  Unusable,  // the file may be fine but cannot be used now (locked, read-only): leave it alone
};

struct AttemptResult {
  Attempt attempt = Attempt::Ok;
  sqlite3* db = nullptr;
  bool created = false;
  std::string reason;
};

Attempt classify(int code) {
  switch (code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_READONLY:
    case SQLITE_NOMEM:
    case SQLITE_PERM:
      return Attempt::Unusable;
    default:
      return Attempt::Bad;
  }
}

// Runs a statement that returns no rows (or whose rows are ignored).
int runSql(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

// Runs a query and hands each row's first column (as text) to `row`; returns the SQLite code.
template <typename RowFn>
int queryText(sqlite3* db, const char* sql, RowFn&& row) {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
  if (rc != SQLITE_OK) {
    sqlite3_finalize(stmt);
    return rc;
  }
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    const unsigned char* text = sqlite3_column_text(stmt, 0);
    row(stmt, text ? reinterpret_cast<const char*>(text) : "");
  }
  sqlite3_finalize(stmt);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Closes a connection to a file that failed its checks without checkpointing, so neither the
// file nor its WAL is changed before it is moved aside. Line breaks in SQLite's reports are
// flattened to keep the log on one line.
AttemptResult fail(sqlite3* db, Attempt attempt, std::string reason) {
  if (db) {
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    int keepWal = 1;
    sqlite3_file_control(db, "main", SQLITE_FCNTL_PERSIST_WAL, &keepWal);
    sqlite3_close_v2(db);
  }
  for (char& c : reason) {
    if (c == '\n') c = ' ';
  }
  return {attempt, nullptr, false, std::move(reason)};
}

// Checks that the table layout is the store's; `exists` tells whether the table is there at all.
std::string checkLayout(sqlite3* db, bool& exists, int& rc) {
  std::string problem;
  std::size_t index = 0;
  exists = false;
  rc = queryText(db, "PRAGMA table_info(key_values)", [&](sqlite3_stmt* stmt, const char*) {
    exists = true;
    const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
    const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 2));
    int pk = sqlite3_column_int(stmt, 5);
    std::string found = std::string(name ? name : "") + " " + (type ? type : "");
    if (!problem.empty()) return;
    if (index >= kColumns.size()) {
      problem = "unexpected column '" + found + "' in table key_values";
    } else if (found != std::string(kColumns[index].name) + " " + kColumns[index].type ||
               (pk != 0) != (kColumns[index].primaryKey != 0)) {
      problem = "table key_values has column '" + found + "' where '" + kColumns[index].name + " " +
                kColumns[index].type + "' was expected";
    }
    ++index;
  });
  if (problem.empty() && exists && index != kColumns.size()) problem = "table key_values is missing columns";
  return problem;
}

// Opens `path`, checks that it is a sound store (or an empty file) and prepares it for use.
AttemptResult tryOpen(const std::string& path, bool persistent) {
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) {
    std::string reason = std::string("cannot open: ") + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    return fail(db, Attempt::Bad, reason);
  }
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, 2000);
  if (sqlite3_db_readonly(db, "main") == 1) return fail(db, Attempt::Unusable, "the file is read-only");

  // The first read of the schema parses the header: a file that is not a database stops here.
  int objects = 0;
  rc = queryText(db, "SELECT count(*) FROM sqlite_schema",
                 [&](sqlite3_stmt* stmt, const char*) { objects = sqlite3_column_int(stmt, 0); });
  if (rc != SQLITE_OK) return fail(db, classify(rc), std::string("cannot read: ") + sqlite3_errmsg(db));

  std::string problems;
  rc = queryText(db, "PRAGMA quick_check(3)", [&](sqlite3_stmt*, const char* line) {
    if (std::string_view(line) == "ok") return;
    if (!problems.empty()) problems += "; ";
    problems += line;
  });
  if (rc != SQLITE_OK) return fail(db, classify(rc), std::string("integrity check failed: ") + sqlite3_errmsg(db));
  if (!problems.empty()) return fail(db, Attempt::Bad, "integrity check failed: " + problems);

  bool tableExists = false;
  std::string layoutProblem = checkLayout(db, tableExists, rc);
  if (rc != SQLITE_OK) return fail(db, classify(rc), std::string("cannot read the layout: ") + sqlite3_errmsg(db));
  if (!layoutProblem.empty()) return fail(db, Attempt::Bad, "wrong layout: " + layoutProblem);
  if (!tableExists && objects > 0) {
    return fail(db, Attempt::Bad, "wrong layout: the database has other tables but no key_values table");
  }

  if (persistent) {
    std::string mode;
    rc = queryText(db, "PRAGMA journal_mode=WAL", [&](sqlite3_stmt*, const char* text) { mode = text; });
    if (rc != SQLITE_OK) return fail(db, classify(rc), std::string("cannot switch to WAL: ") + sqlite3_errmsg(db));
    if (mode != "wal") log::warning("store: " + path + " runs in journal mode '" + mode + "' instead of WAL");
    // NORMAL in WAL mode: commits reach the OS before returning (safe against a killed process),
    // the fsync happens at checkpoints.
    runSql(db, "PRAGMA synchronous=NORMAL");
  }

  AttemptResult result{Attempt::Ok, db, false, {}};
  if (!tableExists) {
    rc = runSql(db, kCreateTable);
    if (rc != SQLITE_OK) return fail(db, classify(rc), std::string("cannot create the table: ") + sqlite3_errmsg(db));
    result.created = true;
  }
  return result;
}

// Renames `path` and its companion files to "<path>.corrupt-<stamp>[-n]". Returns the new main
// path, or an empty string (with `error` set) when the main file could not be moved.
std::string moveAside(const std::string& path, std::string& error) {
  std::error_code ec;
  const std::string base = path + ".corrupt-" + utcStamp();
  std::string target = base;
  for (int n = 1; fs::exists(target, ec) || fs::exists(target + "-wal", ec); ++n)
    target = base + "-" + std::to_string(n);
  fs::rename(path, target, ec);
  if (ec) {
    error = "cannot rename it: " + ec.message();
    return {};
  }
  for (const char* suffix : {"-wal", "-shm", "-journal"}) {
    const std::string companion = path + suffix;
    if (!fs::exists(companion, ec)) continue;
    fs::rename(companion, target + suffix, ec);
    if (ec) {
      // A stray WAL next to a fresh database could be replayed into it, so give up on the path.
      error = "moved the database to " + target + " but cannot move " + companion + ": " + ec.message();
      return {};
    }
  }
  return target;
}

}  // namespace

struct SqliteStore::Statements {
  explicit Statements(sqlite3* db)
      : get(db, "SELECT type, int_value, text_value FROM key_values WHERE key = ?1"),
        has(db, "SELECT 1 FROM key_values WHERE key = ?1"),
        setInt(db, "INSERT OR REPLACE INTO key_values (key, type, int_value, text_value) VALUES (?1, 1, ?2, NULL)"),
        setString(db, "INSERT OR REPLACE INTO key_values (key, type, int_value, text_value) VALUES (?1, 2, NULL, ?2)"),
        remove(db, "DELETE FROM key_values WHERE key = ?1"),
        removeAll(db, "DELETE FROM key_values"),
        begin(db, "BEGIN IMMEDIATE"),
        commit(db, "COMMIT"),
        rollback(db, "ROLLBACK") {}
  Statement get, has, setInt, setString, remove, removeAll, begin, commit, rollback;
};

std::unique_ptr<SqliteStore> SqliteStore::openInMemory() {
  AttemptResult result = tryOpen(kMemoryPath, false);
  if (result.attempt != Attempt::Ok) log::error("store: cannot create an in-memory database: " + result.reason);
  OpenReport report{OpenStatus::Created, {}, {}};
  return std::unique_ptr<SqliteStore>(new SqliteStore(result.db, kMemoryPath, false, std::move(report)));
}

std::unique_ptr<SqliteStore> SqliteStore::open(const std::string& path) {
  auto fallBack = [&](std::string reason) {
    log::error("store: cannot keep the store at " + path + " (" + reason +
               "); progress is kept in memory only and will be lost on exit");
    auto store = openInMemory();
    store->report_ = {OpenStatus::InMemoryFallback, std::move(reason), {}};
    return store;
  };
  if (path.empty() || path == kMemoryPath) return fallBack("no file path given");

  std::error_code ec;
  const fs::path parent = fs::path(path).parent_path();
  if (!parent.empty()) fs::create_directories(parent, ec);
  const fs::file_status status = fs::status(path, ec);
  const bool existed = fs::exists(status);
  if (existed && !fs::is_regular_file(status)) return fallBack("the path exists but is not a regular file");

  AttemptResult first = tryOpen(path, true);
  if (first.attempt == Attempt::Ok) {
    OpenReport report{first.created ? OpenStatus::Created : OpenStatus::Opened, {}, {}};
    if (first.created) log::info("store: created a new store at " + path);
    return std::unique_ptr<SqliteStore>(new SqliteStore(first.db, path, true, std::move(report)));
  }
  if (first.attempt == Attempt::Unusable || !fs::exists(path, ec)) return fallBack(first.reason);

  std::string moveError;
  const std::string aside = moveAside(path, moveError);
  if (aside.empty()) return fallBack(first.reason + "; the file was left in place because it " + moveError);
  log::error("store: " + path + " is unusable (" + first.reason + "); moved it to " + aside +
             " and started a fresh store");

  AttemptResult fresh = tryOpen(path, true);
  if (fresh.attempt != Attempt::Ok) return fallBack("a fresh store cannot be created either: " + fresh.reason);
  OpenReport report{OpenStatus::MovedAside, first.reason, aside};
  return std::unique_ptr<SqliteStore>(new SqliteStore(fresh.db, path, true, std::move(report)));
}

SqliteStore::SqliteStore(sqlite3* db, std::string path, bool persistent, OpenReport report)
    : db_(db), path_(std::move(path)), persistent_(persistent), report_(std::move(report)) {
  if (db_) statements_ = std::make_unique<Statements>(db_);
}

SqliteStore::~SqliteStore() {
  if (inTransaction_) {
    log::warning("store: " + path_ + " closed inside a batch; committing it");
    commitOutermost();
  }
  statements_.reset();
  if (db_) sqlite3_close_v2(db_);
}

bool SqliteStore::execute(const char* sql, std::string_view what) {
  if (!db_) return false;
  if (runSql(db_, sql) == SQLITE_OK) return true;
  log::error("store: " + std::string(what) + " failed on " + path_ + ": " + sqlite3_errmsg(db_));
  return false;
}

bool SqliteStore::hasKey(std::string_view key) const {
  sqlite3_stmt* stmt = statements_ ? statements_->has.get() : nullptr;
  if (!stmt) return false;
  ResetOnExit reset(stmt);
  bindText(stmt, 1, key);
  return sqlite3_step(stmt) == SQLITE_ROW;
}

int SqliteStore::getInt(std::string_view key, int defaultValue) const {
  sqlite3_stmt* stmt = statements_ ? statements_->get.get() : nullptr;
  if (!stmt) return defaultValue;
  ResetOnExit reset(stmt);
  bindText(stmt, 1, key);
  if (sqlite3_step(stmt) != SQLITE_ROW || sqlite3_column_int(stmt, 0) != kTypeInt) return defaultValue;
  const sqlite3_int64 value = sqlite3_column_int64(stmt, 1);
  if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return defaultValue;
  return static_cast<int>(value);
}

std::string SqliteStore::getString(std::string_view key, std::string_view defaultValue) const {
  sqlite3_stmt* stmt = statements_ ? statements_->get.get() : nullptr;
  if (!stmt) return std::string(defaultValue);
  ResetOnExit reset(stmt);
  bindText(stmt, 1, key);
  if (sqlite3_step(stmt) != SQLITE_ROW || sqlite3_column_int(stmt, 0) != kTypeString) return std::string(defaultValue);
  const auto* text = static_cast<const char*>(sqlite3_column_blob(stmt, 2));
  const int size = sqlite3_column_bytes(stmt, 2);
  return text ? std::string(text, static_cast<std::size_t>(size)) : std::string();
}

namespace {

void stepWrite(sqlite3* db, sqlite3_stmt* stmt, std::string_view what, std::string_view key, const std::string& path) {
  if (sqlite3_step(stmt) != SQLITE_DONE) {
    log::error("store: " + std::string(what) + " of key '" + std::string(key) + "' failed on " + path + ": " +
               sqlite3_errmsg(db));
  }
}

}  // namespace

void SqliteStore::setInt(std::string_view key, int value) {
  sqlite3_stmt* stmt = statements_ ? statements_->setInt.get() : nullptr;
  if (!stmt) return;
  ResetOnExit reset(stmt);
  bindText(stmt, 1, key);
  sqlite3_bind_int(stmt, 2, value);
  stepWrite(db_, stmt, "write", key, path_);
}

void SqliteStore::setString(std::string_view key, std::string_view value) {
  sqlite3_stmt* stmt = statements_ ? statements_->setString.get() : nullptr;
  if (!stmt) return;
  ResetOnExit reset(stmt);
  bindText(stmt, 1, key);
  bindText(stmt, 2, value);
  stepWrite(db_, stmt, "write", key, path_);
}

void SqliteStore::deleteKey(std::string_view key) {
  sqlite3_stmt* stmt = statements_ ? statements_->remove.get() : nullptr;
  if (!stmt) return;
  ResetOnExit reset(stmt);
  bindText(stmt, 1, key);
  stepWrite(db_, stmt, "delete", key, path_);
}

void SqliteStore::deleteAll() {
  sqlite3_stmt* stmt = statements_ ? statements_->removeAll.get() : nullptr;
  if (!stmt) return;
  ResetOnExit reset(stmt);
  stepWrite(db_, stmt, "delete", "*", path_);
}

void SqliteStore::flush() {
  if (!db_ || !persistent_) return;
  if (inTransaction_) {
    // SQLite cannot checkpoint inside the connection's own write transaction.
    flushAfterBatch_ = true;
    return;
  }
  flushAfterBatch_ = false;
  if (sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr) != SQLITE_OK) {
    log::error("store: checkpoint of " + path_ + " failed: " + sqlite3_errmsg(db_));
  }
}

void SqliteStore::beginBatch() {
  if (batchDepth_++ > 0) return;
  sqlite3_stmt* stmt = statements_ ? statements_->begin.get() : nullptr;
  if (!stmt) return;
  ResetOnExit reset(stmt);
  if (sqlite3_step(stmt) == SQLITE_DONE) {
    inTransaction_ = true;
  } else {
    log::error("store: cannot start a batch on " + path_ + " (its writes commit one by one): " + sqlite3_errmsg(db_));
  }
}

void SqliteStore::endBatch() {
  if (batchDepth_ == 0) {
    log::warning("store: endBatch called without a matching beginBatch; ignored");
    return;
  }
  if (--batchDepth_ > 0) return;
  commitOutermost();
}

bool SqliteStore::commitOutermost() {
  if (!inTransaction_) return true;
  inTransaction_ = false;
  sqlite3_stmt* commit = statements_->commit.get();
  {
    ResetOnExit reset(commit);
    if (sqlite3_step(commit) == SQLITE_DONE) {
      if (flushAfterBatch_) flush();
      return true;
    }
  }
  log::error("store: committing a batch on " + path_ + " failed, its writes are lost: " + sqlite3_errmsg(db_));
  if (!sqlite3_get_autocommit(db_)) {
    sqlite3_stmt* rollback = statements_->rollback.get();
    ResetOnExit reset(rollback);
    sqlite3_step(rollback);
  }
  return false;
}

bool SqliteStore::runInTransaction(const std::function<bool(sqlite3* db)>& work) {
  if (!db_) return false;
  beginBatch();
  if (!execute("SAVEPOINT store_work", "starting a transaction")) {
    endBatch();
    return false;
  }
  auto undo = [this] {
    execute("ROLLBACK TO store_work", "rolling back a transaction");
    execute("RELEASE store_work", "closing a transaction");
  };
  bool keep = false;
  try {
    keep = work(db_);
  } catch (...) {
    undo();
    endBatch();
    throw;
  }
  if (keep) {
    keep = execute("RELEASE store_work", "keeping a transaction");
    if (!keep) undo();
  } else {
    undo();
  }
  if (batchDepth_ == 1) {
    // This call owns the batch: the changes are kept only if the commit goes through.
    batchDepth_ = 0;
    const bool committed = commitOutermost();
    return keep && committed;
  }
  endBatch();
  return keep;
}

}  // namespace pim::store
