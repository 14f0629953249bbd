#pragma once
// The full-screen intermission of the local ad service as a scene object: each frame it hands
// the pointer press of the frame to the AdScreen (a press on the close control closes the ad,
// elsewhere it counts as a click), moves the countdown on by the frame's real time (ads keep
// running while the game is paused) and copies what is on screen into its fields, which the
// harness reads and AdIntermissionView draws.
//
// Made by LocalServices::attach on a persistent object "AdIntermission"; tests may make one and
// bind it themselves.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/services/ad_screen.h"

namespace pim::services {

class AdIntermission : public Component {
  PIM_COMPONENT(AdIntermission)

public:
  /// The primary pointer press of this frame in screen pixels, if there was one.
  using PointerSource = std::function<std::optional<Vec2>()>;
  /// The size of the drawable area in pixels.
  using ScreenSizeSource = std::function<Vec2()>;

  // ---- what is on screen (copied every frame) ----
  bool showing = false;
  /// "interstitial" or "rewarded" while showing, "" otherwise.
  std::string format;
  float secondsLeft = 0;
  /// The whole length of the countdown of the ad on screen (0 when none is).
  float lengthSeconds = 0;
  /// The countdown as drawn: whole seconds, rounded up.
  int countdown = 0;
  bool countdownDone = false;
  bool bannerVisible = false;

  template <class R>
  static void reflect(R& r) {
    r.field("showing", &AdIntermission::showing);
    r.field("format", &AdIntermission::format);
    r.field("secondsLeft", &AdIntermission::secondsLeft);
    r.field("lengthSeconds", &AdIntermission::lengthSeconds);
    r.field("countdown", &AdIntermission::countdown);
    r.field("countdownDone", &AdIntermission::countdownDone);
    r.field("bannerVisible", &AdIntermission::bannerVisible);
    // Writing true presses the close control (for scripts without a pointer).
    r.property(
        "closePressed", "bool", [](const AdIntermission&) { return Json(false); },
        [](AdIntermission& self, const Json& v) -> std::string {
          if (!v.is_boolean()) return "expected true or false";
          if (v.get<bool>()) self.pressClose();
          return "";
        });
  }

  /// Connects the component to a screen and to the pointer. Without a pointer source only
  /// pressPointer/pressClose close the ad; without a size source the screen is 1280 × 720.
  void bind(std::shared_ptr<AdScreen> screen, PointerSource pointer = {}, ScreenSizeSource size = {});

  void Update() override;

  /// A primary press at `pixel`; true when it hit the close control.
  bool pressPointer(Vec2 pixel);
  /// Presses the close control; false when nothing is on screen.
  bool pressClose();
  /// The close control's rectangle on the current screen (the one presses are tested against).
  Rect closeControl() const;
  /// The banner strip's rectangle on the current screen, at the banner's edge.
  Rect bannerStrip() const;

private:
  void refresh();
  Vec2 screenSize() const;

  std::shared_ptr<AdScreen> screen_;
  PointerSource pointer_;
  ScreenSizeSource size_;
};

}  // namespace pim::services
