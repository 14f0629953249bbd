#pragma once
// The hero's hats: three atlas regions per hat number (seen from the back, the front and the
// side) shown on one slot through three attachment keys. Region names are
// "pim_hat_back000" + n, "pim_hat_front000" + n, "pim_hat_side000" + n, with "00" in place of
// "000" once n is above 9 (hat 14 → "pim_hat_side0014").

#include <functional>
#include <string>
#include <string_view>

#include "platform/anim/skeleton_instance.h"

namespace pim::anim {

enum class HatView { Back, Front, Side };

/// Region name of hat `n` seen from `view`.
std::string hatRegionName(HatView view, int n);

/// Where the hat is shown on a rig: the slot and its three attachment keys.
struct HatSlot {
  std::string slot = "hat";
  std::string backKey = "hat_back";
  std::string frontKey = "hat_front";
  std::string sideKey = "hat_side";
};

/// Puts hat `n` on `skeleton`: makes its skin private, then, when `regionExists` knows the back
/// region of hat n, shows the three hat regions of n on the slot's three keys. Returns whether
/// the hat changed; with no such back region nothing but the private copy changes.
bool changeHat(SkeletonInstance& skeleton, const HatSlot& hat, int n,
               const std::function<bool(std::string_view region)>& regionExists);

}  // namespace pim::anim
