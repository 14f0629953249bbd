#include "app/sim/runtime_setup.h"

#include "app/runtime/game_services.h"
#include "game/state/game_services.h"
#include "game/state/global_game_settings.h"
#include "game/state/inventory.h"
#include "platform/input/input.h"
#include "platform/services/local_services.h"
#include "platform/services/player_data_service.h"

namespace pim::sim {
namespace {

// Everything a run starts on top of its store; the game's fronts are cleared when it ends.
struct Session {
  std::unique_ptr<app::GameServices> game;
  std::shared_ptr<services::LocalServices> services;
  ~Session() {
    game::GameServices::Clear();
    game.reset();
  }
};

// Script keys "wallet" and "inventory": {"<id>": amount}, applied when the player data starts.
bool seedPlayerData(services::PlayerDataService& data, const Json& script, std::string& error) {
  services::PlayerDataTransaction t;
  bool any = false;
  for (const char* section : {"wallet", "inventory"}) {
    if (!script.contains(section)) continue;
    const Json& entries = script[section];
    if (!entries.is_object()) {
      error = std::string("field \"") + section + "\": expected an object of id → amount";
      return false;
    }
    for (auto& [id, amount] : entries.items()) {
      int number = 0;
      try {
        number = std::stoi(id);
      } catch (...) {
        error = std::string("field \"") + section + "." + id + "\": the key must be a numeric id";
        return false;
      }
      if (!amount.is_number_integer() || amount.get<int>() < 0) {
        error = std::string("field \"") + section + "." + id + "\": expected a non-negative integer";
        return false;
      }
      if (std::string(section) == "wallet") t.addCurrency(number, amount.get<int>());
      else t.addItem(number, amount.get<int>());
      any = true;
    }
  }
  if (any && !data.commit(t, "harness", "harness")) {
    error = "the player data refused the starting wallet or inventory";
    return false;
  }
  return true;
}

Json readPlayerData(const Json& step, bool wallet, std::string& error) {
  const char* verb = wallet ? "wallet" : "inventory";
  auto* data = game::Inventory::GetPlayerDataService();
  if (!data) {
    error = std::string("\"") + verb + "\": no player data in this run";
    return nullptr;
  }
  if (!step[verb].is_number_integer()) {
    error = std::string("\"") + verb + "\" must be a numeric id";
    return nullptr;
  }
  int id = step[verb].get<int>();
  return wallet ? data->balance(id) : data->itemAmount(id);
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
  o.storeReady = [current](Engine& engine, store::KeyValueStore& store, const Json& script,
                           std::string& error) -> std::shared_ptr<void> {
    // Every run starts from a fresh game state on its own store.
    game::GlobalGameSettings::SharedInstance().resetToDefaults();
    auto session = std::make_shared<Session>();
    *current = session;
    session->game = std::make_unique<app::GameServices>(store, engine.config().assetsRoot);
    if (auto* data = session->game->playerData()) {
      data->start();
      if (!seedPlayerData(*data, script, error)) return session;
    } else if (script.contains("wallet") || script.contains("inventory")) {
      error = "the player data could not start (see the log)";
      return session;
    }
    // Ads, tracking, analytics and achievements on a manual clock, so runs repeat exactly;
    // nothing of theirs is written to disk.
    services::LocalServices::Options options;
    options.clock = services::ServiceClock::Mode::Manual;
    session->services = services::LocalServices::create(options);
    if (script.contains("services")) {
      std::string settingsError = session->services->applySettings(script["services"]);
      if (!settingsError.empty()) {
        error = "field \"services\": " + settingsError;
        return session;
      }
    }
    Engine* e = &engine;
    session->services->attach(engine, {[e]() -> std::optional<Vec2> {
                                          auto* in = e->system<Input>();
                                          if (in && in->getMouseButtonDown(0)) return in->mousePosition();
                                          return std::nullopt;
                                        },
                                        [e] { return e->system<Input>()->screenSize(); }});
    auto& s = *session->services;
    game::GameServices::Set({&s.publisher(), &s.mediation(), &s.analytics(), &s.achievements()});
    return session;
  };
  o.report = [current](Engine&, Json& report) {
    if (auto session = current->lock())
      if (session->services) session->services->report(report);
  };
  o.extraStep = [current](Engine&, const Json& step, Json& report, std::string& error) {
    if (auto session = current->lock())
      if (session->services && session->services->handleStep(step, error)) return true;
    if (!error.empty()) return false;
    for (bool wallet : {true, false}) {
      const char* verb = wallet ? "wallet" : "inventory";
      if (!step.contains(verb)) continue;
      Json value = readPlayerData(step, wallet, error);
      if (!error.empty()) return false;
      report["reads"].push_back({{verb, step[verb]}, {"value", value}});
      return true;
    }
    if (step.contains("initSeason")) {
      if (!step["initSeason"].is_string()) {
        error = "\"initSeason\" must be a season name";
        return false;
      }
      std::string season = step["initSeason"].get<std::string>();
      auto& g = game::GlobalGameSettings::SharedInstance();
      if (season == "russia") g.initVariables_russia(season);
      else if (season == "japan") g.initVariables_japan(season);
      else g.initVariables(season);
      return true;
    }
    return false;
  };
  return o;
}

}  // namespace pim::sim
