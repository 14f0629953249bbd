#pragma once
// Sorting layers and the order in which drawables are painted.
//
// Layers, back to front: "Default", "background", "objects", "enemies", "hero", "foreground",
// "screens", "UI". Inside a layer a lower order is drawn first; ties keep creation order.
//
// Hidden rule: the game hides a sprite by moving it to layer "Default" with order -10. The
// renderer therefore never draws anything in "Default" with a negative order — no backdrop is
// needed to cover it, and it stays hidden whatever the camera shows.

#include <array>
#include <string_view>

namespace pim::render {

inline constexpr std::array<std::string_view, 8> kSortingLayers = {"Default", "background", "objects", "enemies",
                                                                   "hero",    "foreground", "screens", "UI"};

/// Position of a layer in the painting order (0 = "Default"), or -1 for an unknown name.
int sortingLayerIndex(std::string_view name);

/// True for a known layer name (names are case-sensitive, as the game writes them).
inline bool isSortingLayer(std::string_view name) { return sortingLayerIndex(name) >= 0; }

/// The hidden rule: "Default" with an order below zero is never drawn.
constexpr bool isHiddenBySorting(int layerIndex, int order) { return layerIndex == 0 && order < 0; }

/// Where a drawable goes in the painting order. Smaller keys are painted first.
struct SortKey {
  int layer = 0;
  int order = 0;
  constexpr auto operator<=>(const SortKey&) const = default;
};

}  // namespace pim::render
