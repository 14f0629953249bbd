#include "app/sim/runtime_setup.h"

#include "app/runtime/game_services.h"
#include "game/state/global_game_settings.h"
#include "game/state/inventory.h"
#include "platform/services/player_data_service.h"

namespace pim::sim {
namespace {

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
  o.configure = [](Engine& engine) {
    app::RuntimeOptions runtime;
    runtime.assetsRoot = engine.config().assetsRoot;
    runtime.headless = true;
    app::addRuntimeSystems(engine, runtime);
  };
  o.storeReady = [](Engine& engine, store::KeyValueStore& store, const Json& script,
                    std::string& error) -> std::shared_ptr<void> {
    // Every run starts from a fresh game state on its own store.
    game::GlobalGameSettings::SharedInstance().resetToDefaults();
    auto services = std::make_shared<app::GameServices>(store, engine.config().assetsRoot);
    if (auto* data = services->playerData()) {
      data->start();
      if (!seedPlayerData(*data, script, error)) return services;
    } else if (script.contains("wallet") || script.contains("inventory")) {
      error = "the player data could not start (see the log)";
    }
    return services;
  };
  o.extraStep = [](Engine&, const Json& step, Json& report, std::string& error) {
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
