// libFuzzer target: feeds arbitrary bytes to the scene loader as a scene document, read the way
// scene files are (the shared JSON reader, then the loader with its prefabs). The loader must
// refuse bad input with an error and never crash, leak, hang or read out of bounds.

#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_probe.h"
#include "fuzz_support.h"
#include "platform/core/engine.h"
#include "platform/core/json_read.h"
#include "platform/core/scene_loader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  pim::fuzz::quiet();
  pim::Json doc;
  if (pim::parseJson(std::string_view(reinterpret_cast<const char*>(data), size), doc)) return 0;
  pim::EngineConfig config;
  config.assetsRoot = PIM_SOURCE_DIR "/tests/core/fixtures";  // prefabs the input may name
  pim::Engine engine(config);
  pim::StagedObjects staged;
  auto error = engine.loader().buildSceneJson(doc, "fuzz.json", staged);
  if (error) (void)error->describe();
  return 0;
}
