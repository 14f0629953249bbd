// A play session recorded through the real SDL input path (events pushed into SDL's queue under
// the dummy video driver, polled and translated as the game's window loop does) replays in the
// harness to the same state frame for frame, starting from a copy of the same save.

#include <gtest/gtest.h>

#include <SDL.h>

#include <fstream>

#include "app/runtime/input_recorder.h"
#include "app/sim/harness.h"
#include "app/sim/harness_paths.h"
#include "app/sim/runtime_setup.h"
#include "platform/input/input.h"
#include "platform/input/sdl_input.h"
#include "platform/store/sqlite_store.h"
#include "support/temp_dir.h"

namespace pim::sim {
namespace {

const std::string kAssets = std::string(PIM_SOURCE_DIR) + "/assets";

SDL_Event keyEvent(Uint32 type, SDL_Scancode code) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.scancode = code;
  return e;
}
SDL_Event mouseButton(Uint32 type, int x, int y) {
  SDL_Event e{};
  e.type = type;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = x;
  e.button.y = y;
  return e;
}
SDL_Event mouseMotion(int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}
SDL_Event padButton(Uint32 type, Uint8 button) {
  SDL_Event e{};
  e.type = type;
  e.cbutton.button = button;
  return e;
}
SDL_Event padAxis(Uint8 axis, Sint16 value) {
  SDL_Event e{};
  e.type = SDL_CONTROLLERAXISMOTION;
  e.caxis.axis = axis;
  e.caxis.value = value;
  return e;
}

// What the session pushes into SDL before each frame: keys, mouse, fingers, gamepad.
std::multimap<int, SDL_Event> sessionEvents() {
  return {
      {3, keyEvent(SDL_KEYDOWN, SDL_SCANCODE_RIGHT)},
      {30, keyEvent(SDL_KEYUP, SDL_SCANCODE_RIGHT)},
      {31, mouseMotion(200, 300)},
      {32, mouseButton(SDL_MOUSEBUTTONDOWN, 210, 310)},
      {33, mouseButton(SDL_MOUSEBUTTONUP, 212, 311)},
      {40, finger(SDL_FINGERDOWN, 7, 0.25f, 0.5f)},
      {41, finger(SDL_FINGERDOWN, 8, 0.75f, 0.5f)},
      {44, finger(SDL_FINGERUP, 8, 0.75f, 0.5f)},
      {45, finger(SDL_FINGERUP, 7, 0.25f, 0.5f)},
      {50, padButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_DPAD_LEFT)},
      {50, keyEvent(SDL_KEYDOWN, SDL_SCANCODE_LEFT)},  // both hold the same key: one press
      {70, padButton(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_DPAD_LEFT)},
      {75, keyEvent(SDL_KEYUP, SDL_SCANCODE_LEFT)},
      {80, padAxis(SDL_CONTROLLER_AXIS_LEFTX, 30000)},
      {95, padAxis(SDL_CONTROLLER_AXIS_LEFTX, 0)},
  };
}

// A watched value read straight from the engine: a world position or a reflected field.
Json readOn(Engine& engine, const std::string& path) {
  std::string owner, member;
  EXPECT_TRUE(splitPath(path, owner, member)) << path;
  const Owner target = resolveOwner(engine, owner);
  Json value = nullptr;
  if (target.type) {
    EXPECT_TRUE(getField(*target.type, target.instance, member, value)) << path;
  } else if (target.object && member == "position") {
    const Vec3 p = target.object->transform().position();
    value = Json::array({p.x, p.y, p.z});
  } else {
    ADD_FAILURE() << "cannot read " << path;
  }
  return value;
}

constexpr int kFrames = 110;
const char* kWatched[] = {"Walker.position", "Walker/SandboxWalker.currentAction", "Guard.position"};

TEST(RecordReplay, ARecordedSessionReplaysFrameForFrame) {
  ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0) << SDL_GetError();
  testing::TempDir dir;
  const std::string scriptFile = dir.file("session.json");

  // The save the session starts from: a store key and a wallet.
  auto save = store::SqliteStore::open(dir.file("save.db"));
  save->setInt("pim4_levels1", 1);

  std::vector<std::vector<Json>> seen;  // the watched values after every frame
  {
    // The runtime exactly as the harness starts it, fed from SDL events instead of a script.
    HarnessOptions options = defaultHarnessOptions();
    EngineConfig config;
    config.assetsRoot = kAssets;
    config.seed = 777;
    Engine engine(config);
    Input& input = engine.addSystem(std::make_unique<Input>());
    options.configure(engine);
    std::string error;
    auto session = options.storeReady(engine, *save, Json::parse(R"({"wallet": {"100049": 300}})"), false, error);
    ASSERT_TRUE(error.empty()) << error;

    app::InputRecorder recorder(engine, input, {"SandboxWalk", config.seed, scriptFile});
    ASSERT_EQ(recorder.snapshotSave(*save), "");
    ASSERT_FALSE(engine.loadSceneNow("SandboxWalk"));
    SdlInput sdl(input);
    sdl.setDrawableSize(1280, 720);
    const auto events = sessionEvents();
    for (int frame = 0; frame < kFrames; ++frame) {
      auto [from, to] = events.equal_range(frame);
      for (auto it = from; it != to; ++it) {
        SDL_Event e = it->second;
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
      }
      SDL_Event e;
      while (SDL_PollEvent(&e)) sdl.handle(e);
      engine.frame(1.0f / 60.0f);
      std::vector<Json> values;
      for (const char* path : kWatched) values.push_back(readOn(engine, path));
      seen.push_back(values);
    }
    ASSERT_EQ(recorder.write(), "");
    save->setInt("pim4_levels1", 9);  // later changes to the save do not reach the replay
  }
  SDL_Quit();

  // The recording itself: seed, start scene, save copy, and every kind of input.
  std::ifstream in(scriptFile);
  Json script = Json::parse(in);
  EXPECT_EQ(script["seed"], 777);
  EXPECT_EQ(script["store"]["copyOf"], "session.json.save.db");
  EXPECT_EQ(script["steps"][0], Json::parse(R"({"load": "SandboxWalk"})"));
  const std::string text = script["steps"].dump();
  for (const char* verb : {"keyDown", "keyUp", "pointerMove", "pointerDown", "pointerUp", "touches", "screenSize"})
    EXPECT_NE(text.find(verb), std::string::npos) << verb;

  // Replay it one frame at a time, reading the same values after every frame.
  Json steps = Json::array();
  for (const auto& s : script["steps"]) {
    if (!s.contains("frames")) {
      steps.push_back(s);
      continue;
    }
    for (int i = 0; i < s["frames"].get<int>(); ++i) {
      steps.push_back({{"frames", 1}});
      for (const char* path : kWatched) steps.push_back({{"get", path}});
    }
  }
  steps.push_back({{"storeGet", "pim4_levels1"}});
  steps.push_back({{"wallet", 100049}});
  script["steps"] = steps;
  std::ofstream(scriptFile) << script.dump();
  HarnessOptions options = defaultHarnessOptions();
  options.assetsRoot = kAssets;
  Harness harness(options);
  const Json report = harness.runFile(scriptFile);
  ASSERT_TRUE(report["ok"]) << report["failures"].dump(2);
  ASSERT_EQ(report["frames"], kFrames);

  const Json& reads = report["reads"];
  ASSERT_EQ(reads.size(), kFrames * std::size(kWatched) + 2);
  for (int frame = 0; frame < kFrames; ++frame)
    for (size_t k = 0; k < std::size(kWatched); ++k)
      ASSERT_EQ(reads[frame * std::size(kWatched) + k]["value"], seen[frame][k])
          << kWatched[k] << " differs at frame " << frame + 1;
  EXPECT_EQ(reads[reads.size() - 2]["value"], 1);  // the save as the session started
  EXPECT_EQ(reads[reads.size() - 1]["value"], 300);
  // The session went somewhere: the walker moved right, then left, then right on the stick.
  EXPECT_NE(seen[29][0], seen[0][0]);
  EXPECT_NE(seen[70][0], seen[49][0]);
  EXPECT_NE(seen[94][0], seen[79][0]);
}

}  // namespace
}  // namespace pim::sim
