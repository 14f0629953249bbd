// libFuzzer target: the input is a sound definition (effect or music), loaded and rendered the
// way the game's clip library does; the same bytes are also read as the sound index.

#include <cstddef>
#include <cstdint>

#include "fuzz_support.h"
#include "platform/audio/clip_library.h"
#include "platform/audio/sound_index.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  pim::fuzz::quiet();
  const std::string file = pim::fuzz::writeInput("sounds/fuzz.json", data, size);
  pim::audio::ClipLibrary library(pim::fuzz::scratch() / "sounds");
  (void)library.load("fuzz");
  (void)pim::audio::loadSoundIndex(file);
  return 0;
}
