#pragma once
// The inside of the local ad-mediation service (LocalAdMediation): the service thread with its
// timed jobs, the state of every ad object, and the simulated flows of loading, showing and
// refreshing. Only ad_mediation_local.cpp and tests use this header.
//
// Locks: `mutex_` guards jobs, settings and every Ad's state; an Ad's `linkMutex` guards the
// pointer to its owner's handle and is held while that handle's events are raised. The core
// never raises an event while holding `mutex_`, so a handler may call back into the service.

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <unordered_map>
#include <utility>

#include "platform/services/ad_mediation_service.h"
#include "platform/services/ad_screen.h"
#include "platform/services/service_clock.h"
#include "platform/services/service_recorder.h"
#include "platform/services/service_settings.h"

namespace pim::services {

class AdMediationCore {
public:
  /// One ad object as the service sees it.
  struct Ad {
    enum class State { Idle, Loading, Loaded, Showing };

    std::uint64_t id = 0;
    AdFormat format = AdFormat::Banner;
    std::string unit;
    AdPosition position = AdPosition::Bottom;

    // Guarded by the core's mutex.
    State state = State::Idle;
    bool destroyed = false;
    bool visible = false;                 // banners
    std::uint64_t visibleGeneration = 0;  // banners: each show or hide starts a new one
    bool rewardGiven = false;             // rewarded videos, for the current show

    // Guarded by linkMutex: the owner's handle, null once it has been destroyed.
    std::recursive_mutex linkMutex;
    FullScreenAd* fullScreen = nullptr;
    RewardedAd* rewarded = nullptr;
    BannerView* banner = nullptr;
  };

  AdMediationCore(ServiceClock& clock, ServiceRecorder& recorder, AdSimulationSettings settings);
  ~AdMediationCore();
  AdMediationCore(const AdMediationCore&) = delete;
  AdMediationCore& operator=(const AdMediationCore&) = delete;

  /// Starts the service thread. Call once.
  void start();
  /// Drops every pending job and joins the service thread; later calls are ignored.
  void stop();

  /// Runs `job` on the service thread `delaySeconds` from now (clock time). Thread-safe.
  void schedule(double delaySeconds, std::function<void()> job);
  /// Manual clock: lets the service thread run every job due by now (and the jobs they schedule
  /// for now), and returns once none is left. Real clock: returns at once.
  void pump();

  void setSettings(const AdSimulationSettings& settings);
  AdSimulationSettings settings() const;
  void setAdFinishedListener(std::function<void(AdFormat)> listener);
  AdScreen& screen() { return screen_; }
  bool initialized() const;
  std::string appId() const;

  // ---- calls behind the public service and its ad objects (game thread) ----
  void initialize(std::string appId, AdMediationService::InitializationCallback done);
  std::shared_ptr<Ad> newAd(AdFormat format, std::string unit, AdPosition position);
  void load(const std::shared_ptr<Ad>& ad);
  void showFullScreen(const std::shared_ptr<Ad>& ad);
  void showBanner(const std::shared_ptr<Ad>& ad);
  void hideBanner(const std::shared_ptr<Ad>& ad);
  bool isLoaded(const Ad& ad) const;
  /// While held, banner loads stay unanswered; releasing answers every held load at once.
  void holdBannerLoads(bool hold);
  /// The owner destroyed its handle: no event reaches it from now on.
  void release(const std::shared_ptr<Ad>& ad);

private:
  using Job = std::function<void()>;
  using JobKey = std::pair<double, std::uint64_t>;  // due time, then order of scheduling

  void run();
  bool hasDueJobLocked() const;
  bool fillsLocked(AdFormat format);
  nlohmann::json describe(const Ad& ad) const;

  void finishLoad(const std::shared_ptr<Ad>& ad);
  void failShow(const std::shared_ptr<Ad>& ad, AdError error);
  void open(const std::shared_ptr<Ad>& ad);
  void refreshBanner(const std::shared_ptr<Ad>& ad, std::uint64_t generation);
  void onCountdownDone(std::uint64_t adId);
  void onClosed(std::uint64_t adId);
  void onClicked(std::uint64_t adId);
  std::shared_ptr<Ad> findAd(std::uint64_t adId);

  template <class Fn>
  static void raiseFullScreen(Ad& ad, Fn&& fn) {
    std::lock_guard lock(ad.linkMutex);
    if (ad.fullScreen) fn(*ad.fullScreen);
  }
  template <class Fn>
  static void raiseRewarded(Ad& ad, Fn&& fn) {
    std::lock_guard lock(ad.linkMutex);
    if (ad.rewarded) fn(*ad.rewarded);
  }
  template <class Fn>
  static void raiseBanner(Ad& ad, Fn&& fn) {
    std::lock_guard lock(ad.linkMutex);
    if (ad.banner) fn(*ad.banner);
  }

  ServiceClock& clock_;
  ServiceRecorder& recorder_;
  AdScreen screen_;

  mutable std::mutex mutex_;
  std::condition_variable workCv_;
  std::condition_variable idleCv_;
  std::map<JobKey, Job> jobs_;
  bool holdBannerLoads_ = false;
  std::vector<std::shared_ptr<Ad>> heldBannerLoads_;
  std::uint64_t nextJob_ = 1;
  bool stopping_ = false;
  bool running_ = false;  // the service thread is inside a job
  bool pumping_ = false;  // manual clock: jobs may run
  std::thread thread_;

  AdSimulationSettings settings_;
  std::mt19937 random_;
  std::function<void(AdFormat)> adFinished_;
  bool initialized_ = false;
  std::string appId_;
  std::uint64_t nextAd_ = 1;
  std::uint64_t showingAd_ = 0;  // the full-screen ad on screen, 0 for none
  std::unordered_map<std::uint64_t, std::weak_ptr<Ad>> ads_;
};

}  // namespace pim::services
