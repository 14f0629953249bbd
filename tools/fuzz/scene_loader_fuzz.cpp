// libFuzzer target: feeds arbitrary bytes to the scene loader as a scene document. The loader
// must refuse bad input with an error and never crash, leak or read out of bounds.

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_loader.h"

namespace {

// A component with fields of several kinds so the fuzzer reaches the field decoders.
class FuzzProbe : public pim::Component {
  PIM_COMPONENT(FuzzProbe)
public:
  int count = 0;
  float speed = 0;
  std::string state;
  pim::Vec3 offset;
  pim::Color tint;
  std::vector<int> list;
  pim::ObjectRef target;
  pim::ComponentRef<FuzzProbe> other;
  template <class R>
  static void reflect(R& r) {
    r.field("count", &FuzzProbe::count);
    r.field("speed", &FuzzProbe::speed);
    r.field("state", &FuzzProbe::state);
    r.field("offset", &FuzzProbe::offset);
    r.field("tint", &FuzzProbe::tint);
    r.field("list", &FuzzProbe::list);
    r.field("target", &FuzzProbe::target);
    r.field("other", &FuzzProbe::other);
  }
};
PIM_REGISTER_COMPONENT(FuzzProbe)

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool quiet = [] {
    pim::log::setStderrEnabled(false);
    return true;
  }();
  (void)quiet;
  pim::Json doc = pim::Json::parse(data, data + size, nullptr, false);
  if (doc.is_discarded()) return 0;
  pim::EngineConfig config;
  config.assetsRoot = PIM_SOURCE_DIR "/tests/core/fixtures";  // prefabs the input may name
  pim::Engine engine(config);
  pim::StagedObjects staged;
  auto error = engine.loader().buildSceneJson(doc, "fuzz.json", staged);
  if (error) (void)error->describe();
  return 0;
}
