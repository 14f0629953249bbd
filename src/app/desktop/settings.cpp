/*
 * Supplies the default bindings and puts a player's bindings on the input layer. Each map goes
 * from a game key to the names of the keys or buttons that press it.
 */
#include "app/desktop/settings.h"

#include "platform/input/keys.h"
#include "platform/input/sdl_input.h"

namespace pim::app {

Bindings Settings::defaultKeyBindings() {
  return {{"LeftArrow", {"Left"}}, {"RightArrow", {"Right"}}, {"UpArrow", {"Up"}}, {"DownArrow", {"Down"}},
          {"Space", {"Space"}},    {"Return", {"Return"}},    {"Alpha1", {"1"}},   {"Alpha2", {"2"}},
          {"Alpha3", {"3"}}};
}

// One button may stand under several game keys: "a" presses both UpArrow and Return.
Bindings Settings::defaultPadBindings() {
  return {{"LeftArrow", {"dpleft"}}, {"RightArrow", {"dpright"}},    {"UpArrow", {"dpup", "a"}},
          {"DownArrow", {"dpdown"}}, {"Alpha1", {"leftshoulder"}}, {"Alpha2", {"rightshoulder"}},
          {"Return", {"a"}},       {"Escape", {"start", "b"}}};
}

// Clears first, since bindKey and bindPadButton are called once per name; a game key that
// keyFromName does not know is skipped.
void applyBindings(const Settings& settings, SdlInput& input) {
  input.clearKeyBindings();
  input.clearPadBindings();
  for (const auto& [gameKey, names] : settings.keys)
    if (auto key = keyFromName(gameKey))
      for (const std::string& name : names) input.bindKey(*key, name);
  for (const auto& [gameKey, names] : settings.gamepad)
    if (auto key = keyFromName(gameKey))
      for (const std::string& name : names) input.bindPadButton(*key, name);
}

}  // namespace pim::app
