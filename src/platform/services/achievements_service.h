#pragma once
// The platform's achievements service as the game sees it: sign-in and progress reports per
// achievement identifier, each answered later through a completion callback.
//
// Threads: calls and callbacks are game-thread only. A callback never runs inside the call that
// asked for it; it comes from the service's per-frame dispatch.

#include <functional>
#include <string_view>

namespace pim::services {

class AchievementsService {
public:
  using Completion = std::function<void(bool success)>;

  virtual ~AchievementsService() = default;

  /// Activates the service and signs the local player in; `done` tells whether it worked.
  virtual void authenticate(Completion done) = 0;
  virtual bool isAuthenticated() const = 0;
  /// Reports progress (0 … 100) for the achievement `identifier`; `done(true)` once the service
  /// has recorded it. An empty identifier is refused: `done(false)`.
  virtual void reportProgress(std::string_view identifier, double progress, Completion done) = 0;
};

}  // namespace pim::services
