/*
 * Loads a rig on first request and shares the stored data afterwards.
 */
#include "platform/render/skeleton_library.h"

#include "platform/anim/skeleton_loader.h"

namespace pim::render {

std::shared_ptr<const anim::SkeletonData> SkeletonLibrary::get(std::string_view name) {
  auto found = rigs_.find(name);
  if (found != rigs_.end()) return found->second;
  auto data = anim::SkeletonLoader::loadByName(assetsRoot_, name);
  // The loader's result is kept whatever it is, so a name is not retried.
  rigs_.emplace(std::string(name), data);
  return data;
}

}  // namespace pim::render
