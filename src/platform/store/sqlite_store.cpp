#include "platform/store/sqlite_store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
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

// Only codes that say the file's contents are wrong count as damage. Everything else (disk full,
// I/O errors, files that cannot be opened, locks, permissions, memory) says nothing about the
// save itself, which must then stay where it is.
Attempt classify(int code) {
  switch (code & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
      return Attempt::Bad;
    default:
      return Attempt::Unusable;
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

// Checks an open connection: a database (the first schema read parses the header), intact,
// and with the store's layout or none. Returns Ok with `tableExists` set, or why not.
AttemptResult checkContents(sqlite3* db, bool& tableExists) {
  // The first read of the schema parses the header: a file that is not a database stops here.
  int objects = 0;
  int rc = queryText(db, "SELECT count(*) FROM sqlite_schema",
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

  std::string layoutProblem = checkLayout(db, tableExists, rc);
  if (rc != SQLITE_OK) return fail(db, classify(rc), std::string("cannot read the layout: ") + sqlite3_errmsg(db));
  if (!layoutProblem.empty()) return fail(db, Attempt::Bad, "wrong layout: " + layoutProblem);
  if (!tableExists && objects > 0) {
    return fail(db, Attempt::Bad, "wrong layout: the database has other tables but no key_values table");
  }
  return {Attempt::Ok, db, false, {}};
}

// Opens `path`, checks that it is a sound store (or an empty file) and prepares it for use.
AttemptResult tryOpen(const std::string& path, bool persistent) {
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) {
    std::string reason = std::string("cannot open: ") + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    return fail(db, Attempt::Unusable, reason);
  }
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, 2000);
  if (sqlite3_db_readonly(db, "main") == 1) return fail(db, Attempt::Unusable, "the file is read-only");

  bool tableExists = false;
  if (AttemptResult checked = checkContents(db, tableExists); checked.attempt != Attempt::Ok) return checked;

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

namespace {

// A path as an SQLite file URI (the characters URIs give a meaning are escaped).
std::string fileUri(const std::string& path, const char* query) {
  std::string uri = "file:";
  for (char c : path) {
    if (c == '%' || c == '?' || c == '#') {
      static const char* hex = "0123456789ABCDEF";
      uri += '%';
      uri += hex[(static_cast<unsigned char>(c) >> 4) & 0xf];
      uri += hex[static_cast<unsigned char>(c) & 0xf];
    } else {
      uri += c;
    }
  }
  return uri + "?" + query;
}

// Takes the save's lock file; -1 when it cannot be made (the store then runs without one).
// `heldElsewhere` is set when another process (or another store in this one) holds it.
int takeLock(const std::string& path, bool& heldElsewhere) {
  heldElsewhere = false;
  const int fd = ::open((path + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return -1;
  if (flock(fd, LOCK_EX | LOCK_NB) == 0) return fd;
  heldElsewhere = errno == EWOULDBLOCK;
  ::close(fd);
  return -1;
}

}  // namespace

std::unique_ptr<SqliteStore> SqliteStore::open(const std::string& path) {
  auto fallBack = [&](std::string reason, int lockFd) {
    log::error("store: cannot keep the store at " + path + " (" + reason +
               "); progress is kept in memory only and will be lost on exit");
    auto store = openInMemory();
    store->report_ = {OpenStatus::InMemoryFallback, std::move(reason), {}};
    store->lockFd_ = lockFd;
    return store;
  };
  if (path.empty() || path == kMemoryPath) return fallBack("no file path given", -1);

  std::error_code ec;
  const fs::path parent = fs::path(path).parent_path();
  if (!parent.empty()) fs::create_directories(parent, ec);
  const fs::file_status status = fs::status(path, ec);
  const bool existed = fs::exists(status);
  if (existed && !fs::is_regular_file(status)) return fallBack("the path exists but is not a regular file", -1);

  // One running game per save: a second copy plays on a copy of the save and writes nothing.
  bool heldElsewhere = false;
  const int lockFd = takeLock(path, heldElsewhere);
  if (heldElsewhere)
    return openReadOnlyCopy(path, "another copy of the game is running on this save", -1, true);

  AttemptResult first = tryOpen(path, true);
  if (first.attempt == Attempt::Ok) {
    OpenReport report{first.created ? OpenStatus::Created : OpenStatus::Opened, {}, {}};
    if (first.created) log::info("store: created a new store at " + path);
    auto store = std::unique_ptr<SqliteStore>(new SqliteStore(first.db, path, true, std::move(report)));
    store->lockFd_ = lockFd;
    return store;
  }
  if (!fs::exists(path, ec)) return fallBack(first.reason, lockFd);
  // The file may well be a good save that cannot be written just now: never move it.
  if (first.attempt == Attempt::Unusable) return openReadOnlyCopy(path, first.reason, lockFd, false);

  std::string moveError;
  const std::string aside = moveAside(path, moveError);
  if (aside.empty()) return fallBack(first.reason + "; the file was left in place because it " + moveError, lockFd);
  log::error("store: " + path + " is damaged (" + first.reason + "); moved it to " + aside +
             " and started a fresh store");

  AttemptResult fresh = tryOpen(path, true);
  if (fresh.attempt != Attempt::Ok) return fallBack("a fresh store cannot be created either: " + fresh.reason, lockFd);
  OpenReport report{OpenStatus::MovedAside, first.reason, aside};
  auto store = std::unique_ptr<SqliteStore>(new SqliteStore(fresh.db, path, true, std::move(report)));
  store->lockFd_ = lockFd;
  return store;
}

std::unique_ptr<SqliteStore> SqliteStore::openReadOnlyCopy(const std::string& path, std::string reason, int lockFd,
                                                           bool heldByAnotherCopy) {
  // Read the file without writing anything next to it; when even its -shm cannot be used, read
  // the main file as it is (the last commits of a WAL that cannot be read are then missing).
  std::string readProblem;
  sqlite3* source = nullptr;
  bool tableExists = false;
  for (const char* query : {"mode=ro", "immutable=1"}) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(fileUri(path, query).c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    if (rc != SQLITE_OK) {
      readProblem = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
      sqlite3_close_v2(db);
      continue;
    }
    sqlite3_busy_timeout(db, 2000);
    AttemptResult checked = checkContents(db, tableExists);
    if (checked.attempt == Attempt::Ok) {
      source = checked.db;
      break;
    }
    readProblem = checked.reason;
  }

  AttemptResult memory = tryOpen(kMemoryPath, false);
  std::string copyProblem = source ? "" : "cannot read it either: " + readProblem;
  if (source && memory.db) {
    sqlite3_backup* backup = sqlite3_backup_init(memory.db, "main", source, "main");
    const int rc = backup ? sqlite3_backup_step(backup, -1) : SQLITE_ERROR;
    sqlite3_backup_finish(backup);
    if (rc != SQLITE_DONE) copyProblem = std::string("cannot copy it: ") + sqlite3_errmsg(memory.db);
    if (copyProblem.empty() && !tableExists) runSql(memory.db, kCreateTable);
  }
  if (source) sqlite3_close_v2(source);

  auto store = std::unique_ptr<SqliteStore>(new SqliteStore(memory.db, path, false, {}));
  store->lockFd_ = lockFd;
  if (!copyProblem.empty()) {
    // Nothing could be read: an empty store in memory, the file still untouched.
    if (memory.db) runSql(memory.db, "DELETE FROM key_values");
    log::error("store: cannot keep the store at " + path + " (" + reason + "; " + copyProblem +
               "); progress is kept in memory only and will be lost on exit; the file is left as it is");
    store->report_ = {OpenStatus::InMemoryFallback, reason + "; " + copyProblem, {}, heldByAnotherCopy};
    return store;
  }
  log::error("store: " + path + " cannot be written (" + reason +
             "); playing on a copy of it in memory: progress made now will not be kept. The file is left as it "
             "is and tried again at the next start");
  store->report_ = {OpenStatus::ReadOnlyCopy, std::move(reason), {}, heldByAnotherCopy};
  return store;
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
  if (lockFd_ >= 0) ::close(lockFd_);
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
