/*
 * Turns a layer name into its painting position by a linear search of kSortingLayers, and spells
 * the same table out as text.
 */
#include "platform/render/sorting.h"

#include "platform/render/drawable.h"

namespace pim::render {

int sortingLayerIndex(std::string_view name) {
  for (size_t i = 0; i < kSortingLayers.size(); ++i)
    if (kSortingLayers[i] == name) return static_cast<int>(i);
  return -1;
}

std::string Drawable::layerList() {
  std::string out = " (layers: ";
  for (size_t i = 0; i < kSortingLayers.size(); ++i) {
    if (i) out += ", ";
    out += kSortingLayers[i];
  }
  return out + ")";
}

}  // namespace pim::render
