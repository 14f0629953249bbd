// The file store: what reaches the disk and when, restarts, damaged files, unusable paths and
// the shared connection other services use.

#include "platform/store/sqlite_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "temp_dir.h"

namespace pim::store {
namespace {

using testing::readFile;
using testing::TempDir;
using testing::writeFile;

// Reads a key through a separate connection, so only committed data is seen.
std::optional<long long> committedInt(const std::string& path, const std::string& key) {
  // The result starts empty and is filled only by a matching row, so a file that cannot be opened,
  // a missing key and a key of another type all give nullopt.
  sqlite3* db = nullptr;
  std::optional<long long> result;
  // Read-only without the create flag, so probing a path where no file exists fails instead of
  // leaving an empty database behind.
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "SELECT int_value FROM key_values WHERE key = ?1 AND type = 1", -1, &stmt, nullptr);
    sqlite3_bind_text(stmt, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    if (sqlite3_step(stmt) == SQLITE_ROW) result = sqlite3_column_int64(stmt, 0);
    sqlite3_finalize(stmt);
  }
  // Runs after a failed open as well, because SQLite usually hands out a handle even then; closing
  // a null handle does nothing.
  sqlite3_close(db);
  return result;
}

bool exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

// Builds a database file with raw SQL (to make files of a different layout).
void makeDatabase(const std::string& path, const char* sql) {
  // A failed ASSERT returns from this helper only, so the calling test goes on with whatever file
  // exists by then.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  ASSERT_TRUE(exec(db, sql)) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

// Returns the first column of the first row, whatever the query selects, so it also reads single
// values such as an amount. A query that fails to prepare or yields no row gives -1, which no real
// count can be.
long long countRows(sqlite3* db, const char* sql) {
  sqlite3_stmt* stmt = nullptr;
  long long n = -1;
  if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW) {
    n = sqlite3_column_int64(stmt, 0);
  }
  sqlite3_finalize(stmt);
  return n;
}

TEST(SqliteStore, CreatesAStoreInWalModeAndCreatesParentDirectories) {
  TempDir dir;
  const std::string path = dir.file("nested/deeper/store.sqlite");
  auto store = SqliteStore::open(path);
  EXPECT_EQ(store->report().status, OpenStatus::Created);
  EXPECT_TRUE(store->persistent());
  sqlite3_stmt* stmt = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(store->handle(), "PRAGMA journal_mode", -1, &stmt, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), "wal");
  sqlite3_finalize(stmt);
}

TEST(SqliteStore, WriteThroughCommitsAtOnceAndBatchesCommitAtTheOutermostEnd) {
  TempDir dir;
  const std::string path = dir.file("store.sqlite");
  auto store = SqliteStore::open(path);
  // Outside a batch the write must already be committed when setInt returns, since the next line
  // looks from a second connection.
  store->setInt("single", 1);
  EXPECT_EQ(committedInt(path, "single"), 1);

  store->beginBatch();
  store->setInt("batched", 2);
  store->beginBatch();
  store->setInt("nested", 3);
  // Brings the depth from 2 to 1. Only the call that reaches 0 may commit, so both keys must still
  // be missing for the other connection.
  store->endBatch();
  EXPECT_EQ(store->batchDepth(), 1);
  EXPECT_EQ(store->getInt("nested"), 3);                   // visible to this store...
  EXPECT_EQ(committedInt(path, "batched"), std::nullopt);  // ...but not committed yet
  EXPECT_EQ(committedInt(path, "nested"), std::nullopt);
  store->endBatch();
  EXPECT_EQ(committedInt(path, "batched"), 2);
  EXPECT_EQ(committedInt(path, "nested"), 3);
}

TEST(SqliteStore, RestartKeepsEverythingCommitted) {
  TempDir dir;
  const std::string path = dir.file("store.sqlite");
  {
    // The scope destroys the first store, so the checks further down can only be met from the
    // file.
    auto store = SqliteStore::open(path);
    store->setInt("coins", 250);
    store->setString("name", "first");
    store->setInt("gone", 1);
    {
      // The guard ends the batch when it leaves the scope, committing the 90 room keys and the new
      // name before deleteKey runs.
      KeyValueStore::Batch batch(*store);
      for (int i = 0; i < 90; ++i) store->setInt("room/" + std::to_string(i), i * 3);
      store->setString("name", "second");
    }
    store->deleteKey("gone");
    // Another service keeps its own table in the same file.
    ASSERT_TRUE(exec(store->handle(), "CREATE TABLE wallet (currency TEXT PRIMARY KEY, amount INTEGER)"));
    ASSERT_TRUE(exec(store->handle(), "INSERT INTO wallet VALUES ('gold', 12)"));
  }
  // Started after the first store has closed, so it records just what the second open and the
  // reads log.
  log::Capture capture;
  auto store = SqliteStore::open(path);
  EXPECT_EQ(store->report().status, OpenStatus::Opened);
  EXPECT_EQ(store->getInt("coins"), 250);
  EXPECT_EQ(store->getString("name"), "second");
  EXPECT_FALSE(store->hasKey("gone"));
  // The default is -1 because room/0 holds 0, which a missing key would also give under the usual
  // default.
  for (int i = 0; i < 90; ++i) EXPECT_EQ(store->getInt("room/" + std::to_string(i), -1), i * 3);
  EXPECT_EQ(countRows(store->handle(), "SELECT amount FROM wallet WHERE currency = 'gold'"), 12);
  EXPECT_FALSE(capture.contains("", log::Level::Error)) << capture.text();
  EXPECT_TRUE(dir.entriesContaining(".corrupt-").empty());
}

TEST(SqliteStore, FlushCheckpointsSoTheMainFileAloneHoldsTheData) {
  TempDir dir;
  const std::string path = dir.file("store.sqlite");
  auto store = SqliteStore::open(path);
  {
    KeyValueStore::Batch batch(*store);
    for (int i = 0; i < 50; ++i) store->setInt("k" + std::to_string(i), i);
  }
  store->flush();
  EXPECT_EQ(std::filesystem::file_size(path + "-wal"), 0u);  // TRUNCATE checkpoint empties the WAL
  // A copy of the main file without its WAL must hold every committed key.
  const std::string copy = dir.file("copy.sqlite");
  // Copies the main file only; anything still sitting in the -wal would be missing from the copy.
  std::filesystem::copy_file(path, copy);
  EXPECT_EQ(committedInt(copy, "k49"), 49);
  // The stored value is 0, yet a lost key still fails here, because committedInt gives nullopt for
  // it and not 0.
  EXPECT_EQ(committedInt(copy, "k0"), 0);

  // Asked for inside a batch, the checkpoint happens once the batch has committed.
  {
    KeyValueStore::Batch batch(*store);
    store->setInt("late", 5);
    store->flush();
  }
  const std::string second = dir.file("second.sqlite");
  std::filesystem::copy_file(path, second);
  EXPECT_EQ(committedInt(second, "late"), 5);
}

TEST(SqliteStore, ValuesEditedOutsideTheStoreReadAsTheDefault) {
  TempDir dir;
  auto store = SqliteStore::open(dir.file("store.sqlite"));
  store->setInt("huge", 1);
  store->setInt("odd-type", 1);
  store->setString("null-text", "x");
  // The number is 2^40, too large for an int. Cutting it to 32 bits would give 0, so the -5
  // expected below shows that the value is rejected and not truncated.
  ASSERT_TRUE(exec(store->handle(), "UPDATE key_values SET int_value = 1099511627776 WHERE key = 'huge'"));
  // Type 9 belongs to neither getter, so both the int and the string read of this key fall back to
  // the caller's default.
  ASSERT_TRUE(exec(store->handle(), "UPDATE key_values SET type = 9 WHERE key = 'odd-type'"));
  ASSERT_TRUE(exec(store->handle(), "UPDATE key_values SET text_value = NULL WHERE key = 'null-text'"));
  EXPECT_EQ(store->getInt("huge", -5), -5);
  EXPECT_EQ(store->getInt("odd-type", -5), -5);
  EXPECT_EQ(store->getString("odd-type", "d"), "d");
  // The row still counts as text, so a NULL reads as the empty string and not as the default "d".
  EXPECT_EQ(store->getString("null-text", "d"), "");
}

// One way for a file to be unusable: make builds it at the given path, and reasonPart is text that
// must appear in the reason reported by open. The name becomes the suffix of the test name.
struct BadFileCase {
  const char* name;
  void (*make)(const std::string& path);
  const char* reasonPart;
};

// Writes 300 times 30 bytes, 9000 in all, so the file is rejected for its content and not for
// being short. The -wal beside it lets the test check that a companion file is moved along with
// the database.
void garbageFile(const std::string& path) {
  std::string bytes;
  for (int i = 0; i < 300; ++i) bytes += "this is not a database at all ";
  writeFile(path, bytes);
  writeFile(path + "-wal", "stale wal bytes");
}

void damagedPages(const std::string& path) {
  {
    // The batch is declared after the store and so is destroyed first: it commits, then the store
    // closes, and only then are the bytes read and changed.
    auto store = SqliteStore::open(path);
    KeyValueStore::Batch batch(*store);
    for (int i = 0; i < 3000; ++i) store->setString("key" + std::to_string(i), std::string(40, 'v'));
  }
  // Keep the 100-byte header, trash the pages behind it.
  std::string bytes = readFile(path);
  // Makes sure there is something to damage: with more than 20000 bytes the loop below hits over
  // 2200 of them.
  ASSERT_GT(bytes.size(), 20000u);
  // Starts at byte 4104 and overwrites every seventh byte. With SQLite's default page size of 4096
  // the first page stays whole, so the file still looks like a database and the damage has to be
  // found by the integrity check.
  for (std::size_t i = 4096 + 8; i < bytes.size(); i += 7) bytes[i] = static_cast<char>(0xA5);
  writeFile(path, bytes);
}

// A sound database whose key_values table has other columns than the store uses, so finding the
// table name alone must not be enough to accept it.
void wrongLayout(const std::string& path) {
  makeDatabase(path, "CREATE TABLE key_values (name TEXT, value BLOB); INSERT INTO key_values VALUES ('a', 'b');");
}

// Sound as well, but it belongs to something else. The store must not add its table to such a
// file.
void foreignDatabase(const std::string& path) {
  makeDatabase(path, "CREATE TABLE songs (title TEXT); INSERT INTO songs VALUES ('tune');");
}

void truncatedHeader(const std::string& path) {
  {
    auto store = SqliteStore::open(path);
    store->setInt("a", 1);
  }
  // SQLite's header is 100 bytes long, so 50 bytes keep the signature at its start but cut off the
  // rest.
  writeFile(path, readFile(path).substr(0, 50));
}

class BadFile : public ::testing::TestWithParam<BadFileCase> {};

TEST_P(BadFile, IsMovedAsideWithAnErrorAndAFreshStoreWorks) {
  TempDir dir;
  const std::string path = dir.file("store.sqlite");
  GetParam().make(path);
  // The bytes are taken before open, which renames the file and puts a fresh one at the same path.
  const std::string original = readFile(path);
  const bool hadWal = std::filesystem::exists(path + "-wal");
  const std::string originalWal = hadWal ? readFile(path + "-wal") : "";

  log::Capture capture;
  auto store = SqliteStore::open(path);
  ASSERT_EQ(store->report().status, OpenStatus::MovedAside) << capture.text();
  EXPECT_TRUE(store->persistent());
  EXPECT_NE(store->report().reason.find(GetParam().reasonPart), std::string::npos) << store->report().reason;
  const std::string aside = store->report().movedAsidePath;
  // rfind with position 0 can match only at the start, so this tests that the new name begins with
  // the old path.
  EXPECT_EQ(aside.rfind(path + ".corrupt-", 0), 0u) << aside;
  EXPECT_TRUE(capture.contains(path, log::Level::Error)) << capture.text();
  EXPECT_TRUE(capture.contains("moved it to " + aside, log::Level::Error)) << capture.text();

  // The bad file is kept byte for byte next to the fresh store.
  EXPECT_EQ(readFile(aside), original);
  if (hadWal) {
    EXPECT_EQ(readFile(aside + "-wal"), originalWal);
  }

  store->setInt("fresh", 7);
  EXPECT_EQ(store->getInt("fresh"), 7);
  // Closes the store so that the next open has to read the fresh file from disk. Opened, and not a
  // second MovedAside, shows that the replacement passes the store's own checks.
  store.reset();
  auto reopened = SqliteStore::open(path);
  EXPECT_EQ(reopened->report().status, OpenStatus::Opened);
  EXPECT_EQ(reopened->getInt("fresh"), 7);
  std::vector<std::string> databases;  // moved-aside main files (companions end in -wal / -shm)
  for (const auto& name : dir.entriesContaining(".corrupt-")) {
    if (!name.ends_with("-wal") && !name.ends_with("-shm")) databases.push_back(name);
  }
  EXPECT_EQ(databases.size(), 1u);
}

// The reason texts tie each file to the check that must reject it. If the damaged pages were
// refused as "not a database", for example, that case would fail although the file was moved
// aside.
INSTANTIATE_TEST_SUITE_P(Store, BadFile,
                         ::testing::Values(BadFileCase{"Garbage", garbageFile, "not a database"},
                                           BadFileCase{"DamagedPages", damagedPages, "integrity check failed"},
                                           BadFileCase{"WrongLayout", wrongLayout, "wrong layout"},
                                           BadFileCase{"ForeignDatabase", foreignDatabase, "no key_values table"},
                                           BadFileCase{"TruncatedHeader", truncatedHeader, "malformed"}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(SqliteStore, RepeatedCorruptionKeepsEveryMovedAsideCopy) {
  TempDir dir;
  const std::string path = dir.file("store.sqlite");
  writeFile(path, std::string(5000, 'a'));
  auto first = SqliteStore::open(path);
  // Closes the fresh store before its file is overwritten with the second kind of garbage.
  first.reset();
  writeFile(path, std::string(5000, 'b'));  // within the same second: the names must not collide
  auto second = SqliteStore::open(path);
  ASSERT_EQ(second->report().status, OpenStatus::MovedAside);
  const auto copies = dir.entriesContaining(".corrupt-");
  ASSERT_EQ(copies.size(), 2u);
  std::string contents;
  // One byte is enough to tell the copies apart. Both orders are accepted, so the test does not
  // depend on how the directory is listed.
  for (const auto& name : copies) contents += readFile(dir.file(name)).substr(0, 1);
  EXPECT_TRUE(contents == "ab" || contents == "ba") << contents;
}

TEST(SqliteStore, UnusablePathFallsBackToMemoryWithoutTouchingAnything) {
  TempDir dir;
  writeFile(dir.file("plain-file"), "keep me");
  std::filesystem::create_directory(dir.file("a-directory"));
  // Two different obstacles: a parent that is a regular file, so no directory can be made there,
  // and a path that is itself a directory.
  for (const std::string& path : {dir.file("plain-file/store.sqlite"), dir.file("a-directory")}) {
    SCOPED_TRACE(path);
    log::Capture capture;
    auto store = SqliteStore::open(path);
    EXPECT_EQ(store->report().status, OpenStatus::InMemoryFallback);
    EXPECT_FALSE(store->persistent());
    EXPECT_FALSE(store->report().reason.empty());
    EXPECT_TRUE(capture.contains("cannot keep the store at " + path, log::Level::Error)) << capture.text();
    // The fallback has to behave like a normal store, including batches and a flush that has no
    // file behind it.
    store->setInt("still", 3);
    {
      KeyValueStore::Batch batch(*store);
      store->setString("works", "yes");
    }
    store->flush();
    EXPECT_EQ(store->getInt("still"), 3);
    EXPECT_EQ(store->getString("works"), "yes");
  }
  EXPECT_EQ(readFile(dir.file("plain-file")), "keep me");
  EXPECT_TRUE(std::filesystem::is_directory(dir.file("a-directory")));
  EXPECT_TRUE(dir.entriesContaining(".corrupt-").empty());
}

// Gives each test a store plus an items table made through the store's handle, standing for
// another service that shares the connection.
class SharedConnection : public ::testing::Test {
protected:
  void SetUp() override {
    store_ = SqliteStore::open(path_);
    ASSERT_TRUE(exec(store_->handle(), "CREATE TABLE items (name TEXT PRIMARY KEY, count INTEGER)"));
  }
  // Counts over the store's own connection, so it also sees work that is not committed yet.
  long long items() { return countRows(store_->handle(), "SELECT count(*) FROM items"); }
  // The name is pasted into the SQL and must not contain a single quote. Adding the same name
  // twice returns false, as it is the primary key.
  static bool addItem(sqlite3* db, const char* name) {
    return exec(db, (std::string("INSERT INTO items VALUES ('") + name + "', 1)").c_str());
  }

  // The order of these members matters: the path is built from the directory, and destruction runs
  // backwards, so the store closes before the directory object goes away.
  TempDir dir_;
  std::string path_ = dir_.file("store.sqlite");
  std::unique_ptr<SqliteStore> store_;
};

TEST_F(SharedConnection, KeptWorkCommitsTogetherWithStoreWrites) {
  const bool kept = store_->runInTransaction([&](sqlite3* db) {
    store_->setInt("coins", 90);
    // The result of the work decides its fate: true, here from a successful insert, keeps both
    // writes, and false would undo both.
    return addItem(db, "lamp");
  });
  EXPECT_TRUE(kept);
  EXPECT_EQ(store_->batchDepth(), 0);
  EXPECT_EQ(committedInt(path_, "coins"), 90);
  EXPECT_EQ(items(), 1);
}

TEST_F(SharedConnection, RefusedWorkRollsBackButKeepsTheEnclosingBatch) {
  {
    KeyValueStore::Batch batch(*store_);
    store_->setInt("before", 1);
    // Runs inside the open batch, so a refusal may undo only what the work itself wrote; "before"
    // has to survive it.
    const bool kept = store_->runInTransaction([&](sqlite3* db) {
      store_->setInt("coins", -10);
      addItem(db, "lamp");
      return false;  // e.g. not enough currency
    });
    EXPECT_FALSE(kept);
    EXPECT_FALSE(store_->hasKey("coins"));
    EXPECT_EQ(items(), 0);
    store_->setInt("after", 2);
  }
  EXPECT_EQ(committedInt(path_, "before"), 1);
  EXPECT_EQ(committedInt(path_, "after"), 2);
  EXPECT_EQ(committedInt(path_, "coins"), std::nullopt);
}

TEST_F(SharedConnection, ThrowingWorkRollsBackAndTheErrorReachesTheCaller) {
  // The return type is spelled out because the body only throws, and would otherwise be deduced as
  // void.
  EXPECT_THROW(store_->runInTransaction([&](sqlite3* db) -> bool {
    addItem(db, "lamp");
    store_->setInt("coins", 5);
    throw std::runtime_error("boom");
  }),
               std::runtime_error);
  EXPECT_EQ(store_->batchDepth(), 0);
  EXPECT_EQ(items(), 0);
  EXPECT_FALSE(store_->hasKey("coins"));
  // A write seen at once by the second connection proves that no transaction was left open by the
  // exception.
  store_->setInt("usable", 1);
  EXPECT_EQ(committedInt(path_, "usable"), 1);
}

TEST_F(SharedConnection, DeleteAllLeavesOtherTablesAlone) {
  ASSERT_TRUE(addItem(store_->handle(), "lamp"));
  store_->setInt("coins", 3);
  store_->deleteAll();
  EXPECT_FALSE(store_->hasKey("coins"));
  EXPECT_EQ(items(), 1);
}

TEST(SqliteStore, ClosingInsideABatchCommitsItWithAWarning) {
  TempDir dir;
  const std::string path = dir.file("store.sqlite");
  // Declared outside the scope so that it is still listening when the store's destructor logs the
  // warning.
  log::Capture capture;
  {
    auto store = SqliteStore::open(path);
    // Called directly, since a Batch guard would end the batch before the store closes.
    store->beginBatch();
    store->setInt("late", 4);
  }
  EXPECT_TRUE(capture.contains("closed inside a batch", log::Level::Warning));
  EXPECT_EQ(committedInt(path, "late"), 4);
}

}  // namespace
}  // namespace pim::store
