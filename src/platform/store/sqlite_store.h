#pragma once
// The KeyValueStore kept in one SQLite database file.
//
// Durability: the database runs in WAL mode with synchronous=NORMAL. Every commit is written to
// the WAL file before the call returns, so a committed write survives the process being killed
// at any moment (kill -9, a crash). Only an operating-system crash or power loss can lose the
// last few commits, and even then the file stays consistent; flush() checkpoints and syncs.
//
// Opening never fails, and only real damage moves a save: a file that is not a database, is
// malformed, fails its quick check or has a different layout is renamed to
// "<path>.corrupt-<UTC time>" (with its -wal, -shm and -journal files), an error line naming the
// file and the reason is logged, and a fresh store is created at the path.
//
// A save that is fine but cannot be written now — a read-only file, a full disk, a -wal or -shm
// file that cannot be opened, another running copy of the game holding the save — stays exactly
// where it is: the store reads it into memory and the game plays on with that progress, with an
// error line saying that nothing will be kept (OpenStatus::ReadOnlyCopy). The next start tries
// the file again. Only when the file cannot even be read does the store start empty in memory.
//
// While a store has its file open it holds an exclusive lock on "<path>.lock", so a second
// running copy of the game never writes the same save (it gets the read-only copy).
//
// The store is used from one thread (the game thread).

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/store/key_value_store.h"

struct sqlite3;

namespace pim::store {

/// What happened when a SqliteStore was opened.
enum class OpenStatus {
  Opened,           ///< An existing store was opened as it was.
  Created,          ///< No store existed at the path; a new one was made.
  MovedAside,       ///< A bad file was renamed to `movedAsidePath`; a new store was made.
  InMemoryFallback, ///< No file store could be made; everything is lost when the store closes.
  ReadOnlyCopy      ///< The save could be read but not written: it was copied into memory and
                    ///< is played with; nothing is kept (the file is untouched).
};

struct OpenReport {
  OpenStatus status = OpenStatus::Opened;
  /// Why the file was moved aside or the store fell back to memory; empty otherwise.
  std::string reason;
  /// Where the bad file went (OpenStatus::MovedAside only).
  std::string movedAsidePath;
  /// True when another running copy of the game holds the save's lock.
  bool heldByAnotherCopy = false;
};

class SqliteStore final : public KeyValueStore {
public:
  /// Opens or creates the store at `path` (parent directories are created). Never returns null
  /// and never throws for a bad file; see report() for what happened.
  static std::unique_ptr<SqliteStore> open(const std::string& path);

  /// A store on a private in-memory database (nothing reaches the disk).
  static std::unique_ptr<SqliteStore> openInMemory();

  ~SqliteStore() override;
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

  bool hasKey(std::string_view key) const override;
  int getInt(std::string_view key, int defaultValue = 0) const override;
  std::string getString(std::string_view key, std::string_view defaultValue = {}) const override;
  void setInt(std::string_view key, int value) override;
  void setString(std::string_view key, std::string_view value) override;
  void deleteKey(std::string_view key) override;
  /// Removes every key of this store. Tables other services keep in the same file are untouched.
  void deleteAll() override;
  /// Checkpoints the WAL into the database file and syncs it. Inside a batch the checkpoint
  /// runs right after the outermost batch commits.
  void flush() override;
  void beginBatch() override;
  void endBatch() override;

  /// Runs `work` as one all-or-nothing unit on this store's connection. When `work` returns true
  /// its changes are kept: committed at once, or with the enclosing batch if one is open. When it
  /// returns false or throws, every change it made (including key-value writes) is rolled back;
  /// writes made earlier in an enclosing batch are kept. Returns true when the changes were kept.
  bool runInTransaction(const std::function<bool(sqlite3* db)>& work);

  /// The underlying connection, for services that keep their own tables in this database file
  /// (so one file holds the whole save and their writes can share a batch with the store's).
  /// Rules: the store owns the connection, so never close it; never run BEGIN, COMMIT or a plain
  /// ROLLBACK (use Batch or runInTransaction; otherwise the store's batch bookkeeping breaks);
  /// SAVEPOINT / RELEASE / ROLLBACK TO pairs opened and closed within one call are fine and join
  /// an open batch; do not touch the `key_values` table; finalize your prepared statements
  /// before the store is destroyed; use it from the store's thread only. On the in-memory
  /// fallback the handle is an in-memory database, so your tables are not kept either.
  sqlite3* handle() { return db_; }

  const OpenReport& report() const { return report_; }
  /// False when the store runs on an in-memory database.
  bool persistent() const { return persistent_; }
  /// The file path given to open(); ":memory:" for in-memory stores.
  const std::string& path() const { return path_; }
  /// Current batch nesting depth (0 outside any batch).
  int batchDepth() const { return batchDepth_; }

private:
  struct Statements;
  SqliteStore(sqlite3* db, std::string path, bool persistent, OpenReport report);
  static std::unique_ptr<SqliteStore> openReadOnlyCopy(const std::string& path, std::string reason, int lockFd,
                                                       bool heldByAnotherCopy);
  bool execute(const char* sql, std::string_view what);
  bool commitOutermost();

  sqlite3* db_ = nullptr;
  std::unique_ptr<Statements> statements_;
  std::string path_;
  bool persistent_ = false;
  OpenReport report_;
  int batchDepth_ = 0;
  bool inTransaction_ = false;
  bool flushAfterBatch_ = false;
  int lockFd_ = -1;  // "<path>.lock", held while the store lives
};

}  // namespace pim::store
