/*
 * Builds the atlas region names of a hat number and swaps the three views into a figure's private
 * skin, asking the caller's lookup about the back view only.
 */
#include "platform/anim/hat.h"

namespace pim::anim {

std::string hatRegionName(HatView view, int n) {
  std::string name = "pim_hat_";
  switch (view) {
    case HatView::Back:
      name += "back";
      break;
    case HatView::Front:
      name += "front";
      break;
    case HatView::Side:
      name += "side";
      break;
  }
  name += n > 9 ? "00" : "000";
  name += std::to_string(n);
  return name;
}

bool changeHat(SkeletonInstance& skeleton, const HatSlot& hat, int n,
               const std::function<bool(std::string_view region)>& regionExists) {
  skeleton.makeSkinPrivate();
  const std::string back = hatRegionName(HatView::Back, n);
  if (!regionExists || !regionExists(back)) return false;
  bool ok = skeleton.setAttachmentRegion(hat.slot, hat.backKey, back);
  // The call stands left of `&& ok` so that it runs even after the back swap failed; one failure
  // still makes the result false.
  ok = skeleton.setAttachmentRegion(hat.slot, hat.frontKey, hatRegionName(HatView::Front, n)) && ok;
  ok = skeleton.setAttachmentRegion(hat.slot, hat.sideKey, hatRegionName(HatView::Side, n)) && ok;
  return ok;
}

}  // namespace pim::anim
