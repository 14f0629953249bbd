#include "app/sim/runtime_setup.h"

namespace pim::sim {

HarnessOptions defaultHarnessOptions() {
  HarnessOptions o;
  o.configure = [](Engine&) {};
  return o;
}

}  // namespace pim::sim
