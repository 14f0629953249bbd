#pragma once
// The harness's view of the runtime: which systems a headless run adds and how services report.

#include "app/sim/harness.h"

namespace pim::sim {

/// Options that add every headless system this build has (physics, tweens, …).
HarnessOptions defaultHarnessOptions();

}  // namespace pim::sim
