#include "game/hero/screens_input.h"

#include <algorithm>
#include <map>
#include <utility>

#include "game/hero/hidden_money_script.h"
#include "game/state/global_game_settings.h"
#include "game/state/money.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace pim::game {

PIM_REGISTER_COMPONENT(ScreensInput)

namespace {

// Fake-stash numbers some scenes replace, so the stash taken away is one their layout can spare.
const std::map<std::string, std::map<int, int>>& fakeStashTables() {
  static const std::map<std::string, std::map<int, int>> tables{
      {"Japan1", {{3, 2}, {8, 4}, {6, 1}}},
      {"Japan3", {{10, 4}, {6, 2}, {3, 1}}},
      {"Japan4", {{12, 2}, {3, 1}}},
      {"Japan7", {{2, 2}, {6, 1}, {8, 3}, {10, 4}}},
      {"Japan10", {{4, 3}, {2, 1}}},
      {"Japan11", {{2, 1}, {7, 3}, {8, 4}, {16, 5}}},
      {"Japan12", {{4, 1}, {11, 2}, {19, 3}, {20, 5}}},
      {"Japan13", {{9, 3}, {1, 2}}},
  };
  return tables;
}

// The first stash some scenes always fill (an index into the number list).
int fixedFirstDraw(const std::string& scene) {
  if (scene == "Japan12") return 4;
  if (scene == "Japan7") return 6;
  if (scene == "France13") return 19;
  return -1;
}

int divideOrZero(int a, int b) { return b == 0 ? 0 : a / b; }

}  // namespace

int ScreensInput::fakeStashReplacement(const std::string& scene, int number) {
  auto table = fakeStashTables().find(scene);
  if (table == fakeStashTables().end()) return number;
  auto entry = table->second.find(number);
  return entry == table->second.end() ? number : entry->second;
}

int ScreensInput::levelLoot() {
  const GlobalGameSettings& g = GlobalGameSettings::SharedInstance();
  const int index = g.currentLevelNumber - 1;
  if (index < 0 || index >= 13) return 0;
  const auto i = static_cast<size_t>(index);
  if (g.currentGameSeason == "france") return g.levelsLoot_france[i];
  if (g.currentGameSeason == "russia") return g.levelsLoot_russia[i];
  if (g.currentGameSeason == "japan") return g.levelsLoot_japan[i];
  return 0;
}

void ScreensInput::Start() {
  if (!hiddenMoneyContainer) hiddenMoneyContainer = engine().find("HiddenMoney");
  spreadLevelLoot();
}

void ScreensInput::spreadLevelLoot() {
  GlobalGameSettings& g = GlobalGameSettings::SharedInstance();
  const int loot = levelLoot();
  if (g.currentGameSeason == "france") {
    if (g.checkTrophyInSlots(2)) {
      additionMoneyCozMap = divideOrZero(loot, hiddenWithMoney);
      hiddenWithMoney += 1;
    }
    if (g.checkTrophyInSlots(5)) removeFakeStashes();
  } else if (g.currentGameSeason == "russia") {
    if (g.checkTrophyInSlots(1)) {
      removeFakeStashes();
      removeFakeStashes();
    }
    if (g.checkTrophyInSlots(3)) {
      additionMoneyCozMap = divideOrZero(loot, hiddenWithMoney) * 2;
      hiddenWithMoney += 2;
    }
  } else if (g.currentGameSeason == "japan") {
    if (g.checkTrophyInSlots(9)) {
      removeFakeStashes();
      removeFakeStashes();
      removeFakeStashes();
    }
    if (g.checkTrophyInSlots(6)) {
      additionMoneyCozMap = divideOrZero(loot, hiddenWithMoney) * 3;
      hiddenWithMoney += 3;
    }
  }
  g.hidden_stash = hiddenWithMoney;
  generateMoneyOnLevel();
}

void ScreensInput::removeFakeStashes() {
  // Draws a number from 1 to two below the count, both included: the last two stashes always
  // stay in play.
  if (hiddenMoneyCount < 3) {
    pim::log::warning("ScreensInput: " + std::to_string(hiddenMoneyCount) +
                      " stashes are too few to take a fake one out of play");
    return;
  }
  int a = engine().random().range(1, hiddenMoneyCount - 1);
  a = fakeStashReplacement(engine().activeSceneName(), a);
  if (GameObject* fake = engine().find("hm" + std::to_string(a))) {
    fake->setTag("Untagged");
    fake->setName("fake");
  } else {
    pim::log::warning("ScreensInput: no stash \"hm" + std::to_string(a) + "\" to take out of play");
  }
  if (GameObject* last = engine().find("hm" + std::to_string(hiddenMoneyCount)))
    last->setName("hm" + std::to_string(a));
  hiddenMoneyCount -= 1;
}

int ScreensInput::GetRightMoneyIndex(int stash_number) {
  auto it = std::find(moneyNumbers.begin(), moneyNumbers.end(), stash_number);
  return it == moneyNumbers.end() ? 0 : static_cast<int>(it - moneyNumbers.begin());
}

void ScreensInput::generateMoneyOnLevel() {
  GlobalGameSettings& g = GlobalGameSettings::SharedInstance();
  money_on_level = 0;
  tempMoneyNumbers.clear();

  int perStash = 0;
  if (g.currentLevelNumber <= 0)
    perStash = divideOrZero(g.trainingLevelLoot + additionMoneyCozMap, hiddenWithMoney);
  else
    perStash = divideOrZero(levelLoot() + additionMoneyCozMap, hiddenWithMoney);

  const int index = g.currentLevelNumber - 1;
  if (g.currentLevelNumber != 0 && index >= 0 && index < 13 && g.levels[static_cast<size_t>(index)] == 2) {
    pim::log::info(
        "Level already completed, give out 30% of the money gained instead of the trophy, reduce it from the stashes");
    perStash -= roundMoney(static_cast<float>(perStash), 0.3f);
  }
  g.moneyInStashes_onLevel = perStash;

  for (int n = 1; n <= hiddenMoneyCount; ++n) moneyNumbers.push_back(n);

  const std::string scene = engine().activeSceneName();
  const bool shadowsFirst = g.skin15Ninja || g.checkTrophyInSlots(10);
  size_t k = 0;
  bool firstDraw = true;
  for (int i = hiddenWithMoney; i >= 1; --i) {
    if (moneyNumbers.empty()) {
      pim::log::warning("ScreensInput: " + std::to_string(hiddenWithMoney) + " full stashes wanted, only " +
                        std::to_string(tempMoneyNumbers.size()) + " stashes on the level");
      break;
    }
    int idx = engine().random().range(0, static_cast<int>(moneyNumbers.size()));
    if (firstDraw) {
      const int fixed = fixedFirstDraw(scene);
      if (fixed >= 0 && fixed < static_cast<int>(moneyNumbers.size())) idx = fixed;
      firstDraw = false;
    }
    if (shadowsFirst && k < moneyNumbersShadowed.size()) {
      idx = GetRightMoneyIndex(moneyNumbersShadowed[k]);
      k += 1;
    }
    tempMoneyNumbers.push_back(moneyNumbers[static_cast<size_t>(idx)]);
    moneyNumbers.erase(moneyNumbers.begin() + idx);
  }

  for (int n : tempMoneyNumbers) {
    GameObject* stash = engine().find("hm" + std::to_string(n));
    if (stash == nullptr) continue;  // a number without a stash adds nothing
    if (auto* money = stash->getComponent<HiddenMoneyScript>()) money->moneyAmount = perStash;
    money_on_level += perStash;
  }
}

}  // namespace pim::game
