#pragma once
// Reads a skeleton file (assets/skeletons/<name>.json, format in docs/skeleton-format.md) into a
// shared SkeletonData. Every field is checked; a bad document gives an error naming the file, the
// element (bone, slot, skin, attachment, animation, key) and the field. Nothing is thrown out.

#include <memory>
#include <string>
#include <string_view>

#include "platform/anim/skeleton_data.h"

namespace pim::anim {

/// Outcome of a load: `data` on success, otherwise `error` ("<file>: <element>: <problem>").
struct LoadResult {
  std::shared_ptr<const SkeletonData> data;
  std::string error;
  bool ok() const { return data != nullptr; }
};

class SkeletonLoader {
public:
  /// Reads and checks the file at `path`.
  static LoadResult loadFile(const std::string& path);

  /// Checks and builds a rig from JSON text. `source` names the document in messages; its file
  /// name without directory and extension becomes the rig's name.
  static LoadResult parse(std::string_view text, std::string_view source);

  /// "<assetsRoot>/skeletons/<name>.json".
  static std::string pathFor(std::string_view assetsRoot, std::string_view name);

  /// Loads `path`; on failure logs the error once and returns placeholder(path), so a broken rig
  /// shows as the renderer's missing-image box instead of stopping the game.
  /// The skeleton `name` of the assets' skeletons folder, or a placeholder (logged) when it
  /// cannot be read or the name would leave that folder.
  static std::shared_ptr<const SkeletonData> loadByName(std::string_view assetsRoot, std::string_view name);
  static std::shared_ptr<const SkeletonData> loadOrPlaceholder(const std::string& path);

  /// A one-bone rig with a single 0.5 × 0.9 attachment of region "missing" and no animations.
  static std::shared_ptr<const SkeletonData> placeholder(std::string_view source);
};

}  // namespace pim::anim
