// A process saving the room and level progress is killed with SIGKILL at random moments; the
// reopened store must hold one complete save of each kind, never a mix of two.


#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "game/state/global_game_settings.h"
#include "platform/core/log.h"
#include "platform/store/sqlite_store.h"
#include "support/kill_child.h"
#include "temp_dir.h"

extern char** environ;

namespace pim::game {
namespace {

// Every key savePimsRoomProgress writes, and every key saveLevelsProgress writes (France).
std::vector<std::string> roomKeys() {
  std::vector<std::string> keys{"pim4_currentPimGameCostume"};
  auto add = [&](const std::string& stem, int count) {
    for (int i = 1; i <= count; ++i) keys.push_back(stem + std::to_string(i));
  };
  add("pim4_firstOpenGadget", 6);
  add("pim4_trophySlots", 3);
  add("pim4_trophiesInStorage", 12);
  add("pim4_firstOpenTrophy", 13);
  add("pim4_bonusCostumes", 3);
  add("pim4_franceCostumes", 22);
  add("pim4_franceFirstCostumes", 22);
  return keys;
}

std::vector<std::string> levelKeys() {
  std::vector<std::string> keys;
  for (const char* stem : {"pim4_levelsStars", "pim4_levels", "pim4_firstOpenLevel"})
    for (int i = 1; i <= 13; ++i) keys.push_back(stem + std::to_string(i));
  return keys;
}

struct Reported {
  int room = 0;
  int levels = 0;
};

Reported parse(const std::string& output) {
  Reported r;
  std::istringstream lines(output);
  std::string line;
  while (std::getline(lines, line)) {
    if (lines.eof() || line.size() < 3) break;  // a line cut by the kill has no newline
    (line[0] == 'R' ? r.room : r.levels) = std::stoi(line.substr(2));
  }
  return r;
}

Reported runAndKill(const std::string& path, std::chrono::microseconds delay) {
  // Wait (bounded) for the first room save so that every round adds one and the kill lands
  // among the saves.
  auto sawRoomSave = [](const std::string& output) {
    const auto at = output.find("R ");
    return at != std::string::npos && output.find('\n', at) != std::string::npos;
  };
  return parse(pim::testing::runAndKillChild(PIM_STATE_KILL_CHILD, path, sawRoomSave, delay));
}

// Every key of `keys` must hold the same value; returns it.
int uniformValue(const pim::store::KeyValueStore& store, const std::vector<std::string>& keys, const char* what) {
  const int first = store.getInt(keys.front(), -1);
  for (const std::string& key : keys) {
    EXPECT_TRUE(store.hasKey(key)) << key;
    EXPECT_EQ(store.getInt(key, -1), first) << what << " save torn at " << key;
  }
  return first;
}

TEST(ProgressKill, EverySaveIsWholeAfterAKill) {
  testing::TempDir dir;
  const std::string path = dir.file("progress.sqlite");
  {
    // Generation 0: a complete save of both kinds, so every state on disk is uniform.
    auto store = pim::store::SqliteStore::open(path);
    GlobalGameSettings& settings = GlobalGameSettings::SharedInstance();
    settings.resetToDefaults();
    settings.setStore(store.get());
    settings.initVariables("france");
    settings.currentPimGameCostume = 0;
    for (auto* a : {&settings.trophySlots, &settings.bonusCostumes}) a->fill(0);
    settings.firstOpenGadget.fill(0);
    settings.boughtCostumes.fill(0);
    settings.unlockedCostumes.fill(0);
    settings.savePimsRoomProgress();
    settings.saveLevelsProgress();
    settings.setStore(nullptr);
  }

  std::mt19937 random(5150);
  std::uniform_int_distribution<int> delayMicros(0, 20000);
  int lastRoom = 0;
  int lastLevels = 0;
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const Reported reported = runAndKill(path, std::chrono::microseconds(delayMicros(random)));
    pim::log::Capture capture;
    auto store = pim::store::SqliteStore::open(path);
    ASSERT_EQ(store->report().status, pim::store::OpenStatus::Opened) << capture.text();
    const int room = uniformValue(*store, roomKeys(), "room");
    const int levels = uniformValue(*store, levelKeys(), "level");
    EXPECT_GE(room, reported.room) << "a completed room save was lost";
    EXPECT_GE(levels, reported.levels) << "a completed level save was lost";
    EXPECT_GE(room, lastRoom);
    EXPECT_TRUE(levels == room || levels == room - 1) << "room " << room << ", levels " << levels;
    EXPECT_GT(room, lastRoom) << "every round saved at least once";
    lastRoom = room;
    lastLevels = levels;
  }
  EXPECT_GT(lastLevels, 20);
}

}  // namespace
}  // namespace pim::game
