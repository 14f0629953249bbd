#pragma once
// A component with fields of several kinds, so fuzzed scenes and prefabs reach the field
// decoders; registered once in each fuzz program that includes this header.

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object_ref.h"
#include "platform/core/reflection.h"

namespace pim::fuzz {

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

}  // namespace pim::fuzz
