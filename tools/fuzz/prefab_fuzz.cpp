// libFuzzer target: the input is a prefab file; a scene instantiates it twice, once renamed with
// overrides and added children, so the merge of instance keys into prefab data is exercised on
// whatever the prefab holds.

#include <cstddef>
#include <cstdint>

#include "fuzz_probe.h"
#include "fuzz_support.h"
#include "platform/core/engine.h"
#include "platform/core/scene_loader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  pim::fuzz::quiet();
  pim::fuzz::writeInput("prefabs/Fuzz.json", data, size);
  pim::EngineConfig config;
  config.assetsRoot = pim::fuzz::scratch().string();
  pim::Engine engine(config);
  static const pim::Json scene = pim::Json::parse(R"({"objects": [
    {"prefab": "Fuzz"},
    {"prefab": "Fuzz", "name": "Renamed", "tag": "T", "position": [1, 2],
     "components": [{"type": "FuzzProbe"}], "children": [{"name": "Extra"}],
     "overrides": {"Child": {"active": false, "components": [{"type": "FuzzProbe"}]}}}]})");
  pim::StagedObjects staged;
  engine.loader().clearCache();
  auto error = engine.loader().buildSceneJson(scene, "fuzz-scene.json", staged);
  if (error) (void)error->describe();
  return 0;
}
