#pragma once
// Feeds Input from SDL2 events: keyboard, mouse as the primary pointer, touches (finger count;
// the first finger is the primary pointer), and gamepads (d-pad or left stick as the arrow keys,
// the A face button as up, the shoulder buttons and the triggers as the gadget keys 1–3).

#include <cstdint>
#include <map>
#include <memory>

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
  void setPixelScale(float sx, float sy) {
    scaleX_ = sx;
    scaleY_ = sy;
  }

private:
  void stickAxis(int axis, int value);
  void setVirtualKey(Key key, bool down, uint32_t source);

  Input& input_;
  float width_ = 1280, height_ = 720;
  float scaleX_ = 1, scaleY_ = 1;
  std::map<int64_t, bool> fingers_;
  int64_t primaryFinger_ = -1;
  std::map<int32_t, SDL_GameController*> pads_;
  // A virtual key is held while any source (key, d-pad, stick, trigger) holds it.
  std::map<Key, uint32_t> virtualHeld_;
};

}  // namespace pim
