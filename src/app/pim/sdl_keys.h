#pragma once
// SDL key codes → the game's keys, for the window loop of `pim`.

#include <SDL.h>

#include "platform/input/keys.h"

namespace pim::app {

/// The game key for an SDL key, Key::Unknown for keys the game does not read.
Key keyFromSdl(SDL_Keycode key);

}  // namespace pim::app
