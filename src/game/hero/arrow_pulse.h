#pragma once
// The four pointer arrows around the exit door and the level target: each arrow slides a tenth
// of a unit diagonally out and back, one slide per pulse period, so the four breathe together.
//
// A slide moves the arrow's local position linearly from where it was when the slide started to
// that point plus (dx, dy), advancing by frame time ÷ duration each frame and stopping exactly at
// its end. Starting a slide on an arrow replaces the one it was doing.

#include <array>
#include <string>

#include "platform/core/engine.h"

namespace pim::game {

class ArrowPulse {
public:
  /// Looks the arrows up by name (prefix + "1" … "4"); missing ones are logged by `owner`.
  void find(const Engine& engine, const std::string& prefix, std::string_view owner);
  /// The arrows found, in order (entries may be empty).
  std::array<ObjectRef, 4>& arrows() { return arrows_; }

  /// Starts one slide on every arrow: arrow 1 by (dx1, dy1), arrow 2 by (dx1, −dy1), arrow 3 by
  /// (−dx1, −dy1), arrow 4 by (−dx1, dy1), each over `duration` seconds.
  void startSlides(float dx1, float dy1, float duration);
  /// Advances the running slides by one frame.
  void advance(float deltaTime);
  /// Every arrow's sprite alpha.
  void setAlpha(float alpha);

private:
  struct Slide {
    Vec3 from{};
    Vec3 delta{};
    float duration = 0;
    float progress = 0;
    bool running = false;
  };
  std::array<ObjectRef, 4> arrows_;
  std::array<Slide, 4> slides_;
};

/// Sets the alpha of the SpriteRenderer on `object` (nothing when it has none).
void setSpriteAlpha(GameObject* object, float alpha);

}  // namespace pim::game
