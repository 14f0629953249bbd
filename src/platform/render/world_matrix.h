#pragma once
// The full 2D world transform of a scene object (position, z rotation and scale of it and all
// its parents) as an affine map, so drawables honour rotation and negative scale exactly.

#include "platform/anim/affine.h"
#include "platform/core/transform.h"

namespace pim::render {

/// Local space of `transform` → world space.
anim::Affine2 worldMatrix(const Transform& transform);

}  // namespace pim::render
