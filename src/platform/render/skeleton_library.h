#pragma once
// Loaded rigs by name, shared by every SkeletonRenderer of the game: a rig file is read once.
// Add it to the engine as a system; renderers find it with engine.system<SkeletonLibrary>().

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/anim/skeleton_data.h"
#include "platform/core/engine.h"

namespace pim::render {

class SkeletonLibrary : public System {
public:
  explicit SkeletonLibrary(std::string assetsRoot) : assetsRoot_(std::move(assetsRoot)) {}

  /// The rig assets/skeletons/<name>.json. A missing or broken file is logged once and gives
  /// the placeholder rig (a magenta box), never null.
  std::shared_ptr<const anim::SkeletonData> get(std::string_view name);

private:
  std::string assetsRoot_;
  std::map<std::string, std::shared_ptr<const anim::SkeletonData>, std::less<>> rigs_;
};

}  // namespace pim::render
