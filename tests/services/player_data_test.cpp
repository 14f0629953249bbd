// The local player-data service: catalogue checks, all-or-nothing transactions, a wallet that
// never goes below zero, events, persistence in the store's database and recovery from
// damaged tables.

#include <sqlite3.h>
#include <stdlib.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/services/player_data_catalogue.h"
#include "platform/services/player_data_local.h"
#include "platform/store/key_value_store.h"
#include "platform/store/memory_store.h"
#include "platform/store/sqlite_store.h"

namespace pim::services {
namespace {

// The ids must match assets/catalogue/player_data.json. The bundle kKeyBundle sells one kKey for
// 150 of kMoney, and the balances expected below depend on that price.
constexpr int kMoney = 100049;
constexpr int kKey = 105089;
constexpr int kPhoto = 105090;
constexpr int kKeyBundle = 105685;

// EXPECT is used because gtest's ASSERT macros only work in functions returning void. A failed
// load is therefore reported, but the test goes on with whatever catalogue the result holds.
PlayerDataCatalogue gameCatalogue() {
  auto loaded = PlayerDataCatalogue::load(std::string(PIM_SOURCE_DIR) + "/assets/catalogue/player_data.json");
  EXPECT_TRUE(loaded.ok()) << loaded.error;
  return std::move(loaded.catalogue);
}

// Owns a fresh directory for one test and deletes it with its contents. Tests declare it before
// any store, so it is destroyed last, after the database in it has been closed.
class TempDir {
public:
  TempDir() {
    // mkdtemp overwrites the trailing XXXXXX in place, so the pattern has to be a writable string,
    // and path_ can only be taken from it after the call.
    std::string pattern = (std::filesystem::temp_directory_path() / "pim-player-data-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  ~TempDir() {
    // The error_code overload reports a failed removal through ec instead of throwing, which would
    // end the program from inside a destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  std::string file(const std::string& name) const { return (path_ / name).string(); }

private:
  std::filesystem::path path_;
};

// Collects every event the service hands out.
struct Recorder {
  std::vector<PlayerDataEvent> events;
  int id = 0;
  explicit Recorder(PlayerDataService& service) {
    // The callback holds a pointer to this recorder and nothing here unsubscribes it, so the
    // recorder must stay at the same address and outlive the last dispatch.
    id = service.subscribe([this](const PlayerDataEvent& e) { events.push_back(e); });
  }
  int count(PlayerDataEvent::Kind kind) const {
    int n = 0;
    for (const auto& e : events) n += e.kind == kind ? 1 : 0;
    return n;
  }
};

// ---- catalogue ----------------------------------------------------------------------------

TEST(PlayerDataCatalogue, TheGameCatalogueHoldsEveryGadgetAndSlot) {
  const PlayerDataCatalogue catalogue = gameCatalogue();
  for (int item = 105089; item <= 105097; ++item) {
    const GameDataItem* data = catalogue.item(item);
    // ASSERT stops the test here because the next lines dereference the pointer; the EXPECT checks
    // let the loop go on and report further items.
    ASSERT_NE(data, nullptr) << item;
    EXPECT_FALSE(data->name.empty()) << item;
    ASSERT_TRUE(data->properties.count("description")) << item;
    EXPECT_GT(data->properties.at("description").size(), 20u) << item;
  }
  EXPECT_NE(catalogue.item(105087), nullptr) << "the conversion marker";
  for (int bundle = 105685; bundle <= 105693; ++bundle) {
    const BundleData* data = catalogue.bundle(bundle);
    ASSERT_NE(data, nullptr) << bundle;
    ASSERT_EQ(data->prices.size(), 1u);
    EXPECT_EQ(data->prices[0].currencyId, kMoney);
    ASSERT_EQ(data->items.size(), 1u);
    // Bundles and items run in parallel, nine of each: bundle 105686 must give 105686 - 105685 +
    // 105089 = 105090, which is kPhoto.
    EXPECT_EQ(data->items[0].itemId, bundle - 105685 + 105089) << "each bundle gives its own item";
  }
}

TEST(PlayerDataCatalogue, BadFilesAreRefusedNamingTheFileAndField) {
  // The error text is only the expected beginning of the message, so a case can pin the file and
  // field and leave the rest of the wording open.
  struct Case {
    std::string text;
    const char* error;
  };
  // A valid beginning that is left open: each case using it adds its own bundles and the closing
  // brace. It defines only currency 1 and item 5, which is why currency 2 and item 6 count as
  // unknown below.
  const std::string good = R"({"currencies":[{"id":1,"name":"Money"}],"items":[{"id":5,"name":"Key"}],)";
  // Two number cases differ in where they fail: 1e400 does not fit a double, so the JSON itself is
  // refused, while 1e30 is a valid JSON number that fails later as an id. The 300 nested brackets
  // go past the parser's limit of 256 levels.
  const std::vector<Case> cases{
      Case{"{ not json", "cat.json: (file): not valid JSON"},
      Case{R"({"currencies":[{"id":1e400,"name":"Money"}],"items":[],"bundles":[]})",
           "cat.json: (file): not valid JSON: number out of range"},
      Case{"{\"currencies\":" + std::string(300, '[') + std::string(300, ']') + "}",
           "cat.json: (file): not valid JSON: nested deeper than 256 levels"},
      Case{R"({"currencies":[{"id":1,"name":5}],"items":[],"bundles":[]})", "cat.json: currencies[0].name"},
      Case{R"({"currencies":[{"id":1e30,"name":"M"}],"items":[],"bundles":[]})", "cat.json: currencies[0].id"},
      Case{"[]", "cat.json: (file): expected an object"},
      Case{R"({"items":[],"bundles":[]})", "cat.json: currencies: missing"},
      Case{R"({"currencies":[{"id":"one","name":"Money"}],"items":[],"bundles":[]})",
           "cat.json: currencies[0].id: expected an integer"},
      Case{R"({"currencies":[{"id":1,"name":"M"},{"id":1,"name":"N"}],"items":[],"bundles":[]})",
           "cat.json: currencies[1].id: currency 1 is listed twice"},
      Case{R"({"currencies":[],"items":[{"id":5,"name":"Key","properties":{"description":7}}],"bundles":[]})",
           "cat.json: items[0].properties.description: expected a text"},
      Case{(good + R"("bundles":[{"id":9,"name":"B","prices":[{"currency":1,"amount":-5}],"items":[]}]})"),
           "cat.json: bundles[0].prices[0].amount: expected an integer from 0"},
      Case{(good + R"("bundles":[{"id":9,"name":"B","prices":[{"currency":2,"amount":5}],"items":[]}]})"),
           "cat.json: bundles[0].prices[0].currency: unknown currency 2"},
      Case{(good + R"("bundles":[{"id":9,"name":"B","prices":[],"items":[{"item":6,"amount":1}]}]})"),
           "cat.json: bundles[0].items[0].item: unknown item 6"},
      Case{(good + R"("bundles":[{"id":9,"name":"B","prices":[]}]})"), "cat.json: bundles[0].items: missing"},
  };
  for (const Case& c : cases) {
    const auto result = PlayerDataCatalogue::parse(c.text, "cat.json");
    EXPECT_FALSE(result.ok()) << c.text;
    // rfind with position 0 can match only at the start of the string, which makes this a prefix
    // test.
    EXPECT_EQ(result.error.rfind(c.error, 0), 0u) << "got: " << result.error;
  }
  // A file that cannot be opened comes back as an error in the result, in the same form of path
  // first, then reason.
  const auto missing = PlayerDataCatalogue::load("/nonexistent/player_data.json");
  EXPECT_EQ(missing.error, "/nonexistent/player_data.json: cannot be opened");
}

// ---- wallet, inventory, transactions ------------------------------------------------------

TEST(PlayerData, DataIsAvailableOnlyAfterStartAndTheNextDispatch) {
  LocalPlayerData service(nullptr, gameCatalogue());
  // Subscribed before anything happens, so that the refusal of the early call is recorded as well.
  Recorder recorder(service);
  EXPECT_FALSE(service.isAvailable());
  // A call before start changes nothing but still queues an error, which is why the error comes
  // ahead of the available event in the dispatch below.
  EXPECT_FALSE(service.addCurrency(kMoney, 10, "early", ""));
  service.start();
  EXPECT_TRUE(service.isAvailable());
  EXPECT_TRUE(recorder.events.empty()) << "listeners never run inside the call";
  service.dispatchEvents();
  ASSERT_EQ(recorder.events.size(), 2u);
  EXPECT_EQ(recorder.events[0].kind, PlayerDataEvent::Kind::UserDataError);
  EXPECT_EQ(recorder.events[0].errorId, kPlayerDataNotAvailable);
  EXPECT_EQ(recorder.events[1].kind, PlayerDataEvent::Kind::UserDataAvailable);
  // A repeated start must not announce the data again; the count covers both dispatches.
  service.start();
  service.dispatchEvents();
  EXPECT_EQ(recorder.count(PlayerDataEvent::Kind::UserDataAvailable), 1) << "delivered once";
}

TEST(PlayerData, ASubtractionLargerThanTheBalanceIsRefused) {
  LocalPlayerData service(nullptr, gameCatalogue());
  service.start();
  // The available event queued by start has not been dispatched yet, so this late subscriber still
  // receives it as events[0]. The addition and the refusal follow as events[1] and events[2].
  Recorder recorder(service);
  ASSERT_TRUE(service.addCurrency(kMoney, 120, "reward", "France1"));
  log::Capture capture;
  EXPECT_FALSE(service.subtractCurrency(kMoney, 121, "buy", "Shop"));
  EXPECT_EQ(service.balance(kMoney), 120);
  EXPECT_TRUE(capture.contains("currency 100049 holds 120, cannot take 121", log::Level::Warning)) << capture.text();
  service.dispatchEvents();
  ASSERT_EQ(recorder.events.size(), 3u);
  EXPECT_EQ(recorder.events[1].kind, PlayerDataEvent::Kind::UserDataUpdated);
  EXPECT_EQ(recorder.events[2].kind, PlayerDataEvent::Kind::UserDataError);
  EXPECT_EQ(recorder.events[2].errorId, kPlayerDataTransactionFailed);
  // Taking exactly the whole balance is allowed: 121 of 120 is refused, 120 of 120 leaves 0.
  EXPECT_TRUE(service.subtractCurrency(kMoney, 120, "buy", "Shop"));
  EXPECT_EQ(service.balance(kMoney), 0);
}

TEST(PlayerData, ATransactionAppliesEveryStepOrNone) {
  LocalPlayerData service(nullptr, gameCatalogue());
  service.start();
  service.addCurrency(kMoney, 500, "", "");
  service.addItem(kKey, 1, "", "");
  struct Case {
    const char* what;
    PlayerDataTransaction transaction;
    bool applied;
  };
  // The cases share one service, so their order matters. The first leaves 500 - 300 = 200 money
  // and 2 photos. Taking 201 then fails by one, and the photo added before it in the same
  // transaction must vanish again. Adding 2147483647 to 200 would overflow an int. The last case
  // works only because its own 50 is counted first: 200 + 50 - 250 = 0.
  const std::vector<Case> cases{
      {"pay and take", PlayerDataTransaction().subtractCurrency(kMoney, 300).addItem(kPhoto, 2), true},
      {"an item short", PlayerDataTransaction().subtractCurrency(kMoney, 100).subtractItem(kKey, 2), false},
      {"money short after an add", PlayerDataTransaction().addItem(kPhoto, 1).subtractCurrency(kMoney, 201), false},
      {"negative amount", PlayerDataTransaction().addCurrency(kMoney, -1), false},
      {"unknown item", PlayerDataTransaction().subtractCurrency(kMoney, 1).addItem(999, 1), false},
      {"unknown currency", PlayerDataTransaction().addCurrency(7, 1), false},
      {"past the int range", PlayerDataTransaction().addCurrency(kMoney, 2147483647), false},
      {"steps see each other", PlayerDataTransaction().addCurrency(kMoney, 50).subtractCurrency(kMoney, 250), true},
  };
  // The expected totals are kept apart from the service and move only for applied cases, so a
  // refused transaction that left a trace would show up in this case and the later ones.
  int money = 500;
  int photos = 0;
  for (const Case& c : cases) {
    log::Capture quiet;
    EXPECT_EQ(service.commit(c.transaction, "r", "l"), c.applied) << c.what;
    if (c.applied) {
      // There is no branch for SubtractItem because the only such step belongs to a refused case.
      // An applied case that takes items would need one here, and the fixed key count below would
      // have to change too.
      for (const auto& step : c.transaction.steps) {
        if (step.op == PlayerDataTransaction::Op::AddCurrency) money += step.amount;
        if (step.op == PlayerDataTransaction::Op::SubtractCurrency) money -= step.amount;
        if (step.op == PlayerDataTransaction::Op::AddItem) photos += step.amount;
      }
    }
    EXPECT_EQ(service.balance(kMoney), money) << c.what;
    EXPECT_EQ(service.itemAmount(kPhoto), photos) << c.what;
    EXPECT_EQ(service.itemAmount(kKey), 1) << c.what;
  }
}

TEST(PlayerData, BuyingABundlePaysItsPriceAndGivesItsItems) {
  LocalPlayerData service(nullptr, gameCatalogue());
  service.start();
  service.addCurrency(kMoney, 200, "", "");
  // The price is 150, so 200 becomes 50, and the second purchase fails without giving another key.
  EXPECT_TRUE(service.buyBundle(kKeyBundle, "buying", "Gadget Menu"));
  EXPECT_EQ(service.balance(kMoney), 50);
  EXPECT_EQ(service.itemAmount(kKey), 1);
  EXPECT_FALSE(service.buyBundle(kKeyBundle, "buying", "Gadget Menu")) << "50 < 150";
  EXPECT_EQ(service.itemAmount(kKey), 1);
  Recorder recorder(service);
  log::Capture quiet;
  EXPECT_FALSE(service.buyBundle(1, "buying", ""));
  service.dispatchEvents();
  ASSERT_FALSE(recorder.events.empty());
  // Events of the earlier calls were still queued when the recorder subscribed, so only the last
  // one is known to belong to the unknown bundle.
  EXPECT_EQ(recorder.events.back().errorId, kPlayerDataUnknownBundle);
}

TEST(PlayerData, AListenerMayUnsubscribeWhileEventsAreHandedOut) {
  LocalPlayerData service(nullptr, gameCatalogue());
  int calls = 0;
  int id = 0;
  // The callback captures id by reference and runs only at a dispatch, by which time subscribe has
  // returned and id holds the real value.
  id = service.subscribe([&](const PlayerDataEvent&) {
    ++calls;
    service.unsubscribe(id);
  });
  Recorder other(service);
  service.start();
  service.addCurrency(kMoney, 1, "", "");
  service.dispatchEvents();
  // The listener removes itself during the first event and must not see the second, while the
  // recorder registered after it still gets both: available and updated.
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(other.events.size(), 2u);
}

// ---- persistence --------------------------------------------------------------------------

TEST(PlayerData, BalancesItemsAndRecordsSurviveARestartInTheStoresFile) {
  TempDir dir;
  const std::string path = dir.file("pim.sqlite");
  {
    // The inner scope closes the service and then the store, so the second block reads what is in
    // the file and not what was left in memory.
    auto store = store::SqliteStore::open(path);
    store->setInt("pim4_levels1", 2);
    LocalPlayerData service(store.get(), gameCatalogue());
    ASSERT_TRUE(service.persistent());
    service.start();
    service.addCurrency(kMoney, 900, "Level clearance reward", "France3");
    service.buyBundle(kKeyBundle, "buying", "Gadget Menu");
    service.addItem(kPhoto, 4, "First time", "setup");
    service.subtractItem(kPhoto, 4, "Used", "France4");  // an item used up leaves the inventory
  }
  {
    auto store = store::SqliteStore::open(path);
    EXPECT_EQ(store->report().status, store::OpenStatus::Opened);
    EXPECT_EQ(store->getInt("pim4_levels1", 0), 2) << "one file holds progress and player data";
    LocalPlayerData service(store.get(), gameCatalogue());
    service.start();
    // 900 was added and the key bundle cost 150, which leaves 750.
    EXPECT_EQ(service.balance(kMoney), 750);
    EXPECT_EQ(service.itemAmount(kKey), 1);
    EXPECT_FALSE(service.hasItem(kPhoto));
    EXPECT_EQ(service.items(), (std::vector<ItemAmount>{{kKey, 1}}));
    const auto ledger = service.ledger(10);
    // Five rows, oldest first: the reward, the bundle's payment and its item as two separate rows,
    // then the photos added and the photos taken. The used-up photos keep their ledger rows though
    // the item itself is gone.
    ASSERT_EQ(ledger.size(), 5u);
    EXPECT_EQ(ledger[0].reason, "Level clearance reward");
    EXPECT_EQ(ledger[0].location, "France3");
    EXPECT_EQ(ledger[4].op, "subtract_item");
    EXPECT_EQ(ledger[4].location, "France4");
  }
}

TEST(PlayerData, AChangeInsideAStoreBatchLandsWithTheBatch) {
  TempDir dir;
  const std::string path = dir.file("pim.sqlite");
  {
    auto store = store::SqliteStore::open(path);
    LocalPlayerData service(store.get(), gameCatalogue());
    service.start();
    // Declared last, so it is destroyed first and commits while the service and the store are
    // still alive. Until then the new balance is already visible through the service.
    store::KeyValueStore::Batch batch(*store);
    store->setInt("pim4_lifetime_wins", 3);
    EXPECT_TRUE(service.addCurrency(kMoney, 250, "Level clearance reward", "France1"));
    EXPECT_EQ(service.balance(kMoney), 250);
  }
  auto store = store::SqliteStore::open(path);
  LocalPlayerData service(store.get(), gameCatalogue());
  EXPECT_EQ(store->getInt("pim4_lifetime_wins", 0), 3);
  EXPECT_EQ(service.balance(kMoney), 250);
}

TEST(PlayerData, DamagedTablesAreMovedAsideAndThePlayerStartsFresh) {
  TempDir dir;
  const std::string path = dir.file("pim.sqlite");
  {
    auto store = store::SqliteStore::open(path);
    // A wallet table of an unknown layout, holding text where amounts belong.
    ASSERT_TRUE(store->runInTransaction([](sqlite3* db) {
      return sqlite3_exec(db,
                          "CREATE TABLE player_data_wallet (currency_id INTEGER PRIMARY KEY, balance);"
                          "INSERT INTO player_data_wallet VALUES (100049, 'lots');",
                          nullptr, nullptr, nullptr) == SQLITE_OK;
    }));
    store->setInt("pim4_levels1", 2);
  }
  auto store = store::SqliteStore::open(path);
  // The capture has to exist before the service is constructed, because the damaged table is found
  // and renamed in the constructor.
  log::Capture capture;
  LocalPlayerData service(store.get(), gameCatalogue());
  EXPECT_TRUE(capture.contains("moved aside as player_data_wallet_damaged_1", log::Level::Error)) << capture.text();
  EXPECT_TRUE(service.persistent());
  service.start();
  EXPECT_EQ(service.balance(kMoney), 0);
  // Shows that a usable wallet table has replaced the one moved aside.
  EXPECT_TRUE(service.addCurrency(kMoney, 40, "", ""));
  EXPECT_EQ(store->getInt("pim4_levels1", 0), 2) << "the progress is untouched";
}

TEST(PlayerData, ACorruptSaveFileMeansAFreshStartWithAnEmptyWallet) {
  TempDir dir;
  const std::string path = dir.file("pim.sqlite");
  {
    std::ofstream out(path, std::ios::binary);
    // These bytes do not form an SQLite header, so here the store itself moves the whole file
    // aside, unlike the damaged table above, which the service handles while the rest of the file
    // stays.
    out << std::string(8192, 'x');
  }
  log::Capture capture;
  auto store = store::SqliteStore::open(path);
  EXPECT_EQ(store->report().status, store::OpenStatus::MovedAside);
  LocalPlayerData service(store.get(), gameCatalogue());
  service.start();
  EXPECT_TRUE(service.persistent());
  EXPECT_EQ(service.balance(kMoney), 0);
  EXPECT_TRUE(service.addCurrency(kMoney, 10, "", ""));
}

TEST(PlayerData, StartUpOpensOnTheStoresFileOrInMemory) {
  const std::string catalogue = std::string(PIM_SOURCE_DIR) + "/assets/catalogue/player_data.json";
  // An in-memory SQLite store also counts as persistent: what matters to the service is having an
  // SQLite database, not a file on disk.
  auto sqlite = store::SqliteStore::openInMemory();
  EXPECT_TRUE(LocalPlayerData::open(*sqlite, catalogue)->persistent());
  store::MemoryStore memory;
  log::Capture capture;
  auto inMemory = LocalPlayerData::open(memory, catalogue);
  EXPECT_FALSE(inMemory->persistent());
  EXPECT_NE(inMemory->bundle(kKeyBundle), nullptr);

  // A catalogue that cannot be loaded is logged and the caller still gets a service. It can be
  // started, but with no known currency it refuses the addition.
  auto noCatalogue = LocalPlayerData::open(memory, "/nonexistent/player_data.json");
  EXPECT_TRUE(capture.contains("/nonexistent/player_data.json: cannot be opened", log::Level::Error));
  noCatalogue->start();
  EXPECT_FALSE(noCatalogue->addCurrency(kMoney, 5, "", "")) << "nothing is known, nothing changes";
}

}  // namespace
}  // namespace pim::services
