#pragma once
// Colours and scale shared by the service overlays (ad intermission, banner, achievement toast):
// the game's night palette, so the local ads look like part of Pim rather than a test pattern.

#include <algorithm>
#include <cstdint>

#include "platform/core/math.h"

namespace pim::services::overlay {

/// A colour from 0xRRGGBB.
constexpr Color hex(std::uint32_t rgb, float alpha = 1.0f) {
  return {static_cast<float>((rgb >> 16) & 0xff) / 255.0f, static_cast<float>((rgb >> 8) & 0xff) / 255.0f,
          static_cast<float>(rgb & 0xff) / 255.0f, alpha};
}

inline constexpr Color kBackdrop = hex(0x080a14, 0.93f);
inline constexpr Color kCard = hex(0x1b2740);
inline constexpr Color kCardEdge = hex(0x3d5a80);
inline constexpr Color kCream = hex(0xf2e6c9);
inline constexpr Color kMuted = hex(0xaab6c8);
inline constexpr Color kGold = hex(0xf4c95d);
inline constexpr Color kGreen = hex(0x72c98f);
inline constexpr Color kTrack = hex(0x2c3b58);
inline constexpr Color kInk = hex(0x1b2740);
inline constexpr Color kSky = hex(0x2a3d66);
inline constexpr Color kStar = hex(0xdfe6f3);
inline constexpr Color kGround = hex(0x2f5d50);
inline constexpr Color kRoof = hex(0xc8553d);
inline constexpr Color kChimney = hex(0x9c3f2d);
inline constexpr Color kDoor = hex(0x4a3530);
// The dimmed close control is opaque (pre-mixed over the backdrop) so its strokes do not
// darken where they cross.
inline constexpr Color kDimFill = hex(0x363d4f);
inline constexpr Color kDimCross = hex(0x9aa3b5);
inline constexpr Color kNoReward = hex(0xe8a090);
inline constexpr Color kLabelBack = hex(0x1f2433);

/// Scale of the overlays' layout: 1 on the 1280 × 720 screen they are designed for, smaller on
/// a smaller or narrower screen so everything fits.
inline float overlayUnit(Vec2 screen) { return std::max(0.25f, std::min(screen.x / 1280.0f, screen.y / 720.0f)); }

}  // namespace pim::services::overlay
