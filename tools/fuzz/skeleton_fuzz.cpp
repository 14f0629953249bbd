// libFuzzer target: the input is a skeleton file; a rig that loads is posed through every one of
// its animations and skins, as the renderer would draw it.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_support.h"
#include "platform/anim/skeleton_instance.h"
#include "platform/anim/skeleton_loader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  pim::fuzz::quiet();
  auto loaded =
      pim::anim::SkeletonLoader::parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.json");
  if (!loaded.ok()) return 0;
  pim::anim::SkeletonInstance rig(loaded.data);
  for (const auto& animation : loaded.data->animations()) {
    rig.setAnimation(animation.name(), true);
    for (int i = 0; i < 5; ++i) {
      rig.update(0.25f);
      (void)rig.drawList();
    }
  }
  for (const auto& skin : loaded.data->skinNames()) {
    rig.setSkin(skin);
    (void)rig.drawList();
  }
  return 0;
}
