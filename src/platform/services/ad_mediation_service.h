#pragma once
// The ad-mediation service as the game sees it: banner, interstitial and rewarded-video objects
// that load, show and report through events.
//
// Threads: every event of an ad object and the initialisation callback are raised on the
// service's own thread, never on the game thread. A handler must therefore only hand work over
// to the game thread (a locked queue drained every frame) and never touch scene objects. Calls
// into the service (create, load, show, hide, subscribe) are made from the game thread and are
// safe while the service thread is raising events.
//
// Ad objects are owned by the caller; destroying one cuts its events at once (a raise running
// on the service thread is waited for), so no handler runs after the owner let go of it.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/service_event.h"

namespace pim::services {

enum class AdFormat { Banner, Interstitial, Rewarded };

/// Text of a format as used in records and logs: "banner", "interstitial", "rewarded".
inline std::string_view adFormatName(AdFormat format) {
  switch (format) {
    case AdFormat::Banner:
      return "banner";
    case AdFormat::Interstitial:
      return "interstitial";
    case AdFormat::Rewarded:
      return "rewarded";
  }
  return "unknown";
}

enum class AdPosition { Bottom, Top };

/// Banner sizes in density-independent pixels; the standard banner is 320 × 50.
struct AdSize {
  int width = 320;
  int height = 50;
  static AdSize standardBanner() { return {320, 50}; }
};

/// Error codes reported by load and show failures.
enum class AdErrorCode {
  InternalError = 0,   // the service is not initialised or was shut down
  InvalidRequest = 1,  // the ad unit does not belong to the initialised app
  NetworkError = 2,
  NoFill = 3,          // no ad to serve
  NotReady = 4,        // show() on an ad that has not loaded (or was already shown)
  AlreadyShowing = 5,  // another full-screen ad is on screen
  DisplayFailed = 6,   // the ad loaded but could not be displayed
};

struct AdError {
  AdErrorCode code = AdErrorCode::InternalError;
  std::string message;
  int codeNumber() const { return static_cast<int>(code); }
};

enum class AdapterState { NotReady, Ready };

/// One mediation adapter's state after initialisation.
struct AdapterStatus {
  std::string name;
  AdapterState state = AdapterState::NotReady;
  std::string description;
  /// "Ready" or "NotReady".
  std::string_view stateName() const { return state == AdapterState::Ready ? "Ready" : "NotReady"; }
};

struct InitializationStatus {
  std::vector<AdapterStatus> adapters;
};

struct Reward {
  std::string type;
  double amount = 0;
};

/// Interstitials and rewarded videos: load, then show once; load again for the next show.
class FullScreenAd {
public:
  virtual ~FullScreenAd() = default;

  ServiceEvent<> loaded;
  ServiceEvent<const AdError&> loadFailed;
  /// The ad is on screen.
  ServiceEvent<> opened;
  /// The player closed the ad (after watching, or early).
  ServiceEvent<> closed;
  ServiceEvent<const AdError&> showFailed;
  ServiceEvent<> clicked;

  /// Starts loading; `loaded` or `loadFailed` follows. A load while one is running is merged
  /// into it (one result for both).
  virtual void load() = 0;
  /// Shows a loaded ad: `opened` … `closed`, or `showFailed`. Showing uses the ad up.
  virtual void show() = 0;
  virtual bool isLoaded() const = 0;
  virtual const std::string& adUnitId() const = 0;
};

class InterstitialAd : public FullScreenAd {};

class RewardedAd : public FullScreenAd {
public:
  /// Raised between `opened` and `closed` when the player has watched the whole video.
  ServiceEvent<const Reward&> rewardEarned;
};

/// A strip at the top or bottom of the screen.
class BannerView {
public:
  virtual ~BannerView() = default;

  ServiceEvent<> loaded;
  ServiceEvent<const AdError&> loadFailed;
  /// The banner is on screen with fresh content (on show and at every refresh).
  ServiceEvent<> refreshed;
  ServiceEvent<const AdError&> refreshFailed;
  ServiceEvent<> clicked;

  virtual void load(AdSize size) = 0;
  /// Shows a loaded banner; does nothing before it has loaded.
  virtual void show() = 0;
  virtual void hide() = 0;
  virtual bool isLoaded() const = 0;
  virtual const std::string& adUnitId() const = 0;
};

class AdMediationService {
public:
  using InitializationCallback = std::function<void(const InitializationStatus&)>;

  virtual ~AdMediationService() = default;

  /// Initialises the service for an app; `done` runs once, on the service thread.
  virtual void initialize(std::string_view appId, InitializationCallback done) = 0;
  virtual std::unique_ptr<BannerView> createBanner(std::string_view adUnitId, AdPosition position) = 0;
  virtual std::unique_ptr<InterstitialAd> createInterstitial(std::string_view adUnitId) = 0;
  virtual std::unique_ptr<RewardedAd> createRewarded(std::string_view adUnitId) = 0;
};

/// Ad unit of an app for a format: "/" + app id + "/banner", "/interstitial" or "/rewarded".
inline std::string adUnitFor(std::string_view appId, AdFormat format) {
  std::string unit = "/";
  unit += appId;
  unit += '/';
  unit += adFormatName(format);
  return unit;
}

}  // namespace pim::services
