// The KeyValueStore contract, run against every implementation.

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>

#include "platform/core/log.h"
#include "platform/store/memory_store.h"
#include "platform/store/sqlite_store.h"
#include "temp_dir.h"

namespace pim::store {
namespace {

using testing::TempDir;

struct MemoryFactory {
  std::unique_ptr<KeyValueStore> make() { return std::make_unique<MemoryStore>(); }
};

// Owns the directory as well, so the database file's location lasts as long as the factory. A
// second make() would open the same file again.
struct SqliteFactory {
  TempDir dir;
  std::unique_ptr<KeyValueStore> make() { return SqliteStore::open(dir.file("store.sqlite")); }
};

// Runs each test below once per factory, through the KeyValueStore interface alone, so nothing
// here may rely on how one implementation works.
template <typename Factory>
class StoreSemantics : public ::testing::Test {
protected:
  // Must come before store_: members are initialised in this order, and destroyed in reverse, so
  // the store closes before its directory goes.
  Factory factory_;
  std::unique_ptr<KeyValueStore> store_ = factory_.make();
  KeyValueStore& s() { return *store_; }
};

using Implementations = ::testing::Types<MemoryFactory, SqliteFactory>;
class ImplementationNames {
public:
  template <typename T>
  static std::string GetName(int) {
    // Any type other than MemoryFactory is labelled "Sqlite", so a third implementation needs a
    // branch of its own here.
    return std::is_same_v<T, MemoryFactory> ? "Memory" : "Sqlite";
  }
};
TYPED_TEST_SUITE(StoreSemantics, Implementations, ImplementationNames);

TYPED_TEST(StoreSemantics, MissingKeyReadsTheCallersDefault) {
  // The this-> is required because the fixture is a template base, whose members are not found by
  // plain name.
  auto& s = this->s();
  EXPECT_FALSE(s.hasKey("missing"));
  EXPECT_EQ(s.getInt("missing"), 0);
  EXPECT_EQ(s.getInt("missing", 7), 7);
  EXPECT_EQ(s.getString("missing"), "");
  EXPECT_EQ(s.getString("missing", "fallback"), "fallback");
}

TYPED_TEST(StoreSemantics, ValuesRoundTripExactly) {
  auto& s = this->s();
  const int ints[] = {0, 1, -1, INT_MAX, INT_MIN};
  for (int value : ints) {
    s.setInt("int", value);
    // The default 12345 is not among the values tried, so a read that falls back to it cannot
    // pass.
    EXPECT_EQ(s.getInt("int", 12345), value);
  }
  // The explicit length 10 keeps the text behind the NUL (3 + 1 + 6 characters); without it the
  // string would end after "nul".
  const std::string strings[] = {"",  "plain", "ünïcødé ✓", std::string("nul\0inside", 10), std::string(100000, 'x'),
                                 "42"};
  for (const std::string& value : strings) {
    s.setString("text", value);
    EXPECT_EQ(s.getString("text", "default"), value);
  }
  s.setInt("", 5);  // the empty key is a key like any other
  EXPECT_TRUE(s.hasKey(""));
  EXPECT_EQ(s.getInt("", 0), 5);
}

TYPED_TEST(StoreSemantics, ReadOfTheWrongTypeGivesTheDefault) {
  auto& s = this->s();
  s.setInt("number", 5);
  s.setString("digits", "42");
  EXPECT_TRUE(s.hasKey("number"));
  EXPECT_EQ(s.getString("number", "d"), "d");
  EXPECT_EQ(s.getInt("digits", 3), 3);  // no conversion of text that looks like a number
  EXPECT_EQ(s.getString("digits"), "42");
}

TYPED_TEST(StoreSemantics, OverwritingChangesTheType) {
  auto& s = this->s();
  s.setInt("k", 1);
  s.setString("k", "now text");
  // A key holds one value of one type: writing text replaces the number, so the int read finds
  // nothing and gives -1.
  EXPECT_EQ(s.getInt("k", -1), -1);
  EXPECT_EQ(s.getString("k"), "now text");
  s.setInt("k", 2);
  EXPECT_EQ(s.getString("k", "none"), "none");
  EXPECT_EQ(s.getInt("k"), 2);
}

TYPED_TEST(StoreSemantics, DeleteKeyAndDeleteAll) {
  auto& s = this->s();
  s.setInt("a", 1);
  s.setString("b", "two");
  s.setInt("c", 3);
  s.deleteKey("a");
  // Deleting a key that does not exist must do no harm to the others.
  s.deleteKey("never-there");
  EXPECT_FALSE(s.hasKey("a"));
  EXPECT_EQ(s.getInt("a", 9), 9);
  EXPECT_TRUE(s.hasKey("b"));
  s.deleteAll();
  EXPECT_FALSE(s.hasKey("b"));
  EXPECT_FALSE(s.hasKey("c"));
  s.setInt("a", 4);  // the store keeps working after deleteAll
  EXPECT_EQ(s.getInt("a"), 4);
}

TYPED_TEST(StoreSemantics, WritesInsideBatchesAreVisibleAtOnce) {
  auto& s = this->s();
  s.setInt("before", 1);
  s.setInt("doomed", 1);
  {
    KeyValueStore::Batch outer(s);
    s.setInt("outer", 10);
    EXPECT_EQ(s.getInt("outer"), 10);
    {
      KeyValueStore::Batch inner(s);
      s.setString("inner", "x");
      s.deleteKey("doomed");
      EXPECT_EQ(s.getString("inner"), "x");
      EXPECT_FALSE(s.hasKey("doomed"));
    }
    // Still inside the outer batch: the inner writes stay visible.
    EXPECT_EQ(s.getString("inner"), "x");
    // Overwrites a value written earlier in the same batch; after the batch the later 11 must win
    // over 10.
    s.setInt("outer", 11);
  }
  EXPECT_EQ(s.getInt("before"), 1);
  EXPECT_EQ(s.getInt("outer"), 11);
  EXPECT_EQ(s.getString("inner"), "x");
  EXPECT_FALSE(s.hasKey("doomed"));
}

TYPED_TEST(StoreSemantics, DeleteAllInsideABatch) {
  auto& s = this->s();
  s.setInt("a", 1);
  {
    KeyValueStore::Batch batch(s);
    // The order has to hold through the commit: if the deletion were applied after the write
    // below, "b" would be lost too.
    s.deleteAll();
    EXPECT_FALSE(s.hasKey("a"));
    s.setInt("b", 2);
  }
  EXPECT_FALSE(s.hasKey("a"));
  EXPECT_EQ(s.getInt("b"), 2);
}

TYPED_TEST(StoreSemantics, UnmatchedEndBatchIsIgnoredWithAWarning) {
  auto& s = this->s();
  log::Capture capture;
  // No batch is open here. The stray call must not upset the nesting count, which the plain write
  // and the complete batch below go on to exercise.
  s.endBatch();
  EXPECT_TRUE(capture.contains("endBatch called without a matching beginBatch", log::Level::Warning));
  s.setInt("a", 1);
  {
    KeyValueStore::Batch batch(s);
    s.setInt("b", 2);
  }
  EXPECT_EQ(s.getInt("a"), 1);
  EXPECT_EQ(s.getInt("b"), 2);
}

}  // namespace
}  // namespace pim::store
