#pragma once
// Keyboard, pointer and touch state as the game reads it, sampled once per frame.
//
// A back end (SDL2 events) or a script (the harness, tests) feeds raw events at any time; at the
// start of each frame `beginFrame` turns them into held / pressed-this-frame / released-this-
// frame state, so every Update of a frame sees the same picture and the fixed steps of the next
// frame consume it. A press and release between two frames still count as one press.
//
// Screen coordinates are pixels with the origin at the top-left corner of the drawable area.

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/math.h"
#include "platform/input/keys.h"

namespace pim {

/// One input as it was fed to Input (before frame sampling), for recorders.
struct InputFeed {
  enum class Kind { KeyDown, KeyUp, Move, ButtonDown, ButtonUp, Touches, ScreenSize };
  Kind kind = Kind::KeyDown;
  Key key = Key::Unknown;
  int button = 0;
  /// Pointer pixel (Move, ButtonDown, ButtonUp) or the new screen size (ScreenSize).
  Vec2 pixel{};
  int touches = 0;
};

class Input : public System {
public:
  static constexpr int kButtons = 3;

  // ---- reading (game code) ----
  bool getKey(Key key) const { return held_[index(key)]; }
  bool getKeyDown(Key key) const { return down_[index(key)]; }
  bool getKeyUp(Key key) const { return up_[index(key)]; }
  /// Any key or pointer button held this frame.
  bool anyKey() const { return anyHeld_; }
  /// Any key or pointer button pressed this frame.
  bool anyKeyDown() const { return anyDown_; }
  /// Pointer button 0 is the primary one (left mouse button or the first finger).
  bool getMouseButton(int button) const { return valid(button) && buttonHeld_[static_cast<size_t>(button)]; }
  bool getMouseButtonDown(int button) const { return valid(button) && buttonDown_[static_cast<size_t>(button)]; }
  bool getMouseButtonUp(int button) const { return valid(button) && buttonUp_[static_cast<size_t>(button)]; }
  Vec2 mousePosition() const { return pointer_; }
  int touchCount() const { return touchCount_; }
  /// Size of the drawable area in pixels.
  Vec2 screenSize() const { return screenSize_; }
  /// The window has the keyboard focus (true until a back end says otherwise).
  bool hasFocus() const { return focused_; }
  /// The window lost the focus since the last frame (one frame true).
  bool focusLost() const { return focusLost_; }

  // ---- feeding (back ends and scripts) ----
  void keyDown(Key key) { feed({Kind::KeyDown, index(key), {}}); }
  void keyUp(Key key) { feed({Kind::KeyUp, index(key), {}}); }
  void pointerMove(Vec2 pixel) { feed({Kind::Move, 0, pixel}); }
  void pointerDown(int button, Vec2 pixel) { feed({Kind::ButtonDown, static_cast<size_t>(clampButton(button)), pixel}); }
  void pointerUp(int button, Vec2 pixel) { feed({Kind::ButtonUp, static_cast<size_t>(clampButton(button)), pixel}); }
  void setTouchCount(int count);
  void setScreenSize(Vec2 size);
  /// Sees every input fed from now on, in order (one listener; nullptr removes it). Screen
  /// sizes are reported when they change.
  void setFeedListener(std::function<void(const InputFeed&)> listener) { listener_ = std::move(listener); }
  /// Releases everything (focus lost, scene reset by a script).
  void releaseAll();
  /// The window gained or lost the focus; seen from the next frame. Losing it releases
  /// everything held.
  void setFocus(bool focused);

  void beginFrame(Engine&) override;

private:
  enum class Kind { KeyDown, KeyUp, Move, ButtonDown, ButtonUp };
  struct Raw {
    Kind kind;
    size_t code;
    Vec2 pixel;
  };
  void feed(const Raw& raw);
  static size_t index(Key key) {
    auto i = static_cast<size_t>(key);
    return i < static_cast<size_t>(Key::Count) ? i : 0;
  }
  static bool valid(int button) { return button >= 0 && button < kButtons; }
  static int clampButton(int button) { return valid(button) ? button : 0; }

  static constexpr size_t kKeys = static_cast<size_t>(Key::Count);
  std::array<bool, kKeys> held_{}, down_{}, up_{};
  std::array<bool, kButtons> buttonHeld_{}, buttonDown_{}, buttonUp_{};
  bool anyHeld_ = false, anyDown_ = false;
  Vec2 pointer_{};
  Vec2 screenSize_{1280, 720};
  int touchCount_ = 0;
  bool focused_ = true, focusLost_ = false, focusPending_ = false, pendingFocus_ = true;
  int pendingTouches_ = 0;
  std::vector<Raw> events_;
  std::function<void(const InputFeed&)> listener_;
};

}  // namespace pim
