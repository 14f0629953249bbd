#pragma once
// The local publisher SDK: start-up, the player's consent and privacy value (stored in a small
// JSON file next to the save), tracking calls, rewarded placements asked for in advance, and
// the two ad events.
//
// Interstitial pacing: after each level result (complete or failed) the SDK asks the game for
// an interstitial (adRequested "interstitial") once `interstitialEvery` results have been
// reported since its last request and at least `interstitialMinSeconds` have passed since that
// request; results reported before the SDK has initialised do not count. With the defaults
// (2 results, 60 s) a player sees at most one interstitial every second level and never two
// within a minute.
//
// Events are queued and raised by dispatchEvents(), once per frame on the game thread.
// notifyAdFinished may be called from any thread (the ad service calls it from its own).
// Every call is appended to the ServiceRecorder (kinds "publisher" and "tracking").

#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/publisher_sdk.h"
#include "platform/services/service_clock.h"
#include "platform/services/service_recorder.h"
#include "platform/services/service_settings.h"

namespace pim::services {

class LocalPublisherSdk final : public PublisherSdk {
public:
  /// `stateFile` holds the stored consent and privacy value; empty keeps them in memory. A
  /// file that cannot be read is reported with its path and the defaults are used.
  LocalPublisherSdk(ServiceClock& clock, ServiceRecorder& recorder, PublisherSettings settings = {},
                    std::filesystem::path stateFile = {});

  void initialize() override;
  bool isInitialized() const override { return initialized_; }
  bool hasUserConsent() const override;
  void setUserConsent(bool consent) override;
  void setPrivacy(int value) override;
  int privacy() const override { return privacy_; }
  void trackLevelStart(std::string_view levelName) override;
  void trackLevelComplete(std::string_view levelName) override;
  void trackLevelFailed(std::string_view levelName) override;
  void trackTransitionToMenu() override;
  void requestRewardedVideo(std::string_view placement) override;

  void setSettings(const PublisherSettings& settings) { settings_ = settings; }
  const PublisherSettings& settings() const { return settings_; }

  /// Raises the queued events in order (game thread, once per frame).
  void dispatchEvents();
  /// An ad of `kind` ("interstitial", "rewarded") has finished; raises adFinished at the next
  /// dispatch. Thread-safe.
  void notifyAdFinished(std::string kind);
  /// Raises adRequested(kind) at the next dispatch, as the SDK does when it wants an ad shown
  /// (the harness's "publisherAdEvent" step). Thread-safe.
  void raiseAdRequested(std::string kind);

private:
  enum class Pending { Initialized, AdRequested, AdFinished };
  struct PendingEvent {
    Pending type;
    std::string kind;
  };

  void levelResult();
  void queue(Pending type, std::string kind = {});
  void loadState();
  void saveState();

  ServiceClock& clock_;
  ServiceRecorder& recorder_;
  PublisherSettings settings_;
  std::filesystem::path stateFile_;
  bool initializing_ = false;
  bool initialized_ = false;
  bool consentStored_ = false;
  bool consent_ = false;
  int privacy_ = 0;
  int resultsSinceRequest_ = 0;
  double lastRequest_ = -1;

  std::mutex pendingMutex_;
  std::vector<PendingEvent> pending_;
};

}  // namespace pim::services
