/*
 * Maps runs of letters, digits and function keys by offset, and the other handled keys one by one.
 */
#include "app/pim/sdl_keys.h"

namespace pim::app {

Key keyFromSdl(SDL_Keycode key) {
  // Needs Key's letters consecutive in SDL's order: SDLK_c is 2 past SDLK_a, giving Key::A + 2.
  if (key >= SDLK_a && key <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (key - SDLK_a));
  if (key >= SDLK_0 && key <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Alpha0) + (key - SDLK_0));
  if (key >= SDLK_F1 && key <= SDLK_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (key - SDLK_F1));
  switch (key) {
    case SDLK_LEFT:
      return Key::LeftArrow;
    case SDLK_RIGHT:
      return Key::RightArrow;
    case SDLK_UP:
      return Key::UpArrow;
    case SDLK_DOWN:
      return Key::DownArrow;
    case SDLK_SPACE:
      return Key::Space;
    case SDLK_RETURN:
      return Key::Return;
    case SDLK_ESCAPE:
      return Key::Escape;
    case SDLK_BACKSPACE:
      return Key::Backspace;
    case SDLK_TAB:
      return Key::Tab;
    // Keypad digits and keypad Enter have their own SDL codes, so they land here too.
    default:
      return Key::Unknown;
  }
}

}  // namespace pim::app
