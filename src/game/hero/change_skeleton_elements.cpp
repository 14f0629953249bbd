/*
 * Swaps the hat pictures on the object's skeleton by handing the slot's names and a test for
 * existing art to the animation library. It needs a skeleton renderer whose instance is already
 * loaded, otherwise it returns false and changes nothing.
 */
#include "game/hero/change_skeleton_elements.h"

#include <filesystem>

#include "platform/anim/hat.h"
#include "platform/core/engine.h"
#include "platform/render/renderer_2d.h"
#include "platform/render/skeleton_renderer.h"

namespace pim::game {

template <class R>
void ChangeSkeletonElements::reflect(R& r) {
  r.field("hatSource", &ChangeSkeletonElements::hatSource);
  r.field("hatSlot", &ChangeSkeletonElements::hatSlot);
  r.field("hatBackName", &ChangeSkeletonElements::hatBackName);
  r.field("hatFrontName", &ChangeSkeletonElements::hatFrontName);
  r.field("hatSideName", &ChangeSkeletonElements::hatSideName);
  r.field("currentHat", &ChangeSkeletonElements::currentHat);
  r.operation("changeHat", &ChangeSkeletonElements::changeHat);
}

PIM_REGISTER_COMPONENT(ChangeSkeletonElements)

bool ChangeSkeletonElements::changeHat(int n) {
  auto* rig = gameObject().getComponent<render::SkeletonRenderer>();
  if (rig == nullptr || rig->instance() == nullptr) return false;
  anim::HatSlot slot{hatSlot, hatBackName, hatFrontName, hatSideName};
  // A region exists when the renderer has the picture or, without a renderer (headless runs),
  // when the art file is there.
  auto* renderer = engine().system<render::Renderer2D>();
  // Used only by the test without a renderer. An empty `hatSource` leaves out the subfolder, so
  // the path ends in "/art/" with no double slash.
  const std::string folder = engine().config().assetsRoot + "/art/" + (hatSource.empty() ? "" : hatSource + "/");
  bool changed = anim::changeHat(*rig->instance(), slot, n, [&](std::string_view region) {
    if (renderer != nullptr) return renderer->hasArt(region);
    std::error_code ec;
    return std::filesystem::exists(folder + std::string(region) + ".svg", ec);
  });
  // A refused number leaves `currentHat` at the last hat that was really put on.
  if (changed) currentHat = n;
  return changed;
}

}  // namespace pim::game
