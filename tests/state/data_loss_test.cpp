// No save lost, torn or doubled under the faults a player's machine can throw at it.
//
// Kill sweeps: the first start on an earlier version's save (the one-time conversion and the
// room save after it) and a stretch of play (wallet changes, gadget buys and uses, slot changes,
// room and level saves, a season clear) run in a child process that kills itself just before its
// K-th disk write, for every K the part makes (at most kMaxKillPoints, evenly spread, so CI stays
// fast). Each time the reopened save must be one of the states the game passes through between
// two whole steps — never a mix — hold at least every step the child reported done, and have a
// wallet and inventory equal to the sums of their ledger. Killed conversions are run again and
// must end exactly as an uninterrupted one.
//
// Fault cases in process: disk full at start and during play, a read-only save, -wal and -shm
// files that cannot be opened, two running copies on one save. Each ends by reopening the save
// and checking that nothing is lost and the wallet equals its ledger.

#include <gtest/gtest.h>
#include <poll.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game/state/global_game_settings.h"
#include "game/state/inventory.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/services/player_data_local.h"
#include "platform/store/sqlite_store.h"
#include "support/fault_vfs.h"
#include "temp_dir.h"

extern char** environ;

namespace pim::game {
namespace {

namespace fs = std::filesystem;
using pim::store::OpenStatus;
using pim::store::SqliteStore;

// Bounds each sweep so the whole CI stays within its time; every write point is swept when a
// part makes no more writes than this.
constexpr long kMaxKillPoints = 48;

// ---- a save as the next start sees it ----

struct Snapshot {
  std::map<std::string, std::string> keys;  // key_values, value as text
  std::map<long long, long long> wallet;
  std::map<long long, long long> items;
  std::vector<std::string> ledger;  // "op id amount reason location", oldest first
  std::string problem;              // why the ledger does not add up, "" when it does

  bool sameAs(const Snapshot& other, const std::set<std::string>& ignored) const {
    auto strip = [&](std::map<std::string, std::string> k) {
      for (const auto& key : ignored) k.erase(key);
      return k;
    };
    return strip(keys) == strip(other.keys) && wallet == other.wallet && items == other.items && ledger == other.ledger;
  }
  std::string describe() const {
    std::ostringstream out;
    out << keys.size() << " keys, wallet";
    for (const auto& [id, v] : wallet) out << " " << id << "=" << v;
    out << ", items";
    for (const auto& [id, v] : items) out << " " << id << "=" << v;
    out << ", " << ledger.size() << " ledger rows";
    return out.str();
  }
};

template <typename Row>
void eachRow(sqlite3* db, const char* sql, Row&& row) {
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) return;
  while (sqlite3_step(stmt) == SQLITE_ROW) row(stmt);
  sqlite3_finalize(stmt);
}

std::string text(sqlite3_stmt* stmt, int column) {
  const unsigned char* t = sqlite3_column_text(stmt, column);
  return t ? reinterpret_cast<const char*>(t) : "";
}

// Reads the save as the next start would (a killed writer's WAL is recovered on open).
Snapshot snapshot(const std::string& path) {
  Snapshot s;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    s.problem = "cannot open";
    sqlite3_close_v2(db);
    return s;
  }
  eachRow(db, "SELECT key, coalesce(int_value, text_value) FROM key_values",
          [&](sqlite3_stmt* r) { s.keys[text(r, 0)] = text(r, 1); });
  eachRow(db, "SELECT currency_id, balance FROM player_data_wallet",
          [&](sqlite3_stmt* r) { s.wallet[sqlite3_column_int64(r, 0)] = sqlite3_column_int64(r, 1); });
  eachRow(db, "SELECT item_id, amount FROM player_data_items",
          [&](sqlite3_stmt* r) { s.items[sqlite3_column_int64(r, 0)] = sqlite3_column_int64(r, 1); });
  std::map<long long, long long> money;
  std::map<long long, long long> stock;
  eachRow(db, "SELECT op, id, amount, reason, location FROM player_data_ledger ORDER BY seq", [&](sqlite3_stmt* r) {
    const std::string op = text(r, 0);
    const long long id = sqlite3_column_int64(r, 1);
    const long long amount = sqlite3_column_int64(r, 2);
    s.ledger.push_back(op + " " + std::to_string(id) + " " + std::to_string(amount) + " " + text(r, 3) + " " +
                       text(r, 4));
    if (op == "add_currency") money[id] += amount;
    if (op == "subtract_currency") money[id] -= amount;
    if (op == "add_item") stock[id] += amount;
    if (op == "subtract_item") stock[id] -= amount;
  });
  sqlite3_close_v2(db);
  for (const auto& [id, sum] : money) {
    const long long held = s.wallet.count(id) ? s.wallet.at(id) : 0;
    if (held != sum)
      s.problem += "wallet " + std::to_string(id) + " holds " + std::to_string(held) + " but its ledger sums to " +
                   std::to_string(sum) + "; ";
  }
  for (const auto& [id, v] : s.wallet)
    if (!money.count(id) && v != 0) s.problem += "wallet " + std::to_string(id) + " has no ledger; ";
  for (const auto& [id, sum] : stock) {
    const long long held = s.items.count(id) ? s.items.at(id) : 0;
    if (held != sum)
      s.problem += "item " + std::to_string(id) + " holds " + std::to_string(held) + " but its ledger sums to " +
                   std::to_string(sum) + "; ";
  }
  for (const auto& [id, v] : s.items)
    if (!stock.count(id)) s.problem += "item " + std::to_string(id) + " has no ledger; ";
  return s;
}

// ---- the child ----

struct ChildRun {
  bool killed = false;
  int exitCode = -1;
  std::string output;
  long value(const std::string& label) const {  // the last "label N" line
    long found = -1;
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line))
      if (line.rfind(label + " ", 0) == 0) found = std::stol(line.substr(label.size() + 1));
    return found;
  }
};

ChildRun runChild(const std::vector<std::string>& args) {
  std::vector<std::string> all{PIM_STATE_DATA_LOSS_CHILD};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  int fds[2];
  EXPECT_EQ(pipe(fds), 0);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  pid_t pid = -1;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(fds[1]);
  ChildRun run;
  EXPECT_EQ(spawned, 0) << "cannot start " << argv[0];
  char buffer[4096];
  for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) run.output.append(buffer, static_cast<size_t>(n));
  close(fds[0]);
  int status = 0;
  if (spawned == 0) waitpid(pid, &status, 0);
  run.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

// Kill points 1 … total, all of them or kMaxKillPoints spread evenly.
std::vector<long> killPoints(long total) {
  std::vector<long> points;
  if (total <= kMaxKillPoints) {
    for (long k = 1; k <= total; ++k) points.push_back(k);
  } else {
    for (long i = 0; i < kMaxKillPoints; ++i) points.push_back(1 + i * (total - 1) / (kMaxKillPoints - 1));
  }
  return points;
}

// Keys whose value differs between two identical runs (none are expected; the comparison
// would otherwise depend on them).
std::set<std::string> unstableKeys(const Snapshot& a, const Snapshot& b) {
  std::set<std::string> out;
  for (const auto& [k, v] : a.keys)
    if (!b.keys.count(k) || b.keys.at(k) != v) out.insert(k);
  for (const auto& [k, v] : b.keys)
    if (!a.keys.count(k)) out.insert(k);
  return out;
}

// A save of the earlier version: money, slot contents, gadget stocks and France progress up to
// level 6, so that the conversion gives money and gadgets, fills slots and takes a gadget back.
void writeEarlierSave(const std::string& path) {
  auto store = SqliteStore::open(path);
  pim::store::KeyValueStore::Batch batch(*store);
  store->setInt("pim4_totalMoney", 1000);
  store->setInt("pim4_gadgetSlots1", 2);
  store->setInt("pim4_gadgetSlots2", 0);
  store->setInt("pim4_ru_gadgetSlots3", 3);
  store->setInt("pim4_gadgets1", 4);
  store->setInt("pim4_gadgets4", 2);
  store->setInt("pim4_jp_gadgets5", 1);
  for (int i = 1; i <= 6; ++i) store->setInt("pim4_levels" + std::to_string(i), 2);
  store->setInt("pim4_levels7", 1);
}

class DataLoss : public ::testing::Test {
protected:
  void copyTemplate(const std::string& to) {
    fs::remove(to);
    fs::remove(to + "-wal");
    fs::remove(to + "-shm");
    fs::copy_file(templatePath_, to);
  }
  testing::TempDir dir_;
  std::string templatePath_ = dir_.file("template.sqlite");
  std::string run_ = dir_.file("run.sqlite");
};

TEST_F(DataLoss, AKillAtAnyWriteOfTheConversionLeavesTheOldSaveOrTheConvertedOne) {
  writeEarlierSave(templatePath_);

  copyTemplate(run_);
  const ChildRun full = runChild({"convert", run_});
  ASSERT_EQ(full.exitCode, 0) << full.output;
  const Snapshot converted = snapshot(run_);
  ASSERT_EQ(converted.problem, "") << converted.describe();
  ASSERT_EQ(converted.wallet.at(Inventory::MoneyId), 1000) << converted.describe();
  ASSERT_EQ(converted.items.at(Inventory::MigrationMarkerId), 1);
  EXPECT_EQ(converted.items.count(Inventory::GetItemIDForGadget(4)), 0u) << "gadget 4 is taken back";
  copyTemplate(run_);
  ASSERT_EQ(runChild({"convert", run_}).exitCode, 0);
  const std::set<std::string> unstable = unstableKeys(converted, snapshot(run_));
  EXPECT_TRUE(unstable.empty());

  copyTemplate(run_);
  ASSERT_TRUE(runChild({"convert", run_, "1"}).killed);
  const Snapshot before = snapshot(run_);
  EXPECT_EQ(before.items.count(Inventory::MigrationMarkerId), 0u);

  const long writes = full.value("writes");
  ASSERT_GT(writes, 0);
  int wrong = 0;
  int leftOld = 0;
  for (long k : killPoints(writes)) {
    SCOPED_TRACE("kill at write " + std::to_string(k) + " of " + std::to_string(writes));
    copyTemplate(run_);
    const ChildRun killed = runChild({"convert", run_, std::to_string(k)});
    ASSERT_TRUE(killed.killed) << killed.output;
    const Snapshot after = snapshot(run_);
    const bool old = after.sameAs(before, unstable);
    const bool done = after.sameAs(converted, unstable);
    if (old) ++leftOld;
    if ((!old && !done) || !after.problem.empty()) {
      ++wrong;
      ADD_FAILURE() << "a wrong save: " << after.describe() << " " << after.problem;
      continue;
    }
    // The next start converts (again, or not at all) and ends as one uninterrupted conversion.
    ASSERT_EQ(runChild({"convert", run_}).exitCode, 0);
    const Snapshot restarted = snapshot(run_);
    if (!restarted.sameAs(converted, unstable) || !restarted.problem.empty()) {
      ++wrong;
      ADD_FAILURE() << "after the restart: " << restarted.describe() << " " << restarted.problem << "; expected "
                    << converted.describe();
    }
  }
  EXPECT_EQ(wrong, 0);
  EXPECT_GT(leftOld, 0);
  std::printf("conversion: %ld writes, %zu kill points, %d wrong saves\n", writes, killPoints(writes).size(), wrong);
}

TEST_F(DataLoss, AKillAtAnyWriteDuringPlayLeavesAWholeStepBoundary) {
  writeEarlierSave(templatePath_);
  ASSERT_EQ(runChild({"convert", templatePath_}).exitCode, 0);

  // The save after 0, 1, … steps: the only states a killed run may leave.
  std::vector<Snapshot> boundaries;
  long writes = 0;
  for (int stop = 0;; ++stop) {
    copyTemplate(run_);
    const ChildRun r = runChild({"play", run_, "0", std::to_string(stop)});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    boundaries.push_back(snapshot(run_));
    ASSERT_EQ(boundaries.back().problem, "") << "after step " << stop;
    writes = r.value("writes");
    if (std::max(0L, r.value("op")) < stop) break;  // the run had fewer steps
    if (stop > 20) break;
  }
  boundaries.pop_back();  // the last run repeated the full one
  ASSERT_GE(boundaries.size(), 9u);

  int wrong = 0;
  for (long k : killPoints(writes)) {
    SCOPED_TRACE("kill at write " + std::to_string(k) + " of " + std::to_string(writes));
    copyTemplate(run_);
    const ChildRun killed = runChild({"play", run_, std::to_string(k)});
    ASSERT_TRUE(killed.killed) << killed.output;
    const long reported = std::max(0L, killed.value("op"));
    const Snapshot after = snapshot(run_);
    long matched = -1;
    for (size_t i = 0; i < boundaries.size(); ++i)
      if (after.sameAs(boundaries[i], {})) matched = static_cast<long>(i);
    if (matched < 0 || matched < reported || !after.problem.empty()) {
      ++wrong;
      ADD_FAILURE() << "a wrong save (" << reported << " steps reported done): " << after.describe() << " "
                    << after.problem;
    }
  }
  EXPECT_EQ(wrong, 0);
  std::printf("play: %ld writes, %zu kill points, %d wrong saves\n", writes, killPoints(writes).size(), wrong);
}

// ---- faults in process ----

// The game's services on a save file, as the game program starts them.
struct Game {
  explicit Game(const std::string& path)
      : store(SqliteStore::open(path)),
        service(pim::services::LocalPlayerData::open(
            *store, std::string(PIM_SOURCE_DIR) + "/assets/catalogue/player_data.json")) {
    Inventory::SetPlayerDataService(service.get());
    inventory = &engine.createObject("Inventory").addComponent<Inventory>();
    GlobalGameSettings& settings = GlobalGameSettings::SharedInstance();
    settings.resetToDefaults();
    settings.setStore(store.get());
    settings.initVariables("france");
    service->start();
    inventory->Update();
  }
  ~Game() {
    GlobalGameSettings::SharedInstance().setStore(nullptr);
    Inventory::SetPlayerDataService(nullptr);
  }
  int money() const { return inventory->GetCurrentMoney(); }

  std::unique_ptr<SqliteStore> store;
  std::unique_ptr<pim::services::LocalPlayerData> service;
  pim::Engine engine;
  Inventory* inventory = nullptr;
};

class SaveFaults : public ::testing::Test {
protected:
  void SetUp() override {
    pim::testing::installFaultVfs();
    pim::testing::faultPlan() = {};
    writeEarlierSave(path_);
    Game game(path_);  // converted: 1000 in the wallet
    ASSERT_EQ(game.money(), 1000);
    game.inventory->ChangeMoneyInWallet(234, "Level reward", "Level1");
  }
  void TearDown() override { pim::testing::faultPlan() = {}; }

  // Nothing moved aside, and the save opens as it was with a wallet equal to its ledger.
  void expectSaveKept(int money) {
    EXPECT_TRUE(dir_.entriesContaining(".corrupt-").empty()) << "a healthy save was moved aside";
    pim::testing::faultPlan() = {};
    const Snapshot s = snapshot(path_);
    EXPECT_EQ(s.problem, "");
    EXPECT_EQ(s.wallet.count(Inventory::MoneyId) ? s.wallet.at(Inventory::MoneyId) : -1, money) << s.describe();
    EXPECT_EQ(s.items.at(Inventory::MigrationMarkerId), 1) << "converted once";
    Game again(path_);
    EXPECT_EQ(again.store->report().status, OpenStatus::Opened);
    EXPECT_EQ(again.money(), money);
  }

  testing::TempDir dir_;
  std::string path_ = dir_.file("save.sqlite");
};

TEST_F(SaveFaults, DiskFullAtStartPlaysTheSaveFromMemoryAndKeepsTheFile) {
  pim::testing::faultPlan().failWritesFrom = 1;
  pim::testing::faultPlan().failShm = true;
  {
    pim::log::Capture capture;
    Game game(path_);
    EXPECT_EQ(game.store->report().status, OpenStatus::ReadOnlyCopy) << capture.text();
    EXPECT_TRUE(capture.contains("will not be kept", pim::log::Level::Error)) << capture.text();
    EXPECT_EQ(game.money(), 1234) << "the player plays with the save's progress";
    game.inventory->ChangeMoneyInWallet(10, "Level reward", "Level2");
    EXPECT_EQ(game.money(), 1244);
  }
  expectSaveKept(1234);
}

TEST_F(SaveFaults, DiskFullDuringPlayLosesOnlyTheWritesThatFailed) {
  {
    Game game(path_);
    ASSERT_EQ(game.store->report().status, OpenStatus::Opened);
    pim::log::Capture capture;
    pim::testing::faultPlan().failWritesFrom = pim::testing::faultPlan().writes + 1;
    game.inventory->ChangeMoneyInWallet(50, "Level reward", "Level2");
    EXPECT_EQ(game.money(), 1234) << "a change that could not be saved is not made";
    GlobalGameSettings::SharedInstance().trophySlots = {3, 4, 5};
    GlobalGameSettings::SharedInstance().savePimsRoomProgress();
    EXPECT_TRUE(capture.contains("failed", pim::log::Level::Error)) << capture.text();
    // Space comes back: later changes are kept.
    pim::testing::faultPlan().failWritesFrom = 0;
    game.inventory->ChangeMoneyInWallet(25, "Level reward", "Level3");
    EXPECT_EQ(game.money(), 1259);
  }
  expectSaveKept(1259);
  const Snapshot s = snapshot(path_);
  // The room save that failed left the earlier room save whole.
  EXPECT_EQ(s.keys.at("pim4_trophySlots1") == "3", s.keys.at("pim4_trophySlots3") == "5");
}

TEST_F(SaveFaults, AWalletChangeLostWithAFailedBatchNeverUnbalancesTheLedger) {
  {
    Game game(path_);
    pim::log::Capture capture;
    pim::testing::faultPlan().failWritesFrom = pim::testing::faultPlan().writes + 1;
    {
      // The change is made inside a batch whose commit then fails: memory ran ahead of the save.
      pim::store::KeyValueStore::Batch batch(*game.store);
      game.inventory->ChangeMoneyInWallet(50, "Level reward", "Level2");
    }
    EXPECT_TRUE(capture.contains("its writes are lost", pim::log::Level::Error)) << capture.text();
    pim::testing::faultPlan().failWritesFrom = 0;
    game.inventory->ChangeMoneyInWallet(25, "Level reward", "Level3");
    EXPECT_EQ(game.money(), 1259) << "memory follows the save again";
  }
  expectSaveKept(1259);
}

TEST_F(SaveFaults, AReadOnlySaveIsPlayedWithAndSaysProgressIsNotKept) {
  const std::string bytes = [&] {
    std::ifstream in(path_, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }();
  pim::testing::faultPlan().readOnlyFiles = true;
  {
    pim::log::Capture capture;
    Game game(path_);
    EXPECT_EQ(game.store->report().status, OpenStatus::ReadOnlyCopy) << capture.text();
    EXPECT_FALSE(game.store->persistent());
    EXPECT_TRUE(capture.contains("will not be kept", pim::log::Level::Error)) << capture.text();
    EXPECT_EQ(game.money(), 1234);
    EXPECT_TRUE(game.inventory->hasLoaded);
    game.inventory->ChangeMoneyInWallet(-200, "Bought trophy slot", "PimsRoom");
    EXPECT_EQ(game.money(), 1034);
  }
  std::ifstream in(path_, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), bytes) << "the file is untouched";
  expectSaveKept(1234);
}

TEST_F(SaveFaults, CompanionFilesThatCannotBeOpenedKeepTheSave) {
  pim::testing::faultPlan().refuseCompanions = true;
  {
    pim::log::Capture capture;
    Game game(path_);
    EXPECT_EQ(game.store->report().status, OpenStatus::ReadOnlyCopy) << capture.text();
    EXPECT_EQ(game.money(), 1234);
  }
  expectSaveKept(1234);
}

TEST_F(SaveFaults, ASecondRunningCopyNeverWritesTheSave) {
  {
    Game first(path_);
    ASSERT_EQ(first.store->report().status, OpenStatus::Opened);
    pim::log::Capture capture;
    auto second = SqliteStore::open(path_);
    EXPECT_EQ(second->report().status, OpenStatus::ReadOnlyCopy);
    EXPECT_TRUE(second->report().heldByAnotherCopy);
    EXPECT_TRUE(capture.contains("another copy of the game is running", pim::log::Level::Error)) << capture.text();
    pim::services::LocalPlayerData secondWallet(second.get(), first.service->catalogue());
    secondWallet.start();
    EXPECT_EQ(secondWallet.balance(Inventory::MoneyId), 1234) << "the second copy sees the save";
    secondWallet.addCurrency(Inventory::MoneyId, 1000, "Level reward", "Level9");
    second->setInt("pim4_trophySlots1", 9);
    first.inventory->ChangeMoneyInWallet(6, "Level reward", "Level1");
  }
  expectSaveKept(1240);
  EXPECT_NE(snapshot(path_).keys.at("pim4_trophySlots1"), "9");
}

}  // namespace
}  // namespace pim::game
