#include "platform/core/thread_priority.h"

#if defined(__linux__)
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace pim {

void lowerThisThreadPriority() {
#if defined(__linux__)
  // Linux keeps a nice value per thread: 10 leaves the game thread about nine tenths of a shared
  // core. A refusal only means the work runs at normal priority.
  const auto tid = static_cast<id_t>(syscall(SYS_gettid));
  (void)setpriority(PRIO_PROCESS, tid, 10);
#endif
}

}  // namespace pim
