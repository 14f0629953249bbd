#pragma once
// The publisher SDK as the game sees it: start-up, the player's consent and privacy value,
// tracking of level starts, results and menu transitions, rewarded placements requested in
// advance, and two ad events: one asking the game to show an interstitial now, one telling
// that an ad has finished.
//
// Threads: everything here is game-thread only. The events are raised from the SDK's per-frame
// dispatch on the game thread, never inside the call that caused them.

#include <string>
#include <string_view>

#include "platform/core/event.h"

namespace pim::services {

/// Kind text of the interstitial in the ad events.
inline constexpr std::string_view kPublisherInterstitial = "interstitial";
/// Kind text of the rewarded video in the ad events.
inline constexpr std::string_view kPublisherRewarded = "rewarded";

class PublisherSdk {
public:
  virtual ~PublisherSdk() = default;

  /// Starts the SDK; `initializationCompleted` follows at a later dispatch. Calling it again
  /// after it has completed does nothing.
  virtual void initialize() = 0;
  virtual bool isInitialized() const = 0;

  /// Whether the player has agreed to personalised ads and tracking (a stored choice).
  virtual bool hasUserConsent() const = 0;
  /// Stores the player's choice.
  virtual void setUserConsent(bool consent) = 0;
  /// Stores the privacy value handed to the ad networks (the game stores 3 after consent).
  virtual void setPrivacy(int value) = 0;
  /// The stored privacy value; 0 when none was stored.
  virtual int privacy() const = 0;

  // ---- tracking ----
  virtual void trackLevelStart(std::string_view levelName) = 0;
  /// Reports a completed level; the SDK may answer with an interstitial request (adRequested).
  virtual void trackLevelComplete(std::string_view levelName) = 0;
  /// Reports a failed level; the SDK may answer with an interstitial request (adRequested).
  virtual void trackLevelFailed(std::string_view levelName) = 0;
  virtual void trackTransitionToMenu() = 0;

  /// Asks for a rewarded video of a named placement ("Rewarded_" + id) ahead of its use.
  virtual void requestRewardedVideo(std::string_view placement) = 0;

  // ---- events (game thread) ----
  Event<> initializationCompleted;
  /// The SDK wants an ad shown now; the argument is its kind ("interstitial").
  Event<const std::string&> adRequested;
  /// An ad has finished; the argument is its kind ("interstitial", "rewarded").
  Event<const std::string&> adFinished;
};

}  // namespace pim::services
