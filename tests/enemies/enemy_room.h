#pragma once
// Test fixture: a one-floor room with walls at ±4.3, the real hero on the floor (y −3.3), one
// sensor zone "EnemiesSensor" and the enemies a case asks for, written as a scene file and loaded
// through the harness. Cases then run exact 1/60 s frames and read the components directly.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/sim/harness.h"
#include "app/sim/runtime_setup.h"
#include "game/enemies/detective_script.h"
#include "game/enemies/enemies_sensor_script.h"
#include "game/enemies/enemy_script.h"
#include "game/hero/elevator_script.h"
#include "game/hero/pim_script.h"
#include "game/hero/stairs_script.h"
#include "game/state/global_game_settings.h"
#include "platform/render/drawable.h"
#include "platform/render/skeleton_renderer.h"
#include "support/temp_dir.h"

namespace pim::game::testing {

using Json = nlohmann::json;
constexpr float kFloor = -3.3f;

struct EnemyPlacement {
  std::string prefab = "SecurityStaff";  // or "Guard"
  std::string name = "Enemy1";
  float x = 0;
  Json script = Json::object();  // EnemyScript field values
  Json root = Json::object();    // extra keys of the scene entry (active, skin …)
};

struct RoomPlan {
  std::string sceneName = "EnemyRoom";
  float heroX = 3.5f;
  bool pimShadow = true;
  float zoneX = 0;
  float zoneWidth = 8;
  std::vector<float> shadows;  // x of "Shadow" zones
  std::vector<float> walls;    // extra walls named "wall" on the floor
  std::vector<EnemyPlacement> enemies;
  Json extra = Json::array();  // more scene entries
};

inline Json sceneJson(const RoomPlan& room) {
  Json objects = Json::array();
  objects.push_back({{"name", "MainCamera"}, {"tag", "MainCamera"}, {"position", {0, 0, -10}},
                     {"components", {{{"type", "Camera"}, {"orthographicSize", 4}}}}});
  std::vector<float> walls = {-4.3f, 4.3f};
  walls.insert(walls.end(), room.walls.begin(), room.walls.end());
  for (float x : walls)
    objects.push_back({{"name", "wall"},
                       {"position", {x, kFloor + 0.7f}},
                       {"components", {{{"type", "BoxCollider2D"}, {"size", {0.2, 1.4}}}}}});
  for (float x : room.shadows) objects.push_back({{"prefab", "Shadow"}, {"position", {x, kFloor}}});
  objects.push_back({{"prefab", "EnemiesSensor"},
                     {"position", {room.zoneX, kFloor}},
                     {"components",
                      {{{"type", "BoxCollider2D"}, {"size", {room.zoneWidth, 1.2}}},
                       {{"type", "SpriteRenderer"}, {"size", {room.zoneWidth, 1.2}}}}}});
  objects.push_back({{"prefab", "PimHero"},
                     {"position", {room.heroX, kFloor}},
                     {"components", {{{"type", "PimScript"}, {"noStartDoor", true}}}}});
  objects.push_back({{"prefab", "Cross"}});
  objects.push_back({{"prefab", "pimInLift"}});
  if (room.pimShadow) objects.push_back({{"prefab", "pimShadow"}});
  for (const EnemyPlacement& e : room.enemies) {
    Json script = e.script;
    script["type"] = "EnemyScript";
    Json entry = {{"prefab", e.prefab}, {"name", e.name}, {"position", {e.x, kFloor}}, {"components", {script}}};
    for (auto& [k, v] : e.root.items()) entry[k] = v;
    objects.push_back(entry);
  }
  for (const Json& o : room.extra) objects.push_back(o);
  return {{"objects", objects}};
}

class Room {
public:
  explicit Room(const RoomPlan& plan) {
    sim::HarnessOptions options = sim::defaultHarnessOptions();
    options.assetsRoot = PIM_SOURCE_DIR "/assets";
    harness_ = std::make_unique<sim::Harness>(options);
    const std::string file = dir_.file(plan.sceneName + ".json");
    {
      std::ofstream out(file);
      out << sceneJson(plan).dump(1);
    }
    report_ = harness_->run({{"seed", 7}, {"steps", {{{"loadFile", file}}, {{"frames", 1}}}}});
    EXPECT_TRUE(report_["ok"].get<bool>()) << report_["failures"].dump();
  }

  Engine& engine() { return *harness_->engine(); }
  sim::Harness& harness() { return *harness_; }
  GlobalGameSettings& g() { return GlobalGameSettings::SharedInstance(); }

  void frames(int n) {
    for (int i = 0; i < n; ++i) engine().frame(1.0f / 60.0f);
  }
  void seconds(float s) { frames(static_cast<int>(std::lround(s * 60.0f))); }
  /// Runs frames until `done` holds; returns the number of frames run, or -1 after `limit`.
  int until(const std::function<bool()>& done, int limit = 600) {
    for (int i = 1; i <= limit; ++i) {
      engine().frame(1.0f / 60.0f);
      if (done()) return i;
    }
    return -1;
  }

  GameObject& object(const std::string& name) {
    GameObject* go = engine().findIncludingInactive(name);
    EXPECT_NE(go, nullptr) << name;
    return *go;
  }
  EnemyScript& enemy(const std::string& name) { return *object(name).getComponent<EnemyScript>(); }
  EnemiesSensorScript& zone() { return *object("EnemiesSensor").getComponent<EnemiesSensorScript>(); }
  PimScript& hero() { return *object("PimHero").getComponent<PimScript>(); }
  void placeHero(float x, float y = kFloor) { object("PimHero").transform().setPosition({x, y, 0}); }
  /// Out of every zone (a floor above the room).
  void removeHero() { placeHero(3.5f, 2.5f); }

private:
  pim::testing::TempDir dir_;
  std::unique_ptr<sim::Harness> harness_;
  Json report_;
};

}  // namespace pim::game::testing
