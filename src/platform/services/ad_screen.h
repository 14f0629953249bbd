#pragma once
// What the local ad service has on screen: the banner strip and the full-screen intermission
// of an interstitial or rewarded video (a countdown and a close control drawn over the game).
//
// The service thread puts an intermission up (present) and takes it down when its ad object
// goes away (dismiss); the game thread moves its countdown on (tick) and hands it pointer
// presses. What the player does goes back to the service through the listener, which is called
// on the game thread, outside the screen's lock. Thread-safe.
//
// Layout, in pixels of a screen of size (w, h) with the origin at the top-left: the close
// control is a square of side s = max(48, 0.1 · min(w, h)) at a margin m = 0.02 · min(w, h)
// from the top-right corner; the banner is a strip of height max(50, 0.08 · h) across the
// bottom (or the top) edge. A press anywhere else on the intermission is a click on the ad.

#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>

#include "platform/core/math.h"
#include "platform/services/ad_mediation_service.h"
#include "platform/services/service_settings.h"

namespace pim::services {

class AdScreen {
public:
  struct Intermission {
    std::uint64_t adId = 0;
    AdFormat format = AdFormat::Interstitial;
    std::string adUnit;
    double lengthSeconds = 0;
    double secondsLeft = 0;
    bool countdownDone = false;
    AdOutcome outcome = AdOutcome::Player;
  };
  struct Banner {
    bool visible = false;
    std::uint64_t adId = 0;
    std::string adUnit;
    AdPosition position = AdPosition::Bottom;
  };
  struct Listener {
    /// The countdown of a full-screen ad reached 0 (a rewarded video has been watched).
    std::function<void(std::uint64_t adId)> countdownDone;
    /// The intermission was closed (by the player or by the outcome setting).
    std::function<void(std::uint64_t adId)> closed;
    /// A press on the ad outside its close control, or on the banner.
    std::function<void(std::uint64_t adId)> clicked;
  };

  /// Set by the service before anything is presented.
  void setListener(Listener listener);

  // ---- service side ----
  /// Puts an intermission up, replacing any other.
  void present(Intermission intermission);
  /// Takes the intermission of `adId` down without a close (its ad object is gone).
  void dismiss(std::uint64_t adId);
  void setBanner(Banner banner);
  /// Hides the banner when it belongs to `adId`.
  void clearBanner(std::uint64_t adId);

  // ---- game side ----
  /// Moves the countdown on by `seconds` of real time; applies the outcome setting.
  void tick(double seconds);
  /// A primary press at `pixel` on a screen of `screenSize`. Returns true when it hit the
  /// intermission's close control (which closes it).
  bool pressPointer(Vec2 pixel, Vec2 screenSize);
  /// Presses the close control directly; false when nothing is on screen.
  bool pressClose();

  std::optional<Intermission> intermission() const;
  Banner banner() const;

  static Rect closeControlRect(Vec2 screenSize);
  static Rect bannerRect(Vec2 screenSize, AdPosition position);

private:
  /// Takes the intermission down and returns the close notice to send (lock held).
  std::function<void()> closeLocked();

  mutable std::mutex mutex_;
  Listener listener_;
  std::optional<Intermission> intermission_;
  Banner banner_;
};

}  // namespace pim::services
