/*
 * Builds the options that let the scenario harness run the game headless: engine systems, game
 * state on the run's store, the local services and the verbs that act on them. On each start
 * storeReady resets the game settings, opens a Session, starts and seeds the player data,
 * configures and attaches the services, and last publishes them through game::GameServices. The
 * harness holds the Session as an opaque shared pointer, while the service verbs and
 * serviceRecords find it through a shared weak pointer. A verb returns an empty string for success
 * and the error text otherwise.
 */
#include "app/sim/runtime_setup.h"

#include <charconv>

#include "app/runtime/game_services.h"
#include "game/state/game_services.h"
#include "game/state/global_game_settings.h"
#include "game/state/inventory.h"
#include "platform/input/input.h"
#include "platform/services/local_services.h"
#include "platform/services/player_data_service.h"
#include "platform/services/time_service.h"

namespace pim::sim {
namespace {

// Everything a run starts on top of its store; the game's fronts are cleared when it ends.
struct Session {
  // Created first in storeReady; the player data that the wallet and inventory entries are
  // committed to comes from here.
  std::unique_ptr<app::GameServices> game;
  // Stays null when storeReady stops at the player data, so code that reaches it through the
  // session must allow for null.
  std::shared_ptr<services::LocalServices> services;
  // The order matters. Clearing the fronts first means the game can no longer reach services that
  // are about to go. The explicit reset then destroys game before services; left to the language,
  // members go in reverse order of declaration and services would be released first.
  ~Session() {
    game::GameServices::Clear();
    game.reset();
  }
};

// Script keys "wallet" and "inventory": {"<id>": amount}, applied when the player data starts.
bool seedPlayerData(services::PlayerDataService& data, const Json& script, std::string& error) {
  // Both sections are gathered into one transaction that is committed at the end, so a bad entry
  // found late leaves the player data untouched. With {"wallet": {"1": 100}} the loop calls
  // addCurrency(1, 100) and then commits once.
  services::PlayerDataTransaction t;
  bool any = false;
  for (const char* section : {"wallet", "inventory"}) {
    // Both sections are optional, and the script is const, so a missing key must be ruled out
    // before it is indexed.
    if (!script.contains(section)) continue;
    const Json& entries = script[section];
    if (!entries.is_object()) {
      error = std::string("field \"") + section + "\": expected an object of id → amount";
      return false;
    }
    for (auto& [id, amount] : entries.items()) {
      int number = 0;
      // JSON object keys are strings, so the id is parsed here and must be used up to its last
      // character. "12" gives 12, while "12a" stops early and is refused, as are an empty key and
      // a number too large for int.
      auto [end, ec] = std::from_chars(id.data(), id.data() + id.size(), number);
      if (ec != std::errc() || end != id.data() + id.size()) {
        error = std::string("field \"") + section + "." + id + "\": the key must be a numeric id";
        return false;
      }
      // Large values are stored as unsigned, so the upper bound is tested in the type the number
      // was parsed to. 3000000000 passes the first test and fails the second; 18446744073709551615
      // turns negative as int64_t and fails the first. A fraction, or even 5.0, is not an integer
      // and is refused. What passes fits int, so get<int>() below loses nothing.
      const bool fits = amount.is_number_integer() && amount.get<int64_t>() >= 0 &&
                        (amount.is_number_unsigned() ? amount.get<uint64_t>() <= 2147483647ULL
                                                     : amount.get<int64_t>() <= 2147483647LL);
      if (!fits) {
        error = std::string("field \"") + section + "." + id +
                "\": expected a whole number from 0 to 2147483647, got " + amount.dump();
        return false;
      }
      if (std::string(section) == "wallet")
        t.addCurrency(number, amount.get<int>());
      else
        t.addItem(number, amount.get<int>());
      any = true;
    }
  }
  // With no entries there is nothing to commit, so an empty or absent section succeeds without
  // touching the player data.
  if (any && !data.commit(t, "harness", "harness")) {
    error = "the player data refused the starting wallet or inventory";
    return false;
  }
  return true;
}

// Serves both read verbs. A null result alone does not mean failure to the caller, which looks at
// error instead, so each failing path must fill it.
Json readPlayerData(const Json& step, bool wallet, std::string& error) {
  const char* verb = wallet ? "wallet" : "inventory";
  auto* data = game::Inventory::GetPlayerDataService();
  if (!data) {
    error = std::string("\"") + verb + "\": no player data in this run";
    return nullptr;
  }
  // The verb table has already checked this value as an Int, so it is present and fits 32 bits.
  int id = step[verb].get<int>();
  return wallet ? data->balance(id) : data->itemAmount(id);
}

}  // namespace

// The verbs are built before any session exists, so they hold the function `current` and call it
// each time a step runs. That way a step after a restart acts on the new session's services, not
// on those of the old one.
std::vector<Verb> serviceVerbs(std::function<services::LocalServices*()> current) {
  auto need = [current](StepContext&) { return current(); };
  // Leaves required at false. These arguments carry the verb's own name, and a step without that
  // key would not have matched the verb at all.
  auto named = [](const char* name, ArgType type) {
    ArgSpec a;
    a.name = name;
    a.type = type;
    return a;
  };
  auto choice = [](const char* name, std::vector<std::string> choices) {
    ArgSpec a;
    a.name = name;
    a.type = ArgType::String;
    a.choices = std::move(choices);
    return a;
  };
  // Captured by copy in each verb below, because the verbs outlive this function.
  const std::string none = "no local services in this run";
  std::vector<Verb> verbs;
  verbs.push_back({"services",
                   "changes the local services' settings (docs/services.md), from the next load or show on",
                   {named("services", ArgType::Object)},
                   [need, none](StepContext& c) -> std::string {
                     auto* s = need(c);
                     // applySettings follows the same convention as a verb, empty for success, so
                     // its text is passed on unchanged.
                     return s ? s->applySettings(c.step["services"]) : none;
                   }});
  verbs.push_back({"adClose",
                   "presses the close control of the ad on screen",
                   {named("adClose", ArgType::Bool)},
                   [need, none](StepContext& c) -> std::string {
                     auto* s = need(c);
                     if (!s) return none;
                     // A false value is a valid step that does nothing and succeeds, even with no
                     // ad on screen.
                     if (!c.step["adClose"].get<bool>()) return "";
                     return s->mediation().screen()->pressClose() ? ""
                                                                  : "no interstitial or rewarded video is on screen";
                   }});
  verbs.push_back({"publisherInitialize",
                   "starts the publisher SDK, as the main menu does",
                   {named("publisherInitialize", ArgType::Bool)},
                   [need, none](StepContext& c) -> std::string {
                     auto* s = need(c);
                     if (!s) return none;
                     if (c.step["publisherInitialize"].get<bool>()) s->publisher().initialize();
                     return "";
                   }});
  verbs.push_back({"bannerLoad",
                   "\"hold\" keeps every banner load unanswered until \"release\", which answers the held ones at once",
                   {choice("bannerLoad", {"hold", "release"})},
                   [need, none](StepContext& c) -> std::string {
                     auto* s = need(c);
                     if (!s) return none;
                     // The declared choices admit just two strings, so anything other than "hold"
                     // is "release" here.
                     s->mediation().holdBannerLoads(c.step["bannerLoad"] == "hold");
                     return "";
                   }});
  verbs.push_back({"publisherAdEvent",
                   "raises the publisher SDK's ad request event (\"interstitial\" or \"rewarded\") at the next frame, "
                   "as the SDK does after level results",
                   {choice("publisherAdEvent", {"interstitial", "rewarded"})},
                   [need, none](StepContext& c) -> std::string {
                     auto* s = need(c);
                     if (!s) return none;
                     // Both kinds are raised, but the game's AdManager answers "interstitial"
                     // alone and logs "rewarded" as ignored.
                     s->publisher().raiseAdRequested(c.step["publisherAdEvent"].get<std::string>());
                     return "";
                   }});
  return verbs;
}

namespace {

// The game's own verbs: the player data and the season's progress.
std::vector<Verb> gameVerbs() {
  auto named = [](const char* name, ArgType type) {
    ArgSpec a;
    a.name = name;
    a.type = type;
    return a;
  };
  std::vector<Verb> verbs;
  // One pass per read verb. The lambda copies wallet and verb, and verb points to a string
  // literal, so both stay valid after the loop ends.
  for (bool wallet : {true, false}) {
    const char* verb = wallet ? "wallet" : "inventory";
    verbs.push_back(
        {verb,
         wallet ? "appends {wallet, value} to reads: the balance of a currency id"
                : "appends {inventory, value} to reads: the amount of an item id",
         {named(verb, ArgType::Int)},
         [wallet, verb](StepContext& c) -> std::string {
           std::string error;
           Json value = readPlayerData(c.step, wallet, error);
           if (!error.empty()) return error;
           // A step {"wallet": 1} run at frame 60 with a balance of 500 appends {"wallet": 1,
           // "value": 500, "frame": 60}. Reads are appended in the order they happen, so the same
           // id can appear several times.
           c.report["reads"].push_back({{verb, c.step[verb]}, {"value", value}, {"frame", c.harness.frames()}});
           return "";
         }});
  }
  ArgSpec season;
  season.name = "initSeason";
  season.type = ArgType::String;
  season.choices = {"france", "russia", "japan"};
  verbs.push_back({"initSeason",
                   "loads (and seeds) a season's progress from the store, as entering the season does",
                   {season},
                   [](StepContext& c) -> std::string {
                     std::string name = c.step["initSeason"].get<std::string>();
                     auto& g = game::GlobalGameSettings::SharedInstance();
                     // The choices above limit the name to three seasons, so the last branch is
                     // reached for "france". A season added to the choices needs its own branch
                     // here if it has its own initialiser.
                     if (name == "russia")
                       g.initVariables_russia(name);
                     else if (name == "japan")
                       g.initVariables_japan(name);
                     else
                       g.initVariables(name);
                     return "";
                   }});
  ArgSpec mode;
  mode.name = "playerData";
  mode.type = ArgType::String;
  mode.choices = {"hold", "release", "raiseAvailable"};
  verbs.push_back({"playerData",
                   "\"hold\" keeps the player data's events (the available event first) from the game, \"release\" "
                   "hands them out at the next frame, \"raiseAvailable\" queues the available event once more",
                   {mode},
                   [](StepContext& c) -> std::string {
                     auto* data = game::Inventory::GetPlayerDataService();
                     if (!data) return "no player data in this run";
                     const std::string m = c.step["playerData"].get<std::string>();
                     if (m == "raiseAvailable") {
                       // The event can be repeated only once the player data is available; holding
                       // and releasing need no such check, so a script can hold events early.
                       if (!data->isAvailable()) return "the player data has not started";
                       data->raiseAvailable();
                     } else {
                       data->holdEvents(m == "hold");
                     }
                     return "";
                   }});
  verbs.push_back({"fetchTime",
                   "fetches the time from the game's time endpoint, as the game's daily check will; the answer "
                   "(seconds, or null for a failed fetch) is appended to reads as {fetchTime, value, frame} when it "
                   "arrives",
                   {named("fetchTime", ArgType::Bool)},
                   [](StepContext& c) -> std::string {
                     auto* time = game::GameServices::Get().time;
                     // Tested before the value, so even {"fetchTime": false} fails in a run
                     // without a time endpoint.
                     if (!time) return "no time endpoint in this run";
                     if (!c.step["fetchTime"].get<bool>()) return "";
                     // The answer may come after this step has returned and its StepContext is
                     // gone, so the callback keeps pointers to the list in the report and to the
                     // harness. Both must still exist when it runs. The frame is read inside the
                     // callback and is therefore that of the answer, not of the step.
                     Json* reads = &c.report["reads"];
                     Harness* harness = &c.harness;
                     time->fetch([reads, harness](std::optional<int64_t> seconds) {
                       reads->push_back({{"fetchTime", true},
                                         {"value", seconds ? Json(*seconds) : Json(nullptr)},
                                         {"frame", harness->frames()}});
                     });
                     return "";
                   }});
  return verbs;
}

}  // namespace

HarnessOptions defaultHarnessOptions() {
  HarnessOptions o;
  // The lambdas below reach the session of the running script through this slot.
  auto current = std::make_shared<std::weak_ptr<Session>>();
  o.configure = [](Engine& engine) {
    app::RuntimeOptions runtime;
    runtime.assetsRoot = engine.config().assetsRoot;
    runtime.headless = true;
    app::addRuntimeSystems(engine, runtime);
  };
  // The session is returned on the error paths too, so that its destructor still clears the game's
  // fronts. A previous session must be released before this runs again: its destructor clears the
  // same global fronts and would wipe the ones set here.
  o.storeReady = [current](Engine& engine, store::KeyValueStore& store, const Json& script, bool restarted,
                           std::string& error) -> std::shared_ptr<void> {
    // Every run (and every restart, as a new process would) starts from a fresh game state on
    // the run's store.
    game::GlobalGameSettings::SharedInstance().resetToDefaults();
    // The slot holds a weak pointer, so the harness alone decides how long the session lives, and
    // lookups yield nothing once it is dropped.
    auto session = std::make_shared<Session>();
    *current = session;
    session->game = std::make_unique<app::GameServices>(store, engine.config().assetsRoot);
    if (auto* data = session->game->playerData()) {
      // Seeding commits to the player data, so it has to be started first. After a restart the
      // store already carries the amounts, and adding 100 to a wallet again would leave 200.
      data->start();
      if (!restarted && !seedPlayerData(*data, script, error)) return session;
    } else if (script.contains("wallet") || script.contains("inventory")) {
      // Missing player data is an error only for a script that asks for starting amounts; other
      // scripts go on without it.
      error = "the player data could not start (see the log)";
      return session;
    }
    // Ads, tracking, analytics and achievements on a manual clock, so runs repeat exactly;
    // nothing of theirs is written to disk.
    services::LocalServices::Options options;
    options.clock = services::ServiceClock::Mode::Manual;
    session->services = services::LocalServices::create(options);
    // Settings are applied before the services are attached and published, so the game does not
    // meet them with their defaults first.
    if (script.contains("services")) {
      std::string settingsError = session->services->applySettings(script["services"]);
      if (!settingsError.empty()) {
        error = "field \"services\": " + settingsError;
        return session;
      }
    }
    Engine* e = &engine;
    // The first function yields the pointer position just in the frame where button 0 goes down,
    // and nothing in other frames. Input is looked up on each call, not once here.
    session->services->attach(engine, {[e]() -> std::optional<Vec2> {
                                         auto* in = e->system<Input>();
                                         if (in && in->getMouseButtonDown(0)) return in->mousePosition();
                                         return std::nullopt;
                                       },
                                       [e] { return e->system<Input>()->screenSize(); }});
    auto& s = *session->services;
    // The list is positional, so its order must follow the fields of the struct. It comes last:
    // after an earlier error the game is never handed half-configured services.
    game::GameServices::Set({&s.publisher(), &s.mediation(), &s.analytics(), &s.achievements(), &s.time()});
    return session;
  };
  // The services write into a scratch object and just its "services" entry is handed on. Without a
  // session or without services the result is an empty array, so the caller gets a list either
  // way.
  o.serviceRecords = [current](Engine&) -> Json {
    Json report;
    if (auto session = current->lock())
      if (session->services) session->services->report(report);
    return report.contains("services") ? report["services"] : Json::array();
  };
  // The lock ends when this function returns, so the raw pointer is good only while the harness
  // still holds the session. Callers fetch it afresh for each step and must not keep it.
  o.verbs = serviceVerbs([current]() -> services::LocalServices* {
    auto session = current->lock();
    return session ? session->services.get() : nullptr;
  });
  for (auto& v : gameVerbs()) o.verbs.push_back(std::move(v));
  return o;
}

}  // namespace pim::sim
