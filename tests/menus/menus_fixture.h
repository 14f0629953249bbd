#pragma once
// Shared set-up of the menu tests: the real assets, the headless runtime with a small software
// screen (1280 × 720 for the pictures; see support/screen_harness.h) and the local services on
// the harness's manual clock, plus the press and key steps the menu scripts are made of.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>

#include "support/screen_harness.h"

namespace pim::menus::testing {

using Json = nlohmann::json;
namespace fs = std::filesystem;

/// Press and release at a world point; the release is given in screen pixels, since the press may
/// have left the scene (and its camera) by then.
inline Json press(float x, float y) {
  return Json::array({{{"pointerDown", {x, y}}, {"space", "world"}},
                      {{"frames", 1}},
                      {{"pointerUp", {10, 10}}, {"space", "screen"}},
                      {{"frames", 2}}});
}

/// One key tap and a frame for the screen to act on it.
inline Json key(const char* name) { return Json::array({{{"tap", name}}, {{"frames", 1}}}); }

inline void append(Json& steps, const Json& more) {
  for (const auto& s : more) steps.push_back(s);
}

/// The store of a player who has done the training and France's first level (so the room's
/// entrance stands open).
inline Json returningPlayer() {
  return {{"pim4_levels1", 2}, {"pim4_levels2", 1}, {"pim4_firstOpenLevel1", 1}, {"pim4_firstOpenLevel2", 1},
          {"pim4_firstOpenSecretRoom", 1}};
}

class MenusTest : public pim::testing::ScreenHarnessTest {
protected:
  /// The software screen's size: small for the behaviour tests (drawing is most of a frame's
  /// cost), full size for the pictures.
  std::pair<int, int> screenSize() const override { return {480, 270}; }

  /// Runs `steps` on the real assets; `store` values are written first, `extra` keys join the
  /// script (services, store file …).
  Json run(const Json& store, const Json& steps, const Json& extra = Json::object()) {
    Json script = {{"assets", (fs::path(PIM_SOURCE_DIR) / "assets").string()}, {"steps", steps}};
    script["store"] = {{"values", store}};
    for (auto& [k, v] : extra.items()) {
      if (k == "storeFile") script["store"]["file"] = v;
      else script[k] = v;
    }
    return harness->run(script);
  }
};

}  // namespace pim::menus::testing
