#pragma once
// Settings of the local services, so tests, the harness and players can walk every path:
// whether ads fill, how long they take, how a shown ad ends, how often the publisher asks for
// an interstitial, whether achievement reports succeed.
//
// In JSON (every key optional; docs/services.md has the full table):
//   {"ads": {"fill": "always" | "never" | 0.25 | {"banner": "never", "rewarded": 0.5}, "seed": 1, "initDelaySeconds": 0.25,
//            "loadDelaySeconds": 0.5, "videoSeconds": 5, "interstitialSeconds": 3,
//            "outcome": "player" | "watch" | "closeEarly" | "displayFailure",
//            "bannerRefreshSeconds": 30},
//    "publisher": {"consent": false, "interstitialEvery": 2, "interstitialMinSeconds": 60},
//    "achievements": {"fail": false, "signIn": true, "confirmDelaySeconds": 0.5, "toastSeconds": 3},
//    "time": {"body": "1700000000", "delaySeconds": 0} | "fail"}

#include <array>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace pim::services {

enum class AdFill { Always, Never, Probability };

/// How a full-screen ad that has been shown ends.
enum class AdOutcome {
  Player,          // the countdown runs and the ad waits for the player to press its close control
  Watch,           // the ad closes itself when the countdown ends (a rewarded video pays)
  CloseEarly,      // the ad closes itself at its first frame on screen (no reward)
  DisplayFailure,  // show() fails with DisplayFailed
};

/// Whether loads of one ad format fill.
struct AdFillRule {
  AdFill fill = AdFill::Always;
  double probability = 1.0;
};

struct AdSimulationSettings {
  AdFill fill = AdFill::Always;
  /// Chance of a fill with AdFill::Probability, 0 … 1.
  double fillProbability = 1.0;
  /// A fill of one format (banner, interstitial, rewarded, in AdFormat order) that wins over
  /// `fill`; unset formats use `fill`.
  std::array<std::optional<AdFillRule>, 3> fillByFormat;
  /// Seed of the fill draws.
  unsigned seed = 1;
  double initDelaySeconds = 0.25;
  double loadDelaySeconds = 0.5;
  /// Countdown of a rewarded video.
  double videoSeconds = 5.0;
  /// Countdown of an interstitial.
  double interstitialSeconds = 3.0;
  AdOutcome outcome = AdOutcome::Player;
  /// A visible banner refreshes this often; 0 never refreshes.
  double bannerRefreshSeconds = 30.0;
};

struct PublisherSettings {
  /// The consent used while the player has stored no choice.
  bool consent = false;
  /// An interstitial is asked for after this many level results (complete or failed) …
  int interstitialEvery = 2;
  /// … and never sooner than this many seconds after the previous request.
  double interstitialMinSeconds = 60.0;
};

struct AchievementSettings {
  /// Every progress report fails (nothing is granted).
  bool fail = false;
  /// Sign-in succeeds.
  bool signIn = true;
  /// Time from a report (or sign-in) to its answer.
  double confirmDelaySeconds = 0.5;
  /// How long the "achievement unlocked" toast stays on screen.
  double toastSeconds = 3.0;
};

/// What the local time endpoint answers.
struct TimeEndpointSettings {
  /// The body of the answer; the game accepts only a plain decimal number of seconds.
  std::string body = "1700000000";
  /// Every fetch fails (as a network error or a timeout would).
  bool fail = false;
  /// Time from the fetch to its answer.
  double delaySeconds = 0;
};

struct ServiceSettings {
  AdSimulationSettings ads;
  PublisherSettings publisher;
  AchievementSettings achievements;
  TimeEndpointSettings time;

  /// Applies the keys present in `patch`. On a bad key or value returns an error naming the
  /// field ("ads.fill: …") and changes nothing; returns "" on success.
  std::string apply(const nlohmann::json& patch);
  nlohmann::json toJson() const;
};

}  // namespace pim::services
