// libFuzzer target: a scene file as the game meets it — every component library linked, the
// runtime's systems (physics, tweens, skeletons, audio) running — loaded and played for a few
// frames. Reaches what only a live scene touches: Box2D bodies built from the data, tweens,
// rigs and sounds named by components.

#include <cstddef>
#include <cstdint>

#include "app/runtime/game_services.h"
#include "fuzz_support.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  pim::fuzz::quiet();
  const std::string file = pim::fuzz::writeInput("scenes/Fuzz.json", data, size);
  pim::EngineConfig config;
  config.assetsRoot = PIM_SOURCE_DIR "/assets";
  pim::Engine engine(config);
  engine.addSystem(std::make_unique<pim::Input>());
  pim::app::RuntimeOptions options;
  options.assetsRoot = config.assetsRoot;
  pim::app::addRuntimeSystems(engine, options);
  if (!engine.loadSceneFileNow(file))
    for (int i = 0; i < 4; ++i) engine.frame(1.0f / 60.0f);
  return 0;
}
