#pragma once
// Every local service in one place, for the game, the harness and tests: one recorder, one
// clock, one set of settings, the ad-mediation service, the publisher SDK, analytics and
// achievements, plus the frame hook and the on-screen objects they need.
//
//   auto services = LocalServices::create({.settings = s, .clock = ServiceClock::Mode::Manual,
//                                          .dataDir = dir});
//   services->attach(engine, {.pointer = ..., .screenSize = ...});  // before the first frame
//
// attach() adds a frame system that, at the start of every frame, stamps the recorder with the
// frame count, moves a manual clock on by the frame's real time, lets the ad service thread run
// what fell due (manual clock), raises the publisher SDK's events and answers achievement
// reports and the time endpoint's due answers; it also makes the persistent objects "AdIntermission" and "AchievementToast", each
// with its view (AdIntermissionView, AchievementToastView) that a Renderer2D draws over
// everything. The system keeps the services alive as long as the engine lives.
//
// docs/services.md describes the settings, the harness steps and every record.

#include <filesystem>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/services/achievements_local.h"
#include "platform/services/ad_intermission.h"
#include "platform/services/ad_mediation_local.h"
#include "platform/services/analytics_local.h"
#include "platform/services/publisher_sdk_local.h"
#include "platform/services/service_clock.h"
#include "platform/services/service_recorder.h"
#include "platform/services/service_settings.h"
#include "platform/services/time_local.h"

namespace pim {
class Engine;
}

namespace pim::services {

class LocalServices : public std::enable_shared_from_this<LocalServices> {
public:
  struct Options {
    ServiceSettings settings;
    ServiceClock::Mode clock = ServiceClock::Mode::Real;
    /// Folder of analytics.jsonl and publisher_sdk.json; empty keeps both in memory.
    std::filesystem::path dataDir;
  };
  struct AttachOptions {
    AdIntermission::PointerSource pointer;
    AdIntermission::ScreenSizeSource screenSize;
  };

  static std::shared_ptr<LocalServices> create(Options options);
  /// The user's data directory from the store layer (PIM_DATA_DIR, XDG); empty with an error
  /// line when there is none.
  static std::filesystem::path defaultDataDir();

  LocalServices(const LocalServices&) = delete;
  LocalServices& operator=(const LocalServices&) = delete;
  ~LocalServices();

  ServiceRecorder& recorder() { return recorder_; }
  ServiceClock& clock() { return clock_; }
  LocalAdMediation& mediation() { return *mediation_; }
  LocalPublisherSdk& publisher() { return *publisher_; }
  LocalAnalytics& analytics() { return *analytics_; }
  LocalAchievements& achievements() { return *achievements_; }
  LocalTimeEndpoint& time() { return *time_; }
  const ServiceSettings& settings() const { return settings_; }

  /// Applies a settings patch (see ServiceSettings) to every service; "" or the error.
  std::string applySettings(const nlohmann::json& patch);

  /// Adds the frame system and the persistent on-screen objects to `engine`. Call once per engine.
  void attach(Engine& engine, AttachOptions options = {});

  /// The frame hook without an engine (tests): `framesBefore` stamps the records, `seconds` of
  /// real time move a manual clock on.
  void beginFrame(int framesBefore, double seconds);
  void endFrame(int frames);

  /// Adds "services": every record, to a harness report.
  void report(nlohmann::json& report) const;

private:
  explicit LocalServices(Options options);

  ServiceSettings settings_;
  ServiceRecorder recorder_;
  ServiceClock clock_;
  std::unique_ptr<LocalPublisherSdk> publisher_;
  std::unique_ptr<LocalAnalytics> analytics_;
  std::unique_ptr<LocalAchievements> achievements_;
  std::unique_ptr<LocalTimeEndpoint> time_;
  // Last, so the ad service thread stops before the parts it reports to go away.
  std::unique_ptr<LocalAdMediation> mediation_;
};

}  // namespace pim::services
