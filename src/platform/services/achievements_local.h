#pragma once
// The local achievements service: sign-in and progress reports answered after a short delay
// on the service clock, from dispatch() on the game thread. A report of progress 100 that
// succeeds unlocks the achievement and puts a toast up ("Achievement unlocked" + identifier)
// for AchievementToast to show.
//
// Settings: `fail` makes every report fail (nothing is unlocked, so the game reports again at
// the next trigger); `signIn` decides the sign-in answer. Sign-in is not needed for reports.
// An empty identifier fails. Every call and answer is recorded (kind "achievement").

#include <deque>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/achievements_service.h"
#include "platform/services/service_clock.h"
#include "platform/services/service_recorder.h"
#include "platform/services/service_settings.h"

namespace pim::services {

class LocalAchievements final : public AchievementsService {
public:
  struct Toast {
    std::string identifier;
    std::string text;
  };

  LocalAchievements(ServiceClock& clock, ServiceRecorder& recorder, AchievementSettings settings = {});

  void authenticate(Completion done) override;
  bool isAuthenticated() const override { return authenticated_; }
  void reportProgress(std::string_view identifier, double progress, Completion done) override;

  void setSettings(const AchievementSettings& settings) { settings_ = settings; }
  const AchievementSettings& settings() const { return settings_; }

  /// Answers every request that has fallen due, oldest first (game thread, once per frame).
  void dispatch();

  /// The next toast to show, if any (taken off the list).
  std::optional<Toast> takeToast();
  /// Identifiers unlocked in this run.
  const std::set<std::string, std::less<>>& unlocked() const { return unlocked_; }

private:
  struct Answer {
    double due;
    std::function<void()> run;
  };

  ServiceClock& clock_;
  ServiceRecorder& recorder_;
  AchievementSettings settings_;
  bool authenticated_ = false;
  std::vector<Answer> answers_;
  std::deque<Toast> toasts_;
  std::set<std::string, std::less<>> unlocked_;
};

}  // namespace pim::services
