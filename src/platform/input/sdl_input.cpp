/*
 * Maps SDL2 events to game keys and a single pointer and feeds them to Input. handle() dispatches
 * on the event type; keys from the keyboard, d-pad, buttons, stick and triggers all end in
 * setVirtualKey(), which merges them so that Input gets one keyDown when the first source presses
 * a key and one keyUp when the last lets go. Keyboard events pass through keyboardKey() first,
 * which counts the physical keys. Bindings replace the built-in maps: key by key for the keyboard,
 * as a whole for the gamepad.
 */
#include "platform/input/sdl_input.h"

#include <SDL.h>

#include <algorithm>
#include <string>

namespace pim {
namespace {

// One bit per source in virtualHeld_. stickAxis() shifts kFromTrigger left by one for the right
// trigger, so bit 5 is taken as well and a new source has to start at bit 6.
constexpr uint32_t kFromKeyboard = 1u << 0;
constexpr uint32_t kFromDpad = 1u << 1;
constexpr uint32_t kFromStick = 1u << 2;
constexpr uint32_t kFromButton = 1u << 3;
constexpr uint32_t kFromTrigger = 1u << 4;
// About half of SDL's axis range of -32768 to 32767; a value of exactly 16000 does not count as
// pressed.
constexpr int kStickThreshold = 16000;

Key keyFromScancode(SDL_Scancode sc) {
  if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) return static_cast<Key>(static_cast<int>(Key::A) + (sc - SDL_SCANCODE_A));
  // SDL orders the digit scancodes 1 to 9 and then 0, while Key starts at Alpha0, so 0 has its own
  // case below.
  if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9) return static_cast<Key>(static_cast<int>(Key::Alpha1) + (sc - SDL_SCANCODE_1));
  if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (sc - SDL_SCANCODE_F1));
  switch (sc) {
    case SDL_SCANCODE_0: return Key::Alpha0;
    case SDL_SCANCODE_LEFT: return Key::LeftArrow;
    case SDL_SCANCODE_RIGHT: return Key::RightArrow;
    case SDL_SCANCODE_UP: return Key::UpArrow;
    case SDL_SCANCODE_DOWN: return Key::DownArrow;
    case SDL_SCANCODE_SPACE: return Key::Space;
    case SDL_SCANCODE_RETURN: return Key::Return;
    case SDL_SCANCODE_ESCAPE: return Key::Escape;
    case SDL_SCANCODE_BACKSPACE: return Key::Backspace;
    case SDL_SCANCODE_TAB: return Key::Tab;
    default: return Key::Unknown;
  }
}

Key keyFromPadButton(int button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return Key::LeftArrow;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return Key::RightArrow;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return Key::UpArrow;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return Key::DownArrow;
    case SDL_CONTROLLER_BUTTON_A: return Key::UpArrow;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return Key::Alpha1;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return Key::Alpha2;
    case SDL_CONTROLLER_BUTTON_START: return Key::Escape;
    default: return Key::Unknown;
  }
}

// SDL wants a null-terminated string, which a string_view does not promise.
std::string nameText(std::string_view name) { return std::string(name); }

}  // namespace

bool SdlInput::isKeyName(std::string_view keyName) {
  return SDL_GetScancodeFromName(nameText(keyName).c_str()) != SDL_SCANCODE_UNKNOWN;
}

bool SdlInput::isPadButtonName(std::string_view buttonName) {
  return SDL_GameControllerGetButtonFromString(nameText(buttonName).c_str()) != SDL_CONTROLLER_BUTTON_INVALID;
}

bool SdlInput::bindKey(Key gameKey, std::string_view keyName) {
  const SDL_Scancode sc = SDL_GetScancodeFromName(nameText(keyName).c_str());
  if (sc == SDL_SCANCODE_UNKNOWN || gameKey == Key::Unknown) return false;
  auto& keys = keyBindings_[sc];
  // One keyboard key may press several game keys, and several may press the same one; a pair bound
  // twice is stored once.
  if (std::find(keys.begin(), keys.end(), gameKey) == keys.end()) keys.push_back(gameKey);
  return true;
}

bool SdlInput::bindPadButton(Key gameKey, std::string_view buttonName) {
  const SDL_GameControllerButton b = SDL_GameControllerGetButtonFromString(nameText(buttonName).c_str());
  if (b == SDL_CONTROLLER_BUTTON_INVALID || gameKey == Key::Unknown) return false;
  auto& keys = padBindings_[b];
  if (std::find(keys.begin(), keys.end(), gameKey) == keys.end()) keys.push_back(gameKey);
  return true;
}

void SdlInput::keyboardKey(Key key, bool down) {
  // Two keyboard keys may hold the same game key: it is released when the last one is.
  int& held = keyboardHeld_[key];
  // With two keys down the count is 2, and one release leaves 1, still held. The floor of 0
  // absorbs a release whose press was forgotten when the focus was lost.
  held = down ? held + 1 : std::max(0, held - 1);
  setVirtualKey(key, held > 0, kFromKeyboard);
}

SdlInput::~SdlInput() {
  for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
}

void SdlInput::setDrawableSize(int width, int height) {
  width_ = static_cast<float>(width);
  height_ = static_cast<float>(height);
  input_.setScreenSize({width_, height_});
}

void SdlInput::setVirtualKey(Key key, bool down, uint32_t source) {
  // Only a change between no source and some source reaches Input. With keyboard (1) and stick (4)
  // both holding, the mask is 5; letting go of the stick leaves 1 and sends nothing.
  uint32_t& held = virtualHeld_[key];
  uint32_t before = held;
  held = down ? (held | source) : (held & ~source);
  if (before == 0 && held != 0) input_.keyDown(key);
  if (before != 0 && held == 0) input_.keyUp(key);
}

void SdlInput::stickAxis(int axis, int value) {
  // Each event updates both directions, so a jump from -20000 to 20000 releases LeftArrow and
  // presses RightArrow without a centre value in between.
  if (axis == SDL_CONTROLLER_AXIS_LEFTX) {
    setVirtualKey(Key::LeftArrow, value < -kStickThreshold, kFromStick);
    setVirtualKey(Key::RightArrow, value > kStickThreshold, kFromStick);
  } else if (axis == SDL_CONTROLLER_AXIS_LEFTY) {
    // SDL's vertical axis grows downwards, so negative is up.
    setVirtualKey(Key::UpArrow, value < -kStickThreshold, kFromStick);
    setVirtualKey(Key::DownArrow, value > kStickThreshold, kFromStick);
  } else if (axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT) {
    // Either trigger holds Alpha3; separate bits (16 left, 32 right) keep it held until both are
    // let go.
    setVirtualKey(Key::Alpha3, value > kStickThreshold, kFromTrigger << (axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT ? 1 : 0));
  }
}

bool SdlInput::handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // Auto-repeat sends further downs but a single up, which would leave the count in
      // keyboardKey() above zero.
      if (e.key.repeat) return true;
      const bool down = e.type == SDL_KEYDOWN;
      if (auto bound = keyBindings_.find(e.key.keysym.scancode); bound != keyBindings_.end()) {
        for (Key k : bound->second) keyboardKey(k, down);
        return true;
      }
      Key k = keyFromScancode(e.key.keysym.scancode);
      if (k != Key::Unknown) keyboardKey(k, down);
      return true;
    }
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return true;  // fingers are handled below
      input_.pointerMove({static_cast<float>(e.motion.x) * scaleX_ - offsetX_,
                          static_cast<float>(e.motion.y) * scaleY_ - offsetY_});
      return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) return true;
      // Buttons other than left and right all become 2.
      int button = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1 : 2;
      Vec2 p{static_cast<float>(e.button.x) * scaleX_ - offsetX_, static_cast<float>(e.button.y) * scaleY_ - offsetY_};
      if (e.type == SDL_MOUSEBUTTONDOWN) input_.pointerDown(button, p);
      else input_.pointerUp(button, p);
      return true;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
      int64_t id = static_cast<int64_t>(e.tfinger.fingerId);
      const bool area = touchWidth_ > 0 && touchHeight_ > 0;
      Vec2 p = area ? Vec2{e.tfinger.x * touchWidth_ - offsetX_, e.tfinger.y * touchHeight_ - offsetY_}
                    : Vec2{e.tfinger.x * width_, e.tfinger.y * height_};
      if (e.type == SDL_FINGERDOWN) {
        fingers_[id] = true;
        // The first finger owns the pointer until it lifts. Fingers already down do not inherit it
        // then; the next new touch does.
        if (primaryFinger_ < 0) {
          primaryFinger_ = id;
          input_.pointerDown(0, p);
        }
      } else if (e.type == SDL_FINGERUP) {
        fingers_.erase(id);
        if (id == primaryFinger_) {
          primaryFinger_ = -1;
          input_.pointerUp(0, p);
        }
      } else if (id == primaryFinger_) {
        input_.pointerMove(p);
      }
      input_.setTouchCount(static_cast<int>(fingers_.size()));
      return true;
    }
    case SDL_CONTROLLERDEVICEADDED: {
      if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) {
        // An added event carries a device index but a removed event carries the instance id, so
        // the map is keyed by the latter.
        int32_t id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
        pads_[id] = pad;
      }
      return true;
    }
    case SDL_CONTROLLERDEVICEREMOVED: {
      auto it = pads_.find(e.cdevice.which);
      if (it != pads_.end()) {
        SDL_GameControllerClose(it->second);
        pads_.erase(it);
      }
      return true;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
      const bool dpad =
          e.cbutton.button >= SDL_CONTROLLER_BUTTON_DPAD_UP && e.cbutton.button <= SDL_CONTROLLER_BUTTON_DPAD_RIGHT;
      const uint32_t source = dpad ? kFromDpad : kFromButton;
      if (!padBindings_.empty()) {
        if (auto bound = padBindings_.find(e.cbutton.button); bound != padBindings_.end())
          for (Key k : bound->second) setVirtualKey(k, down, source);
        return true;
      }
      Key k = keyFromPadButton(e.cbutton.button);
      if (k != Key::Unknown) setVirtualKey(k, down, source);
      return true;
    }
    case SDL_CONTROLLERAXISMOTION:
      stickAxis(e.caxis.axis, e.caxis.value);
      return true;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) input_.setFocus(true);
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        // Input queues its own releases; the bits and counts here must go too, or the next press
        // would find a nonzero mask and send no keyDown.
        input_.setFocus(false);
        virtualHeld_.clear();
        keyboardHeld_.clear();
      }
      return false;
    default:
      return false;
  }
}

}  // namespace pim
