#pragma once
// Atlas files: one `atlas.json` per art pack (any folder under assets/art/) names regions that
// sprites and skeleton attachments ask for. A region is a whole SVG file or a rectangle of one:
//
//   { "regions": {
//       "door_closed": "door_closed.svg",
//       "pim_hat_back0001": { "file": "hats.svg", "rect": [0, 0, 64, 48] } } }
//
// Paths are relative to the atlas's folder; rectangles are in the SVG's own pixels (x, y from
// its top-left corner, width, height), at 100 pixels per world unit.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"

namespace pim::render {

struct AtlasRegion {
  std::string file;          ///< path of the SVG, atlas folder prepended
  std::optional<Rect> rect;  ///< part of the image; whole image when empty
  std::string atlas;         ///< the atlas file that named it, for messages
};

struct AtlasParse {
  std::map<std::string, AtlasRegion, std::less<>> regions;
  /// One line per refused region or a single line for an unreadable file, each naming the file.
  std::vector<std::string> errors;
};

/// Reads an atlas document. `atlasPath` names it in messages; `folder` is prepended to files.
/// Good regions are kept even when others are refused.
AtlasParse parseAtlas(std::string_view text, const std::string& atlasPath, const std::string& folder);

}  // namespace pim::render
