#pragma once
// The hero's key bindings in one table. Each action may have several keys (arrows and WASD);
// gamepads reach the same actions because the input layer turns the d-pad and the left stick into
// the arrow keys and the A face button into the up arrow. A remapping screen only has to rewrite
// this table.

#include <array>

#include "platform/input/input.h"

namespace pim::game {

enum class HeroAction { Left, Right, Up, Gadget1, Gadget2, Gadget3 };

struct HeroKeyBinding {
  HeroAction action;
  pim::Key key;
};

inline constexpr std::array<HeroKeyBinding, 9> kHeroKeyBindings{{
    {HeroAction::Left, pim::Key::LeftArrow},
    {HeroAction::Left, pim::Key::A},
    {HeroAction::Right, pim::Key::RightArrow},
    {HeroAction::Right, pim::Key::D},
    {HeroAction::Up, pim::Key::UpArrow},
    {HeroAction::Up, pim::Key::W},
    {HeroAction::Gadget1, pim::Key::Alpha1},
    {HeroAction::Gadget2, pim::Key::Alpha2},
    {HeroAction::Gadget3, pim::Key::Alpha3},
}};

/// Some key of the action is held this frame.
inline bool actionHeld(const pim::Input& in, HeroAction action) {
  for (const auto& b : kHeroKeyBindings)
    if (b.action == action && in.getKey(b.key)) return true;
  return false;
}

/// Some key of the action went down this frame.
inline bool actionPressed(const pim::Input& in, HeroAction action) {
  for (const auto& b : kHeroKeyBindings)
    if (b.action == action && in.getKeyDown(b.key)) return true;
  return false;
}

/// A key of the action came up this frame and no other key of it is still held.
inline bool actionReleased(const pim::Input& in, HeroAction action) {
  bool up = false;
  for (const auto& b : kHeroKeyBindings)
    if (b.action == action && in.getKeyUp(b.key)) up = true;
  return up && !actionHeld(in, action);
}

}  // namespace pim::game
