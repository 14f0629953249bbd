#pragma once
// The outside services the game talks to: the publisher SDK, the ad-mediation service,
// analytics and achievements. The program (or the harness, or a test) sets them once at
// start-up (the time endpoint too); the game only sees their interfaces. Each pointer may be null, in which case the
// calls that need it log and do nothing.

namespace pim::services {
class PublisherSdk;
class AdMediationService;
class AnalyticsService;
class AchievementsService;
class TimeService;
}  // namespace pim::services

namespace pim::game {

struct GameServices {
  pim::services::PublisherSdk* publisher = nullptr;
  pim::services::AdMediationService* mediation = nullptr;
  pim::services::AnalyticsService* analytics = nullptr;
  pim::services::AchievementsService* achievements = nullptr;
  /// The time endpoint (`fetch` answers with whole seconds since 1970, or nothing on failure).
  pim::services::TimeService* time = nullptr;

  /// Sets the services (they must outlive every scene object that uses them; call Clear before
  /// they go) and connects the global state's achievement requests to the achievements front.
  static void Set(const GameServices& services);
  static const GameServices& Get();
  /// Forgets every service.
  static void Clear();
};

}  // namespace pim::game
