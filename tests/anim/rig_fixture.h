/*
 * Holds one small skeleton as JSON text and hands it to tests as parsed, read-only data that
 * several instances can share. The expected positions, sizes and colours in the tests are worked
 * out from this text, so a changed number or a reordered slot here changes what they must expect.
 */
#pragma once
// A tiny rig whose numbers are easy to check by hand, shared by the animation tests.
//   root (0,0) ── arm at (1,0) turned 90° ── hand at (2,0) along the arm, so the hand sits at (1,2).

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/anim/skeleton_loader.h"

namespace pim::anim::testing {

// Slot order is draw order and also the index that a test looks up directly: body is 0 and hand is
// 1. Rotation keys add to the bone's own angle, so "swing" at 0.5 s has the arm at 90° + 90° =
// 180°.
inline const char* kFixtureRig = R"({
  "bones": [
    {"name": "root"},
    {"name": "arm", "parent": "root", "x": 1, "rotation": 90, "length": 2},
    {"name": "hand", "parent": "arm", "x": 2}
  ],
  "slots": [
    {"name": "body", "bone": "root", "attachment": "box"},
    {"name": "hand", "bone": "hand", "attachment": "dot", "color": "ffffff80"}
  ],
  "skins": {
    "default": {
      "body": {"box": {"region": "fx/box", "width": 2, "height": 1, "pivot": [0.5, 0]}},
      "hand": {
        "dot": {"region": "fx/dot", "x": 0.5, "width": 0.2, "height": 0.2},
        "fist": {"region": "fx/fist", "width": 0.3, "height": 0.3}
      }
    },
    "red": {"hand": {"dot": "fx/red_dot"}},
    "bare": {"hand": {"dot": null}},
    "big": {"body": {"box": {"region": "fx/big_box", "width": 4}}}
  },
  "animations": {
    "swing": {
      "duration": 1, "loop": true,
      "bones": {"arm": {"rotate": [{"time": 0, "angle": 0}, {"time": 0.5, "angle": 90}, {"time": 1, "angle": 0}]}},
      "events": [{"time": 0.25, "name": "step", "int": 3}]
    },
    "slide": {
      "duration": 2,
      "bones": {"root": {
        "translate": [{"time": 0, "x": 0, "curve": "stepped"}, {"time": 1, "x": 10}, {"time": 2, "x": 20, "y": 4}],
        "scale": [{"time": 0, "x": 1, "y": 1, "curve": "easeInOut"}, {"time": 2, "x": 3, "y": 1}]
      }}
    },
    "wave": {
      "duration": 1,
      "slots": {"hand": {
        "attachment": [{"time": 0.5, "name": "fist"}, {"time": 0.75, "name": null}],
        "color": [{"time": 0, "color": [1, 0, 0, 1]}, {"time": 0.5, "color": [0, 0, 1, 0]}]
      }}
    }
  }
})";

inline std::shared_ptr<const SkeletonData> fixtureRig() {
  LoadResult r = SkeletonLoader::parse(kFixtureRig, "tests/fixture.json");
  // EXPECT rather than ASSERT, because ASSERT can only be used in a function returning void. After
  // a failed parse the test still receives r.data.
  EXPECT_TRUE(r.ok()) << r.error;
  return r.data;
}

}  // namespace pim::anim::testing
