// libFuzzer target: the input is the player-data catalogue (currencies, items, bundles).

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_support.h"
#include "platform/services/player_data_catalogue.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  pim::fuzz::quiet();
  auto loaded = pim::services::PlayerDataCatalogue::parse(std::string_view(reinterpret_cast<const char*>(data), size),
                                                          "fuzz.json");
  (void)loaded.ok();
  return 0;
}
