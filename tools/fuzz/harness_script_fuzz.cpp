// libFuzzer target: the input is a pim-sim script, read and run through the harness's public
// entry point (runFile) on the game's assets and an in-memory store.

#include <cstddef>
#include <cstdint>

#include "app/sim/harness.h"
#include "app/sim/runtime_setup.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  pim::fuzz::quiet();
  const std::string file = pim::fuzz::writeInput("script.json", data, size);
  pim::sim::HarnessOptions options = pim::sim::defaultHarnessOptions();
  options.assetsRoot = PIM_SOURCE_DIR "/assets";
  pim::sim::Harness harness(options);
  (void)harness.runFile(file);
  return 0;
}
