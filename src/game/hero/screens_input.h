#pragma once
// ScreensInput: the level HUD on "LevelObjects". When the level starts it spreads the level's
// loot over the money stashes: trophy effects first (more loot, more full stashes, empty stashes
// taken out of play), then `generateMoneyOnLevel` draws which stashes hold money.
//
// The HUD's other duties (pause, music, the game-over hand-off) join this class as further
// fields and operations; the loot runs after their level-start bookkeeping, from `Start`.

#include <string>
#include <vector>

#include "platform/core/component.h"

namespace pim::game {

class ScreensInput : public pim::Component {
  PIM_COMPONENT(ScreensInput)

public:
  // ---- money on the level ----
  /// Number of stashes, numbered from 1 (scene value; removing a fake stash lowers it).
  int hiddenMoneyCount = 0;
  /// How many stashes hold money (scene value, raised by trophies).
  int hiddenWithMoney = 0;
  /// Extra loot from trophies.
  int additionMoneyCozMap = 0;
  std::vector<int> moneyNumbers;
  std::vector<int> tempMoneyNumbers;
  /// Numbers of the stashes in shadows, in the order they are filled first (scene value).
  std::vector<int> moneyNumbersShadowed;
  int money_on_level = 0;
  ObjectRef hiddenMoneyContainer;

  template <class R>
  static void reflect(R& r) {
    r.field("hiddenMoneyCount", &ScreensInput::hiddenMoneyCount);
    r.field("hiddenWithMoney", &ScreensInput::hiddenWithMoney);
    r.field("additionMoneyCozMap", &ScreensInput::additionMoneyCozMap);
    r.field("moneyNumbers", &ScreensInput::moneyNumbers);
    r.field("tempMoneyNumbers", &ScreensInput::tempMoneyNumbers);
    r.field("moneyNumbersShadowed", &ScreensInput::moneyNumbersShadowed);
    r.field("money_on_level", &ScreensInput::money_on_level);
    r.field("hiddenMoneyContainer", &ScreensInput::hiddenMoneyContainer);
    r.operation("removeFakeStashes", &ScreensInput::removeFakeStashes);
    r.operation("generateMoneyOnLevel", &ScreensInput::generateMoneyOnLevel);
    r.operation("GetRightMoneyIndex", &ScreensInput::GetRightMoneyIndex);
  }

  void Start() override;

  /// Takes one empty stash out of play; the last stash takes over its number.
  void removeFakeStashes();
  /// Draws the stashes that hold money and fills them.
  void generateMoneyOnLevel();
  /// Index in `moneyNumbers` of the stash number `stash_number`; 0 when it is not there.
  int GetRightMoneyIndex(int stash_number);

  /// The per-scene replacement of a drawn fake-stash number (unlisted numbers stay).
  static int fakeStashReplacement(const std::string& scene, int number);

private:
  /// Trophy effects, the global stash count, then the money.
  void spreadLevelLoot();
  /// Loot of the current level in the current season (0 outside 1 … 13 or another season).
  static int levelLoot();
};

}  // namespace pim::game
