#pragma once
// The player's settings: sound volumes, the window, and which keyboard keys and gamepad buttons
// press which of the game's keys. Read from and written to settings.ini (SettingsFile).

#include <map>
#include <string>
#include <vector>

namespace pim {
class SdlInput;
}

namespace pim::app {

/// Game key name ("LeftArrow", "Alpha1" …) → the names of the keys or buttons that press it.
using Bindings = std::map<std::string, std::vector<std::string>>;

struct Settings {
  float musicVolume = 0.8f;    ///< 0..1
  float effectsVolume = 1.0f;  ///< 0..1
  bool fullscreen = false;
  int windowWidth = 1280;  ///< window size in points, remembered from the last run
  int windowHeight = 720;
  /// Where the daily income's time comes from ("" = the computer's UTC clock).
  std::string timeEndpoint;
  Bindings keys = defaultKeyBindings();
  Bindings gamepad = defaultPadBindings();

  static constexpr int kMinWidth = 320, kMinHeight = 180, kMaxSide = 16384;

  /// The arrows, Space, Return and the gadget keys 1–3 on the keys of the same names.
  static Bindings defaultKeyBindings();
  /// The d-pad as the arrows, A as up, the shoulders as gadgets 1 and 2, Start as Escape.
  static Bindings defaultPadBindings();

  bool operator==(const Settings&) const = default;
};

/// Binds every keyboard key and gamepad button of `settings` on `input` (replacing earlier
/// bindings). Names were checked when the file was read.
void applyBindings(const Settings& settings, SdlInput& input);

}  // namespace pim::app
