#pragma once
// Background work that must not take time from the frame being drawn (synthesising music ahead
// of its scene) runs on threads of lower priority.

namespace pim {

/// Lowers the calling thread's scheduling priority where the system allows it per thread
/// (Linux and Android); elsewhere, or when refused, the thread keeps its priority.
void lowerThisThreadPriority();

}  // namespace pim
