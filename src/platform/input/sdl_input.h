#pragma once
// Feeds Input from SDL2 events: keyboard, mouse as the primary pointer, touches (finger count;
// the first finger is the primary pointer), and gamepads (d-pad or left stick as the arrow keys,
// the A face button as up, the shoulder buttons and the triggers as the gadget keys 1–3).
// Keyboard keys and gamepad buttons can be bound to other game keys (the player's settings).

#include <cstdint>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/input/input.h"

union SDL_Event;
typedef struct _SDL_GameController SDL_GameController;

namespace pim {

class SdlInput {
public:
  explicit SdlInput(Input& input) : input_(input) {}
  ~SdlInput();
  SdlInput(const SdlInput&) = delete;
  SdlInput& operator=(const SdlInput&) = delete;

  /// Translates one event; returns true when it was an input event.
  bool handle(const SDL_Event& event);
  /// The size of the drawable area in pixels (for touch coordinates, which SDL gives as 0..1).
  void setDrawableSize(int width, int height);
  /// Window pixels → drawable pixels (differs on high-DPI screens).
  void setPixelScale(float sx, float sy) { setPointerMapping(sx, sy, 0, 0); }
  /// Window points → the picture's pixels: scaled by (sx, sy), then moved by (-ox, -oy) (the
  /// left and top bars of a letterboxed window).
  void setPointerMapping(float sx, float sy, float ox, float oy) {
    scaleX_ = sx;
    scaleY_ = sy;
    offsetX_ = ox;
    offsetY_ = oy;
  }
  /// The whole drawable area touches are spread over (SDL gives them as 0..1 of the window);
  /// unset, touches use the drawable size.
  void setTouchArea(int width, int height) {
    touchWidth_ = static_cast<float>(width);
    touchHeight_ = static_cast<float>(height);
  }

  /// Binds the keyboard key `keyName` (SDL's name: "Left", "A", "Keypad 4", "Right Shift") to
  /// `gameKey`. A bound keyboard key presses only the game keys it is bound to; every other key
  /// presses the game key of its own name. False when the name is no key.
  bool bindKey(Key gameKey, std::string_view keyName);
  void clearKeyBindings() { keyBindings_.clear(); }
  /// Binds the gamepad button `buttonName` (SDL's name: "a", "b", "dpleft", "leftshoulder",
  /// "start" …) to `gameKey`. Once any button is bound, only bound buttons press keys; the stick
  /// and triggers keep their arrows and gadget key. False when the name is no button.
  bool bindPadButton(Key gameKey, std::string_view buttonName);
  void clearPadBindings() { padBindings_.clear(); }
  static bool isKeyName(std::string_view keyName);
  static bool isPadButtonName(std::string_view buttonName);

private:
  void stickAxis(int axis, int value);
  void setVirtualKey(Key key, bool down, uint32_t source);
  void keyboardKey(Key key, bool down);

  Input& input_;
  float width_ = 1280, height_ = 720;
  float scaleX_ = 1, scaleY_ = 1;
  float offsetX_ = 0, offsetY_ = 0;
  float touchWidth_ = 0, touchHeight_ = 0;
  std::map<int, std::vector<Key>> keyBindings_;  // SDL scancode → game keys
  std::map<int, std::vector<Key>> padBindings_;  // SDL controller button → game keys
  std::map<Key, int> keyboardHeld_;              // keyboard keys holding each game key
  std::map<int64_t, bool> fingers_;
  int64_t primaryFinger_ = -1;
  std::map<int32_t, SDL_GameController*> pads_;
  // A virtual key is held while any source (key, d-pad, stick, trigger) holds it.
  std::map<Key, uint32_t> virtualHeld_;
};

}  // namespace pim
