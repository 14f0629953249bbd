#pragma once
// The harness's view of the runtime: which systems a headless run adds, the game's and the
// services' verbs, and how the services report.

#include <functional>
#include <vector>

#include "app/sim/harness.h"

namespace pim::services {
class LocalServices;
}

namespace pim::sim {

/// Options that add every headless system this build has (physics, tweens, …), the game's
/// state and player data on the run's store, the local services, and their verbs.
HarnessOptions defaultHarnessOptions();

/// The verbs of the local services ("services", "adClose", "publisherInitialize", "bannerLoad",
/// "publisherAdEvent"), on whatever services `current` returns (nullptr: the step fails).
std::vector<Verb> serviceVerbs(std::function<services::LocalServices*()> current);

}  // namespace pim::sim
